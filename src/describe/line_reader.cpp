// Assembling logical lines. A physical line is read in pieces of at most 511 characters
// until a piece holds the newline; carriage returns are dropped from every piece. A line
// that ends in a backslash is continued by the next physical line (no blank inserted),
// unless the backslash is doubled or, when comments are stripped, the line holds a
// comment character.
#include "describe/line_reader.h"

#include "core/macro.h"
#include "describe/default_config.h"
#include "describe/filter.h"
#include "describe/state.h"
#include "describe/stream.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/style.h"
#include "platform/text.h"

namespace ardvex::describe {

namespace {


void remove_carriage_returns(std::string& text) { std::erase(text, '\r'); }

// One complete physical line (its newline included when it has one), or none at the end.
std::optional<std::string> read_physical_line(InputStream& stream) {
  std::string line;
  bool any = false;
  std::string piece;
  while (true) {
    piece.clear();
    if (!stream.read_piece(piece)) break;
    any = true;
    remove_carriage_returns(piece);
    line += piece;
    if (!piece.empty() && piece.back() == '\n') return line;
  }
  if (!any) return std::nullopt;
  return line;
}

// A "#" that is not directly preceded by a backslash.
bool has_comment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] != '\\')) return true;
  return false;
}

// Joins continued physical lines into one; none at the end of the input.
std::optional<std::string> read_joined_line(InputStream& stream, bool strip_comments) {
  std::optional<std::string> line = read_physical_line(stream);
  if (!line) return std::nullopt;
  while (true) {
    if (strip_comments && has_comment(*line)) break;
    size_t size = line->size();
    if (size < 2 || (*line)[size - 1] != '\n' || (*line)[size - 2] != '\\') break;
    line->resize(size - 2);
    // A doubled backslash leaves one literal backslash and does not continue.
    if (!line->empty() && line->back() == '\\') break;
    std::optional<std::string> next = read_physical_line(stream);
    if (!next) break;  // the file ends the continued line: deliver what was collected
    *line += *next;
  }
  return line;
}

void strip_comment(std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '#') continue;
    if (i > 0 && line[i - 1] == '\\') {
      line.erase(i - 1, 1);  // "\#" is a literal "#"
      --i;
      continue;
    }
    line.resize(i);
    return;
  }
}

// The last steps for every line: include patterns are regular expressions full of "$"
// and are never expanded.
std::string finish_line(const core::ExpansionState& expansion, const platform::StyleTraits& st,
                        std::string line, bool collapse) {
  if (line.empty()) return line;
  if (platform::starts_with_ignoring_case(line, ".HDR.") ||
      platform::starts_with_ignoring_case(line, ".SYS.") ||
      ((st.style == platform::Style::native) && platform::starts_with_ignoring_case(line, ".NEXT.")))
    return line;
  return core::macro_expand(expansion, line, collapse);
}

}  // namespace

std::optional<std::string> read_logical_line(LineState& reader, const core::ExpansionState& expansion,
                                             const platform::StyleTraits& st, InputStream* stream,
                                             bool collapse, bool strip_comments) {
  reader.came_back = false;
  if (reader.held_back) {
    std::string line = std::move(*reader.held_back);
    reader.held_back.reset();
    reader.came_back = true;
    return finish_line(expansion, st, std::move(line), collapse);
  }

  std::string line;
  if (!stream) {
    std::optional<std::string> table_line = default_config_line(st, reader.default_index);
    if (!table_line) return std::nullopt;
    ++reader.default_index;
    line = std::move(*table_line);
  } else {
    std::optional<std::string> joined = read_joined_line(*stream, strip_comments);
    if (!joined) return std::nullopt;
    line = std::move(*joined);
  }

  remove_carriage_returns(line);
  size_t newline = line.find('\n');
  if (newline != std::string::npos) line.resize(newline);
  if (strip_comments) strip_comment(line);
  return finish_line(expansion, st, std::move(line), collapse);
}

std::optional<std::string> next_active_line(DescribeState& d, InputStream* stream, bool collapse,
                                            bool strip_comments) {
  while (true) {
    std::optional<std::string> line = read_logical_line(d.lines, d.deps.exec.expansion, d.system.traits(), stream, collapse,
                                                                 strip_comments);
    if (!line) return std::nullopt;
    if (!line->empty() && (*line)[0] == '%') {
      filter_line(d.filter, d.deps.exec.expansion, d.system.services(), stream, *line);
      continue;
    }
    if (!filter_active(d.filter)) continue;
    if ((d.reporter.diag_mask & DIAG_ECHO_LINES) && !d.lines.came_back) {
      diag::write_stdout(*line);
      diag::write_stdout("\n");
    }
    return line;
  }
}

void hold_back_line(LineState& reader, std::string line) { reader.held_back = std::move(line); }

}  // namespace ardvex::describe
