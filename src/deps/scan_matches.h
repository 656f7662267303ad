// The include lines of a file as reading and matching found them: for every line (piece)
// that a pattern matched, the kind of pattern and the name cut out between its marks, in
// the order of the file. They depend only on the file's text and the patterns tried, not
// on the includer chain, so a file scanned again (a cycle, a list that depended on its
// includers) is resolved again from them without being read again.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "deps/scan_index.h"
#include "deps/store.h"
#include "deps/scan_lines.h"
#include "platform/style.h"
#include "regex/regex.h"

namespace ardvex::deps {

// user: a header pattern matched; next: one that goes on along the search list after the
// including file's directory; system: a system pattern. no_name: a match whose capture
// gives no file name (kept with the capture, for the explain aid).
enum class IncludeKind : uint8_t { none, user, system, no_name, next };

// The patterns a file is matched with: its header patterns, its next patterns, then its
// system patterns (null when system headers are off); any may be null.
struct FilePatterns {
  const std::vector<std::shared_ptr<const regex::Pattern>>* user = nullptr;
  const std::vector<std::shared_ptr<const regex::Pattern>>* system = nullptr;
  const std::vector<std::shared_ptr<const regex::Pattern>>* next = nullptr;
  bool any() const { return user || system || next; }
};

// What reading and matching one file gave, in text form (no name numbers, so that it can
// be made away from the scan's tables).
struct MatchedLines {
  bool opened = false;           // the file could be opened
  std::string names;             // each captured name (no_name: the capture) and a zero byte
  std::vector<IncludeKind> kinds;  // the kind of each
  // When a match gave up for lack of budget: the pattern, after the names before it.
  std::shared_ptr<const regex::Pattern> too_complex;
};

// Reads path through os and matches its pieces (those the filter lets
// through; all when it is null) against the patterns: the first header pattern that
// matches makes a user include, else the first next pattern a next include, else the
// first system pattern a system include. A match
// without a mark gives nothing, one whose capture holds no name a no_name entry. Stops at
// a match that gives up. text is the reader's buffer, reused from file to file. Names are
// read by the rules of os's style.
MatchedLines match_file(platform::Services& os, std::string_view path, const FilePatterns& patterns,
                        const PieceFilter* filter, LinePieces& text);
// Matches the text that text holds (read already) into out, as match_file does, reading
// names by the rules of style st.
void match_opened(LinePieces& text, const platform::StyleTraits& st, const FilePatterns& patterns,
                  const PieceFilter* filter, MatchedLines& out);
// The same for a text in memory.
MatchedLines match_text(std::string_view content, const platform::StyleTraits& st,
                        const FilePatterns& patterns, const PieceFilter* filter, LinePieces& text);

// A file's include lines with the names as name numbers (of the dependency store), as the
// scan uses them.
struct FileMatches {
  bool opened = false;
  std::vector<uint32_t> includes;  // name number * 8 + the IncludeKind
  std::shared_ptr<const regex::Pattern> too_complex;  // as in MatchedLines
  uint32_t context = 0;  // the scan context they were made in
  uint64_t disk = 0;     // the platform's listing generation they were made at
};

// Makes lines into into's includes (the names become name numbers).
void settle(Store& store, const MatchedLines& lines, FileMatches& into);

// The include lines of the files met, by path (a name number). An entry holds for the
// context and the disk state it was made in; the scan makes it again in another.
class MatchLayer {
 public:
  // The entry of path, made afresh (empty, opened false) when there is none; the second
  // value tells whether it was made in context at disk. Entries never move.
  std::pair<FileMatches*, bool> entry(uint32_t path, uint32_t context, uint64_t disk);
  // Whether path has an entry made in context at disk.
  bool holds(uint32_t path, uint32_t context, uint64_t disk) const;
  // Gives back the room of path's entry, once no scan is expected to need its lines again
  // (a later scan reads the file again); its room goes to the next entry made.
  void drop(uint32_t path);
  void clear();

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  FlatMap<uint64_t, Hash64> index_;  // path -> position in entries_ (kNone: dropped)
  std::deque<FileMatches> entries_;
  std::vector<uint32_t> free_;       // positions of dropped entries
};

}  // namespace ardvex::deps
