// A text file read in pieces with the MS-DOS text rules: read in binary in blocks through a
// platform File, a Ctrl-Z character ending the text as the end of the file does, each piece
// at most a fixed length and ending after the first line feed within it. The stream can
// report and restore its position (a %foreach body is read again from its recorded one).
#pragma once

#include <memory>
#include <string>

namespace ardvex::platform {

class File;

class TextStream {
 public:
  // file: the open file (ownership passes to the stream); piece_length: the longest piece
  // one read delivers.
  TextStream(std::unique_ptr<File> file, size_t piece_length);
  ~TextStream();
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;

  // Appends the next piece to out: at most piece_length characters, ending after the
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

  std::unique_ptr<File> file_;
  size_t piece_length_;
  std::string buffer_;      // characters read from the file and not yet delivered
  size_t next_ = 0;         // first undelivered character in buffer_
  long long file_pos_ = 0;  // file position just after buffer_'s last character
  bool ended_ = false;      // end of file met
  bool at_ctrl_z_ = false;  // the next character is a Ctrl-Z: the text has ended
  bool failed_ = false;
  int seekable_ = 0;  // 1 when the file reports and restores its position
};

}  // namespace ardvex::platform
