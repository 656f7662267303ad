// The linker response file reader. The file is read whole; each field is one physical
// line extended by continuation lines (a "+" at its end), ";" or Ctrl-Z ends the input,
// and "+" inside a field separates words as a blank does. Lines are read whole however
// long they are, so a long object line never spills into the run-file field.
#include "describe/linker.h"

#include <tuple>
#include <utility>

#include "platform/path_forms.h"
#include "deps/source.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/services.h"
#include "platform/text.h"

namespace ardvex::describe {

using platform::is_white;
using platform::trim_right;
using platform::trim;
using platform::split_plain_words;

namespace {

using diag::Msg;

constexpr const char* kDefaultName = "project.lnk";
constexpr char kCtrlZ = '\x1a';

bool is_option(std::string_view word) { return !word.empty() && word[0] == '/'; }

// The physical lines of the text, one at a time.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // False at the end of the input.
  bool next(std::string& line) {
    if (pos_ >= text_.size()) return false;
    size_t newline = text_.find('\n', pos_);
    size_t end = newline == std::string_view::npos ? text_.size() : newline + 1;
    line.assign(text_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// One field: its text and whether the input goes on after it (false when ";" or Ctrl-Z
// ended it).
std::pair<std::string, bool> read_linker_field(Lines& lines) {
  std::string field;
  bool more = true;
  std::string line;
  for (;;) {
    if (!lines.next(line)) return {field, more};
    std::string kept;
    for (char c : line)
      if (c != '\r') kept += c;
    field += trim_right(kept);
    size_t stop = field.find(kCtrlZ);
    if (stop != std::string::npos) {
      field.erase(stop);
      more = false;
    }
    stop = field.find(';');
    if (stop != std::string::npos) {
      field.erase(stop);
      more = false;
    }
    bool continued = !field.empty() && field.back() == '+';
    for (char& c : field)
      if (c == '+') c = ' ';
    if (!continued || !more) break;
  }
  std::string collapsed;
  for (size_t i = 0; i < field.size(); ++i) {
    if (!is_white(field[i])) {
      collapsed += field[i];
    } else if (i == 0 || !is_white(field[i - 1])) {
      collapsed += ' ';
    }
  }
  return {collapsed, more};
}

}  // namespace

LinkerFields read_linker_fields(std::string_view text) {
  LinkerFields fields;
  Lines lines(text);
  for (std::string& field : fields) {
    bool more = true;
    std::tie(field, more) = read_linker_field(lines);
    if (!more) break;
  }
  return fields;
}

std::vector<std::string> linker_file_specs(const platform::StyleTraits& st, const LinkerFields& fields) {
  std::vector<std::string> specs;
  std::string executable(trim(fields[1]));
  if (executable.empty()) {
    for (std::string_view word : split_plain_words(fields[0])) {
      if (is_option(word)) continue;
      // The first object's base name with the extension "exe", in the current directory.
      executable = platform::build_file_name(st, std::string(), word, std::string("exe")).value_or("");
      break;
    }
  }
  if (executable.empty()) return specs;
  specs.push_back(executable);
  for (int field : {3, 0})
    for (std::string_view word : split_plain_words(fields[field]))
      if (!is_option(word)) specs.emplace_back(word);
  return specs;
}

void read_linker_file(deps::Engine& engine, const std::optional<std::string>& name) {
  platform::Services& os = engine.system.services();
  std::string file_name;
  if (name) {
    file_name = *name;
  } else {
    if (!os.get_attributes(kDefaultName))
      diag::report_fatal(engine.reporter, 1, Msg::LinkerNotFound, diag::kProgramName, kDefaultName);
    file_name = kDefaultName;
  }
  std::optional<std::string> text = os.read_file(file_name);
  if (!text) diag::report_fatal(engine.reporter, 1, Msg::LinkerCannotOpen, diag::kProgramName, file_name);
  diag::progress(engine.reporter, Msg::LinkerReading, file_name);
  diag::flush_stdout();

  std::vector<std::string> specs = linker_file_specs(engine.system.traits(), read_linker_fields(*text));
  if (specs.empty()) {
    diag::write_stdout(diag::format(diag::text(Msg::LinkerNoExecutable), file_name));
  } else {
    for (const std::string& spec : specs) deps::process_file_spec(engine, spec);
    engine.spec_matched = 1;
  }
  diag::progress(engine.reporter, Msg::LinkerDoneReading, file_name);
  diag::flush_stdout();
}

}  // namespace ardvex::describe
