// The internal commands %set, %setenv and %cd, and the table lookup.
#include "exec/internal.h"

#include <gtest/gtest.h>

#include "exec_support.h"
#include "support/symbols.h"

namespace ardvex::exec::testing {
namespace {

// These tests call run_internal_command directly, without a section or a child, and then read the
// effect back from the macro table, the environment or the current directory. The text is passed
// without its leading percent sign. A result of 0 means done and 1 means failed. The two helpers
// return a marker for a missing name, so that an undefined name can be told from one with an empty
// value. A separate test covers the table lookup alone.
class InternalTest : public ExecTest {
 protected:
  static std::string macro(const std::string& name) {
    const core::Symbol* symbol = core::sym_lookup(ardvex::test::symbols(), name, core::KIND_MACRO);
    return symbol ? symbol->text.value_or("") : "<none>";
  }
  std::string env(const std::string& name) {
    return system_.services().get_env(name).value_or("<unset>");
  }
};

TEST(InternalCommandTable, WholeWordsIgnoringCase) {
  struct Case {
    const char* text;
    int want;  // 0: none
  } cases[] = {
      {"set A=1", INTERNAL_SET}, {"SET A=1", INTERNAL_SET},     {"setenv X=1", INTERNAL_SETENV},
      {"do .INIT", INTERNAL_DO}, {"Cd sub", INTERNAL_CD},       {"settle", 0},
      {"se A=1", 0},  // no abbreviations
      {"set=1", 0},   // the word runs to white space
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const InternalCommand* row = find_internal_command(c.text);
    // The lookup returns null for an unknown word, which is counted here as code 0.
    EXPECT_EQ(row ? row->code : 0, c.want);
  }
}

TEST_F(InternalTest, Set) {
  struct Case {
    const char* text;
    int want_status;
    // The first equals sign splits name from value, so "set A=x=y" stores "x=y". Blanks around the
    // value go, and those inside it stay.
    const char* want_value;
  } cases[] = {
      {"set A=1", 0, "1"},
      {"set A = 1", 0, "1"},
      {"SET A=1", 0, "1"},
      {"set A=  two words  ", 0, "two words"},
      {"set A=", 0, ""},
      {"set A 1", 1, "<none>"},
      {"set A", 1, "<none>"},
      {"set A=x=y", 0, "x=y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each row needs an empty table: otherwise "set A 1" would find the empty value left by "set
    // A=" instead of no macro.
    core::symtab_init(ardvex::test::symbols());
    EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), c.text), c.want_status);
    EXPECT_EQ(macro("A"), c.want_value);
  }
}

TEST_F(InternalTest, SetKeepsALockedMacro) {
  core::macro_define(ardvex::test::symbols(), "A", "command line", core::SYM_LOCKED);
  // Setting a locked macro keeps the old value but still returns 0, so it does not count as a
  // failure.
  EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), "set A=file"), 0);
  EXPECT_EQ(macro("A"), "command line");
}

TEST_F(InternalTest, Setenv) {
  system_.host().set_env("GONE", "here");
  EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), "setenv path=c:\\bin"), 0);
  EXPECT_EQ(env("PATH"), "c:\\bin");
  // The name was stored in upper case, and the lookup respects case, so the lower-case spelling
  // finds nothing.
  EXPECT_EQ(env("path"), "<unset>");
  EXPECT_EQ(macro("PATH"), "<none>");  // the environment only, not the macros
  // The blank before the equals sign is not part of the name, and an empty value removes the
  // variable.
  EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), "setenv GONE ="), 0);
  EXPECT_EQ(env("GONE"), "<unset>");
  EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), "setenv X"), 1);
  // An empty name fails just as a missing equals sign does.
  EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), "setenv =x"), 1);
}

TEST_F(InternalTest, ChangeDirectory) {
  system_.host().add_dir("/tree/sub");
  // The first word is the directory and the rest of the line is ignored.
  EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), "cd sub ignored"), 0);
  // The directory comes back in DOS form, in upper case and without a leading backslash: /tree/sub
  // reads as TREE\SUB.
  EXPECT_EQ(system_.services().current_directory(0).value_or("?"), "TREE\\SUB");
  EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), "cd missing"), 1);
  EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), "cd"), 1);
  // Neither the missing directory nor the missing argument has moved the current directory.
  EXPECT_EQ(system_.services().current_directory(0).value_or("?"), "TREE\\SUB");
}

TEST_F(InternalTest, UndefinedCommandReportsTheWord) {
  // The status is checked inside the captured body because capture hands back just the output and
  // the status of a fatal end.
  Outcome got = capture([this] { EXPECT_EQ(run_internal_command(ardvex::test::symbols(), system_.services(), "settle down"), 1); });
  EXPECT_EQ(got.err, "Undefined internal command \"%settle\"\n");
  EXPECT_EQ(got.out, "");
}

}  // namespace
}  // namespace ardvex::exec::testing
