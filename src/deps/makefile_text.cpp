// The text of the makefile update.
//
// The old content is read as the MS-DOS text rules say: it ends at the first Ctrl-Z, lines
// end at a line feed, and a carriage return before the line feed does not belong to the
// line. Markers are recognised at the very start of a line, letter case ignored. The bytes
// before the block are never re-encoded: they are copied as one slice of the old text.
#include "deps/makefile_text.h"

#include "platform/names.h"

namespace ardvex::deps {

namespace {

constexpr std::string_view kStartMarker = "#UPDATE#";
constexpr std::string_view kEndMarker = "#ENDUPDATE#";
constexpr char kCtrlZ = '\x1A';
constexpr size_t kLastColumn = 78;

bool starts_with_marker(std::string_view line, std::string_view marker) {
  return line.size() >= marker.size() &&
         platform::equal_ignoring_case(line.substr(0, marker.size()), marker);
}

// The line of text that starts at pos: [pos, next) where next is after its line feed (or
// the end of text); has_line_feed tells which.
struct Line {
  std::string_view text;  // with its line feed
  size_t next;
  bool has_line_feed;
};

Line line_at(std::string_view text, size_t pos) {
  size_t feed = text.find('\n', pos);
  if (feed == std::string_view::npos) return {text.substr(pos), text.size(), false};
  return {text.substr(pos, feed + 1 - pos), feed + 1, true};
}

// Position after the first line at or after pos that starts with marker, or none.
std::optional<Line> find_marker_line(std::string_view text, size_t pos, std::string_view marker) {
  while (pos < text.size()) {
    Line line = line_at(text, pos);
    if (starts_with_marker(line.text, marker)) return line;
    pos = line.next;
  }
  return std::nullopt;
}

// Appends the lines of text with line_end as their line end (a last line without line feed
// gets one too).
void append_lines(std::string& out, std::string_view text, std::string_view line_end) {
  size_t pos = 0;
  while (pos < text.size()) {
    Line line = line_at(text, pos);
    std::string_view content = line.text;
    if (line.has_line_feed) {
      content.remove_suffix(1);
      if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    }
    out += content;
    out += line_end;
    pos = line.next;
  }
}

}  // namespace

std::optional<std::string> escape_for_make(std::string_view name) {
  std::string written;
  written.reserve(name.size());
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == ';' || c == '=' || c == '%' || u < 0x20 || u == 0x7F) return std::nullopt;
    switch (c) {
      case ' ':
        written += "\\ ";
        break;
      case '#':
        written += "\\#";
        break;
      case '$':
        written += "$$";
        break;
      case ':':
        written += "\\:";
        break;
      default:
        written += c;
    }
  }
  return written;
}

std::optional<std::string> append_dependency_line(std::string& out, std::string_view target,
                                                  const std::vector<std::string>& names,
                                                  const LineFormat& format) {
  if (names.empty()) return std::nullopt;
  // The text written for a name; none when it cannot be written.
  auto written = [&format](std::string_view name) -> std::optional<std::string> {
    if (!format.escape_for_make) return std::string(name);
    return escape_for_make(name);
  };

  std::optional<std::string> head = written(target);
  if (!head) return std::string(target);
  out += *head;
  out += ":\t";
  if (format.brackets) out += '[';
  size_t column = head->size() + 9;
  for (size_t k = 0; k < names.size(); ++k) {
    std::optional<std::string> name = written(names[k]);
    if (!name) return names[k];
    if (name->size() + column + 1 > kLastColumn) {
      out += '\\';
      out += format.line_end;
      out += "\t\t";
      out += *name;
      column = name->size() + 17;
    } else {
      out += *name;
      column += name->size() + 1;
    }
    if (k + 1 < names.size()) out += ' ';
  }
  if (format.brackets) out += ']';
  out += format.line_end;
  return std::nullopt;
}

MakefileText rewrite_makefile(const std::optional<std::string_view>& old_text,
                              std::string_view dependency_lines, std::string_view line_end) {
  MakefileText result;
  std::string& out = result.text;
  auto append_block_end = [&] {
    out += dependency_lines;
    out += kEndMarker;
    out += line_end;
  };

  if (!old_text) {
    out += kStartMarker;
    out += line_end;
    append_block_end();
    return result;
  }

  std::string_view text = *old_text;
  const size_t ctrl_z = text.find(kCtrlZ);
  if (ctrl_z != std::string_view::npos) text = text.substr(0, ctrl_z);

  std::optional<Line> start = find_marker_line(text, 0, kStartMarker);
  if (!start) {
    // Appended: the block starts on a new line (after an empty one when the text already
    // ended with a line end).
    out.reserve(text.size() + dependency_lines.size() + 32);
    out += text;
    out += line_end;
    out += kStartMarker;
    out += line_end;
    append_block_end();
    return result;
  }

  out.reserve(text.size() + dependency_lines.size() + 32);
  out += text.substr(0, start->next);
  // A start marker on the last line without line end: the block still starts a line.
  if (!start->has_line_feed) out += line_end;
  std::optional<Line> end = find_marker_line(text, start->next, kEndMarker);
  append_block_end();
  if (end) {
    result.replaced_block = true;
    append_lines(out, text.substr(end->next), line_end);
  }
  return result;
}

}  // namespace ardvex::deps
