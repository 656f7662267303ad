// The end-to-end case files: parsing tests/e2e/cases/<topic>.txt into cases.
// The format is described in tests/e2e/README.md.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ardvex::e2e {

struct FileContent {
  std::string path;  // relative to the scratch directory
  std::string content;
};

struct Case {
  std::string topic;   // the case file's name without ".txt"
  std::string name;    // the text after "=== "
  std::string id;      // the test name: topic and name, unique
  int line = 0;        // where the case starts in its file
  std::string error;   // a fault in the case file itself; the case fails with it
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<FileContent> files;         // written before the run
  std::vector<std::string> dirs;          // created before the run
  std::vector<std::string> fifos;         // named pipes made before the run
  bool has_stdin = false;
  std::string stdin_text;
  int status = 0;
  std::string stdout_text;
  std::string stderr_text;
  std::vector<FileContent> expect_files;  // must exist after the run with this content
  std::vector<std::string> expect_gone;   // given files that must be gone after the run
  std::string only;  // "posix" or "windows": the case applies to that system alone
};

namespace detail {

inline int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Applies the escapes \r \n \t \\ \xHH; any other backslash sequence is an error.
inline bool unescape(const std::string& in, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (i + 1 >= in.size()) {
      error = "backslash at the end of a line (use \\\\)";
      return false;
    }
    char c = in[++i];
    switch (c) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        int hi = i + 1 < in.size() ? hex_value(in[i + 1]) : -1;
        int lo = i + 2 < in.size() ? hex_value(in[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          error = "\\x needs two hexadecimal digits";
          return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        error = std::string("unknown escape \\") + c;
        return false;
    }
  }
  return true;
}

inline std::vector<std::string> split_blank(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// One section being read: its header words and its content lines.
struct Section {
  std::string kind;
  std::vector<std::string> words;  // header words after the kind
  std::string rest;                // the header text after the kind (for env)
  std::vector<std::string> lines;
  int line = 0;
};

inline bool has_option(const Section& s, const std::string& option, size_t first) {
  for (size_t i = first; i < s.words.size(); ++i)
    if (s.words[i] == option) return true;
  return false;
}

// The content of a section: its lines, each ended by a line feed unless "noeol" is given
// (then the last line has none), with the escapes applied when "escaped" is given.
inline bool content_of(const Section& s, size_t options_from, std::string& out, std::string& error) {
  bool escaped = has_option(s, "escaped", options_from);
  bool noeol = has_option(s, "noeol", options_from);
  out.clear();
  for (size_t i = 0; i < s.lines.size(); ++i) {
    std::string line = s.lines[i];
    if (escaped) {
      std::string plain;
      if (!unescape(line, plain, error)) return false;
      line = plain;
    }
    out += line;
    if (!(noeol && i + 1 == s.lines.size())) out += '\n';
  }
  return true;
}

inline void apply_section(Case& c, const Section& s) {
  std::string error;
  auto fail = [&](const std::string& why) {
    if (c.error.empty()) c.error = "line " + std::to_string(s.line) + ": " + why;
  };
  if (s.kind == "args") {
    bool escaped = has_option(s, "escaped", 0);
    for (const std::string& line : s.lines) {
      std::string arg = line;
      if (escaped && !unescape(line, arg, error)) return fail(error);
      c.args.push_back(arg);
    }
  } else if (s.kind == "env") {
    size_t equals = s.rest.find('=');
    if (equals == std::string::npos || equals == 0) return fail("--- env needs NAME=value");
    c.env.emplace_back(s.rest.substr(0, equals), s.rest.substr(equals + 1));
    if (!s.lines.empty()) return fail("--- env takes no content lines");
  } else if (s.kind == "file" || s.kind == "expect-file") {
    if (s.words.empty()) return fail("--- " + s.kind + " needs a path");
    FileContent f{s.words[0], ""};
    if (!content_of(s, 1, f.content, error)) return fail(error);
    (s.kind == "file" ? c.files : c.expect_files).push_back(f);
  } else if (s.kind == "dir" || s.kind == "fifo") {
    if (s.words.empty()) return fail("--- " + s.kind + " needs a path");
    (s.kind == "dir" ? c.dirs : c.fifos).push_back(s.words[0]);
  } else if (s.kind == "expect-gone") {
    if (s.words.empty()) return fail("--- expect-gone needs a path");
    c.expect_gone.push_back(s.words[0]);
  } else if (s.kind == "stdin") {
    c.has_stdin = true;
    if (!content_of(s, 0, c.stdin_text, error)) return fail(error);
  } else if (s.kind == "status") {
    if (s.lines.size() != 1) return fail("--- status needs one line with the number");
    try {
      c.status = std::stoi(s.lines[0]);
    } catch (...) {
      return fail("--- status is not a number");
    }
  } else if (s.kind == "only") {
    if (s.words.empty() || (s.words[0] != "posix" && s.words[0] != "windows"))
      return fail("--- only needs \"posix\" or \"windows\"");
    if (!s.lines.empty()) return fail("--- only takes no content lines");
    c.only = s.words[0];
  } else if (s.kind == "stdout") {
    if (!content_of(s, 0, c.stdout_text, error)) return fail(error);
  } else if (s.kind == "stderr") {
    if (!content_of(s, 0, c.stderr_text, error)) return fail(error);
  } else {
    fail("unknown section --- " + s.kind);
  }
}

}  // namespace detail

// Parses one case file. Lines before the first "=== " line are comments.
inline std::vector<Case> parse_case_text(const std::string& topic, const std::string& text) {
  std::vector<Case> cases;
  std::vector<std::string> lines;
  {
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
  }
  Case* current = nullptr;
  detail::Section section;
  bool in_section = false;
  auto close_section = [&]() {
    if (in_section && current) detail::apply_section(*current, section);
    in_section = false;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    int number = static_cast<int>(i) + 1;
    if (line.rfind("=== ", 0) == 0) {
      // Blank lines just before a case header belong to no section.
      while (in_section && !section.lines.empty() && section.lines.back().empty())
        section.lines.pop_back();
      close_section();
      cases.push_back(Case{});
      current = &cases.back();
      current->topic = topic;
      current->name = line.substr(4);
      current->line = number;
      continue;
    }
    if (line.rfind("--- ", 0) == 0 && current) {
      close_section();
      std::string header = line.substr(4);
      size_t space = header.find(' ');
      section = detail::Section{};
      section.kind = header.substr(0, space);
      section.rest = space == std::string::npos ? "" : header.substr(space + 1);
      section.words = detail::split_blank(section.rest);
      section.line = number;
      in_section = true;
      continue;
    }
    if (!current) continue;  // a comment before the first case
    if (!in_section) {
      if (!line.empty() && current->error.empty())
        current->error = "line " + std::to_string(number) + ": text outside a section";
      continue;
    }
    section.lines.push_back(line);
  }
  while (in_section && !section.lines.empty() && section.lines.back().empty()) section.lines.pop_back();
  close_section();
  return cases;
}

inline std::vector<Case> parse_case_file(const std::string& topic, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return parse_case_text(topic, text.str());
}

}  // namespace ardvex::e2e
