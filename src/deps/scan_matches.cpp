/*
 * Finds the include lines of a file's text and keeps them by path, so that a later scan can use
 * them without reading the file again. Matching yields plain text and kinds, settle() packs these
 * into numbers, and the layer holds the packed form with the context and disk state it belongs to.
 * A path's slot in index_ leads to a full entry, to a compact parked one or to none, and positions
 * given up go on free lists for reuse.
 */
#include "deps/scan_matches.h"

#include <algorithm>

#include "deps/scan.h"
#include "deps/store.h"

namespace ardvex::deps {

namespace {

// The kind of the first pattern that matches line; that match in match.
IncludeKind match_line(const char* line, const FilePatterns& patterns, regex::Match& match,
                       std::shared_ptr<const regex::Pattern>& too_complex) {
  for (auto [list, kind] : {std::pair{patterns.user, IncludeKind::user},
                            std::pair{patterns.next, IncludeKind::next},
                            std::pair{patterns.system, IncludeKind::system}}) {
    if (!list) continue;
    for (const auto& pattern : *list) {
      match = regex::regex_match(line, *pattern);
      // The none returned here also means that no pattern matched, so a caller must test
      // too_complex before it trusts the kind.
      if (match.too_complex) {
        too_complex = pattern;
        return IncludeKind::none;
      }
      if (match) return kind;
    }
  }
  return IncludeKind::none;
}

}  // namespace

void match_opened(LinePieces& text, const platform::StyleTraits& st, const FilePatterns& patterns,
                  const PieceFilter* filter, MatchedLines& out) {
  char line[LINE_BUFFER_SIZE];
  regex::Match match;
  while (text.next(line, filter)) {
    const IncludeKind kind = match_line(line, patterns, match, out.too_complex);
    if (out.too_complex) return;
    if (kind == IncludeKind::none || !match.mark_start) continue;
    const bool bounded = match.mark_end != nullptr;
    // The capture is ended in place, so mark_start reads as a zero-terminated string; without an
    // end mark it runs to the end of the line.
    if (bounded) line[match.mark_end - line] = '\0';
    const std::string name = extract_include_name(st, match.mark_start, bounded);
    // A capture holds no zero byte: the line was cut at its end.
    out.names.append(name.empty() ? std::string_view(match.mark_start) : std::string_view(name));
    out.names.push_back('\0');
    out.kinds.push_back(name.empty() ? IncludeKind::no_name : kind);
  }
}

MatchedLines match_file(platform::Services& os, std::string_view path, const FilePatterns& patterns,
                        const PieceFilter* filter, LinePieces& text) {
  MatchedLines out;
  out.opened = text.read_file(os, path);
  if (out.opened && patterns.any()) match_opened(text, platform::style_traits(os), patterns, filter, out);
  return out;
}

// Names and kinds pair up by position, each name ended by its zero byte. The context and disk of
// into are left alone: entry() has set them.
void settle(Store& store, const MatchedLines& lines, FileMatches& into) {
  into.opened = lines.opened;
  into.includes.clear();
  into.includes.reserve(lines.kinds.size());
  std::string_view names = lines.names;
  for (IncludeKind kind : lines.kinds) {
    const size_t end = names.find('\0');
    // The factor 8 leaves three low bits for the kind: name 5 with system (2) gives 42, and 42 / 8
    // and 42 % 8 give both back.
    into.includes.push_back(name_id(store, names.substr(0, end)) * 8 + static_cast<uint32_t>(kind));
    names.remove_prefix(end + 1);
  }
  into.too_complex = lines.too_complex;
}

// A reused position is already blank, since drop() and park() reset the entry before they free it.
uint32_t MatchLayer::new_entry() {
  if (free_.empty()) {
    entries_.emplace_back();
    return static_cast<uint32_t>(entries_.size() - 1);
  }
  const uint32_t at = free_.back();
  free_.pop_back();
  return at;
}

void MatchLayer::forget_parked(uint32_t at) {
  parked_[at] = Parked{};
  parked_free_.push_back(at);
}

std::pair<FileMatches*, bool> MatchLayer::entry(uint32_t path, uint32_t context, uint64_t disk) {
  if (path >= index_.size()) index_.resize(static_cast<size_t>(path) + 1, kNone);
  uint32_t& at = index_[path];
  bool added = false;
  // kNone has the kParked bit set too, so it must be tested first, here and in the other methods.
  if (at == kNone) {
    at = new_entry();
    added = true;
  } else if (at & kParked) {
    // Unpacked into an entry of its own again.
    const uint32_t place = at & ~kParked;
    // Copied, because forget_parked() blanks the slot before the values are used.
    const Parked kept = parked_[place];
    forget_parked(place);
    at = new_entry();
    FileMatches& back = entries_[at];
    back = FileMatches{};
    if (kept.count != 0) {
      // A parked list lies within one chunk, so one pointer reaches all of it: first 65540 is
      // chunk 1, place 4.
      const uint32_t* numbers = arena_[kept.first / kArenaChunk].get() + kept.first % kArenaChunk;
      back.includes.assign(numbers, numbers + kept.count);
    }
    back.opened = kept.opened;
    back.context = kept.context;
    back.disk = kept.disk;
  }
  FileMatches& found = entries_[at];
  // Without added, a blank entry would pass for a valid one when context and disk are both 0.
  if (!added && found.context == context && found.disk == disk) return {&found, true};
  found = FileMatches{};
  found.context = context;
  found.disk = disk;
  return {&found, false};
}

bool MatchLayer::holds(uint32_t path, uint32_t context, uint64_t disk) const {
  if (path >= index_.size() || index_[path] == kNone) return false;
  if (index_[path] & kParked) {
    const Parked& kept = parked_[index_[path] & ~kParked];
    return kept.context == context && kept.disk == disk;
  }
  const FileMatches& found = entries_[index_[path]];
  return found.context == context && found.disk == disk;
}

void MatchLayer::drop(uint32_t path) {
  if (path >= index_.size() || index_[path] == kNone) return;
  if (index_[path] & kParked) {
    forget_parked(index_[path] & ~kParked);
  } else {
    entries_[index_[path]] = FileMatches{};
    free_.push_back(index_[path]);
  }
  index_[path] = kNone;
}

void MatchLayer::park(uint32_t path) {
  if (path >= index_.size() || index_[path] == kNone || (index_[path] & kParked)) return;
  FileMatches& found = entries_[index_[path]];
  // Lines that stopped at a pattern that gave up stay as they are (they are rare).
  if (found.too_complex || found.includes.size() > kArenaChunk) return;
  Parked kept;
  kept.disk = found.disk;
  kept.context = found.context;
  kept.count = static_cast<uint32_t>(found.includes.size());
  kept.opened = found.opened;
  if (kept.count != 0) {
    // A list that does not fit in the rest of the chunk starts a new one: with 65530 used, 6
    // numbers still fit but 10 do not.
    if (arena_used_ + kept.count > kArenaChunk) {
      arena_.push_back(std::make_unique<uint32_t[]>(kArenaChunk));
      arena_used_ = 0;
    }
    kept.first = static_cast<uint32_t>((arena_.size() - 1) * kArenaChunk + arena_used_);
    std::copy(found.includes.begin(), found.includes.end(), arena_.back().get() + arena_used_);
    arena_used_ += kept.count;
  }
  uint32_t place;
  if (parked_free_.empty()) {
    parked_.push_back(kept);
    place = static_cast<uint32_t>(parked_.size() - 1);
  } else {
    place = parked_free_.back();
    parked_free_.pop_back();
    parked_[place] = kept;
  }
  found = FileMatches{};
  free_.push_back(index_[path]);
  index_[path] = kParked | place;
}

void MatchLayer::clear() {
  index_.clear();
  entries_.clear();
  free_.clear();
  parked_.clear();
  parked_free_.clear();
  arena_.clear();
  // Counted as full, so that the next park() of a non-empty list makes a chunk before it uses
  // arena_.back().
  arena_used_ = kArenaChunk;
}

}  // namespace ardvex::deps
