/*
 * Feeds small texts to LineReader and compares the lines it returns with a table of expected ones.
 * An in-memory file stands in for the disk and limits how much each read delivers. Each text is
 * read twice with a new reader, first in reads of up to 4096 bytes and then of up to 3, and both
 * passes must give the same lines.
 */
#include "driver/arg_lines.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ardvex::driver {
namespace {

// A file over a text in memory, delivering at most `step` bytes per read so that lines
// cross read boundaries.
class TextFile : public platform::File {
 public:
  TextFile(std::string text, size_t step) : text_(std::move(text)), step_(step) {}
  long read(void* buffer, size_t count) override {
    // Once the text is used up the third term is 0, so read returns 0, the usual sign of end of
    // file.
    size_t n = std::min({count, step_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }
  long write(const void*, size_t) override { return -1; }
  // Seeking fails, so a reader that tried to step back over bytes it had read would get an error.
  long long seek(long long, int) override { return -1; }
  int truncate(long long) override { return -1; }
  int sync() override { return 0; }
  int close() override { return 0; }

 private:
  std::string text_;
  size_t step_;
  size_t at_ = 0;
};

std::vector<std::string> all_lines(const std::string& text, size_t step) {
  LineReader reader(std::make_unique<TextFile>(text, step));
  std::vector<std::string> lines;
  while (std::optional<std::string> line = reader.next_line()) lines.push_back(*line);
  return lines;
}

TEST(LineReader, LogicalLines) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string text;
    Lines want;
  };
  const std::string long_line(5000, 'x');
  // With the CR after it this makes exactly 199 bytes, so "x" begins the next piece.
  const std::string line198(198, 'y');
  const Case cases[] = {
      {"CR LF line ends", "a b\r\nc\r\n", {"a b", "c"}},
      {"LF line ends", "a\nb\n", {"a", "b"}},
      {"blank lines are skipped", "\r\n\r\na\r\n\n\nb\n", {"a", "b"}},
      {"white space only is a line", "  \nb\n", {"  ", "b"}},
      {"backslash joins the next line", "a \\\r\nb\r\nc\n", {"a b", "c"}},
      {"two backslashes keep one and join", "a\\\\\nb\n", {"a\\b"}},
      {"joined over a blank line", "a\\\n\nb\n", {"a", "b"}},
      {"continuation at the end of the file", "a\\\n", {"a"}},
      {"last line without line end", "a\nb", {"a", "b"}},
      {"Ctrl-Z inside a line ends the file", "a\nb\x1a" "c\nd\n", {"a", "b"}},
      {"Ctrl-Z at a line start ends the file", "a\n\x1a" "b\n", {"a"}},
      {"Ctrl-Z after a continuation", "a\\\n\x1a", {"a"}},
      {"a lone CR inside a line is kept", "a\rb\n", {"a\rb"}},
      {"a line longer than the read size", long_line + "\n", {long_line}},
      // Lines are read in pieces of 199 bytes: a piece that ends in CR ends the line.
      {"a CR as the 199th byte ends the line", line198 + "\rx\n", {line198, "x"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(all_lines(c.text, 4096), c.want);
    // With 3 bytes a read, "a \" arrives apart from the CR LF that it joins over.
    EXPECT_EQ(all_lines(c.text, 3), c.want) << "short reads";
  }
}

}  // namespace
}  // namespace ardvex::driver
