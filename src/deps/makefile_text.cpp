// The text of the makefile update.
//
// The old content is read as the MS-DOS text rules say: it ends at the first Ctrl-Z, lines
// end at a line feed, and a carriage return before the line feed does not belong to the
// line. Markers are recognised at the very start of a line, letter case ignored. The bytes
// before the block are never re-encoded: they are copied as one slice of the old text.
#include "deps/makefile_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/names.h"
#include "platform/style.h"

namespace ardvex::deps {

namespace {

constexpr std::string_view kStartMarker = "#UPDATE#";
constexpr std::string_view kEndMarker = "#ENDUPDATE#";
constexpr char kCtrlZ = '\x1A';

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

// The text of a line without its line end (a carriage return before the line feed is part
// of the line end).
std::string_view content_of(const Line& line) {
  std::string_view content = line.text;
  if (line.has_line_feed) {
    content.remove_suffix(1);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
  }
  return content;
}

// Appends the lines of text with line_end as their line end (a last line without line feed
// gets one too). With a bare line feed as line end, every carriage return at the end of a
// line goes too: one left there would be read back as part of the line end, so the next
// run would take it away and rewrite the makefile again. A carriage return and line feed
// keeps the line's own carriage returns, as those are read back unchanged.
void append_lines(std::string& out, std::string_view text, std::string_view line_end) {
  const bool bare_line_feed = line_end == "\n";
  size_t pos = 0;
  while (pos < text.size()) {
    Line line = line_at(text, pos);
    std::string_view content = content_of(line);
    if (bare_line_feed)
      while (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    out += content;
    out += line_end;
    pos = line.next;
  }
}

// The text written for a name; none when it cannot be written under format.
std::optional<std::string> written_name(std::string_view name, const LineFormat& format) {
  if (!format.escape_for_make) return std::string(name);
  return escape_for_make(name, format.drive_colons);
}

// The lines of text without their line ends; a last line without line feed counts.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    Line line = line_at(text, pos);
    lines.emplace_back(content_of(line));
    pos = line.next;
  }
  return lines;
}

// Joins each dependency line with its continuation lines (a line ending in "\" goes on in
// the next), keeping the line feeds between them.
std::vector<std::string> entries_of(const std::vector<std::string>& lines) {
  std::vector<std::string> entries;
  bool continued = false;
  for (const std::string& line : lines) {
    if (continued)
      entries.back() += "\n" + line;
    else
      entries.push_back(line);
    continued = !line.empty() && line.back() == '\\';
  }
  return entries;
}

void add_changes(std::vector<BlockChange>& out, char sign, const std::string& entry) {
  size_t start = 0;
  while (true) {
    size_t feed = entry.find('\n', start);
    out.push_back({sign, entry.substr(start, feed == std::string::npos ? feed : feed - start)});
    if (feed == std::string::npos) return;
    start = feed + 1;
  }
}

// Larger differences are reported as all old entries removed and all new ones added,
// instead of filling a table of this many cells.
constexpr size_t kDiffCellLimit = size_t{1} << 22;

// The entries of old_entries and new_entries that differ, in the order of a unified diff:
// the common head and tail are left out, and the rest follows a longest common
// subsequence, removals before additions at each step.
void diff_entries(const std::vector<std::string>& old_entries,
                  const std::vector<std::string>& new_entries, std::vector<BlockChange>& out) {
  size_t head = 0;
  while (head < old_entries.size() && head < new_entries.size() &&
         old_entries[head] == new_entries[head])
    ++head;
  size_t tail = 0;
  while (tail < old_entries.size() - head && tail < new_entries.size() - head &&
         old_entries[old_entries.size() - 1 - tail] == new_entries[new_entries.size() - 1 - tail])
    ++tail;
  const size_t n = old_entries.size() - head - tail, m = new_entries.size() - head - tail;
  auto a = [&](size_t i) -> const std::string& { return old_entries[head + i]; };
  auto b = [&](size_t j) -> const std::string& { return new_entries[head + j]; };
  if (n == 0 || m == 0 || (n + 1) * (m + 1) > kDiffCellLimit) {
    for (size_t i = 0; i < n; ++i) add_changes(out, '-', a(i));
    for (size_t j = 0; j < m; ++j) add_changes(out, '+', b(j));
    return;
  }
  // common[i * (m + 1) + j]: length of the longest common subsequence of the old entries
  // from i on and the new ones from j on.
  std::vector<uint32_t> common((n + 1) * (m + 1), 0);
  auto at = [&](size_t i, size_t j) -> uint32_t& { return common[i * (m + 1) + j]; };
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      at(i, j) = a(i) == b(j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a(i) == b(j)) {
      ++i;
      ++j;
    } else if (j == m || (i < n && at(i + 1, j) >= at(i, j + 1))) {
      add_changes(out, '-', a(i++));
    } else {
      add_changes(out, '+', b(j++));
    }
  }
}

}  // namespace

std::optional<std::string> escape_for_make(std::string_view name, bool drive_colons) {
  std::string written;
  written.reserve(name.size());
  // A drive's ":" (native style on Windows) stays as it is: make for Windows reads "C:/x".
  const bool drive = drive_colons && name.size() >= 2 && name[1] == ':' && platform::is_letter(name[0]);
  const size_t drive_colon = drive ? 1 : std::string_view::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == ';' || c == '=' || c == '%' || u < 0x20 || u == 0x7F) return std::nullopt;
    if (i == drive_colon) {
      written += c;
      continue;
    }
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

void append_written_line(std::string& out, std::string_view target,
                         std::span<const std::string_view> names, const LineFormat& format) {
  if (names.empty()) return;
  auto name = [&names](size_t k) { return names[k]; };
  const size_t start = out.size();
  out.resize(start + written_line_size(target, names.size(), name, format));
  put_written_line(out.data() + start, target, names.size(), name, format);
}

std::optional<std::string> append_dependency_line(std::string& out, std::string_view target,
                                                  const std::vector<std::string>& names,
                                                  const LineFormat& format) {
  if (names.empty()) return std::nullopt;
  std::optional<std::string> head = written_name(target, format);
  if (!head) return std::string(target);
  std::vector<std::string> written;
  written.reserve(names.size());
  for (const std::string& name : names) {
    std::optional<std::string> form = written_name(name, format);
    if (!form) return name;
    written.push_back(std::move(*form));
  }
  append_written_line(out, *head, std::vector<std::string_view>(written.begin(), written.end()),
                      format);
  return std::nullopt;
}

std::vector<std::string_view> MakefilePieces::parts() const {
  std::vector<std::string_view> all;
  all.reserve(block.size() + 3);
  all.push_back(kept);
  all.push_back(opening);
  all.insert(all.end(), block.begin(), block.end());
  all.push_back(closing);
  return all;
}

size_t MakefilePieces::size() const {
  size_t total = kept.size() + opening.size() + closing.size();
  for (std::string_view piece : block) total += piece.size();
  return total;
}

MakefilePieces makefile_pieces(const std::optional<std::string_view>& old_text,
                               const std::vector<std::string_view>& block,
                               std::string_view line_end) {
  MakefilePieces result;
  result.block = block;
  result.closing += kEndMarker;
  result.closing += line_end;

  if (!old_text) {
    result.opening += kStartMarker;
    result.opening += line_end;
    return result;
  }

  std::string_view text = *old_text;
  const size_t ctrl_z = text.find(kCtrlZ);
  if (ctrl_z != std::string_view::npos) text = text.substr(0, ctrl_z);

  std::optional<Line> start = find_marker_line(text, 0, kStartMarker);
  if (!start) {
    // Appended: the block starts on a new line (after an empty one when the text already
    // ended with a line end).
    result.kept = text;
    result.opening += line_end;
    result.opening += kStartMarker;
    result.opening += line_end;
    return result;
  }

  result.kept = text.substr(0, start->next);
  // A start marker on the last line without line end: the block still starts a line.
  if (!start->has_line_feed) result.opening += line_end;
  std::optional<Line> end = find_marker_line(text, start->next, kEndMarker);
  if (end) {
    result.replaced_block = true;
    append_lines(result.closing, text.substr(end->next), line_end);
  }
  return result;
}

void MakefileLayoutReader::add_line_part(std::string_view part, bool ends_line) {
  if (!probed_) {
    const std::string_view marker = region_ == Region::block ? kEndMarker : kStartMarker;
    if (probe_.size() < marker.size())
      probe_.append(part.substr(0, marker.size() - probe_.size()));
    if (probe_.size() >= marker.size() || ends_line) {
      probed_ = true;
      if (region_ == Region::before && starts_with_marker(probe_, kStartMarker))
        region_ = Region::start_line;
      else if (region_ == Region::block && starts_with_marker(probe_, kEndMarker))
        region_ = Region::end_line;
    }
  }
  switch (region_) {
    case Region::before:
    case Region::start_line:
      kept_ += part;
      break;
    case Region::after:
      tail_ += part;
      break;
    case Region::block:
    case Region::end_line:
      break;
  }
  if (!ends_line) return;
  probe_.clear();
  probed_ = region_ == Region::after;  // no marker counts after the end marker
  if (region_ == Region::start_line) {
    start_has_line_feed_ = true;
    region_ = Region::block;
  } else if (region_ == Region::end_line) {
    region_ = Region::after;
    probed_ = true;
  }
}

void MakefileLayoutReader::add(std::string_view bytes) {
  if (stopped_) return;
  const size_t ctrl_z = bytes.find(kCtrlZ);
  if (ctrl_z != std::string_view::npos) {
    bytes = bytes.substr(0, ctrl_z);
    stopped_ = true;
  }
  while (!bytes.empty()) {
    if (region_ == Region::block && probe_.empty()) {
      // Nothing of the old block is kept and only a line that starts with '#' can be the end
      // marker: pass over the lines up to the next such one (a block of many megabytes has
      // a million lines and hardly a '#' in it).
      const bool at_line_start = !probed_;
      if (!(at_line_start && bytes.front() == '#')) {
        size_t hash = bytes.find('#', 1);
        while (hash != std::string_view::npos && bytes[hash - 1] != '\n') hash = bytes.find('#', hash + 1);
        if (hash == std::string_view::npos) {
          // The next bytes start a line when these end one; else the line goes on, known
          // to be no marker.
          probed_ = bytes.back() != '\n';
          return;
        }
        bytes.remove_prefix(hash);
        probed_ = false;
      }
    }
    const size_t feed = bytes.find('\n');
    const bool ends_line = feed != std::string_view::npos;
    const size_t length = ends_line ? feed + 1 : bytes.size();
    add_line_part(bytes.substr(0, length), ends_line);
    bytes.remove_prefix(length);
  }
}

MakefileFrame MakefileLayoutReader::finish() {
  MakefileFrame frame;
  frame.kept = std::move(kept_);
  frame.closing += kEndMarker;
  frame.closing += line_end_;
  if (region_ == Region::before) {
    // No start marker: the block is appended after one line end.
    frame.opening += line_end_;
    frame.opening += kStartMarker;
    frame.opening += line_end_;
    return frame;
  }
  if (region_ == Region::start_line && !start_has_line_feed_) frame.opening += line_end_;
  if (region_ == Region::end_line || region_ == Region::after) {
    frame.replaced_block = true;
    append_lines(frame.closing, tail_, line_end_);
  }
  return frame;
}

MakefileText rewrite_makefile(const std::optional<std::string_view>& old_text,
                              std::string_view dependency_lines, std::string_view line_end) {
  const MakefilePieces pieces = makefile_pieces(old_text, {dependency_lines}, line_end);
  MakefileText result;
  result.replaced_block = pieces.replaced_block;
  result.text.reserve(pieces.size());
  for (std::string_view part : pieces.parts()) result.text += part;
  return result;
}



void append_phony_rule(std::string& out, std::string_view written, const LineFormat& format) {
  out += written;
  out += ':';
  out += format.line_end;
}

void append_phony_rules(std::string& out, const std::vector<std::string>& names,
                        const LineFormat& format) {
  for (const std::string& name : names) {
    std::optional<std::string> written = written_name(name, format);
    if (!written) continue;  // refused while the dependency lines were built
    append_phony_rule(out, *written, format);
  }
}

std::vector<BlockChange> block_changes(const std::optional<std::string_view>& old_text,
                                       std::string_view dependency_lines) {
  std::vector<std::string> old_lines;
  std::vector<std::string> new_lines = split_lines(dependency_lines);
  std::optional<Line> start;
  std::string_view text;
  if (old_text) {
    text = *old_text;
    const size_t ctrl_z = text.find(kCtrlZ);
    if (ctrl_z != std::string_view::npos) text = text.substr(0, ctrl_z);
    start = find_marker_line(text, 0, kStartMarker);
  }
  if (!start) {
    new_lines.insert(new_lines.begin(), std::string(kStartMarker));
    new_lines.emplace_back(kEndMarker);
  } else {
    std::optional<Line> end = find_marker_line(text, start->next, kEndMarker);
    const size_t region_end = end ? end->next - end->text.size() : text.size();
    old_lines = split_lines(text.substr(start->next, region_end - start->next));
    if (!end) new_lines.emplace_back(kEndMarker);
  }
  std::vector<BlockChange> changes;
  diff_entries(entries_of(old_lines), entries_of(new_lines), changes);
  return changes;
}

}  // namespace ardvex::deps
