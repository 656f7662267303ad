// Logical lines: continuations, comments, carriage returns, Ctrl-Z, long lines, and the
// held-back line that ends a section body.
#include "describe/line_reader.h"

#include <vector>

#include "describe_support.h"
#include "support/symbols.h"

namespace ardvex::describe::testing {
namespace {

// Checks how physical text becomes logical lines, mostly by collecting each line of an in-memory
// file until the reader reports the end. The same kinds of input are read with and without comment
// stripping, because stripping decides whether a backslash at the end still continues the line.
// The remaining tests use the reader state of DescribeState for the built-in table, for a
// held-back line and for line echo.
class LineReaderTest : public DescribeTest {};

// Uses a reader state of its own, so no held-back line or position carries over between calls. The
// loop ends on a missing value, not on an empty string, since an empty line is a valid result.
std::vector<std::string> all_lines(const std::string& text, bool strip_comments) {
  std::unique_ptr<InputStream> stream = memory_stream(text);
  std::vector<std::string> lines;
  LineState reader;
  const core::ExpansionState expansion{ardvex::test::symbols()};
  while (std::optional<std::string> line =
             read_logical_line(reader, expansion, platform::traits_for(platform::Style::dos), stream.get(),
                               false, strip_comments))
    lines.push_back(*line);
  return lines;
}

using Lines = std::vector<std::string>;

TEST_F(LineReaderTest, LogicalLinesWithCommentStripping) {
  struct Case {
    const char* name;
    std::string input;
    Lines want;
  };
  const std::string long_line(2000, 'x');
  // The piece boundary falls close to the backslash, so the reader must still join the lines when
  // the newline comes separately.
  const std::string at_piece_end(510, 'y');  // the backslash is the 511th character
  // A comment is cut before the continuation check, so a backslash inside it joins nothing. Two
  // backslashes before the newline leave one and end the line. A single backslash at the very end,
  // with no newline after it, is kept. The Ctrl-Z literals are split in two because a hex escape
  // would otherwise take in the following "c" or "b" as a further digit.
  const Case cases[] = {
      {"continuation joins without a blank", "FOO = a b \\\nc\n", {"FOO = a b c"}},
      {"continuation over three lines", "a\\\nb\\\nc\n", {"abc"}},
      {"doubled backslash ends in one literal backslash", "a\\\\\nb\n", {"a\\", "b"}},
      {"comment holds the backslash: not continued", "A = x # y \\\nB\n", {"A = x ", "B"}},
      {"escaped comment character is literal", "X = a\\#b\n", {"X = a#b"}},
      {"escaped # does not stop a continuation", "a\\#b \\\nc\n", {"a#b c"}},
      {"comment inside a quoted-looking text", "X = \"a#b\"\n", {"X = \"a"}},
      {"comment on the continuation line", "a \\\nb # c\nd\n", {"a b ", "d"}},
      {"carriage returns are dropped", "a\r\nb\r\n", {"a", "b"}},
      {"carriage return inside a line", "a\rb\n", {"ab"}},
      {"carriage return before a continuation", "a\\\r\nb\r\n", {"ab"}},
      {"Ctrl-Z ends the file",
       "a\nb\x1a"
       "c\nd\n",
       {"a", "b"}},
      {"Ctrl-Z at a line start",
       "a\n\x1a"
       "b\n",
       {"a"}},
      {"last line without newline", "a\nb", {"a", "b"}},
      {"continued line ended by the file", "a\\\n", {"a"}},
      {"backslash at the very end stays", "a\\", {"a\\"}},
      {"empty lines are delivered", "\n\nx\n", {"", "", "x"}},
      {"empty file", "", {}},
      {"a line longer than a piece is whole", long_line + "\nz\n", {long_line, "z"}},
      {"continuation backslash at the end of a piece",
       at_piece_end + "\\\nq\n",
       {at_piece_end + "q"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(all_lines(c.input, true), c.want);
  }
}

TEST_F(LineReaderTest, LogicalLinesWithoutCommentStripping) {
  struct Case {
    const char* name;
    std::string input;
    Lines want;
  };
  // Without stripping, "#" has no special meaning: the backslash after it continues the line, and
  // "\#" keeps both characters.
  const Case cases[] = {
      {"hash is ordinary text", "a # b\n", {"a # b"}},
      {"a line with a hash is still continued", "a # b \\\nc\n", {"a # b c"}},
      {"escaped hash keeps its backslash", "a\\#b\n", {"a\\#b"}},
      {"doubled backslash", "x\\\\\ny\n", {"x\\", "y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(all_lines(c.input, false), c.want);
  }
}

TEST_F(LineReaderTest, BuiltInTableIsDeliveredOnce) {
  size_t count = 0;
  while (read_logical_line(d().lines, expansion_, system_.traits(), nullptr, false, true)) ++count;
  // A null stream selects the built-in table; this count must change along with the number of
  // logical lines in it.
  EXPECT_EQ(count, 27u);
  // Once the table has been read to its end, a further call with the same state must not start it
  // again.
  EXPECT_FALSE(read_logical_line(d().lines, expansion_, system_.traits(), nullptr, false, true));
}

TEST_F(LineReaderTest, HeldBackLineComesFirstAndIsNotStrippedAgain) {
  std::unique_ptr<InputStream> stream = memory_stream("next\n");
  hold_back_line(d().lines, "A = x#y");  // its "#" came from "\#" when it was first read
  EXPECT_EQ(read_logical_line(d().lines, expansion_, system_.traits(), stream.get(), false, true),
            "A = x#y");
  // The held-back line is given out once, and the stream then continues with its own first line.
  EXPECT_EQ(read_logical_line(d().lines, expansion_, system_.traits(), stream.get(), false, true),
            "next");
}

TEST_F(LineReaderTest, EchoShowsEachActiveLineOnce) {
  ardvex::test::reporter().diag_mask = DIAG_ECHO_LINES;
  // The line after the body is echoed when the body reader meets it, not again when it
  // comes back as a description line.
  std::string out = run(".INIT:\n\n\techo hi\nX = a\\#b\n%if 0\nhidden\n%endif\n");
  // Neither the filter lines nor the text in the inactive region is echoed. The X line appears
  // with its "#" already unescaped, which shows that the echo prints the logical line and not the
  // raw text.
  EXPECT_EQ(out, ".INIT:\n\n\techo hi\nX = a#b\n");
}

}  // namespace
}  // namespace ardvex::describe::testing
