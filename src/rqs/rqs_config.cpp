// The rqs.cfg reader. A file is read whole; Ctrl-Z ends it, a line ends at a carriage
// return, a line feed or the pair of them, and a backslash at the very end of a line joins
// the next one to it. Conditional lines are handled first (each file has its own stack of
// levels), lines of inactive regions are dropped, and every other line is expanded with
// the argument variables and then is a comment, an "@" include, a keyword line or an
// unknown parameter.
//
// Conditional states (active ones keep their lines):
//   0 top level (active)            4 after %else, inactive
//   1 true %if branch (active)      5 a branch was taken, now inactive
//   2 false %if, nothing taken yet  6 true %elseif branch (active)
//   3 inside an inactive region     7 after %else, active
#include "rqs/rqs_config.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/argvars.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/names.h"
#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"
#include "rqs/condition.h"
#include "rqs/database.h"
#include "rqs/keywords.h"
#include "rqs/state.h"

namespace ardvex::rqs {

using platform::is_white;
using platform::is_letter;
using platform::trim_left;

namespace {

using diag::Msg;

constexpr const char* kConfigName = "rqs.cfg";
constexpr int kMaxDepth = 20;
constexpr int kCantOpen = 0x1003;
constexpr int kNestingExceeded = 0x200A;
constexpr int kUnknownParameter = 0x1008;
constexpr char kCtrlZ = '\x1a';

enum class Cond { if_, else_, elseif, end, endif };

struct CondRow {
  const char* name;
  Cond code;
};

// Searched in order; a word may be abbreviated, so the order decides what "%e" means.
const CondRow kConditionals[] = {
    {"if", Cond::if_},  {"else", Cond::else_},  {"elseif", Cond::elseif},
    {"end", Cond::end}, {"endif", Cond::endif},
};

// A line whose first character after blanks (not tabs) is "%" followed by a conditional
// keyword; gives the keyword and the text after it.
bool conditional_line(std::string_view line, Cond& code, std::string_view& rest) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i >= line.size() || line[i] != '%') return false;
  size_t start = ++i;
  while (i < line.size() && !is_white(line[i]) && line[i] != '(') ++i;
  std::string_view word = line.substr(start, i - start);
  for (const CondRow& row : kConditionals) {
    std::string_view name(row.name);
    if (word.size() <= name.size() &&
        platform::equal_ignoring_case(word, name.substr(0, word.size()))) {
      code = row.code;
      rest = line.substr(i);
      return true;
    }
  }
  return false;
}

bool state_active(int state) { return state == 0 || state == 1 || state == 6 || state == 7; }

// The conditional levels of one file.
class Conditionals {
 public:
  Conditionals(const core::ArgVars& vars, platform::Services& os, const std::string& file_name)
      : vars_(vars), os_(os), file_name_(file_name) {}

  bool active() const { return state_active(states_.back()); }

  void handle(Cond code, std::string_view condition) {
    int& top = states_.back();
    switch (code) {
      case Cond::if_: {
        bool region_active = state_active(top);
        bool value = evaluate_rqs_condition(vars_, os_, condition, file_name_);
        states_.push_back(region_active ? (value ? 1 : 2) : 3);
        break;
      }
      case Cond::elseif: {
        if (top == 0 || top == 4 || top == 7)
          diag::report_fatal(vars_.reporter, 1, Msg::RqsMisplacedElseif, diag::kProgramName, file_name_);
        bool value = evaluate_rqs_condition(vars_, os_, condition, file_name_);
        if (top == 2)
          top = value ? 6 : 2;
        else if (top != 3)
          top = 5;
        break;
      }
      case Cond::else_:
        if (top == 0 || top == 4 || top == 7)
          diag::report_fatal(vars_.reporter, 1, Msg::RqsMisplacedElse, diag::kProgramName, file_name_);
        top = top == 2 ? 7 : 4;
        break;
      case Cond::end:
      case Cond::endif:
        if (states_.size() == 1)
          diag::report_fatal(vars_.reporter, 1, Msg::RqsMisplacedEnd, diag::kProgramName, file_name_);
        states_.pop_back();
        break;
    }
  }

  void finish() const {
    if (states_.size() > 1)
      diag::report_fatal(vars_.reporter, 1, Msg::RqsOpenConditionals, diag::kProgramName, file_name_);
  }

 private:
  const core::ArgVars& vars_;
  platform::Services& os_;
  const std::string& file_name_;
  std::vector<int> states_{0};
};

// The logical lines of a file's text, with the number of the physical line each ends on.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text.substr(0, text.find(kCtrlZ))) {}

  bool next(std::string& line) {
    if (pos_ >= text_.size()) return false;
    line.clear();
    for (;;) {
      size_t end = text_.find_first_of("\r\n", pos_);
      if (end == std::string_view::npos) end = text_.size();
      line.append(text_.substr(pos_, end - pos_));
      pos_ = end;
      if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
      ++number_;
      if (line.empty() || line.back() != '\\') return true;
      line.pop_back();  // the backslash joins the next line
      if (pos_ >= text_.size()) return true;
    }
  }
  long number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  long number_ = 0;
};

std::string in_directory(const platform::StyleTraits& st, std::string_view directory) {
  std::string name(directory);
  if (!name.empty() && !platform::is_separator(name.back()) &&
      !(st.drives && name.back() == ':'))
    name += st.separator;
  return name + kConfigName;
}

bool is_directory(platform::Services& os, std::string_view name) {
  std::optional<unsigned> attributes = os.get_attributes(name);
  return attributes && (*attributes & platform::ATTR_DIRECTORY);
}

// The name of an "@" line: leading blanks and "./" prefixes skipped, trailing blanks and
// separators removed (a root separator stays).
std::string include_name(std::string_view rest) {
  rest = trim_left(rest);
  while (rest.size() >= 2 && rest[0] == '.' && platform::is_separator(rest[1]))
    rest.remove_prefix(2);
  while (!rest.empty() && is_white(rest.back())) rest.remove_suffix(1);
  while (rest.size() > 1 && platform::is_separator(rest.back()) &&
         rest[rest.size() - 2] != ':')
    rest.remove_suffix(1);
  return std::string(rest);
}

std::string read_whole_file(const RqsState& rqs, const std::string& name) {
  std::unique_ptr<platform::File> file =
      rqs.system.services().open(name, platform::OpenMode::read_regular);
  if (!file) {
    diag::report_catalogued(rqs.reporter, diag::CAT_ERROR, kCantOpen, diag::text(Msg::RqsOpenWhat), name,
                            diag::text(Msg::RqsOpenHow));
    return std::string();  // not reached: the error class ends the run
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    long n = file->read(buffer, sizeof buffer);
    if (n < 0)
      diag::report_fatal(rqs.reporter, 1, Msg::RqsReaderFailure, diag::kProgramName, 1, errno,
                         rqs.reader.depth);
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  file->close();
  return text;
}

void process_line(RqsState& rqs, const std::string& line, const std::string& file_name,
                  long number) {
  std::string expanded = core::argvar_expand(rqs.vars, line);
  if (rqs.reporter.diag_mask & DIAG_DIAGNOSTICS)
    diag::report_message(rqs.reporter, Msg::RqsTraceLine, rqs.reader.depth, file_name, number, expanded);
  std::string_view text = trim_left(expanded);
  if (text.empty() || text.front() == '!' || text.front() == '#') return;
  if (text.front() == '@') {
    std::string name = include_name(text.substr(1));
    if (name.empty()) diag::report_fatal(rqs.reporter, 1, Msg::RqsMissingFileName, diag::kProgramName, expanded);
    read_rqs_config(rqs, name);
  } else if (is_letter(text.front())) {
    keyword_line(rqs, text, file_name);
  } else {
    diag::report_catalogued(rqs.reporter, diag::CAT_WARNING, kUnknownParameter, file_name, text);
  }
}

void read_file(RqsState& rqs, const std::string& file_name) {
  ReaderState& state = rqs.reader;
  if (state.depth >= kMaxDepth)
    diag::report_catalogued(rqs.reporter, diag::CAT_ERROR, kNestingExceeded, kMaxDepth);
  std::string text = read_whole_file(rqs, file_name);
  ++state.depth;
  Conditionals conditionals(rqs.vars, rqs.system.services(), file_name);
  Lines lines(text);
  std::string line;
  while (lines.next(line)) {
    Cond code;
    std::string_view condition;
    if (conditional_line(line, code, condition)) {
      conditionals.handle(code, condition);
      continue;
    }
    if (conditionals.active()) process_line(rqs, line, file_name, lines.number());
  }
  conditionals.finish();
  --state.depth;
}

}  // namespace

void read_rqs_config(RqsState& rqs, const std::optional<std::string>& name) {
  ReaderState& state = rqs.reader;
  if (!master_file_name(rqs).empty() && !state.master_read) {
    state.master_read = true;
    state.in_master = true;
    read_rqs_config(rqs, master_file_name(rqs));
    state.in_master = false;
  }
  platform::Services& os = rqs.system.services();
  const platform::StyleTraits& st = rqs.system.traits();
  std::string file_name;
  if (name) {
    file_name = is_directory(os, *name) ? in_directory(st, *name) : *name;
  } else if (os.get_attributes(kConfigName)) {
    file_name = kConfigName;
  } else {
    std::optional<std::string> variable = os.get_env("RQSCFG");
    std::optional<unsigned> attributes;
    if (variable) attributes = os.get_attributes(*variable);
    if (!attributes) return;  // no rqs.cfg to read
    file_name = (*attributes & platform::ATTR_DIRECTORY) ? in_directory(st, *variable) : *variable;
  }
  read_file(rqs, file_name);
}

}  // namespace ardvex::rqs
