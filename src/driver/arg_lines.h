// Logical lines of an argument file: CR and LF ends removed, blank lines skipped, a
// trailing backslash joining the next line, a Ctrl-Z byte ending the file.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/services.h"
#include "platform/text_stream.h"

namespace ardvex::driver {

class LineReader {
 public:
  // Reads from file, which the reader owns and closes.
  explicit LineReader(std::unique_ptr<platform::File> file);

  // The next logical line; none when the file has no more lines.
  std::optional<std::string> next_line();

 private:
  // Pieces of up to 199 bytes, ending after a line feed if one comes first.
  platform::TextStream stream_;
};

}  // namespace ardvex::driver
