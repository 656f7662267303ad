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

// A file's include lines with the names as name numbers (of the dependency store), as the
// scan uses them.
struct FileMatches {
  std::vector<uint32_t> includes;  // name number * 8 + the IncludeKind
  std::shared_ptr<const regex::Pattern> too_complex;  // as in MatchedLines
  uint64_t disk = 0;     // the platform's listing generation they were made at
  uint32_t context = 0;  // the scan context they were made in
  bool opened = false;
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
  // Keeps path's lines in a compact form until entry() asks for them again (the entry's
  // room goes to the next entry made): for the lines of a source, which a scan needs
  // again only when the source is named again or included, and no pointer to the entry
  // is held meanwhile.
  void park(uint32_t path);
  void clear();

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  static constexpr uint32_t kParked = 0x80000000u;  // a position in parked_
  // Lines kept compact: the include numbers stand in arena_, in one of its chunks.
  struct Parked {
    uint64_t disk = 0;
    uint32_t context = 0;
    uint32_t first = 0, count = 0;  // first: chunk * kArenaChunk + the place in it
    bool opened = false;
  };
  static constexpr size_t kArenaChunk = 64 * 1024;  // numbers per chunk of arena_
  // By path (a name number): its position in entries_ or, with kParked, in parked_
  // (kNone: none, or dropped). Paths are most of the names, so an array by number costs
  // less than a hash map of them.
  std::vector<uint32_t> index_;
  std::deque<FileMatches> entries_;
  std::vector<uint32_t> free_;       // positions of dropped entries
  std::deque<Parked> parked_;
  std::vector<uint32_t> parked_free_;  // positions in parked_ no longer used
  std::vector<std::unique_ptr<uint32_t[]>> arena_;
  size_t arena_used_ = kArenaChunk;  // numbers used in the last chunk
  uint32_t new_entry();
  void forget_parked(uint32_t at);
};

}  // namespace ardvex::deps
