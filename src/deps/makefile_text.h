// The text of the makefile update, without any I/O: dependency lines and the rewrite of a
// makefile's content around the #UPDATE# / #ENDUPDATE# block.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ardvex::deps {

// How dependency lines are written.
struct LineFormat {
  bool brackets = false;         // "[" before the first name, "]" after the last
  bool escape_for_make = false;  // native style: names written so that make reads them back
  bool drive_colons = false;     // a drive's ":" stays as it is (native style on Windows)
  std::string_view line_end = "\r\n";
};

// The name as make reads it back as the same file: a blank as "\ ", "#" as "\#", "$" as
// "$$", ":" as "\:" (not a drive's with drive_colons: native style on Windows). None when
// make cannot read it as a plain file name (it holds ";", "=", "%" or a control character
// such as a line feed).
std::optional<std::string> escape_for_make(std::string_view name, bool drive_colons);

// Appends the dependency line of target and its names to out: target, ":", a tab, the
// names separated by blanks, continued with " \", a line end and two tabs before a name
// that would pass column 78. Nothing when names is empty. Returns the first name (target
// included) that cannot be written under format, or none; out is then unspecified.
std::optional<std::string> append_dependency_line(std::string& out, std::string_view target,
                                                  const std::vector<std::string>& names,
                                                  const LineFormat& format);

// Appends the dependency line of target and its names, all of them already in their
// written form (what escape_for_make gives in native style): laid out as
// append_dependency_line lays it out. Nothing when names is empty.
void append_written_line(std::string& out, std::string_view target,
                         std::span<const std::string_view> names, const LineFormat& format);

// The layout of append_written_line in two steps, for a writer that keeps its own room and
// gives the names by position (name(k) is the written form of the k-th of count names, at
// least one): the size of the line, and the line put at at (returns the end).
constexpr size_t kLastColumn = 78;
template <typename Name>
size_t written_line_size(std::string_view target, size_t count, const Name& name,
                         const LineFormat& format) {
  const size_t brackets = format.brackets ? 1 : 0;
  const size_t breaking = 1 + format.line_end.size() + 2;  // "\", the line end, two tabs
  size_t length = target.size() + 2 + 2 * brackets + format.line_end.size() + count - 1;
  size_t column = target.size() + 9;
  for (size_t k = 0; k < count; ++k) {
    const size_t size = name(k).size();
    length += size;
    if (size + column + 1 > kLastColumn) {
      length += breaking;
      column = size + 17;
    } else {
      column += size + 1;
    }
  }
  return length;
}
template <typename Name>
char* put_written_line(char* at, std::string_view target, size_t count, const Name& name,
                       const LineFormat& format) {
  auto put = [&at](std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    at += text.size();
  };
  put(target);
  *at++ = ':';
  *at++ = '\t';
  if (format.brackets) *at++ = '[';
  size_t column = target.size() + 9;
  for (size_t k = 0; k < count; ++k) {
    const std::string_view written = name(k);
    if (written.size() + column + 1 > kLastColumn) {
      *at++ = '\\';
      put(format.line_end);
      *at++ = '\t';
      *at++ = '\t';
      column = written.size() + 17;
    } else {
      column += written.size() + 1;
    }
    put(written);
    if (k + 1 < count) *at++ = ' ';
  }
  if (format.brackets) *at++ = ']';
  put(format.line_end);
  return at;
}

// The new content of a makefile as pieces written one after the other, so that the old
// text and the dependency lines need not be copied into one more string: kept is the slice
// of the old text that stays before the block, opening what completes it (a line end, the
// start marker line), block the dependency lines (in pieces of their own), closing the end
// marker line and the lines after it. kept and block refer to the texts given to
// makefile_pieces.
struct MakefilePieces {
  std::string_view kept;
  std::string opening;
  std::vector<std::string_view> block;
  std::string closing;
  bool replaced_block = false;  // an existing #UPDATE# ... #ENDUPDATE# block was replaced

  // Every piece in order.
  std::vector<std::string_view> parts() const;
  size_t size() const;
};

// The pieces of the makefile content that rewrite_makefile gives as one text; the
// dependency lines are the pieces of block one after the other.
MakefilePieces makefile_pieces(const std::optional<std::string_view>& old_text,
                               const std::vector<std::string_view>& block,
                               std::string_view line_end);

// What of an old makefile stays around the new block, found while the makefile is read in
// pieces of any size, so that its block need not be held: the new content is kept, then
// opening, the dependency lines, then closing, exactly as makefile_pieces gives it. kept is
// a copy of the old bytes before the block (the start marker line included).
struct MakefileFrame {
  std::string kept;
  std::string opening;
  std::string closing;
  bool replaced_block = false;
};

class MakefileLayoutReader {
 public:
  explicit MakefileLayoutReader(std::string_view line_end) : line_end_(line_end) {}
  // The next bytes of the old makefile.
  void add(std::string_view bytes);
  // The frame, once every byte has been added.
  MakefileFrame finish();

 private:
  enum class Region { before, start_line, block, end_line, after };
  // The bytes of one line, up to its line feed, all in the current region.
  void add_line_part(std::string_view part, bool ends_line);

  std::string line_end_;
  Region region_ = Region::before;
  bool stopped_ = false;   // a Ctrl-Z was met: nothing after it counts
  std::string probe_;      // the first bytes of the current line (enough for a marker)
  bool probed_ = false;    // the current line has been tested for the marker of its region
  bool start_has_line_feed_ = false;
  std::string kept_;
  std::string tail_;       // the old bytes after the end marker line
};

// The new content of a makefile.
struct MakefileText {
  std::string text;
  bool replaced_block = false;  // an existing #UPDATE# ... #ENDUPDATE# block was replaced
};

// The makefile content with dependency_lines as its block. old_text is none for a makefile
// that does not exist yet. Nothing from a Ctrl-Z on is kept. Everything before the start
// marker line and that line itself stay byte for byte (a line end is completed after it);
// the lines after the end marker stay, with line_end as their line end (with a bare line
// feed, carriage returns at the ends of those lines are dropped); with no end marker
// the block replaces everything after the start marker line; with no start marker the block
// is appended after one line end.
MakefileText rewrite_makefile(const std::optional<std::string_view>& old_text,
                              std::string_view dependency_lines, std::string_view line_end);


// Appends one line "name:" for each of names, written as append_dependency_line writes
// names (the names must have passed it already).
void append_phony_rules(std::string& out, const std::vector<std::string>& names,
                        const LineFormat& format);
// Appends the line "name:" for a name already in its written form.
void append_phony_rule(std::string& out, std::string_view written, const LineFormat& format);

// One line of the --check summary: '-' a line that a run would take out of the makefile,
// '+' a line that it would write.
struct BlockChange {
  char sign;
  std::string line;  // without its line end
};

// What a run would change in the block region of old_text (none: the makefile does not
// exist): the lines after the start marker line up to the end marker line, compared with
// dependency_lines. With no end marker the region runs to the end of the text and the run
// adds the end marker; with no start marker the region is empty and the run adds both
// markers. Lines are compared without a carriage return before their line feed; a
// continued dependency line (ending in "\") is compared and reported as a whole with its
// continuation lines. Empty when the block is up to date.
std::vector<BlockChange> block_changes(const std::optional<std::string_view>& old_text,
                                       std::string_view dependency_lines);

}  // namespace ardvex::deps
