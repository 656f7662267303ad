/*
 * Checks how conditional expressions are worked out: which texts count as true, how operators
 * group, what the functions ask of the disk, and the exact message and exit status of a bad
 * expression. The fixture fills a symbol table and a fake disk, and tables of cases go through
 * evaluate_condition one by one. A good expression comes back as a truth value. A bad one prints
 * to standard output and leaves by diag::ExitRequest, which a helper turns into text and status
 * for the error tests. The symbol table is initialised again around each test, so macros do not
 * carry over.
 */
#include "describe/conditions.h"

#include <gtest/gtest.h>

#include <string>

#include "core/macro.h"
#include "core/symtab.h"
#include "diag/report.h"
#include "platform/fake_host.h"
#include "support/symbols.h"

namespace ardvex::describe {
namespace {

class ConditionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::symtab_init(ardvex::test::symbols());
    system_.set_cwd("/tree");
    system_.host().add_file("/tree/a.c", "int x;\n");
    system_.host().add_dir("/tree/dir");
    // Mode 0444 gives a file that exists but cannot be written, so %writable can be seen to fail
    // for a reason other than a missing file.
    system_.host().add_file("/tree/ro.txt", "", 0444);
    core::macro_define(ardvex::test::symbols(), "NAME", "value", 0);
    // A macro with empty text tells being defined from having a value: %defined(EMPTY) is true
    // while '$(EMPTY)' is false.
    core::macro_define(ardvex::test::symbols(), "EMPTY", "", 0);
  }
  void TearDown() override { core::symtab_init(ardvex::test::symbols()); }

  // The whole output of a condition that must fail, with its exit status.
  std::string failure(const std::string& text, int* status) {
    testing::internal::CaptureStdout();
    *status = -1;
    // The status stays -1 if the evaluation returns normally, so a caller expecting 5 also learns
    // that the exit took place. Catching the request here lets the capture end on both paths.
    try {
      evaluate_condition(expansion_, system_.services(), "%if " + text, text, "project.gen");
    } catch (const diag::ExitRequest& exit) {
      *status = exit.status;
    }
    return testing::internal::GetCapturedStdout();
  }

  platform::FakeSystem system_{platform::Style::dos};
  core::ExpansionState expansion_{ardvex::test::symbols()};
};

TEST_F(ConditionsTest, TruthValues) {
  struct Case {
    const char* text;
    bool want;
  };
  // The grouping rows are chosen so that the other grouping would give the other answer: 1 | (0 &
  // 0) is 1 where (1 | 0) & 0 is 0, (1 ^ 1) | 1 is 1 where 1 ^ (1 | 1) is 0, and (1 < 2) = 1 is
  // true where 1 < (2 = 1) is not. Likewise '10' < '9' would be true if compared as text. %member
  // ignores letter case, though the comparisons do not.
  const Case cases[] = {
      {"1", true},
      {"abc", true},
      {"007", true},
      {"0", false},
      {"''", false},
      {"\"\"", false},
      {"00", false},
      {"65536", false},  // numbers are taken modulo 65536
      {"65537", true},
      {"a = a", true},
      {"10 > 9", true},
      {"'10' < '9'", false},  // quoted digits are numbers
      {"10x < 9x", true},     // strings compare byte by byte
      {"10 < 9x", true},      // a number meets a string as its text
      {"B < a", true},        // letter case counts
      {"abc < abd", true},
      {"'a b' = \"a b\"", true},
      {"'open", true},        // a quote runs to the end of the text
      {"%exists(a.c) = 1", false},  // exists gives 65535
      {"%exists(a.c)", true},
      {"%exists(a.c) = 65535", true},
      {"%exists(a.c) = '-1'", true},  // 65535 as a string is "-1"
      {"%EXISTS(a.c)", true},
      {"%exists( a.c)", true},        // blanks before an argument are skipped
      {"%exists(a.c )", false},       // but trailing blanks stay
      {"%exists(dir) & %dir(dir)", true},
      {"%exists(none)", false},
      {"%file(a.c)", true},
      {"%file(dir)", false},
      {"%dir(a.c)", false},
      {"%dir(c:) = 65535", true},
      {"%dir(\\)", true},
      {"%dir(d:/)", true},
      {"%writable(a.c)", true},
      {"%writable(ro.txt)", false},
      {"%writable(none)", false},
      {"%member(C, a b c)", true},
      {"%member(a, ab)", false},
      {"%member(b,a\tb)", true},
      {"%member(a,)", false},
      {"%defined(NAME)", true},
      {"%defined(EMPTY)", true},
      {"%defined(name)", false},
      {"!%defined(FOO) & %file(x)", false},  // "!" applies to defined only
      {"!%defined(FOO) & %file(a.c)", true},
      {"!0", true},
      {"!!abc", true},
      {"!''", true},
      {"a == a", true},
      {"a != b", true},
      {"a <> a", false},
      {"a <= a", true},
      {"b >= c", false},
      {"1 && 0", false},
      {"0 || b", true},
      {"1 ^ 1", false},
      {"1 ^^ 0", true},
      {"1 | 0 & 0", true},  // "&" binds tighter than "|"
      {"(1 | 0) & 0", false},
      {"1 ^ 1 | 1", true},  // "^" binds tighter than "|"
      {"2 = 2 = 2", false},  // from the left: (2 = 2) = 2 is 1 = 2
      {"1 < 2 = 1", true},
      {"((0))", false},
      {"$(NAME) = value", true},
      {"'$(EMPTY)'", false},
      {"$(UNDEF)x = x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(evaluate_condition(expansion_, system_.services(), "%if", c.text, "project.gen"), c.want);
  }
}

TEST_F(ConditionsTest, DrivesAndRootsAreDirectoriesWithoutAsking) {
  // Emptied first, so that the log holds only the calls made by the evaluation below.
  system_.host().clear_log();
  EXPECT_TRUE(evaluate_condition(expansion_, system_.services(), "%if", "%dir(c:) & %dir(\\) & %dir(d:/) & %dir(Z:)", "f"));
  EXPECT_EQ(system_.host().log(), std::vector<std::string>{});
  // The counterpart: an ordinary directory name does reach the host, which shows that the empty
  // log above was not empty merely because nothing is ever logged.
  EXPECT_TRUE(evaluate_condition(expansion_, system_.services(), "%if", "%dir(dir)", "f"));
  EXPECT_NE(system_.host().log(), std::vector<std::string>{});
}

TEST_F(ConditionsTest, NativeStyleHasNoDrives) {
  // A separate system replaces the fixture's dos one, while the macros still come from the same
  // expansion state. Here "c:" is a plain name that is not on the disk, yet both slashes still
  // name the root.
  platform::FakeSystem native(platform::Style::native);
  native.set_cwd("/tree");
  native.host().add_file("/tree/a.c ", "");  // a name with a trailing blank
  EXPECT_FALSE(evaluate_condition(expansion_, native.services(), "%if", "%dir(c:)", "f"));
  EXPECT_TRUE(evaluate_condition(expansion_, native.services(), "%if", "%dir(/) & %dir(\\)", "f"));
  EXPECT_TRUE(evaluate_condition(expansion_, native.services(), "%if", "%exists(a.c )", "f"));  // asked as written
  EXPECT_FALSE(evaluate_condition(expansion_, native.services(), "%if", "%exists(a.c)", "f"));
}

TEST_F(ConditionsTest, NestingUpToTheStackSize) {
  // The operator stack holds the bottom marker and 99 operators.
  std::string deep = std::string(99, '(') + "1" + std::string(99, ')');
  // 99 parentheses and the marker fill 100 places; the Errors test shows that one parenthesis more
  // is too complex.
  EXPECT_TRUE(evaluate_condition(expansion_, system_.services(), "%if", deep, "f"));
  // Operators of one level reduce as they go: a long chain needs no deep stack.
  std::string chain;
  // The chain has 301 operands, far beyond the 100 values that fit, so it passes only if each "&"
  // is reduced before the next is stacked.
  for (int i = 0; i < 300; ++i) chain += "1 & ";
  EXPECT_TRUE(evaluate_condition(expansion_, system_.services(), "%if", chain + "1", "f"));
}

TEST_F(ConditionsTest, Errors) {
  auto repeat = [](const char* word, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += word;
    return out;
  };
  struct Case {
    // A string that owns its text, because some rows build theirs with repeat and a pointer into
    // such a temporary would dangle.
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"(a = b", "unbalanced parentheses"},
      {"a )", "unbalanced parentheses"},
      {"a ) )", "unbalanced parentheses"},  // a ")" on the stack closes nothing
      {"a b", "missing operator"},
      {"exists(a.c)", "missing operator"},  // no "%": not a call
      {"= a", "missing operand"},
      {"!", "missing operand"},
      {"", "missing operand"},
      {"a &", "missing operand"},
      {".c = .c", "unrecognized operator"},
      {"%nosuch(x)", "unrecognized operator"},
      {"%", "unrecognized operator"},
      {"%exist(a.c)", "unrecognized operator"},  // names match in full
      {"a = $x", "unrecognized operator"},
      {repeat("1 ", 101), "too complex"},  // the value stack is full
      {repeat("1 ", 100), "missing operator"},
      {repeat("(", 100) + "1", "too complex"},  // the operator stack is full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int status = 0;
    std::string out = failure(c.text, &status);
    EXPECT_EQ(status, 5);
    // The whole output is compared, so nothing else may be printed. For "a b" it is the missing
    // operator message, the file name, then the line "  %if a b." with the full stop added.
    EXPECT_EQ(out, "Ardvex: Conditional expression error - " + std::string(c.error) +
                       ", in \"project.gen\"\n  %if " + c.text + ".\n");
  }
}

TEST_F(ConditionsTest, FunctionErrors) {
  struct Case {
    const char* text;
    const char* want;
  };
  // An argument list that is never closed is badly formed; a missing list or a wrong number of
  // arguments is an improper count. The message gives the function name in lower case however it
  // was written, then all the text after the name, so "%file (a,b) = 1" keeps its leading blank
  // and the "= 1".
  const Case cases[] = {
      {"%exists(a.c", "badly formed exists() function in expression -\n   (a.c"},
      {"%Member(a, b", "badly formed member() function in expression -\n   (a, b"},
      {"%exists", "improper argument count for exists() function in expression -\n   "},
      {"%file (a,b) = 1",
       "improper argument count for file() function in expression -\n    (a,b) = 1"},
      {"%member(a)", "improper argument count for member() function in expression -\n   (a)"},
      {"%defined x", "improper argument count for defined() function in expression -\n    x"},
      {"%member(1,2,3,4,5,6,7,8,9,10,11)",
       "improper argument count for member() function in expression -\n   "
       "(1,2,3,4,5,6,7,8,9,10,11)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int status = 0;
    std::string out = failure(c.text, &status);
    EXPECT_EQ(status, 5);
    EXPECT_EQ(out, "Ardvex: " + std::string(c.want) + ".\n");
  }
}

}  // namespace
}  // namespace ardvex::describe
