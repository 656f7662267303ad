// The input stream of a description file: a file read through the platform services or
// standard input, read in pieces with the MS-DOS text rules, able to report and restore
// its position (a %foreach body is read again from its recorded position).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ardvex::platform {
class File;
}

namespace ardvex::describe {

// Longest piece one read delivers, as a fixed 512-byte line buffer holds it.
constexpr size_t kPieceLength = 511;

class InputStream {
 public:
  // file: the open file (ownership passes to the stream).
  explicit InputStream(std::unique_ptr<platform::File> file);
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // Appends the next piece to out: at most kPieceLength characters, ending after the
  // first newline when one comes within them. False at the end of the input (a Ctrl-Z
  // character ends it as the end of the file does); nothing is appended then.
  // A failed read is the end of the input and sets read_failed().
  bool read_piece(std::string& out);
  bool read_failed() const { return failed_; }

  // True when the position can be reported and restored (false on a pipe).
  bool seekable();
  // The position of the next character read, from the start; -1 when not seekable.
  long long tell();
  // Repositions to a position that tell() reported; false when that fails.
  bool seek(long long position);

  void close();

 private:
  bool fill();

  std::unique_ptr<platform::File> file_;
  std::string buffer_;      // characters read from the file and not yet delivered
  size_t next_ = 0;         // first undelivered character in buffer_
  long long file_pos_ = 0;  // file position just after buffer_'s last character
  bool ended_ = false;      // end of file met
  bool at_ctrl_z_ = false;  // the next character is a Ctrl-Z: the text has ended
  bool failed_ = false;
  int seekable_ = 0;  // 1 when the file reports and restores its position
};

// Opens a file for reading; null when it cannot be opened (or names a directory).
std::unique_ptr<InputStream> open_input_file(std::string_view name);
// Standard input as a stream; null when it cannot be opened.
std::unique_ptr<InputStream> open_standard_input();

}  // namespace ardvex::describe
