// Section bodies are read in verbatim mode, so that commands are stored as written and
// expanded only when they run. The %-lines in column one still steer which lines are
// kept. A section takes the first non-empty body given for it; every header line adds
// the first word after its colon to the section's word list.
#include "describe/section_body.h"

#include "describe/state.h"

#include "core/macro.h"
#include "describe/line_reader.h"
#include "diag/report.h"
#include "platform/text.h"

namespace ardvex::describe {

using platform::is_white;
using platform::starts_with_ignoring_case;
using platform::white_only;
using platform::split_plain_words;

namespace {

// Restores the expansion mode when the body has been read.
class VerbatimScope {
 public:
  explicit VerbatimScope(core::ExpansionState& expansion)
      : expansion_(expansion), saved_(expansion.mode) {
    expansion_.mode = core::ExpandMode::verbatim;
  }
  ~VerbatimScope() { expansion_.mode = saved_; }
  VerbatimScope(const VerbatimScope&) = delete;
  VerbatimScope& operator=(const VerbatimScope&) = delete;

 private:
  core::ExpansionState& expansion_;
  core::ExpandMode saved_;
};

bool names_section(std::string_view target) {
  return starts_with_ignoring_case(target, ".PROCESS.") ||
         starts_with_ignoring_case(target, ".INIT") || starts_with_ignoring_case(target, ".DEINIT");
}

}  // namespace

std::optional<size_t> find_inline_marker(std::string_view line) {
  for (size_t i = 0; i + 2 < line.size(); ++i) {
    if (line[i] != '<') continue;
    if (i > 0 && line[i - 1] == '$') continue;
    unsigned char middle = static_cast<unsigned char>(line[i + 1]);
    if ((middle & 0x7F) < 0x20) continue;
    if (line[i + 2] == '<' || line[i + 2] == '>') return i;
  }
  return std::nullopt;
}

core::CommandRecord read_local_input_script(DescribeState& d, const std::string& line, size_t marker,
                                            InputStream* stream) {
  core::CommandRecord record;
  char delimiter = static_cast<char>(static_cast<unsigned char>(line[marker + 1]) & 0x7F);
  record.flags = core::CMD_INLINE_FILE;
  if (line[marker + 2] == '>') record.flags |= core::CMD_MARKER_GT;
  record.text = line.substr(0, marker);
  record.text.push_back(delimiter);
  if (marker + 3 < line.size()) {
    core::CommandRecord first;
    first.text = line.substr(marker + 3);
    record.script_lines.push_back(std::move(first));
  }
  // Script lines keep "#" as ordinary text; a line starting with "<" closes the script.
  while (true) {
    std::optional<std::string> next = next_active_line(d, stream, false, false);
    if (!next) diag::fatal_exit(5, diag::Msg::DescribeScriptEof);
    if (!next->empty() && (*next)[0] == '<') {
      record.tail = next->substr(1);
      return record;
    }
    core::CommandRecord script_line;
    script_line.text = std::move(*next);
    record.script_lines.push_back(std::move(script_line));
  }
}

std::vector<core::CommandRecord> read_section_body(DescribeState& d, InputStream* stream) {
  VerbatimScope verbatim(d.deps.exec.expansion);
  std::vector<core::CommandRecord> body;
  while (true) {
    std::optional<std::string> line = next_active_line(d, stream, false, true);
    if (!line) break;
    if (white_only(*line)) continue;
    if (!is_white((*line)[0])) {
      hold_back_line(d.lines, std::move(*line));
      break;
    }
    if (std::optional<size_t> marker = find_inline_marker(*line)) {
      body.push_back(read_local_input_script(d, *line, *marker, stream));
      continue;
    }
    core::CommandRecord command;
    command.text = std::move(*line);
    body.push_back(std::move(command));
  }
  return body;
}

void define_sections(core::SymbolTable& symbols, std::string_view targets, std::string_view words,
                     const std::vector<core::CommandRecord>& body) {
  std::vector<std::string_view> word_list = split_plain_words(words);
  for (std::string_view target : split_plain_words(targets)) {
    if (!names_section(target)) continue;  // an ordinary make rule: ignored
    core::Symbol* section = core::sym_lookup(symbols, target, core::KIND_SECTION);
    if (!section) {
      section = core::sym_insert(symbols, target, core::KIND_SECTION);
      if (!section) continue;
      section->commands = body;
    } else if (section->commands.empty()) {
      section->commands = body;
    }
    if (!word_list.empty()) section->list.push_back(core::ListNode{0, std::string(word_list[0])});
  }
}

}  // namespace ardvex::describe
