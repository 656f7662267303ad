// Every example of the user guide (docs/guide.md) runs here, so that the guide cannot drift
// from the program. An example is a fenced block marked "console": a terminal session in
// a fresh, empty directory with an empty environment. Its lines are commands ("$ " first)
// and what they print:
//
//   $ cat > NAME <<'EOF'        the lines up to "EOF" become the file NAME
//   $ printf 'TEXT' > NAME      the file holds TEXT with printf's escapes (\n \r \t \\ \NNN)
//   $ mkdir -p DIR...   $ rm NAME...   $ cd DIR   $ export NAME=VALUE
//   $ ardvex ARGS...            runs the program; the lines up to the next command are
//                               what it prints (standard output and error, as written)
//   $ make ARGS...              runs GNU make the same way (skipped where there is none)
//   $ echo $?                   the next line is the exit status of the last run; without
//                               it, a run must end with status 0
//   $ cat NAME                  the lines up to the next command are the file's content
//   $ tr -d '\r' < NAME         the same, with the carriage returns taken out
//   $ ls [DIR]                  the names in the directory, one a line, in byte order
//
// A run command may start with NAME=VALUE words for that run only. Words are split as a
// POSIX shell splits them (quotes, backslashes; "$PWD" is the example's directory); a
// character that would make a shell do more (globbing, other variables, redirections,
// command separators) is refused, so that every example is also correct shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

#include "docs/process_runner.h"

namespace ardvex::docs {
namespace {

struct Example {
  std::string name;                // from the heading above it
  int first_line = 0;              // line of the guide where its commands start
  std::vector<std::string> lines;  // the block's lines
};

// Test failures name the example, not its bytes.
void PrintTo(const Example& example, std::ostream* out) { *out << example.name; }

std::string slug(const std::string& heading) {
  std::string out;
  for (char c : heading) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "guide" : out;
}

std::vector<Example> load_examples() {
  std::vector<Example> examples;
  std::ifstream in(fs::path(ARDVEX_SOURCE_DIR) / "docs" / "guide.md");
  std::string line, heading = "guide";
  std::map<std::string, int> per_heading;
  bool in_block = false, console = false;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("```", 0) == 0) {
      if (!in_block) {
        in_block = true;
        std::string info = line.substr(3);
        console = info == "console";
        if (console) {
          Example example;
          example.name = heading + "_" + std::to_string(++per_heading[heading]);
          example.first_line = number + 1;
          examples.push_back(example);
        }
      } else if (line == "```") {
        in_block = false;
      }
      continue;
    }
    if (in_block) {
      if (console) examples.back().lines.push_back(line);
    } else if (line.rfind("#", 0) == 0) {
      heading = slug(line.substr(line.find_first_not_of('#')));
    }
  }
  return examples;
}

// Splits a command into words as a POSIX shell does, for the little the examples use.
// Returns false with *error set for anything that a shell would read as more than words.
bool shell_words(const std::string& text, const std::string& pwd, std::vector<std::string>* words,
                 std::string* error) {
  words->clear();
  std::string word;
  bool in_word = false;
  size_t i = 0;
  auto take_pwd = [&](size_t at) {
    if (text.compare(at, 4, "$PWD") != 0) return false;
    size_t after = at + 4;
    if (after < text.size() &&
        (std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_'))
      return false;
    word += pwd;
    i = after;
    return true;
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == '\t') {
      if (in_word) words->push_back(word);
      word.clear();
      in_word = false;
      ++i;
      continue;
    }
    if (!in_word && (c == '#' || c == '~')) {
      *error = std::string("a word starting with '") + c + "'";
      return false;
    }
    in_word = true;
    if (c == '\'') {
      size_t close = text.find('\'', i + 1);
      if (close == std::string::npos) {
        *error = "unclosed single quote";
        return false;
      }
      word += text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else if (c == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') {
        if (text[i] == '\\' && i + 1 < text.size() && std::strchr("$`\"\\", text[i + 1])) {
          word += text[i + 1];
          i += 2;
        } else if (text[i] == '$') {
          if (!take_pwd(i)) {
            *error = "a \"$\" other than $PWD";
            return false;
          }
        } else if (text[i] == '`') {
          *error = "a backquote";
          return false;
        } else {
          word += text[i++];
        }
      }
      if (i >= text.size()) {
        *error = "unclosed double quote";
        return false;
      }
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= text.size()) {
        *error = "a backslash at the end";
        return false;
      }
      word += text[i + 1];
      i += 2;
    } else if (c == '$') {
      if (!take_pwd(i)) {
        *error = "a \"$\" other than $PWD";
        return false;
      }
    } else if (std::strchr("*?[]{}`;&|<>()", c)) {
      *error = std::string("an unquoted '") + c + "'";
      return false;
    } else {
      word += c;
      ++i;
    }
  }
  if (in_word) words->push_back(word);
  return true;
}

// printf's escapes, as far as the examples use them.
std::string printf_text(const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '\\' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    char c = format[++i];
    switch (c) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        if (c >= '0' && c <= '7') {
          int value = 0, digits = 0;
          while (digits < 3 && i < format.size() && format[i] >= '0' && format[i] <= '7') {
            value = value * 8 + (format[i++] - '0');
            ++digits;
          }
          --i;
          out += static_cast<char>(value);
        } else {
          out += '\\';
          out += c;
        }
    }
  }
  return out;
}

bool is_assignment(const std::string& word) {
  size_t equals = word.find('=');
  if (equals == 0 || equals == std::string::npos) return false;
  if (!std::isalpha(static_cast<unsigned char>(word[0])) && word[0] != '_') return false;
  for (size_t k = 0; k < equals; ++k)
    if (!std::isalnum(static_cast<unsigned char>(word[k])) && word[k] != '_') return false;
  return true;
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

class GuideExample : public testing::TestWithParam<Example> {};

// Every numbered section of the guide ("## N Title") shows at least one example that runs
// (an example under a "###" heading belongs to the numbered section above it).
TEST(GuideTest, EverySectionHasAnExample) {
  std::ifstream in(fs::path(ARDVEX_SOURCE_DIR) / "docs" / "guide.md");
  ASSERT_TRUE(in) << "docs/guide.md is missing";
  std::map<int, std::string> section_at;  // first line of each numbered section
  std::string line;
  int number = 0;
  bool in_block = false;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("```", 0) == 0) in_block = !in_block;
    if (!in_block && line.rfind("## ", 0) == 0 && line.size() > 3 &&
        std::isdigit(static_cast<unsigned char>(line[3])))
      section_at[number] = slug(line.substr(3));
  }
  ASSERT_FALSE(section_at.empty()) << "docs/guide.md has no numbered sections";
  std::set<std::string> with_example;
  for (const Example& example : load_examples()) {
    auto after = section_at.upper_bound(example.first_line);
    if (after != section_at.begin()) with_example.insert(std::prev(after)->second);
  }
  for (const auto& [line_number, section] : section_at)
    EXPECT_TRUE(with_example.count(section))
        << "section \"" << section << "\" (line " << line_number << ") has no example";
}

TEST_P(GuideExample, Runs) {
  const Example& example = GetParam();
  ScratchDir scratch("gd");
  ASSERT_FALSE(scratch.root().empty());
  fs::path cwd = scratch.work();
  std::map<std::string, std::string> exported;
  const std::vector<std::string>& lines = example.lines;
  int last_status = 0;
  bool status_shown = true;  // the status of the last run was checked (or there was none)
  std::string last_run;

  // The lines after index i up to the next command, as one text (each line ends in "\n").
  auto output_after = [&lines](size_t& i) {
    std::string text;
    while (i < lines.size() && !starts_with(lines[i], "$ ")) text += lines[i++] + "\n";
    return text;
  };

  size_t i = 0;
  while (i < lines.size()) {
    const int guide_line = example.first_line + static_cast<int>(i);
    SCOPED_TRACE("docs/guide.md:" + std::to_string(guide_line) + ": " + lines[i]);
    if (!starts_with(lines[i], "$ ")) {
      ADD_FAILURE() << "a line that is neither a command nor what one prints";
      return;
    }
    const std::string command = lines[i++].substr(2);

    if (command == "echo $?") {
      ASSERT_FALSE(last_run.empty()) << "\"echo $?\" before any run";
      ASSERT_LT(i, lines.size());
      EXPECT_EQ(std::to_string(last_status), lines[i]) << "exit status of: " << last_run;
      ++i;
      status_shown = true;
      continue;
    }
    if (!status_shown) {
      EXPECT_EQ(last_status, 0) << "a run that the example shows without \"echo $?\": " << last_run;
      status_shown = true;
    }

    // Files written by the shell: the redirection is taken apart before the words.
    if (starts_with(command, "cat > ")) {
      const std::string rest = command.substr(6);
      const size_t here = rest.find(" <<'EOF'");
      ASSERT_NE(here, std::string::npos) << "only cat > NAME <<'EOF' is known";
      ASSERT_EQ(here + 8, rest.size());
      std::string content;
      while (i < lines.size() && lines[i] != "EOF") content += lines[i++] + "\n";
      ASSERT_LT(i, lines.size()) << "no EOF line";
      ++i;
      std::string name = rest.substr(0, here);
      // A name in single quotes (one holding "$") is the name without them.
      if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') name = name.substr(1, name.size() - 2);
      write_whole(cwd / name, content);
      continue;
    }
    if (starts_with(command, "printf '")) {
      const size_t close = command.find('\'', 8);
      ASSERT_NE(close, std::string::npos);
      ASSERT_TRUE(starts_with(command.substr(close), "' > "))
          << "only printf 'TEXT' > NAME is known";
      write_whole(cwd / command.substr(close + 4), printf_text(command.substr(8, close - 8)));
      continue;
    }
    if (starts_with(command, "tr -d '\\r' < ")) {
      const fs::path file = cwd / command.substr(13);
      ASSERT_TRUE(fs::exists(file)) << file;
      std::string content = read_whole(file);
      std::erase(content, '\r');
      EXPECT_EQ(content, output_after(i));
      continue;
    }

    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(shell_words(command, cwd.string(), &words, &error)) << error;
    ASSERT_FALSE(words.empty());
    const std::string& verb = words[0];
    if (verb == "cat" && words.size() == 2) {
      const fs::path file = cwd / words[1];
      ASSERT_TRUE(fs::exists(file)) << file;
      EXPECT_EQ(read_whole(file), output_after(i));
    } else if (verb == "ls" && words.size() <= 2) {
      const fs::path dir = words.size() == 2 ? cwd / words[1] : cwd;
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
      std::sort(names.begin(), names.end());
      std::string listing;
      for (const std::string& name : names) listing += name + "\n";
      EXPECT_EQ(listing, output_after(i));
    } else if (verb == "mkdir" && words.size() >= 3 && words[1] == "-p") {
      for (size_t k = 2; k < words.size(); ++k) fs::create_directories(cwd / words[k]);
    } else if (verb == "rm" && words.size() >= 2) {
      for (size_t k = 1; k < words.size(); ++k) ASSERT_TRUE(fs::remove(cwd / words[k])) << words[k];
    } else if (verb == "cd" && words.size() == 2) {
      cwd = fs::weakly_canonical(cwd / words[1]);
      ASSERT_TRUE(fs::is_directory(cwd));
    } else if (verb == "export" && words.size() >= 2) {
      for (size_t k = 1; k < words.size(); ++k) {
        ASSERT_TRUE(is_assignment(words[k])) << words[k];
        exported[words[k].substr(0, words[k].find('='))] = words[k].substr(words[k].find('=') + 1);
      }
    } else {
      std::map<std::string, std::string> env = exported;
      size_t k = 0;
      for (; k < words.size() && is_assignment(words[k]); ++k)
        env[words[k].substr(0, words[k].find('='))] = words[k].substr(words[k].find('=') + 1);
      ASSERT_LT(k, words.size()) << "assignments without a program";
      std::vector<std::string> args(words.begin() + static_cast<long>(k), words.end());
      if (args[0] == "ardvex") {
        args[0] = ARDVEX_BINARY;
      } else if (args[0] == "make") {
        std::optional<std::string> make = find_program("make");
        if (!make) GTEST_SKIP() << "no make on this machine";
        args[0] = *make;
        if (!env.count("PATH")) env["PATH"] = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
      } else {
        FAIL() << "the examples know no command \"" << args[0] << "\"";
      }
      std::vector<std::string> env_text;
      for (const auto& [name, value] : env) env_text.push_back(name + "=" + value);
      ProcessResult result = run_process(args, env_text, cwd, scratch.root());
      ASSERT_EQ(result.failure, "");
      EXPECT_EQ(result.output, output_after(i)) << "output of: " << command;
      last_status = result.status;
      last_run = command;
      status_shown = false;
    }
  }
  if (!status_shown) {
    EXPECT_EQ(last_status, 0) << "a run that the example shows without \"echo $?\": " << last_run;
  }
}

std::string example_name(const testing::TestParamInfo<Example>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Guide, GuideExample, testing::ValuesIn(load_examples()), example_name);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GuideExample);

}  // namespace
}  // namespace ardvex::docs
