/*
 * Checks printf-style formatting into a string, one row per conversion, including an argument that
 * is missing.
 */
#include "diag/format.h"

#include <gtest/gtest.h>

namespace ardvex::diag {
namespace {

TEST(Format, Conversions) {
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  // The calls run while the table is built, before a row name is traced. Zero fill counts the
  // sign, so -42 in width 5 gives -0042.
  const Case cases[] = {
      {"text and number", format("%s: error, %d.\n", "Ardvex", 5), "Ardvex: error, 5.\n"},
      {"zero-padded hex", format("deps%04x.tmp", 10), "deps000a.tmp"},
      {"percent", format("100%% %s", "x"), "100% x"},
      {"missing argument prints nothing", format("a%sb"), "ab"},
      {"left aligned", format("[%-4s]", "ab"), "[ab  ]"},
      {"precision", format("%.2s", "abcdef"), "ab"},
      {"negative zero fill", format("%05d", -42), "-0042"},
      {"char", format("%c%c", 'o', 'k'), "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

}  // namespace
}  // namespace ardvex::diag
