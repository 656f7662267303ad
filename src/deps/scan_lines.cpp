#include "deps/scan_lines.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/services.h"
#include "platform/text.h"

namespace ardvex::deps {

namespace {
// Room for a file whose size is not known; the buffer grows as needed.
constexpr size_t kUnknownSize = 16 * 1024;
// A next_required_ entry not searched for yet.
constexpr size_t kUnknown = SIZE_MAX;
}

bool LinePieces::read_file(platform::Services& os, std::string_view path) {
  size_ = 0;
  pos_ = 0;
  searched_ = nullptr;
  auto file = os.open(path, platform::OpenMode::read_regular);
  return file && read_opened(*file);
}

bool LinePieces::read_host_file(platform::Services& os, const std::string& host_path) {
  size_ = 0;
  pos_ = 0;
  searched_ = nullptr;
  auto file = os.open_host_path(host_path);
  return file && read_opened(*file);
}

bool LinePieces::read_opened(platform::File& file) {
  // One byte more than the file holds, so that the read that finds the end needs no room.
  std::optional<platform::FileStat> stat = file.stat();
  size_t want = stat && stat->size >= 0 ? static_cast<size_t>(stat->size) + 1 : kUnknownSize;
  if (data_.size() < want) data_.resize(want);
  for (;;) {
    if (size_ == data_.size()) data_.resize(data_.size() * 2);
    long got = file.read(data_.data() + size_, data_.size() - size_);
    if (got <= 0) break;  // the end, or a read error: what was read is the text
    size_ += static_cast<size_t>(got);
    // As many bytes as the file held when it was opened: no read is needed to find the
    // end (one system call less per file).
    if (stat && static_cast<long long>(size_) == stat->size) break;
  }
  file.close();
  apply_ctrl_z();
  return true;
}

void LinePieces::set_text(std::string_view text) {
  if (data_.size() < text.size()) data_.resize(text.size());
  if (!text.empty()) std::memcpy(data_.data(), text.data(), text.size());
  size_ = text.size();
  pos_ = 0;
  searched_ = nullptr;
  apply_ctrl_z();
}

void LinePieces::apply_ctrl_z() {
  if (size_ == 0) return;
  const void* stop = std::memchr(data_.data(), 0x1A, size_);
  if (stop) size_ = static_cast<size_t>(static_cast<const char*>(stop) - data_.data());
}

namespace {

// Whether the bytes around the length bytes at at of text (from, below end) fit context.
// Bytes the piece to be matched may not hold as they stand here count as fitting: those
// before from or before a line feed (another piece, another line), and those from end, a
// carriage return (it may be dropped before the line feed, which ends the piece) or a line
// feed on.
bool fits(const regex::RequiredContext& context, const char* text, size_t from, size_t end,
          size_t at, size_t length) {
  for (size_t k = 0; k < context.after.size(); ++k) {
    const size_t p = at + length + k;
    if (p >= end || text[p] == '\r' || text[p] == '\n') break;
    if (!context.after[k][static_cast<unsigned char>(text[p])]) return false;
  }
  for (size_t k = 0; k < context.before.size() && at > from + k; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[at - k - 1]);
    if (c == '\n') break;
    if (!context.before[context.before.size() - 1 - k][c]) return false;
  }
  return true;
}

bool fits_one(const std::vector<regex::RequiredContext>& contexts, const char* text,
              size_t from, size_t end, size_t at, size_t length) {
  for (const regex::RequiredContext& context : contexts)
    if (fits(context, text, from, end, at, length)) return true;
  return false;
}

// Whether some occurrence of text in line, from the one at at on, fits one of contexts.
// Kept out of the screen's loop: most texts need no context.
[[gnu::noinline]] bool stands_somewhere(const std::vector<regex::RequiredContext>& contexts,
                                        std::string_view line, size_t at,
                                        std::string_view text) {
  for (; at != std::string_view::npos; at = line.find(text, at + 1))
    if (fits_one(contexts, line.data(), 0, line.size(), at, text.size())) return true;
  return false;
}

// Whether every text of the filter starts with its one required byte: the texts are then
// found directly, at the places of that byte.
bool texts_start_with_required(const PieceFilter& filter) {
  if (filter.required.size() != 1 || filter.texts.empty()) return false;
  for (const std::string& text : filter.texts)
    if (static_cast<unsigned char>(text[0]) != filter.required[0]) return false;
  return true;
}

}  // namespace

void LinePieces::move_to_line_of(size_t at) {
  // The line starts after the last line feed before at; pieces start from the line's start.
  // Mostly the byte right before it (the line starts with it).
  const char* from = data_.data() + pos_;
  if (at > pos_ && data_[at - 1] == '\n')
    pos_ = at;
  else if (const char* feed = platform::find_last_byte(from, at - pos_, '\n'))
    pos_ = static_cast<size_t>(feed - data_.data()) + 1;
}

bool LinePieces::skip_to_text(const PieceFilter& filter) {
  const char* const text = data_.data();
  for (size_t from = pos_; from < size_;) {
    const void* found = std::memchr(text + from, filter.required[0], size_ - from);
    if (!found) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - text);
    for (size_t i = 0; i < filter.texts.size(); ++i) {
      const std::string& wanted = filter.texts[i];
      if (size_ - at < wanted.size()) continue;
      // The texts are short and mostly differ in their second byte: compared in place.
      size_t same = 1;
      while (same < wanted.size() && text[at + same] == wanted[same]) ++same;
      if (same < wanted.size()) continue;
      if (i < filter.around.size() && !filter.around[i].empty() &&
          !fits_one(filter.around[i], text, pos_, size_, at, wanted.size()))
        continue;
      move_to_line_of(at);
      return true;
    }
    from = at + 1;
  }
  pos_ = size_;
  return false;
}

bool LinePieces::skip_to_required(const PieceFilter& filter) {
  if (searched_ != &filter) {
    searched_ = &filter;
    next_required_.fill(kUnknown);
    direct_ = texts_start_with_required(filter);
  }
  if (direct_) return skip_to_text(filter);
  if (pos_ >= size_) return false;  // nothing left to search (an empty text has no bytes)
  size_t nearest = size_;
  for (size_t k = 0; k < filter.required.size(); ++k) {
    size_t& at = next_required_[k];
    if (at == kUnknown || at < pos_) {
      const void* found = std::memchr(data_.data() + pos_, filter.required[k], size_ - pos_);
      at = found ? static_cast<size_t>(static_cast<const char*>(found) - data_.data()) : size_;
    }
    if (at < nearest) nearest = at;
  }
  if (nearest >= size_) {
    pos_ = size_;
    return false;
  }
  move_to_line_of(nearest);
  return true;
}

bool LinePieces::line_has_text(const PieceFilter& filter) {
  const char* from = data_.data() + pos_;
  const size_t left = size_ - pos_;
  const char* feed = static_cast<const char*>(std::memchr(from, '\n', left));
  const size_t length = feed ? static_cast<size_t>(feed - from) : left;
  const std::string_view line(from, length);
  if (filter.around.empty()) {
    for (const std::string& text : filter.texts)
      if (line.find(text) != std::string_view::npos) return true;
  } else {
    for (size_t i = 0; i < filter.texts.size(); ++i) {
      const size_t at = line.find(filter.texts[i]);
      if (at == std::string_view::npos) continue;
      if (i >= filter.around.size() || filter.around[i].empty() ||
          stands_somewhere(filter.around[i], line, at, filter.texts[i]))
        return true;
    }
  }
  // No piece of the line's rest holds a text whole, so none can match.
  pos_ += feed ? length + 1 : length;
  return false;
}

bool LinePieces::next(char* line, const PieceFilter* filter) {
  const bool by_first = filter && filter->by_first;
  for (;;) {
    // Where the texts start with the one required byte, the skip finds the texts themselves.
    const bool skipped = filter && !filter->required.empty();
    if (skipped && !skip_to_required(*filter)) return false;
    if (pos_ >= size_) return false;
    if (filter && !(skipped && direct_) && !filter->texts.empty() && !line_has_text(*filter))
      continue;
    const char* p = data_.data() + pos_;
    size_t left = size_ - pos_;
    // A piece of 510 characters may be followed by CR LF: look two bytes further.
    size_t look = left < LINE_PIECE_MAX + 2 ? left : LINE_PIECE_MAX + 2;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', look));
    if (lf) {
      size_t content = static_cast<size_t>(lf - p);
      size_t kept = content > 0 && p[content - 1] == '\r' ? content - 1 : content;
      if (kept + 1 <= LINE_PIECE_MAX) {
        pos_ += content + 1;
        const char first = kept > 0 ? p[0] : '\n';
        if (by_first && !filter->first[static_cast<unsigned char>(first)]) continue;
        std::memcpy(line, p, kept);
        line[kept] = '\n';
        line[kept + 1] = '\0';
        return true;
      }
    }
    // The line does not fit (or the text ends without a line feed): a piece of its first
    // characters. No carriage return among them stands before a line feed.
    size_t piece = left < LINE_PIECE_MAX ? left : LINE_PIECE_MAX;
    pos_ += piece;
    if (by_first && !filter->first[static_cast<unsigned char>(p[0])]) continue;
    std::memcpy(line, p, piece);
    line[piece] = '\0';
    return true;
  }
}

}  // namespace ardvex::deps
