#include "deps/scan_matches.h"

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

MatchedLines match_text(std::string_view content, const platform::StyleTraits& st,
                        const FilePatterns& patterns, const PieceFilter* filter, LinePieces& text) {
  MatchedLines out;
  out.opened = true;
  text.set_text(content);
  match_opened(text, st, patterns, filter, out);
  return out;
}

void settle(Store& store, const MatchedLines& lines, FileMatches& into) {
  into.opened = lines.opened;
  into.includes.clear();
  into.includes.reserve(lines.kinds.size());
  std::string_view names = lines.names;
  for (IncludeKind kind : lines.kinds) {
    const size_t end = names.find('\0');
    into.includes.push_back(name_id(store, names.substr(0, end)) * 8 + static_cast<uint32_t>(kind));
    names.remove_prefix(end + 1);
  }
  into.too_complex = lines.too_complex;
}

std::pair<FileMatches*, bool> MatchLayer::entry(uint32_t path, uint32_t context, uint64_t disk) {
  auto [at, added] = index_.insert(path, kNone);
  if (*at == kNone) {
    if (free_.empty()) {
      *at = static_cast<uint32_t>(entries_.size());
      entries_.emplace_back();
    } else {
      *at = free_.back();
      free_.pop_back();
    }
    added = true;
  }
  FileMatches& found = entries_[*at];
  if (!added && found.context == context && found.disk == disk) return {&found, true};
  found = FileMatches{};
  found.context = context;
  found.disk = disk;
  return {&found, false};
}

bool MatchLayer::holds(uint32_t path, uint32_t context, uint64_t disk) const {
  const uint32_t* at = index_.find(path);
  return at && *at != kNone && entries_[*at].context == context && entries_[*at].disk == disk;
}

void MatchLayer::drop(uint32_t path) {
  auto [at, added] = index_.insert(path, kNone);
  if (added || *at == kNone) return;
  entries_[*at] = FileMatches{};
  free_.push_back(*at);
  *at = kNone;
}

void MatchLayer::clear() {
  index_.clear();
  entries_.clear();
  free_.clear();
}

}  // namespace ardvex::deps
