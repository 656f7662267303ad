// Reading description files. Every line acts while it is read (there is no second pass):
// a line sees exactly what the lines before it defined. The classification order is
// fixed: empty line, directive, definition (NAME=value, NAME|=value), rule line (a
// separating colon), and otherwise a list of file specifications processed at once.
#include "describe/reader.h"

#include "core/macro.h"
#include "core/symtab.h"
#include "deps/source.h"
#include "describe/directives.h"
#include "describe/filter.h"
#include "describe/line_reader.h"
#include "describe/section_body.h"
#include "describe/stream.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/text.h"

namespace ardvex::describe {

using platform::is_white;
using platform::trim_left;
using platform::trim_right;

namespace {

// NAME=value or NAME|=value; false when the line has no "=" after its first character.
bool process_definition(DescribeState& d, const std::string& line) {
  size_t equals = line.find('=', 1);
  if (equals == std::string::npos) return false;
  std::string_view name = trim_right(std::string_view(line).substr(0, equals));
  std::string_view value = trim_right(trim_left(std::string_view(line).substr(equals + 1)));
  bool append = false;
  if (!name.empty() && name.back() == '|') {
    name.remove_suffix(1);
    name = trim_right(name);
    append = true;
  }
  // A macro defined on the command line locks the name against every description file.
  core::SymbolTable& symbols = d.deps.exec.expansion.symbols;
  core::Symbol* macro = core::sym_lookup(symbols, name, core::KIND_MACRO);
  if (macro && (macro->kind_word & core::SYM_LOCKED)) return true;
  define_attribute(d.deps.exec.expansion, d.system.traits(), name, value, append);
  // The macro always takes the new value: "|=" extends only the pattern lists.
  core::macro_define(symbols, name, std::string(value), 0);
  return true;
}

void process_file_list(DescribeState& d, std::string_view line) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_white(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !is_white(line[i])) ++i;
    if (i > start) deps::process_file_spec(d.deps, line.substr(start, i - start));
  }
  d.deps.spec_matched = 1;
}

}  // namespace

std::optional<size_t> find_rule_colon(std::string& line) {
  size_t size = line.size();
  for (size_t i = 0; i < size; ++i) {
    if (line[i] != ':') continue;
    bool white_before = i > 0 && is_white(line[i - 1]);
    if (i + 1 < size && line[i + 1] == ':') {
      // "::" separates with white space before the first colon or after the second
      // (the end of the line counts as white space there).
      bool white_after = i + 2 >= size || is_white(line[i + 2]);
      if (white_before || white_after) {
        line[i] = ' ';
        return i + 1;
      }
      ++i;  // the colons of a::b are passed over
      continue;
    }
    if (white_before || i + 1 >= size || is_white(line[i + 1])) return i;
  }
  return std::nullopt;
}

void process_description_line(DescribeState& d, InputStream* stream, std::string& line) {
  if (line.empty()) return;
  if (process_directive(d, line)) return;
  if (process_definition(d, line)) return;
  if (std::optional<size_t> colon = find_rule_colon(line)) {
    std::string targets(trim_right(std::string_view(line).substr(0, *colon)));
    std::string words(trim_left(std::string_view(line).substr(*colon + 1)));
    // A rule line always has a body, whether or not a target is a section.
    std::vector<core::CommandRecord> body = read_section_body(d, stream);
    define_sections(d.deps.exec.expansion.symbols, targets, words, body);
    return;
  }
  process_file_list(d, line);
}

void process_description_lines(DescribeState& d, InputStream* stream, std::string_view /*name*/) {
  while (std::optional<std::string> line = next_active_line(d, stream, true, true))
    process_description_line(d, stream, *line);
}

void read_description_file(DescribeState& d, const char* kind,
                           const std::optional<std::string>& name) {
  std::unique_ptr<InputStream> stream;
  std::string message_name;
  bool close_at_end = false;
  if (!name) {
    message_name = diag::text(diag::Msg::DescribeDefaultConfigName);
  } else if (*name == "-") {
    message_name = diag::text(diag::Msg::DescribeStandardInputName);
    stream = open_standard_input(d.system.services());
    if (!stream) diag::report_fatal(d.reporter, 1, diag::Msg::DescribeCantOpenFile, diag::kProgramName, *name);
  } else {
    message_name = *name;
    stream = open_input_file(d.system.services(), *name);
    if (!stream) diag::report_fatal(d.reporter, 1, diag::Msg::DescribeCantOpenFile, diag::kProgramName, *name);
    close_at_end = true;
  }

  if (d.reporter.progress_on()) {
    diag::write_stdout(diag::format(diag::text(diag::Msg::DescribeReading), kind, message_name));
    diag::flush_stdout();
  }
  filter_begin_file(d.filter, message_name);
  process_description_lines(d, stream.get(), message_name);
  if (stream && stream->read_failed())
    diag::report_fatal(d.reporter, 1, diag::Msg::DescribeCantReadFile, diag::kProgramName, message_name);
  filter_end_file(d.filter);
  if (d.reporter.progress_on()) {
    diag::write_stdout(
        diag::format(diag::text(diag::Msg::DescribeDoneReading), kind, message_name));
    diag::flush_stdout();
  }
  if (close_at_end) stream->close();
}

}  // namespace ardvex::describe
