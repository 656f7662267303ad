// The logical-line reader. Lines are read in chunks of at most 199 bytes, as the line
// rules depend on: a chunk that ends in a carriage return or line feed ends a line.
#include "driver/line_reader.h"

namespace ardvex::driver {

namespace {
constexpr size_t kChunkLimit = 199;
constexpr char kCtrlZ = 0x1A;
constexpr size_t kReadSize = 4096;

bool ends_in_line_end(const std::string& text) {
  return !text.empty() && (text.back() == '\r' || text.back() == '\n');
}
}  // namespace

LineReader::LineReader(std::unique_ptr<platform::File> file) : file_(std::move(file)) {}

bool LineReader::fill() {
  if (at_end_ || !file_) return false;
  buffer_.erase(0, position_);
  position_ = 0;
  size_t old = buffer_.size();
  buffer_.resize(old + kReadSize);
  long got = file_->read(buffer_.data() + old, kReadSize);
  if (got <= 0) {
    buffer_.resize(old);
    at_end_ = true;  // a read error ends the file like its end does
    return false;
  }
  buffer_.resize(old + static_cast<size_t>(got));
  return true;
}

bool LineReader::read_chunk(std::string& chunk) {
  chunk.clear();
  bool any = false;
  while (chunk.size() < kChunkLimit) {
    if (position_ >= buffer_.size() && !fill()) break;
    char c = buffer_[position_++];
    any = true;
    if (c == kCtrlZ) {
      // The rest of the file is not read: the next read meets its end.
      at_end_ = true;
      buffer_.clear();
      position_ = 0;
      break;
    }
    chunk += c;
    if (c == '\n') break;
  }
  return any;
}

std::optional<std::string> LineReader::next_line() {
  std::string text;
  std::string chunk;
  while (read_chunk(chunk)) {
    text += chunk;
    if (!ends_in_line_end(text)) continue;
    while (ends_in_line_end(text)) text.pop_back();
    if (text.empty()) continue;  // a blank line
    if (text.back() == '\\') {
      text.pop_back();  // a continuation: the next line joins this one
      continue;
    }
    return text;
  }
  if (!text.empty()) return text;
  return std::nullopt;
}

}  // namespace ardvex::driver
