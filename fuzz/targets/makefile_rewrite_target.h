// Fuzz target: the makefile rewrite as a pure function (deps/makefile_text.h).
//
// Input: the first byte chooses the form (bit 0: a makefile exists; bit 1: LF line ends and
// names written for make, as the native style does; bit 2: brackets). Then a target line,
// name lines up to an empty line, and the old makefile text.
// Invariants: the text before the start marker line and that line stay byte for byte; the
// block is exactly the new dependency lines and the end marker; the lines after the end
// marker stay, with their line ends normalised; a makefile without a start marker keeps
// all its text and gets the block appended after one line end; a second rewrite with the
// same lines changes nothing.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "deps/makefile_text.h"
#include "fuzz_support.h"

namespace ardvex::fuzz {

inline bool starts_with_ignoring_case(std::string_view line, std::string_view marker) {
  if (line.size() < marker.size()) return false;
  for (size_t i = 0; i < marker.size(); ++i) {
    char a = line[i], b = marker[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// The lines of text with line_end as every line end (a CR before an LF dropped; with a bare
// LF as line end every CR at the end of a line, which would otherwise be read back as part
// of the line end).
inline std::string normalised_lines(std::string_view text, std::string_view line_end) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t feed = text.find('\n', pos);
    std::string_view line = text.substr(pos, feed == std::string_view::npos ? std::string_view::npos : feed - pos);
    if (feed != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line_end == "\n")
      while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out += line;
    out += line_end;
    if (feed == std::string_view::npos) break;
    pos = feed + 1;
  }
  return out;
}

// Where the line that starts with marker begins and where the line after it begins.
struct MarkerLine {
  size_t begin, next;
  bool has_feed;
};
inline std::optional<MarkerLine> find_marker(std::string_view text, size_t pos, std::string_view marker) {
  while (pos < text.size()) {
    size_t feed = text.find('\n', pos);
    size_t next = feed == std::string_view::npos ? text.size() : feed + 1;
    if (starts_with_ignoring_case(text.substr(pos, next - pos), marker))
      return MarkerLine{pos, next, feed != std::string_view::npos};
    pos = next;
  }
  return std::nullopt;
}

inline int fuzz_makefile_rewrite(const uint8_t* data, size_t size) {
  if (size == 0 || size > 65536) return 0;
  const unsigned form = data[0];
  const std::string input = as_text(data + 1, size - 1);
  const bool exists = form & 1;
  deps::LineFormat format;
  format.escape_for_make = (form & 2) != 0;
  format.brackets = (form & 4) != 0;
  format.line_end = format.escape_for_make ? "\n" : "\r\n";
  const std::string_view line_end = format.line_end;

  // Target, names, old text.
  size_t pos = 0;
  std::string target;
  std::vector<std::string> names;
  bool have_target = false;
  while (pos < input.size()) {
    size_t feed = input.find('\n', pos);
    if (feed == std::string::npos) break;
    std::string line = input.substr(pos, feed - pos);
    pos = feed + 1;
    if (line.empty()) break;
    if (!have_target) {
      target = line;
      have_target = true;
    } else {
      names.push_back(line);
    }
  }
  const std::string old = input.substr(std::min(pos, input.size()));

  std::string lines;
  if (deps::append_dependency_line(lines, target.empty() ? "main.obj" : target, names, format))
    return 0;  // a name make could not read: the run stops before the rewrite
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  if (deps::append_dependency_line(lines, "second.obj", reversed, format)) return 0;

  const std::optional<std::string_view> old_text =
      exists ? std::optional<std::string_view>(old) : std::nullopt;
  const deps::MakefileText next = deps::rewrite_makefile(old_text, lines, line_end);
  const std::string& out = next.text;
  const std::string block = lines + "#ENDUPDATE#" + std::string(line_end);

  if (!exists) {
    ARDVEX_FUZZ_CHECK(out == "#UPDATE#" + std::string(line_end) + block, "a new makefile is not the block");
  } else {
    std::string_view text = old;
    const size_t ctrl_z = text.find('\x1a');
    if (ctrl_z != std::string_view::npos) text = text.substr(0, ctrl_z);
    const std::optional<MarkerLine> start = find_marker(text, 0, "#UPDATE#");
    if (!start) {
      ARDVEX_FUZZ_CHECK(out == std::string(text) + std::string(line_end) + "#UPDATE#" +
                                   std::string(line_end) + block,
                        "a makefile without markers does not get the block appended");
      ARDVEX_FUZZ_CHECK(!next.replaced_block, "an appended block reported as replaced");
    } else {
      std::string head(text.substr(0, start->next));
      if (!start->has_feed) head += line_end;
      ARDVEX_FUZZ_CHECK(out.compare(0, head.size(), head) == 0,
                        "the text before the block (and the start marker line) changed");
      ARDVEX_FUZZ_CHECK(out.compare(head.size(), block.size(), block) == 0, "the block is not the new one");
      const std::optional<MarkerLine> end = find_marker(text, start->next, "#ENDUPDATE#");
      const std::string tail = end ? normalised_lines(text.substr(end->next), line_end) : std::string();
      ARDVEX_FUZZ_CHECK(out.size() == head.size() + block.size() + tail.size() &&
                            out.compare(head.size() + block.size(), tail.size(), tail) == 0,
                        "the lines after the block changed");
      ARDVEX_FUZZ_CHECK(next.replaced_block == end.has_value(), "replaced_block is wrong");
    }
  }

  // The block must not hide an end marker or a Ctrl-Z of its own; names never start a
  // line, and a target that did would be refused by the style's name rules.
  const bool block_is_plain =
      !find_marker(lines, 0, "#ENDUPDATE#") && lines.find('\x1a') == std::string::npos;
  if (block_is_plain) {
    const deps::MakefileText again = deps::rewrite_makefile(std::string_view(out), lines, line_end);
    ARDVEX_FUZZ_CHECK(again.text == out, "a second rewrite with the same block changed the makefile");
  }
  return 0;
}

}  // namespace ardvex::fuzz
