// The lines of a scanned file, as scanning sees them: the file is read whole in binary,
// the MS-DOS text rules are applied (a carriage return before a line feed is dropped, a
// Ctrl-Z byte ends the text), and each line is handed out in pieces of at most 510
// characters, the last piece of a line ending with its line feed. A scan may say which
// pieces it can use at all (a filter), so that the others are never copied out.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"
#include "regex/regex.h"

namespace ardvex::deps {

// Longest piece, and the size of a buffer that holds a piece and its terminating zero.
constexpr size_t LINE_PIECE_MAX = 510;
constexpr size_t LINE_BUFFER_SIZE = 512;

// Which pieces a scan wants: only those that some pattern can match. Pieces ruled out by
// either test can never match, so passing them over changes no result.
struct PieceFilter {
  // Pieces are wanted only when their first byte (the line feed for a piece that is only a
  // line end) is one of these; all pieces when by_first is false.
  bool by_first = false;
  std::array<bool, 256> first{};
  // When not empty (at most 4 bytes): lines that hold none of these bytes are passed over
  // whole, with no piece cut from them.
  std::vector<unsigned char> required;
  // When not empty: lines whose rest (from the piece due on) holds none of these texts
  // (none holds a carriage return or a line feed) are passed over whole.
  std::vector<std::string> texts;
  // around[i], where present and not empty: what may stand right before and after texts[i]
  // (the sets of regex::RequiredContext, one for each pattern that requires the text); an
  // occurrence that fits none of them does not count.
  std::vector<std::vector<regex::RequiredContext>> around;
};

class LinePieces {
 public:
  // Reads the file through os; false when it cannot be opened.
  bool read_file(platform::Services& os, std::string_view path);
  // The same for a host path, through Services::open_host_path (safe in several threads).
  bool read_host_file(platform::Services& os, const std::string& host_path);
  // Takes text as the file's content (Ctrl-Z rule applied).
  void set_text(std::string_view text);
  // Copies the next piece into line (LINE_BUFFER_SIZE bytes) with a zero after it;
  // false when the text is used up. With a filter, pieces the filter rules out are passed
  // over without being copied.
  bool next(char* line, const PieceFilter* filter = nullptr);
  // Gives back the buffer's room when it grew past most bytes (a large file read once):
  // a buffer kept for many files then holds no more than that between them.
  void shrink_to(size_t most) {
    if (data_.capacity() > most) {
      std::vector<char>().swap(data_);
      size_ = pos_ = 0;
      searched_ = nullptr;
    }
  }

 private:
  void apply_ctrl_z();
  bool read_opened(platform::File& file);

  // Moves to the start of the line that holds the next of the filter's required bytes at
  // or after the current piece (within the current line: no move); false when none is left.
  bool skip_to_required(const PieceFilter& filter);
  // The same where every text of the filter starts with its one required byte: moves to
  // the line of the next place that holds one of the texts, fitting one of its contexts.
  bool skip_to_text(const PieceFilter& filter);
  // Moves to the start of the line that holds the byte at at (no move within the line).
  void move_to_line_of(size_t at);
  // Whether the rest of the current line, from the current piece on, holds one of the
  // filter's texts; when not, moves past the line.
  bool line_has_text(const PieceFilter& filter);

  std::vector<char> data_;  // grows, never shrinks: one buffer serves many files
  size_t size_ = 0;         // bytes of the current file in data_
  size_t pos_ = 0;          // start of the next piece
  // Where each required byte of the filter in use occurs next (at or after pos_ when
  // known, size_ when it does not occur again); reset for every file and filter.
  const PieceFilter* searched_ = nullptr;
  bool direct_ = false;  // the texts of searched_ start with its one required byte
  std::array<size_t, 4> next_required_{};
};

}  // namespace ardvex::deps
