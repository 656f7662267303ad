// The lines of a scanned file, as scanning sees them: the file is read whole in binary,
// the MS-DOS text rules are applied (a carriage return before a line feed is dropped, a
// Ctrl-Z byte ends the text), and each line is handed out in pieces of at most 510
// characters, the last piece of a line ending with its line feed.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace ardvex::deps {

// Longest piece, and the size of a buffer that holds a piece and its terminating zero.
constexpr size_t LINE_PIECE_MAX = 510;
constexpr size_t LINE_BUFFER_SIZE = 512;

class LinePieces {
 public:
  // Reads the file through the platform services; false when it cannot be opened.
  bool read_file(std::string_view path);
  // Takes text as the file's content (Ctrl-Z rule applied).
  void set_text(std::string_view text);
  // Which pieces a caller wants, by their first byte (the line feed for a piece that is
  // only a line end): first[c] true for the bytes it wants.
  using FirstBytes = std::array<bool, 256>;

  // Copies the next piece into line (LINE_BUFFER_SIZE bytes) with a zero after it;
  // false when the text is used up. With first, pieces whose first byte is not wanted are
  // passed over without being copied.
  bool next(char* line, const FirstBytes* first = nullptr);

 private:
  void apply_ctrl_z();

  std::vector<char> data_;  // grows, never shrinks: one buffer serves many files
  size_t size_ = 0;         // bytes of the current file in data_
  size_t pos_ = 0;          // start of the next piece
};

}  // namespace ardvex::deps
