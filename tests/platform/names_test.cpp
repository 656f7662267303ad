#include "platform/names.h"

#include <gtest/gtest.h>

namespace ardvex::platform {
namespace {

TEST(Cut83, CutsNameAndExtensionApart) {
  struct Case {
    const char* input;
    const char* want;
  } cases[] = {
      {"main.c", "main.c"},
      {"verylongname.cpp", "verylong.cpp"},
      {"LongFileName.html", "LongFile.htm"},
      {"twelveletter", "twelvele"},       // no extension: 8 in all
      {"a.b.c", "a.b.c"},                 // the extension is what follows the first "."
      {"a.bcdef.g", "a.bcd"},
      {"x.", "x"},                        // a trailing "." is dropped
      {"*.html", "*.htm"},                // patterns are cut like names
      {"verylongname*.c", "verylong.c"},  // a "*" beyond 8 is lost, as MS-DOS loses it
      {".profile", ".pro"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(cut_83(c.input), c.want);
  }
}

TEST(DosNameMatch, MatchesNameAndExtensionSeparately) {
  struct Case {
    const char* pattern;
    const char* name;
    bool want;
  } cases[] = {
      {"*.C", "MAIN.C", true},
      {"*.c", "MAIN.C", true},         // letters ignore case
      {"*", "MAKEFILE", true},
      {"*", "MAIN.C", false},          // "*" alone: only names without an extension
      {"*.*", "MAKEFILE", true},
      {"*.*", "MAIN.C", true},
      {"M*N.C", "MAIN.C", true},       // "*" ends the comparison of its part at once
      {"M*.H", "MAIN.C", false},       // ...but the extension is still compared
      {"M?IN.C", "MAIN.C", true},
      {"MA?N.C", "MAN.C", false},      // "?" is one character, not the end
      {"A?C", "AC", false},
      {"AB*", "AB", true},
      {"MAIN", "MAIN.C", false},
      {"MAIN.C", "MAIN", false},
      {"*.H*", "X.HPP", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " vs " + c.name);
    EXPECT_EQ(dos_name_match(c.pattern, c.name), c.want);
  }
}

TEST(GlobMatch, MatchesTheWholeComponentExactly) {
  struct Case {
    const char* pattern;
    const char* name;
    bool want;
    bool want_ignoring_case;
  } cases[] = {
      {"*.c", "main.c", true, true},
      {"*.c", "main.C", false, true},  // exact case; Windows ignores it
      {"M?IN.*", "main.c", false, true},
      {"*.h", "main.c", false, false},
      {"*", "main.c", true, true},         // "*" covers the extension too
      {"*.c", "a.b.c", true, true},
      {"*a*b*", "xxaxxbxx", true, true},   // needs backtracking over several stars
      {"*a*b", "aab", true, true},
      {"*a*b", "abba", false, false},
      {"?.c", "a.c", true, true},
      {"?.c", ".c", false, false},
      {"main.c", "main.c", true, true},
      {"", "", true, true},
      {"", "x", false, false},
      {"**", "", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " vs " + c.name);
    EXPECT_EQ(glob_match(c.pattern, c.name), c.want);
    EXPECT_EQ(glob_match_ignoring_case(c.pattern, c.name), c.want_ignoring_case);
  }
}

}  // namespace
}  // namespace ardvex::platform
