// Tests of what lets the makefile update work without holding the makefile: the frame of an
// old makefile read in pieces of any size against the rewrite of the whole text, and the
// digest that stands for the old content.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "deps/content_digest.h"
#include "deps/makefile_text.h"

namespace ardvex::deps {
namespace {

MakefileFrame frame_in_pieces(const std::string& text, size_t piece, std::string_view line_end) {
  MakefileLayoutReader reader(line_end);
  for (size_t at = 0; at < text.size(); at += piece) reader.add(std::string_view(text).substr(at, piece));
  return reader.finish();
}

// Old makefiles glued from the pieces that matter (markers in both cases, blanks before
// them, both line ends, lone carriage returns, Ctrl-Z, markers cut short, '#' inside a line
// and at its start), read in pieces of
// every small size: the frame is what the rewrite of the whole text keeps around the block.
TEST(MakefileLayoutReaderTest, AgreesWithTheWholeTextInPiecesOfAnySize) {
  const char* const pieces[] = {"#UPDATE#", "#update#x", "#ENDUPDATE#", "#EndUpdate#y", " ",
                                "\r\n",     "\n",        "\r",          "rule:",        "\t",
                                "\x1A",     "#UPDAT",    "a",           "#ENDUPDATE",   "\n\n",
                                "x#",       "##"};
  std::mt19937 random(20261222);
  for (int round = 0; round < 2000; ++round) {
    std::string old;
    const int count = static_cast<int>(random() % 14);
    for (int k = 0; k < count; ++k) old += pieces[random() % std::size(pieces)];
    const std::string line_end = round % 2 ? "\r\n" : "\n";
    const MakefilePieces want = makefile_pieces(std::string_view(old), {}, line_end);
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{11}, old.size() + 1}) {
      SCOPED_TRACE(::testing::PrintToString(old) + " in pieces of " + std::to_string(piece));
      const MakefileFrame got = frame_in_pieces(old, piece, line_end);
      EXPECT_EQ(got.kept, want.kept);
      EXPECT_EQ(got.opening, want.opening);
      EXPECT_EQ(got.closing, want.closing);
      EXPECT_EQ(got.replaced_block, want.replaced_block);
    }
  }
}

TEST(ContentDigestTest, IndependentOfThePiecesAndSensitiveToEveryByte) {
  std::mt19937 random(7);
  std::string text(1000, '\0');
  for (char& c : text) c = static_cast<char>(random());
  ContentDigest whole;
  whole.add(text);
  for (int round = 0; round < 50; ++round) {
    ContentDigest cut;
    for (size_t at = 0; at < text.size();) {
      const size_t piece = random() % 20;
      cut.add(std::string_view(text).substr(at, piece));
      at += piece;
    }
    EXPECT_TRUE(cut == whole);
  }
  for (size_t at : {size_t{0}, size_t{7}, size_t{8}, size_t{31}, size_t{32}, size_t{500}, size_t{999}}) {
    std::string changed = text;
    changed[at] = static_cast<char>(changed[at] ^ 1);
    ContentDigest other;
    other.add(changed);
    EXPECT_FALSE(other == whole) << "byte " << at;
  }
  ContentDigest longer;
  longer.add(text + std::string(1, '\0'));
  EXPECT_FALSE(longer == whole);
  ContentDigest empty, nothing;
  nothing.add("");
  EXPECT_TRUE(empty == nothing);
}

}  // namespace
}  // namespace ardvex::deps
