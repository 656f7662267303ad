// The logical-line reader. Lines are read in pieces of at most 199 bytes, as the line
// rules depend on: a piece that ends in a carriage return or line feed ends a line.
#include "driver/arg_lines.h"

namespace ardvex::driver {

namespace {
constexpr size_t kChunkLimit = 199;

bool ends_in_line_end(const std::string& text) {
  return !text.empty() && (text.back() == '\r' || text.back() == '\n');
}
}  // namespace

LineReader::LineReader(std::unique_ptr<platform::File> file)
    : stream_(std::move(file), kChunkLimit) {}

std::optional<std::string> LineReader::next_line() {
  std::string text;
  while (stream_.read_piece(text)) {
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
