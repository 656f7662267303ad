/*
 * Checks the path and text functions that are called as $[letter,arguments] inside macro text.
 * Tables of rows, each with a path style, an input and the expected text, are run through the
 * fixture's expand(), which builds a fake system, installs the functions and expands the input.
 * Expectations therefore cover both the function and the way the expander finds and replaces its
 * call. The symbol table is shared by the fixture's tests, so it is set up anew for each row and
 * once more after each test. The last test leaves the expander out and reads arguments from the
 * splitter directly.
 */
#include "deps/path_functions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/macro.h"
#include "core/symtab.h"
#include "platform/fake_host.h"
#include "support/symbols.h"

namespace ardvex::deps {
namespace {

using platform::Style;

constexpr Style kDos = Style::dos;
constexpr Style kNative = Style::native;

// Calls reach the functions the way description lines do: through macro expansion, which
// replaces the calls from right to left. The fake disk holds /tree (the current
// directory) with main.c, util.c, x.h and src/a.c, src/Mixed.c; the macro SRC is
// "src\a.c src\b.c".
class PathFunctionsTest : public ::testing::Test {
 protected:
  // SRC would otherwise stay defined in the shared symbol table for whichever test runs next.
  void TearDown() override { core::symtab_init(ardvex::test::symbols()); }

  // Each call gets its own disk and symbol table, so rows of one table can mix styles and do not
  // depend on their order. The functions are installed again every time because they are bound to
  // the system passed in, which lives only until this call returns.
  std::string expand(Style style, const std::string& text) {
    platform::FakeSystem system(style);
    for (const char* file :
         {"/tree/main.c", "/tree/util.c", "/tree/x.h", "/tree/src/a.c", "/tree/src/Mixed.c"})
      system.host().add_file(file, "");
    system.host().add_dir("/tree/dir.c");  // a directory is never listed
    system.set_cwd("/tree");
    install_path_functions(expansion_, system);
    // The table has to be set up before SRC is defined, as the macro is stored in it.
    core::symtab_init(ardvex::test::symbols());
    core::macro_define(ardvex::test::symbols(), "SRC", "src\\a.c src\\b.c", 0);
    return core::macro_expand(expansion_, text, false);
  }

  // Googletest makes a new fixture object for each test, so this state is shared by the rows of
  // one test but not between tests.
  core::ExpansionState expansion_{ardvex::test::symbols()};
};

// The pointers own nothing: a row built from a std::string needs that string to stay alive and
// unchanged while the table is in use.
struct Case {
  const char* name;
  Style style;
  const char* input;
  const char* want;
};

// D and P differ in the separator at the end, which only P keeps. R and E split the last path
// component at its first dot, so x.tar.gz gives x and tar.gz, unlike F below, which replaces from
// the last dot.
TEST_F(PathFunctionsTest, TakingPathsApart) {
  const Case cases[] = {
      {"D", kDos, "$[D,src\\main.c]", "src"},
      {"P", kDos, "$[P,src\\main.c]", "src\\"},
      {"E", kDos, "$[E,src\\main.c]", "c"},
      {"R", kDos, "$[R,src\\main.c]", "main"},
      {"V without drive", kDos, "$[V,src\\main.c]", ""},
      {"D with drive", kDos, "$[D,C:\\lib\\x.tar.gz]", "C:\\lib"},
      {"P with drive", kDos, "$[P,C:\\lib\\x.tar.gz]", "C:\\lib\\"},
      {"E after the first dot", kDos, "$[E,C:\\lib\\x.tar.gz]", "tar.gz"},
      {"R up to the first dot", kDos, "$[R,C:\\lib\\x.tar.gz]", "x"},
      {"V", kDos, "$[V,C:\\lib\\x.tar.gz]", "C"},
      {"lower-case letter", kDos, "$[d,src\\main.c]", "src"},
      {"D of a root name", kDos, "$[D,\\main.c]", ""},
      {"P of a root name", kDos, "$[P,\\main.c]", "\\"},
      {"D keeps a final slash", kDos, "$[D,/main.c]", "/"},
      {"D of a drive-relative name", kDos, "$[D,C:main.c]", "C:"},
      {"E without extension", kDos, "$[E,readme]", ""},
      {"dots of directories do not count", kDos, "$[R,lib.d\\x.y.z]", "x"},
      {"token stops at a blank", kDos, "$[R,main.c extra]", "main"},
      {"leading blanks skipped", kDos, "$[E,  src\\main.c]", "c"},
      {"token stops at a comma", kDos, "$[R,a.c,b.c]", "a"},
      {"native D drops the written separator", kNative, "$[D,src/sub/main.c]", "src/sub"},
      {"native P", kNative, "$[P,src/sub/main.c]", "src/sub/"},
      {"native E", kNative, "$[E,lib.d/x.tar.gz]", "tar.gz"},
      {"native has no drives", kNative, "$[V,C:/lib/x.c]", ""},
      {"native colon is part of the name", kNative, "$[R,C:x.c]", "C:x"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message; EXPECT_EQ then lets the remaining rows run.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(expand(c.style, c.input), c.want);
  }
}

// C counts positions from 1 and includes both ends: 2 to 4 of abcdef is bcd. An empty last
// argument means the end of the text, while a missing one gives nothing. T pairs characters by
// position and starts again when the second set is shorter: with abc and xy, c is at index 2, and
// 2 % 2 = 0 picks x.
TEST_F(PathFunctionsTest, TextFunctions) {
  const Case cases[] = {
      {"C from 2 to 4", kDos, "$[C,abcdef,2,4]", "bcd"},
      {"C to the end", kDos, "$[C,abcdef,3,]", "cdef"},
      {"C without a to", kDos, "$[C,abcdef,3]", ""},
      {"C from 0 counts as 1", kDos, "$[C,abcdef,0,2]", "ab"},
      {"C to before from", kDos, "$[C,abcdef,4,2]", ""},
      {"C to beyond the end", kDos, "$[C,abcdef,5,99]", "ef"},
      {"C from beyond the end", kDos, "$[C,abcdef,9,12]", ""},
      {"C blank after the comma means the end", kDos, "$[C,abcdef,3, 4]", "cdef"},
      {"C quoted text", kDos, "$[C,\"a,b,c\",2,4]", ",b,"},
      {"S", kDos, "$[S,+,a.obj b.obj c.obj]", "a.obj+b.obj+c.obj"},
      {"S without a separator", kDos, "$[S,,a b]", "ab"},
      {"S with a quoted separator", kDos, "$[S,\", \",a b]", "a, b"},
      {"S collapses blanks of the list", kDos, "$[S,-,  a \t b  ]", "a-b"},
      {"L takes the whole text", kDos, "$[L,A,B.C]", "a,b.c"},
      {"U takes the whole text", kDos, "$[U,a, b]", "A, B"},
      {"T single backslash", kDos, "$[T,\\,/,a\\b\\c]", "a/b/c"},
      {"T removes without to", kDos, "$[T,aeiou,,education]", "dctn"},
      {"T without text, text after the call kept", kDos, "$[T,ab,,]x", "x"},
      {"T wraps around a short to", kDos, "$[T,abc,xy,aabbcc]", "xxyyxx"},
      {"T without from", kDos, "$[T,,x,abc]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(expand(c.style, c.input), c.want);
  }
}

// Inputs are escaped twice, once for C++ and once for the function, so "\\101" here arrives as
// \101, octal for 65, the letter A. In \0601 the escape takes 060, which is the character 0, and
// leaves the 1 as plain text.
TEST_F(PathFunctionsTest, QuotedArguments) {
  const Case cases[] = {
      {"escaped quote", kDos, "$[S,\"\\\"\",a b]", "a\"b"},
      {"two backslashes", kDos, "$[S,\"\\\\\",a b]", "a\\b"},
      {"tab", kDos, "$[S,\"\\t\",a b]", "a\tb"},
      {"line feed and return", kDos, "$[S,\"\\r\\n\",a b]", "a\r\nb"},
      {"octal", kDos, "$[S,\"\\101\",a b]", "aAb"},
      {"octal stops after three digits", kDos, "$[S,\"\\0601\",a b]", "a01b"},
      {"hexadecimal", kDos, "$[S,\"\\x41\\x7e\",a b]", "aA~b"},
      {"other backslash stays", kDos, "$[S,\"\\q\",a b]", "a\\qb"},
      {"text after the quote ignored", kDos, "$[S,\"-\" ignored,a b]", "a-b"},
      {"quoted comma", kDos, "$[S,\",\",a b]", "a,b"},
      {"unquoted keeps blanks before the comma", kDos, "$[S, - ,a b]", "a- b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(expand(c.style, c.input), c.want);
  }
}

TEST_F(PathFunctionsTest, BuildingNames) {
  // Nine names of 8 characters and eight separators make 80 characters, already past the limit of
  // 77 before any file name is added.
  const std::string long_directory =
      "abcdefgh\\abcdefgh\\abcdefgh\\abcdefgh\\abcdefgh\\"
      "abcdefgh\\abcdefgh\\abcdefgh\\abcdefgh";
  const std::string long_call = "$[F," + long_directory + ",x.c,obj]";
  // Six names with their separators (54), two more (18) and 5 letters come to 77, so x.obj is lost
  // entirely.
  const std::string cut =
      "abcdefgh\\abcdefgh\\abcdefgh\\abcdefgh\\abcdefgh\\abcdefgh\\"
      "abcdefgh\\abcdefgh\\abcde";
  std::string native_long = long_directory + "/x.obj";
  // The native result is expected with forward slashes throughout, even though the directory is
  // passed with backslashes.
  for (char& ch : native_long)
    if (ch == '\\') ch = '/';
  // In DOS style the first letter of the built name sets the case of the whole: SRC\Main.C becomes
  // SRC\MAIN.OBJ, but with obj in front Main.C becomes main.obj. An extension is cut to three
  // characters counted from the first dot, so x.tar.o ends as x.tar while a.b.o fits.
  const Case cases[] = {
      {"new directory and extension", kDos, "$[F,obj,src\\a.c b.c,obj]", "obj\\a.obj obj\\b.obj"},
      {"own directory, leading dot dropped", kDos, "$[F,,src\\a.c,.o]", "src\\a.o"},
      {"directory ending in a separator", kDos, "$[F,obj\\,a.c,obj]", "obj\\a.obj"},
      {"directory that is a drive", kDos, "$[F,C:,a.c,obj]", "C:a.obj"},
      {"own extension when absent", kDos, "$[F,obj,a.c]", "obj\\a.c"},
      {"extension replaces the last dot", kDos, "$[F,,a.b.c,o]", "a.b.o"},
      {"normal form cuts the extension", kDos, "$[F,,x.tar.gz,o]", "x.tar"},
      {"nothing left of the extension", kDos, "$[F,,a.c,...]", "a"},
      {"normal form", kDos, "$[F,obj\\.\\sub\\..,SRC\\Main.C,OBJ]", "obj\\main.obj"},
      {"case of the first letter", kDos, "$[F,,SRC\\Main.C,obj]", "SRC\\MAIN.OBJ"},
      {"the macro list", kDos, "$[F,obj,$(SRC),obj]", "obj\\a.obj obj\\b.obj"},
      {"cut to 77 while built", kDos, long_call.c_str(), cut.c_str()},
      {"native separator and case", kNative, "$[F,obj,src/Main.c b.c,o]", "obj/Main.o obj/b.o"},
      {"native has no cut", kNative, long_call.c_str(), native_long.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(expand(c.style, c.input), c.want);
  }
}

// W searches the fake disk, where dir.c also fits *.c but must not appear; M only filters the
// names it is given, which need not exist. Native W is expected in byte order, with Mixed.c before
// a.c because capitals sort first.
TEST_F(PathFunctionsTest, ListingAndMatching) {
  const Case cases[] = {
      {"W as the directory search returns them", kDos, "$[W,*.c]", "MAIN.C UTIL.C"},
      {"W drops the pattern's directory", kDos, "$[W,src\\*.c]", "A.C MIXED.C"},
      {"W plain name", kDos, "$[W,x.h]", "X.H"},
      {"W no match", kDos, "$[W,*.zzz]", ""},
      {"native W keeps spelling", kNative, "$[W,src/*.c]", "Mixed.c a.c"},
      {"M ignores case", kDos, "$[M,*.c,a.c b.h C.C]", "a.c C.C"},
      {"M front part with directory", kDos, "$[M,src\\*.c,src\\a.c lib\\b.c]", "src\\a.c"},
      {"M star without extension", kDos, "$[M,*,a b.c]", "a"},
      {"M question mark", kDos, "$[M,?.c,a.c ab.c]", "a.c"},
      {"native M compares exactly", kNative, "$[M,*.c,a.c b.h C.C]", "a.c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(expand(c.style, c.input), c.want);
  }
}

// Replacing from right to left makes nesting work: the inner R call first turns the text into
// $[U,main].obj, and U then sees only main. Paired brackets within the arguments do not end a
// call.
TEST_F(PathFunctionsTest, CallsInText) {
  const Case cases[] = {
      {"unknown letter left unchanged", kDos, "$[Q,abc]", "$[Q,abc]"},
      {"text around the call kept", kDos, "x$[R,a.c]y", "xay"},
      {"inner call first", kDos, "$[U,$[R,src\\main.c]].obj", "MAIN.obj"},
      {"two calls in a row", kDos, "$[R,a.c]$[E,b.h]", "ah"},
      {"brackets inside the arguments", kDos, "$[S,+,[a] b]", "[a]+b"},
      {"call without its bracket runs to the end", kDos, "$[U,abc", "ABC"},
      {"empty argument text", kDos, "$[S,]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(expand(c.style, c.input), c.want);
  }
}

// Each next() uses up one argument, so the order of these checks matters. An empty argument and
// the end of the text both give nullopt, which means a caller cannot tell them apart from the
// result alone.
TEST(PathFunctionArgumentsTest, SplitsLeftToRight) {
  PathFunctionArguments args(" a ,,\"q\\\"x\" junk,  last");
  EXPECT_EQ(args.next(), std::optional<std::string>("a "));
  EXPECT_EQ(args.next(), std::nullopt);  // empty
  // The escaped quote does not close the argument, and the text between the closing quote and the
  // comma is dropped.
  EXPECT_EQ(args.next(), std::optional<std::string>("q\"x"));
  EXPECT_EQ(args.next(), std::optional<std::string>("last"));
  EXPECT_EQ(args.next(), std::nullopt);  // beyond the end
}

}  // namespace
}  // namespace ardvex::deps
