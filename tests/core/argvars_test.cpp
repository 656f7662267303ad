/*
 * Checks how argument variables are stored, looked up and expanded inside a text. Each test gets
 * its own variable list with the built-ins installed, fills it through argvar_set and compares
 * what argvar_get or argvar_expand returns. Expansion runs from right to left and looks again at
 * the place of a replacement, so the later tests pin down both the results of that order and the
 * bound that ends a loop. A fatal end arrives as a thrown diag::ExitRequest, which lets the tests
 * catch it and go on.
 */
#include "core/argvars.h"

#include <gtest/gtest.h>

#include "diag/report.h"
#include "driver/argvar_builtins.h"
#include "rqs/state.h"
#include "support/symbols.h"

namespace ardvex::core {
namespace {

class ArgvarTest : public ::testing::Test {
 protected:
  void SetUp() override { driver::install_argvar_builtins(vars, rqs, system); }

  platform::System system;
  // Declared before rqs, whose constructor takes it: members are built in the order of their
  // declaration.
  ArgVars vars{ardvex::test::reporter()};
  rqs::RqsState rqs{system, vars};
};

TEST_F(ArgvarTest, SetAndGet) {
  // The last argument allows an existing value to be replaced; without it the call returns false
  // and the old value stays.
  EXPECT_TRUE(argvar_set(vars, "Src", "a.c", false));
  EXPECT_FALSE(argvar_set(vars, "SRC", "b.c", false)) << "the name exists, letters folded";
  EXPECT_EQ(argvar_get(vars, "src"), "a.c");
  EXPECT_TRUE(argvar_set(vars, "sRc", "c.c", true));
  EXPECT_EQ(argvar_get(vars, "SRC"), "c.c");
  EXPECT_TRUE(argvar_set(vars, "EMPTY", std::nullopt, false));
  EXPECT_EQ(argvar_get(vars, "EMPTY"), "") << "none is stored as the empty string";
  EXPECT_EQ(argvar_get(vars, "NOTSET"), std::nullopt);
  EXPECT_TRUE(argvar_defined(vars, "empty"));
  EXPECT_FALSE(argvar_defined(vars, "NOTSET"));
}

TEST_F(ArgvarTest, BuiltinsComeFirst) {
  EXPECT_EQ(argvar_get(vars, "command"), "Ardvex");
  EXPECT_EQ(argvar_get(vars, "OrvekVer"), "V1.3");
  EXPECT_EQ(argvar_get(vars, "SYSTEM"), "MSDOS");
  // A set variable of a built-in name is stored but never seen.
  EXPECT_TRUE(argvar_set(vars, "COMMAND", "other", true));
  EXPECT_EQ(argvar_get(vars, "COMMAND"), "Ardvex");
}

TEST_F(ArgvarTest, NamesBeyondLettersAreNotFolded) {
  argvar_set(vars, "A_1", "x", false);
  argvar_set(vars, "a[1", "y", false);  // '[' sorts between the letter cases; no folding
  EXPECT_EQ(argvar_get(vars, "a_1"), "x");
  EXPECT_EQ(argvar_get(vars, "A[1"), "y");
  // B goes in before AB, so the insertion itself has to put the names in order.
  argvar_set(vars, "B", "b", false);
  argvar_set(vars, "AB", "ab", false);
  EXPECT_EQ(argvar_get(vars, "b"), "b") << "lookup in a list kept sorted";
  EXPECT_EQ(argvar_get(vars, "ab"), "ab");
}

TEST_F(ArgvarTest, Expand) {
  argvar_set(vars, "X", "A", false);
  argvar_set(vars, "Y", "$(X)", false);
  argvar_set(vars, "LATER", "b$(X)", false);
  argvar_set(vars, "PAREN", "(X)", false);
  argvar_set(vars, "BLANKS", "a b", false);
  struct Case {
    const char* name;
    const char* text;
    const char* want;
  };
  // In "$$(PAREN)" the right-hand reference becomes "(X)", which leaves "$(X)"; the scan then
  // steps left to the first dollar and gets "A". In "$(LATER)" the value "b$(X)" starts with a
  // letter, so the scan moves on to the left and the inner reference stays.
  const Case cases[] = {
      {"parentheses", "-D$(X)", "-DA"},
      {"braces", "${X}.c", "A.c"},
      {"letter case of the name", "$(x)", "A"},
      {"undefined is nothing", "a$(UNDEFINED)b", "ab"},
      {"empty name is nothing", "$()", ""},
      {"several references", "a$(X)b${X}c", "aAbAc"},
      {"no closing parenthesis stays", "$(X", "$(X"},
      {"a brace does not close a parenthesis", "$(X}", "$(X}"},
      {"a parenthesis does not close a brace", "${X)", "${X)"},
      {"dollar without a bracket stays", "$X $", "$X $"},
      {"a value beginning with a reference is expanded", "$(Y)", "A"},
      // The scan goes leftwards: the rest of a value is never looked at again.
      {"a reference later in a value stays", "$(LATER)", "b$(X)"},
      {"a value can complete a reference on its left", "$$(PAREN)", "A"},
      {"the first closing character is taken", "$(X)x)", "Ax)"},
      {"nested reference inside the name", "$(A$(X))", ""},  // $(X) first, then $(AA)
      {"blanks in a value are kept", "[$(BLANKS)]", "[a b]"},
      {"built-in", "$(COMMAND)", "Ardvex"},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(argvar_expand(vars, c.text), c.want);
  }
}

TEST_F(ArgvarTest, SelfReferenceIsFatal) {
  // Each replacement puts "$(SELF)" back at the same place with one more x behind it, so only the
  // bound can end the expansion. The message quotes the text as it was passed in, not as it has
  // grown.
  argvar_set(vars, "SELF", "$(SELF)x", false);
  testing::internal::CaptureStderr();
  try {
    argvar_expand(vars, "a$(SELF)");
    ADD_FAILURE() << "no fatal end";
  } catch (const diag::ExitRequest& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Ardvex: error, argument variable loop in \"a$(SELF)\".\n");
}

TEST_F(ArgvarTest, LoopBoundCountsReplacementsAtOnePlace) {
  // V0 -> $(V1) -> ... : a chain of n variables makes n replacements at one place.
  auto chain = [this](int n) {
    vars.list.clear();
    // Makes n - 1 references and then the plain value: chain(3) gives V0 = $(V1), V1 = $(V2), V2 =
    // end, which takes three replacements.
    for (int i = 0; i + 1 < n; ++i)
      argvar_set(vars, "V" + std::to_string(i), "$(V" + std::to_string(i + 1) + ")", false);
    argvar_set(vars, "V" + std::to_string(n - 1), "end", false);
  };
  // 999 replacements at one place are the most that pass; the next call, with one more, is fatal.
  chain(999);
  EXPECT_EQ(argvar_expand(vars, "$(V0)"), "end");
  chain(1000);
  testing::internal::CaptureStderr();
  EXPECT_THROW(argvar_expand(vars, "$(V0)"), diag::ExitRequest);
  // Ends the capture; the text of the message is checked in SelfReferenceIsFatal.
  testing::internal::GetCapturedStderr();

  // Many references side by side are no loop: the count starts again at each place.
  vars.list.clear();
  argvar_set(vars, "X", "x", false);
  std::string text, want;
  // 3000 is well past the bound, so a count kept over the whole text would end this run.
  for (int i = 0; i < 3000; ++i) {
    text += "$(X)";
    want += "x";
  }
  EXPECT_EQ(argvar_expand(vars, text), want);
}

}  // namespace
}  // namespace ardvex::core
