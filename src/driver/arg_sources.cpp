// The argument-source stack. The newest source is the current one; a source is popped
// when its words are used up and (for an argument file) no further line is left. An
// argument file stays open while newer sources are read, and it is read one logical line
// at a time, only when the words of its previous line have been taken.
#include "driver/arg_sources.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/argvars.h"
#include "core/tokenize.h"
#include "deps/scan.h"
#include "diag/report.h"
#include "driver/arg_lines.h"
#include "platform/services.h"
#include "platform/text.h"

namespace ardvex::driver {

using core::is_word_space;
using core::argvar_expand;
using core::argvar_set;
using core::split_quoted_words;

namespace {

// Refuses a source beyond the limit: the newest would make the count exceed 25.
void count_new_source(const ArgSources& a, std::string_view name) {
  if (static_cast<int>(a.stack.size()) + 1 > kMaxArgSources)
    diag::report_fatal(a.reporter, 1, diag::Msg::DrvCommandFileLoop, diag::kProgramName, name);
}

bool is_identifier_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool is_identifier_char(char c) { return is_identifier_start(c) || (c >= '0' && c <= '9'); }

// NAME=value: an identifier, optional white space, "=". Returns the length of the name,
// or 0 when the argument has another form.
size_t variable_name_length(const std::string& arg) {
  if (arg.empty() || !is_identifier_start(arg[0])) return 0;
  size_t equals = arg.find('=');
  if (equals == std::string::npos) return 0;
  size_t n = 0;
  while (n < equals && is_identifier_char(arg[n])) ++n;
  for (size_t i = n; i < equals; ++i)
    if (!is_word_space(arg[i])) return 0;
  return n;
}

bool is_expandable(const std::string& arg) {
  return arg.find('$') != std::string::npos && arg.find(' ') == std::string::npos &&
         arg.find('\t') == std::string::npos;
}

}  // namespace

void arg_begin(ArgSources& a, int count, char** vector) {
  a.stack.clear();
  ArgSource source;
  source.kind = SourceKind::command_line;
  for (int i = 1; i < count; ++i) source.words.emplace_back(vector[i]);
  a.stack.push_back(std::move(source));
}

bool arg_next(ArgSources& a, bool expand, bool take_variables) {
  while (true) {
    while (!a.stack.empty() && a.stack.back().remaining() == 0) {
      if (a.stack.back().kind == SourceKind::argument_file) {
        if (std::optional<std::string> line = a.stack.back().reader->next_line()) {
          a.stack.back().words = split_quoted_words(expand ? argvar_expand(a.vars, *line) : *line);
          a.stack.back().current = 0;
          continue;
        }
      }
      a.stack.pop_back();
    }
    if (a.stack.empty()) return false;

    if (expand && a.stack.back().kind == SourceKind::command_line && is_expandable(a.stack.back().words[a.stack.back().current])) {
      std::string arg = a.stack.back().words[a.stack.back().current++];
      count_new_source(a, arg);
      ArgSource source;
      source.kind = SourceKind::expanded;
      source.words = split_quoted_words(argvar_expand(a.vars, arg));
      a.stack.push_back(std::move(source));
      continue;  // an expansion without words is popped again at once
    }

    if (take_variables) {
      const std::string& arg = a.stack.back().words[a.stack.back().current];
      if (size_t n = variable_name_length(arg)) {
        size_t value = arg.find('=') + 1;
        while (value < arg.size() && is_word_space(arg[value])) ++value;
        argvar_set(a.vars, std::string_view(arg).substr(0, n), std::string_view(arg).substr(value), true);
        ++a.stack.back().current;
        continue;
      }
    }
    return true;
  }
}

std::string arg_take(ArgSources& a) {
  if (a.stack.empty() || a.stack.back().remaining() == 0) return std::string();
  return a.stack.back().words[a.stack.back().current++];
}

void arg_unget(ArgSources& a) {
  if (a.stack.empty()) return;
  if (a.stack.back().current > 0) --a.stack.back().current;
}

namespace {

// The plain file names of an argument file, read from a second opening of it as the scan
// asks for them (only what the argument loop reads counts). The file is opened when the
// first name is asked for and closed at its end: hints wait while the workers are far
// enough ahead, and many argument files met meanwhile must not hold a file open each.
class FileHints : public deps::SourceHints {
 public:
  FileHints(platform::Services& os, std::string_view name) : os_(os), name_(name) {}

  bool next(std::string& name) override {
    if (!reader_) {
      if (opened_) return false;
      opened_ = true;
      std::unique_ptr<platform::File> file = os_.open(name_, platform::OpenMode::read_regular);
      if (!file) return false;
      reader_.emplace(std::move(file));
    }
    for (;;) {
      while (next_word_ < words_.size()) {
        const std::string_view word = words_[next_word_++];
        if (word.empty() || word[0] == '-' || word[0] == '@' || word.back() == '\\' ||
            word.find_first_of("=$\"'*?+^%") != std::string_view::npos)
          continue;
        name.assign(word);
        return true;
      }
      std::optional<std::string> line = reader_->next_line();
      if (!line) {
        reader_.reset();
        return false;
      }
      line_ = std::move(*line);
      words_ = platform::split_plain_words(line_);
      next_word_ = 0;
    }
  }

 private:
  platform::Services& os_;
  std::string name_;
  bool opened_ = false;
  std::optional<LineReader> reader_;  // while the file is open
  std::string line_;
  std::vector<std::string_view> words_;  // of line_
  size_t next_word_ = 0;
};

// With several scanning threads, the scan is told the file names of an argument file as it
// is opened, so that workers read the sources ahead.
void hint_sources(deps::Scans& scans, std::string_view name) {
  platform::Services& os = scans.system().services();
  if (deps::scan_threads(os, scans.options()) <= 1) return;
  deps::scan_hint_sources(scans, std::make_unique<FileHints>(os, name));
}

}  // namespace

int arg_push_file(ArgSources& a, std::string_view name) {
  count_new_source(a, name);
  platform::Services& os = a.system.services();
  std::unique_ptr<platform::File> file;
  if (name.empty()) {
    file = os.open_standard_input();
  } else {
    std::optional<unsigned> attributes = os.get_attributes(name);
    if (!attributes) {
      diag::report_message(a.reporter, diag::Msg::DrvArgumentFileMissing, diag::kProgramName, name);
      return -1;
    }
    // A directory or special file exists but is no file to read.
    file = os.open(name, platform::OpenMode::read_regular);
  }
  if (!file) {
    diag::report_message(a.reporter, diag::Msg::DrvArgumentFileOpen, diag::kProgramName, name);
    return -1;
  }
  ArgSource source;
  source.kind = SourceKind::argument_file;
  if (!name.empty()) source.file_name = std::string(name);
  source.reader = std::make_unique<LineReader>(std::move(file));
  a.stack.push_back(std::move(source));
  if (!name.empty()) hint_sources(a.deps.scans, name);
  return 0;
}

int arg_source_count(const ArgSources& a) { return static_cast<int>(a.stack.size()); }

}  // namespace ardvex::driver
