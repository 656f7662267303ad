// Directives: the table's prefix matching and order, the switches, the settings they
// change, and the attributes of the definition directives.
#include "describe/directives.h"

#include "core/macro.h"
#include "describe_support.h"
#include "support/symbols.h"

namespace ardvex::describe::testing {
namespace {

// Runs short description texts through run() and then reads back what they changed: flags in the
// shared reporter, settings in exec_ and engine_, and list, type and pattern entries in the symbol
// table. Prefix lookup, type names, list splitting and definition attributes are also checked by
// direct calls. State lasts from one run() to the next within a test, so later lines may build on
// earlier ones; the table-driven switch test calls SetUp() again before each case.
class DirectivesTest : public DescribeTest {
 protected:
  static std::vector<std::string> search_list(const std::string& key) {
    const core::Symbol* entry = core::sym_lookup(ardvex::test::symbols(), key, core::KIND_SEARCH_PATH);
    if (!entry) return {"<none>"};
    std::vector<std::string> dirs;
    for (const core::ListNode& node : entry->list) dirs.push_back(node.text);
    return dirs;
  }
  // Uses -1 for a missing entry because 0 is a number that a stored entry can hold, as .x shows in
  // TypesAndBuildExtensions.
  static int file_type(const std::string& key) {
    const core::Symbol* entry = core::sym_lookup(ardvex::test::symbols(), key, core::KIND_FILE_TYPE);
    return entry ? entry->number : -1;
  }
};

TEST_F(DirectivesTest, TableLookupIsByPrefixInOrder) {
  struct Case {
    const char* text;
    int want;
  };
  // Order matters where one name begins another: ".SYSTEMS" also starts with ".SYS", so the longer
  // name has to win, while ".SYSX" falls back to DIR_SYS. Trailing text is accepted, but a
  // shortened name such as ".DI", another letter case or a missing dot gives -1.
  const Case cases[] = {
      {".SYSTEM", DIR_SYSTEM},
      {".SYS.c", DIR_SYS},
      {".SYSX", DIR_SYS},
      {".SYSTEMS", DIR_SYSTEM},
      {".system", -1},
      {".HDR.c", DIR_HDR},
      {".TYPE.SRC", DIR_TYPE},
      {".INCLUDEx.cfg", DIR_INCLUDE},
      {".DIAGNOSTICS", DIR_DIAG},
      {".NOSHELL", DIR_NOSHELL},
      {".NO_SHELL", DIR_NO_SHELL},
      {".NO_PREPROCESS", DIR_NO_PREPROCESS},
      {".PREPROCESS", DIR_PREPROCESS},
      {".PRECIOUS", DIR_PRECIOUS},
      {".NO_RQS", DIR_NO_RQS},
      {".RQSCFG", DIR_RQSCFG},
      {".LOGFILE", DIR_LOGFILE},
      {".USE_MAKE", DIR_USE_MAKE},
      {".NO_DIAG", DIR_NO_DIAG},
      {".NO_NESTING", DIR_NO_NESTING},
      {".NESTING", DIR_NESTING},
      {".DIR_REL", DIR_DIR_REL},
      {".DIR_ABS", DIR_DIR_ABS},
      {".DIR_INC", DIR_DIR_INC},
      {".BUILD.obj", DIR_BUILD},
      {".PATH.c", DIR_PATH},
      {".SOURCE", DIR_SOURCE},
      {".SHELL", DIR_SHELL},
      {".OUTPUT", DIR_OUTPUT},
      {".LINKFILE", DIR_LINKFILE},
      {".NO_SYSTEM", DIR_NO_SYSTEM},
      {".FOO", -1},
      {"SYSTEM", -1},
      {".DI", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(directive_code(system_.traits(), c.text), c.want);
  }
}

TEST_F(DirectivesTest, TypeNames) {
  EXPECT_EQ(type_code("src"), 4);
  EXPECT_EQ(type_code("SRC"), 4);
  EXPECT_EQ(type_code("Rqs"), 6);
  // Type names must match whole, apart from letter case: neither a longer word nor the shortened
  // "SR" finds SRC, and both give 0.
  EXPECT_EQ(type_code("SOURCE"), 0);
  EXPECT_EQ(type_code("SR"), 0);
}

TEST_F(DirectivesTest, SwitchesChangeRunFlagsAndPathMode) {
  struct Case {
    const char* name;
    std::string input;
    uint16_t want_flags;
    uint16_t want_path_mode;
  };
  // 0x0290 is the value when no switch takes effect, as the lower-case row shows. Against it,
  // .DIAG adds 0x0008, .SYSTEM adds 0x0040 and .NO_NESTING clears 0x0080. .PREPROCESS clears
  // 0x0080 and sets 0x0100, which gives 0x0310.
  const Case cases[] = {
      {"relative", ".DIR_REL\n", 0x0290, PATH_RELATIVE},
      {"absolute", ".DIR_ABS\n", 0x0290, PATH_ABSOLUTE},
      {"as supplied", ".DIR_REL\n.DIR_INC\n", 0x0290, PATH_AS_SUPPLIED},
      {"diagnostics", ".DIAG\n", 0x0298, PATH_AS_SUPPLIED},
      {"text after a switch is ignored", ".DIAG whatever\n", 0x0298, PATH_AS_SUPPLIED},
      {"no diagnostics", ".DIAG\n.NO_DIAG\n", 0x0290, PATH_AS_SUPPLIED},
      {"no nesting", ".NO_NESTING\n", 0x0210, PATH_AS_SUPPLIED},
      {"nesting", ".NO_NESTING\n.NESTING\n", 0x0290, PATH_AS_SUPPLIED},
      {"system headers", ".SYSTEM\n", 0x02D0, PATH_AS_SUPPLIED},
      {"no system headers", ".SYSTEM\n.NO_SYSTEM\n", 0x0290, PATH_AS_SUPPLIED},
      {"preprocessing turns nesting off", ".PREPROCESS\n", 0x0310, PATH_AS_SUPPLIED},
      {"no preprocessing turns nesting on", ".NO_NESTING\n.PREPROCESS\n.NO_PREPROCESS\n", 0x0290,
       PATH_AS_SUPPLIED},
      {"lower case is no directive", ".dir_rel\n", 0x0290, PATH_AS_SUPPLIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds a new engine for each case, so a path mode set by one row, such as PATH_ABSOLUTE,
    // cannot reach the next.
    SetUp();
    run(c.input);
    EXPECT_EQ(ardvex::test::reporter().run_flags, c.want_flags);
    EXPECT_EQ(engine_->scan.path_mode, c.want_path_mode);
  }
}

TEST_F(DirectivesTest, ShellPreciousAndBrackets) {
  // The runs in this test share one state on purpose: each check depends on what the earlier runs
  // left behind.
  run(".NOSHELL\n");
  EXPECT_FALSE(exec_->use_shell);
  run(".SHELL\n");
  EXPECT_TRUE(exec_->use_shell);
  EXPECT_EQ(exec_->shell_program, "");
  // The operand is macro-expanded before it is stored, so $(SH) -e becomes "sh -x -e", and .SHELL
  // turns the shell back on after .NO_SHELL.
  run(".NO_SHELL\nSH = sh -x\n.SHELL $(SH) -e\n");
  EXPECT_TRUE(exec_->use_shell);
  EXPECT_EQ(exec_->shell_program, "sh -x -e");
  run(".SHELL\n");  // alone: keeps the program text
  EXPECT_EQ(exec_->shell_program, "sh -x -e");
  run(".PRECIOUS\n");
  EXPECT_EQ(exec_->command_flags & exec::CMDFLAG_PRECIOUS, exec::CMDFLAG_PRECIOUS);
  run(".RQSCFG\n");
  EXPECT_EQ(engine_->brackets, 1);
  run(".NO_RQS\n");
  EXPECT_EQ(engine_->brackets, 0);
}

TEST_F(DirectivesTest, OutputNamesTheMakefile) {
  // The first word becomes the name; the second word is ignored.
  run(".OUTPUT proj.mak extra\n");
  EXPECT_EQ(engine_->makefile_name, "proj.mak");
}

TEST_F(DirectivesTest, UseMakeIsConsumed) {
  run(".USE_MAKE make.exe\n");
  EXPECT_EQ(engine_->spec_matched, 0);
}

TEST_F(DirectivesTest, SearchLists) {
  core::macro_define(ardvex::test::symbols(), "INC", "c:\\inc ; d:\\inc", 0);
  // .SOURCE takes a directory list followed by the keys that receive it, so one line fills .inc,
  // .h and main.c. The last .SOURCE line names no key and leaves the existing lists alone.
  run(".PATH.h=a;;b\n"
      ".PATH.c = $(INC)\n"
      ".PATH.pas =\n"
      ".PATH.for = x;\n"
      ".SOURCE c:\\s;d:\\s .inc .H main.c\n"
      ".SOURCE e:\\only\n");
  EXPECT_EQ(search_list(".h"), (std::vector<std::string>{"c:\\s", "d:\\s"}));  // .H is .h
  EXPECT_EQ(search_list(".c"), (std::vector<std::string>{"c:\\inc", "d:\\inc"}));
  EXPECT_EQ(search_list(".pas"), (std::vector<std::string>{}));
  // The semicolon at the end of "x;" adds no empty directory.
  EXPECT_EQ(search_list(".for"), (std::vector<std::string>{"x"}));
  EXPECT_EQ(search_list(".inc"), (std::vector<std::string>{"c:\\s", "d:\\s"}));
  EXPECT_EQ(search_list("main.c"), (std::vector<std::string>{"c:\\s", "d:\\s"}));
  // .SOURCE replaced the list of .h but not the macro that the .PATH.h line defined, so the two
  // now differ.
  EXPECT_EQ(macro(".PATH.h"), "a;;b");
  // Caches of attribute-dependent results see every replaced list.
  uint64_t before = core::attribute_generation(ardvex::test::symbols());
  run(".SOURCE x .c\n");
  EXPECT_GT(core::attribute_generation(ardvex::test::symbols()), before);
  // Takes the counter afresh so that the next check measures the .PATH line alone, not the .SOURCE
  // line before it.
  before = core::attribute_generation(ardvex::test::symbols());
  run(".PATH.c = y\n");
  EXPECT_GT(core::attribute_generation(ardvex::test::symbols()), before);
}

TEST_F(DirectivesTest, DirectoryListSplitting) {
  // Empty pieces in the middle or at the front are kept, blanks around a piece are trimmed, and an
  // empty string gives no pieces at all.
  EXPECT_EQ(split_directory_list("a;;b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(split_directory_list(" a ; b "), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(split_directory_list(";a"), (std::vector<std::string>{"", "a"}));
  EXPECT_EQ(split_directory_list(""), (std::vector<std::string>{}));
}

TEST_F(DirectivesTest, TypesAndBuildExtensions) {
  // .h is typed twice, first as HDR and then as SRC, to show that the later line wins. The second
  // SRC line adds .asm without taking .c away.
  run(".TYPE.src=.c\n.TYPE.SRC=.asm\n.TYPE.SOURCE=.x\n.TYPE.HDR=.h .inc\n.TYPE.SRC=.h\n"
      ".BUILD.obj=.c .asm\n");
  EXPECT_EQ(file_type(".c"), 4);
  EXPECT_EQ(file_type(".asm"), 4);
  // SOURCE is not a type name, yet the line still makes an entry, with number 0 rather than the -1
  // of a missing one.
  EXPECT_EQ(file_type(".x"), 0);
  EXPECT_EQ(file_type(".inc"), 5);
  EXPECT_EQ(file_type(".H"), 4);  // retyped by the later line
  // The retyped entry keeps the place of its first definition.
  std::vector<std::string> order;
  // Passing the previous entry back to sym_next continues the walk from there; .h has to come
  // fourth although its type was set last.
  for (const core::Symbol* e = core::sym_next(ardvex::test::symbols(), core::KIND_FILE_TYPE); e;
       e = core::sym_next(ardvex::test::symbols(), core::KIND_FILE_TYPE, e))
    order.push_back(e->name);
  EXPECT_EQ(order, (std::vector<std::string>{".c", ".asm", ".x", ".h", ".inc"}));
  // The entry is keyed by the source extension and its text holds the target one, the reverse of
  // how the .BUILD line reads.
  const core::Symbol* build = core::sym_lookup(ardvex::test::symbols(), ".asm", core::KIND_BUILD_EXT);
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->text, ".obj");
  EXPECT_EQ(macro(".BUILD.obj"), ".c .asm");
}

TEST_F(DirectivesTest, PatternListsReplaceOrAppend) {
  // "|=" adds to the list, so .c ends with two header patterns, while "=" starts the list again.
  // .SYSX.c matches the .SYS row by prefix and uses the same .c key.
  run(".HDR.c=^first@.*@\n.HDR.c |= ^second@.*@\n.SYS.c=^sys@.*@\n.SYSX.c=^x@.*@\n");
  const core::Symbol* hdr = core::sym_lookup(ardvex::test::symbols(), ".c", core::KIND_HDR_PATTERN);
  ASSERT_NE(hdr, nullptr);
  EXPECT_EQ(hdr->patterns.size(), 2u);
  EXPECT_EQ(macro(".HDR.c"), "^second@.*@");  // the macro takes the new value
  const core::Symbol* sys = core::sym_lookup(ardvex::test::symbols(), ".c", core::KIND_SYS_PATTERN);
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(sys->patterns.size(), 1u);  // .SYSX.c replaced the list of .c
  run(".HDR.c=^third@.*@\n");
  // hdr is still used after another run, so redefining the list has to change the existing entry
  // in place; its two patterns become one.
  EXPECT_EQ(hdr->patterns.size(), 1u);
}

TEST_F(DirectivesTest, DefineAttributeNames) {
  core::macro_define(ardvex::test::symbols(), "E", ".c", 0);
  struct Case {
    const char* name;
    bool want;
  };
  // .SYSTEM.c is refused although it begins with .SYS, because the longer name matches first and
  // is not a definition directive. .HDRX is refused too: it has no extension to serve as a key.
  const Case cases[] = {
      {".PATH$(E)", true},  // the name is expanded
      {".TYPE.SRC", true}, {".BUILD.obj", true}, {".FOO.c", false}, {"PATH.c", false},
      {".HDRX", false},    {".SYSTEM.c", false}, {"X", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(define_attribute(expansion_, system_.traits(), c.name, ".", false), c.want);
  }
  // The value went under the expanded key: .PATH$(E) became .PATH.c.
  EXPECT_EQ(search_list(".c"), (std::vector<std::string>{"."}));
}

TEST_F(DirectivesTest, BadPatternIsFatal) {
  int status = 0;
  ::testing::internal::CaptureStderr();
  // Passing status keeps run() from expecting a normal end. It also catches the fatal exit, so the
  // captured error text can still be collected below.
  run(".HDR.c=\\(\n", &status);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err, "Ardvex: error, unmatched \\( (\\().\n");
}

}  // namespace
}  // namespace ardvex::describe::testing
