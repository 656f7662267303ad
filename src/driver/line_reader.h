// Logical lines of an argument file: CR and LF ends removed, blank lines skipped, a
// trailing backslash joining the next line, a Ctrl-Z byte ending the file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/services.h"

namespace ardvex::driver {

class LineReader {
 public:
  // Reads from file, which the reader owns and closes.
  explicit LineReader(std::unique_ptr<platform::File> file);

  // The next logical line; none when the file has no more lines.
  std::optional<std::string> next_line();

 private:
  // Up to 199 bytes, ending after a line feed if one comes first, cut at a Ctrl-Z (which
  // ends the file); false at the end of the file.
  bool read_chunk(std::string& chunk);
  bool fill();

  std::unique_ptr<platform::File> file_;
  std::string buffer_;
  size_t position_ = 0;
  bool at_end_ = false;
};

}  // namespace ardvex::driver
