/*
 * Tests split_quoted_words with a table of lines and the words expected from each. White space
 * ends a word only outside quotes, and a quote neither starts nor ends a word by itself.
 */
#include "core/tokenize.h"

#include <gtest/gtest.h>

namespace ardvex::core {
namespace {

using Words = std::vector<std::string>;

TEST(SplitWords, Table) {
  // The lines are C++ literals: the row with "a\\\"b \\'c" holds the characters a\"b \'c, and
  // gives a"b and 'c.
  struct Case {
    const char* name;
    std::string line;
    Words want;
  };
  // In x"a b"c y the quotes vanish and their blank stays, so the text on both sides joins into the
  // one word "xa bc". Empty quotes still make a word, while white space alone makes none.
  const Case cases[] = {
      {"blanks separate", "a b  c", {"a", "b", "c"}},
      {"every white space kind", "a\tb\nc\vd\fe\rf", {"a", "b", "c", "d", "e", "f"}},
      {"leading and trailing white space", "  a \t", {"a"}},
      {"empty line", "", {}},
      {"white space only", " \t\r ", {}},
      {"quoted part joins its neighbours", "x\"a b\"c y", {"xa bc", "y"}},
      {"single quotes group too", "'a b' c", {"a b", "c"}},
      {"the other quote inside is ordinary", "\"it's\" 'say \"hi\"'", {"it's", "say \"hi\""}},
      {"backslash quote outside is a quote", "a\\\"b \\'c", {"a\"b", "'c"}},
      {"backslash before anything else is kept", "C:\\dir\\x.c a\\", {"C:\\dir\\x.c", "a\\"}},
      {"inside quotes backslash escapes backslash", "\"a\\\\b\"", {"a\\b"}},
      {"inside quotes backslash escapes the opening quote", "\"a\\\"b\"", {"a\"b"}},
      // The other quote is not the opening one: the backslash stays.
      {"inside single quotes backslash double quote stays", "'a\\\"b'", {"a\\\"b"}},
      {"inside quotes other backslashes stay", "\"a\\nb\"", {"a\\nb"}},
      {"unclosed quote runs to the end", "\"a  b", {"a  b"}},
      {"empty quotes are an empty word", "a \"\" b", {"a", "", "b"}},
      {"blanks inside quotes are kept", "\"NAME = value\"", {"NAME = value"}},
      {"without quotes a definition splits", "NAME = value", {"NAME", "=", "value"}},
      {"quote right after a word continues it", "ab\"cd\"", {"abcd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(split_quoted_words(c.line), c.want);
  }
}

}  // namespace
}  // namespace ardvex::core
