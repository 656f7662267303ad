/*
 * Checks how path text is normalized, made absolute, rebuilt with another directory or extension,
 * and matched against wildcards, in the DOS and the native style. The cases are mostly table rows,
 * each with a fresh FakeSystem of its style so that no state passes from one to the next.
 * Functions that work on text alone take the system's traits, while absolute_path takes its
 * services because it needs the current directory. Normal form takes two calls in a fixed order,
 * normalize_path and then fix_case_and_separators, both editing the string in place.
 */
#include "platform/path_forms.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/fake_host.h"

namespace ardvex::platform {
namespace {

using platform::Style;

constexpr Style kDos = Style::dos;
constexpr Style kNative = Style::native;

// The order matters in the DOS style, where the first letter sets the case of the whole path.
// "Lib\..\x.h" must lose "Lib" first and stay "x.h"; with the case fixed first, the "L" would have
// turned it into "X.H". The text is taken by value because both steps change it.
std::string normal_form(const platform::StyleTraits& st, std::string text) {
  normalize_path(st, text);
  fix_case_and_separators(st, text);
  return text;
}

// A ".." removes the component before it or, with none left, stays: in "x\..\..\y" the first one
// removes "x" and the second is kept, giving "..\y". Directly under a root it can do neither, and
// the result is empty. A valid path that shrinks to nothing therefore becomes "." or "C:.", not an
// empty string. The drive letter has no say in the DOS case: "c:\tree\SRC\X.C" goes to lower case
// because of the "t".
TEST(PathFormsTest, NormalForm) {
  struct Case {
    const char* name;
    Style style;
    const char* input;
    const char* want;
  } cases[] = {
      // DOS style.
      {"dot and climb", kDos, "src/./lib\\..\\x.h", "src\\x.h"},
      {"leading climbs kept", kDos, "..\\..\\inc\\FOO.H", "..\\..\\inc\\foo.h"},
      {"first letter upper", kDos, "Inc\\File.h", "INC\\FILE.H"},
      {"name cut to 8", kDos, "lib\\verylongname.cpp", "lib\\verylong.cpp"},
      {"root separator decides", kDos, "/usr\\x", "/usr/x"},
      {"climb above drive root", kDos, "C:\\..\\x", ""},
      {"reduced to nothing", kDos, "a\\..", "."},
      {"reduced to the drive", kDos, "C:x\\..", "C:."},
      {"doubled separators", kDos, "a/./b//c", "a\\b\\c"},
      {"12 letters, no dot", kDos, "abcdefghijkl", "abcdefgh"},
      {"two dots keep b.c", kDos, "a.b.c", "a.b.c"},
      {"extension cut to 3", kDos, "x.html", "x.htm"},
      {"climb kept", kDos, "..\\x", "..\\x"},
      {"climb past start", kDos, "x\\..\\..\\y", "..\\y"},
      {"climb above root", kDos, "\\..\\y", ""},
      {"drive alone", kDos, "C:", "C:"},
      {"drive then climb", kDos, "C:..\\x", "C:..\\x"},
      {"drive root kept", kDos, "C:\\a\\..", "C:\\"},
      {"root kept", kDos, "\\a\\..", "\\"},
      {"upper case path", kDos, "C:\\Tree\\src\\x.c", "C:\\TREE\\SRC\\X.C"},
      {"lower case path", kDos, "c:\\tree\\SRC\\X.C", "C:\\tree\\src\\x.c"},
      {"trailing dot dropped", kDos, "foo.", "foo"},
      {"first letter after digits", kDos, "1\\2X\\a", "1\\2X\\A"},
      {"empty", kDos, "", ""},
      {"dot alone", kDos, ".", "."},
      // A component ending in ".." after its cut is no climb: the next ".." removes it.
      {"dotted name then climb", kDos, "a...\\..\\x", "x"},
      // Native style: "/" everywhere, no cuts, case kept, ":" is an ordinary character.
      {"native dot and climb", kNative, "src/./lib\\..\\x.h", "src/x.h"},
      {"native climbs kept", kNative, "..\\..\\inc\\FOO.H", "../../inc/FOO.H"},
      {"native case kept", kNative, "Inc\\File.h", "Inc/File.h"},
      {"native long name", kNative, "lib\\verylongname.cpp", "lib/verylongname.cpp"},
      {"native root", kNative, "/usr\\x", "/usr/x"},
      {"native no drive", kNative, "C:\\..\\x", "x"},
      {"native reduced to nothing", kNative, "a\\..", "."},
      {"native C:x is a name", kNative, "C:x\\..", "."},
      {"native climb above root", kNative, "/../y", ""},
      {"native doubled separators", kNative, "a/./b//c", "a/b/c"},
      // "name." is a different file from "name" on a POSIX disk.
      {"native trailing dot kept", kNative, "foo.", "foo."},
      {"native climb past start", kNative, "x/../../y", "../y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakeSystem sys(c.style);
    EXPECT_EQ(normal_form(sys.traits(), c.input), c.want) << c.input;
  }
}

// Shows what each step contributes. The first drops "./" and "Lib/.." and already joins the rest
// with "\", but leaves the letters alone; the second sees the leading "S" and raises the whole
// path.
TEST(PathFormsTest, NormalizeAloneKeepsCaseAndSeparatorsForFixCase) {
  platform::FakeSystem sys(kDos);
  std::string text = "Src/./Lib/../x.h";
  normalize_path(sys.traits(), text);
  EXPECT_EQ(text, "Src\\x.h");
  fix_case_and_separators(sys.traits(), text);
  EXPECT_EQ(text, "SRC\\X.H");
}

// In the DOS style the given name also sets the case of the directory put before it: in /tree,
// "x.c" gives "C:\tree\x.c" but "X.C" gives "C:\TREE\X.C". An empty name has no letter to decide
// by, and the directory comes out in upper case.
TEST(PathFormsTest, AbsoluteForm) {
  struct Case {
    const char* name;
    Style style;
    const char* cwd;  // host working directory
    std::optional<std::string> input;
    std::optional<std::string> want;
  } cases[] = {
      {"lower name", kDos, "/tree", "x.c", "C:\\tree\\x.c"},
      {"upper name", kDos, "/tree", "X.C", "C:\\TREE\\X.C"},
      {"rooted name", kDos, "/tree", "\\tmp\\a.c", "C:\\tmp\\a.c"},
      {"empty: current directory", kDos, "/tree", "", "C:\\TREE"},
      {"climb out of it", kDos, "/tree", "..\\x.c", "C:\\x.c"},
      {"at the root", kDos, "/", "x.c", "C:\\x.c"},
      {"drive of the current directory", kDos, "/tree", "c:sub\\f.h", "C:\\tree\\sub\\f.h"},
      {"rooted with drive", kDos, "/tree", "c:\\Inc\\F.h", "C:\\INC\\F.H"},
      // A drive that is not mapped has no current directory: its root is used.
      {"invalid drive", kDos, "/tree", "E:x.h", "E:\\x.h"},
      // The directory is reported by its 8.3 names.
      {"long directory", kDos, "/tree/verylongdirname", "x.c", "C:\\tree\\verylong\\x.c"},
      {"native relative", kNative, "/home/u", "x.c", "/home/u/x.c"},
      {"native case kept", kNative, "/home/u", "X.C", "/home/u/X.C"},
      {"native rooted", kNative, "/home/u", "\\tmp\\a.c", "/tmp/a.c"},
      {"native empty", kNative, "/home/u", "", "/home/u"},
      {"native climb", kNative, "/home/u", "../x", "/home/x"},
      {"native no drive", kNative, "/home/u", "C:x.h", "/home/u/C:x.h"},
      {"native at the root", kNative, "/", "x.c", "/x.c"},
      {"native long directory", kNative, "/tree/verylongdirname", "x.c",
       "/tree/verylongdirname/x.c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakeSystem sys(c.style);
    // The directory is not an argument of absolute_path, which gets it through the services, so it
    // has to be set before the call.
    sys.set_cwd(c.cwd);
    // Each row must supply an input: it is dereferenced here without a check.
    EXPECT_EQ(absolute_path(sys.services(), *c.input), c.want);
  }
}

// The current directory lies on C:, so a name relative to D: starts at the root of D: and "tree"
// does not appear in it.
TEST(PathFormsTest, AbsoluteFormOnAnotherMappedDrive) {
  platform::FakeSystem sys(kDos);
  sys.set_cwd("/tree");
  sys.map_drive('D', "/data");
  EXPECT_EQ(absolute_path(sys.services(), "D:x.h"), "D:\\x.h");
  EXPECT_EQ(absolute_path(sys.services(), "d:\\Lib\\y.h"), "D:\\LIB\\Y.H");
}

// An absent directory or extension keeps what the path has, while an empty extension removes it.
// Replacement comes before the 8.3 cut: "a.b.c" with "obj" becomes "a.b.obj", whose extension
// after the first dot, "b.obj", is cut to "b.o", giving "a.b.o". Case is settled last, so "Main"
// also raises the added "obj". No separator follows a bare "C:", because "C:\x.o" would name a
// file in the root instead.
TEST(PathFormsTest, BuildFileName) {
  struct Case {
    const char* name;
    Style style;
    std::optional<std::string> directory;
    const char* path;
    std::optional<std::string> extension;
    const char* want;
  } cases[] = {
      {"object of a source", kDos, std::nullopt, "src\\main.c", "obj", "src\\main.obj"},
      {"source of an object", kDos, std::nullopt, "lib\\foo.obj", "c", "lib\\foo.c"},
      {"first letter upper", kDos, std::nullopt, "Main", "obj", "MAIN.OBJ"},
      {"new directory", kDos, "out", "src\\x.c", "obj", "out\\x.obj"},
      {"directory ends with drive", kDos, "C:", "x.c", "o", "C:x.o"},
      {"directory ends with separator", kDos, "out/", "x.c", "o", "out\\x.o"},
      {"old extension kept", kDos, std::nullopt, "a.b.c", std::nullopt, "a.b.c"},
      {"last dot replaced, cut to 8.3", kDos, std::nullopt, "a.b.c", "obj", "a.b.o"},
      {"empty extension drops it", kDos, std::nullopt, "x.c", "", "x"},
      {"normal form", kDos, std::nullopt, "src\\..\\verylongname.c", "obj", "verylong.obj"},
      {"drive name", kDos, std::nullopt, "C:FOO.C", "obj", "C:FOO.OBJ"},
      {"native case and length kept", kNative, std::nullopt, "src/VeryLongName.c", "o",
       "src/VeryLongName.o"},
      {"native new directory", kNative, "out", "src\\x.c", "o", "out/x.o"},
      {"native leading dot is the name", kNative, std::nullopt, ".profile", "bak", ".profile.bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakeSystem sys(c.style);
    EXPECT_EQ(build_file_name(sys.traits(), c.directory, c.path, c.extension), c.want);
  }
}

// The same pattern can differ by style: "a*x" matches "abc" in the DOS style, where the star ends
// the comparison after "a", but not in the native style, where the text must still end in "x".
TEST(PathFormsTest, WildcardComponentMatch) {
  struct Case {
    const char* name;
    Style style;
    const char* pattern;
    const char* text;
    // This matters only in the DOS style: the native row for "MAIN" asks for case to be ignored
    // and still expects no match.
    bool ignore_case;
    bool want;
  } cases[] = {
      {"star matches anything", kDos, "*", "anything", false, true},
      {"star matches empty", kDos, "*", "", false, true},
      {"star ends the test", kDos, "a*x", "abc", false, true},  // the MS-DOS rule
      {"question mark one", kDos, "a?c", "abc", false, true},
      {"question mark not end", kDos, "a?c", "ac", false, false},
      {"prefix star", kDos, "ab*", "abc", false, true},
      {"prefix star empty rest", kDos, "ab*", "ab", false, true},
      {"pattern ends first", kDos, "ab", "abc", false, false},
      {"text ends first", kDos, "abc", "ab", false, false},
      {"case ignored", kDos, "MAIN", "main", true, true},
      {"case kept", kDos, "MAIN", "main", false, false},
      {"native star any run", kNative, "a*x", "abcx", true, true},
      {"native star no match", kNative, "a*x", "abc", true, false},
      {"native whole component", kNative, "*.c", "main.c", false, true},
      {"native question mark", kNative, "a?c", "ac", false, false},
      {"native exact case", kNative, "MAIN", "main", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FakeSystem sys(c.style);
    EXPECT_EQ(wildcard_component_match(sys.traits(), c.pattern, c.text, c.ignore_case), c.want);
  }
}

}  // namespace
}  // namespace ardvex::platform
