// Tests of source file processing over a fake file system with the attributes of the
// built-in configuration: specifications with "+" items, exclusions and wildcards, the
// letter case of expanded names, sources and their objects, objects and their sources,
// preprocessing, the run's flags and every message.
#include "deps/source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/symtab.h"
#include "deps/file_types.h"
#include "deps/scan.h"
#include "deps/store.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/fake_host.h"
#include "support/engine.h"
#include "vm/vfs.h"
#include "vm/vfs_debug.h"
#include "support/symbols.h"

namespace ardvex::deps {
namespace {

using core::KIND_BUILD_EXT;
using core::KIND_FILE_TYPE;
using core::KIND_HDR_PATTERN;
using core::KIND_SEARCH_PATH;
using core::KIND_SECTION;
using core::KIND_SYS_PATTERN;

const char* const kCHeader = "^[ \\t]*#[ \\t]*include[ \\t][ \\t]*\\\"@.*@\\\"";

struct Output {
  std::string out, err;
};

class SourceTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    test::define_builtin_attributes({});
  }

  bool exists(const std::string& name) { return sys->host().exists("/tree/" + name); }

  static std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
  }
  // Processes spec and returns what it printed.
  Output process(std::string_view spec) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(process_file_spec(*engine, spec), 0);
    Output output;
    output.out = testing::internal::GetCapturedStdout();
    output.err = testing::internal::GetCapturedStderr();
    return output;
  }
  // The target chain, one "target: names" text per record.
  std::vector<std::string> targets() {
    std::vector<std::string> lines;
    for_each_target(engine->store, [&](const std::string& target, const std::vector<std::string>& deps) {
      lines.push_back(target + ": " + joined(deps));
    });
    return lines;
  }
};

class NativeSourceTest : public SourceTest {
 protected:
  platform::Style style() const override { return platform::Style::native; }
};

// ---------------------------------------------------------------------------------------
// Expanding specifications.

TEST_F(SourceTest, SpecificationsExpandWithExclusionsAndLetterCase) {
  add("main.c");
  add("util.c");
  add("test1.c");
  add("src/a.c");
  add("src/tiny.c");
  add("/inc/readme.txt");
  struct Case {
    const char* name;
    std::vector<std::string> include;  // the INCLUDE list
    std::string spec;
    std::string want;
  } cases[] = {
      {"exclusion in the current directory, names in lower case", {}, "*.c+^test*.c", "main.c util.c"},
      {"exclusion looks only in the INCLUDE directories", {"C:\\inc"}, "*.c+^test*.c", "main.c test1.c util.c"},
      {"upper-case specification keeps the names of the directory search", {}, "*.C+^TEST*.C", "MAIN.C UTIL.C"},
      {"the first letter after a drive decides", {}, "C:*.c", "c:main.c c:test1.c c:util.c"},
      {"items are collected in order", {}, "util.c+main.c", "util.c main.c"},
      {"a directory in the exclusion", {}, "src\\*.c+*.c+^src\\t*.c", "src\\a.c main.c test1.c util.c"},
      {"an exclusion in another directory removes nothing", {}, "src\\*.c+^t*.c", "src\\a.c src\\tiny.c"},
      {"no match", {}, "none*.c", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::define_builtin_attributes(c.include);
    EXPECT_EQ(joined(expand_file_spec(*engine, c.spec)), c.want);
  }
}

TEST_F(SourceTest, WildcardsCollectFromEverySearchDirectory) {
  add("main.c");
  add("/inc/a.c");
  add("/lib/b.c");
  test::define_builtin_attributes({"C:\\inc", "C:\\lib"});
  // Found along the search list: the current directory is not searched.
  EXPECT_EQ(joined(expand_file_spec(*engine, "*.c")), "c:\\inc\\a.c c:\\lib\\b.c");
  // A plain name stops at the first directory that holds it, and falls back to the
  // current directory.
  EXPECT_EQ(joined(expand_file_spec(*engine, "main.c")), "main.c");
}

TEST_F(SourceTest, AbsolutePathModeGivesAbsoluteNames) {
  add("main.c");
  add("test1.c");
  engine->scan.path_mode = PATH_ABSOLUTE;
  EXPECT_EQ(joined(expand_file_spec(*engine, "*.c+^test*.c")), "C:\\tree\\main.c");
  // An exclusion removes the files found along the search list in this mode too.
  add("src/main.c");
  add("src/t1.c");
  test::define_builtin_attributes({"src"});
  EXPECT_EQ(joined(expand_file_spec(*engine, "*.c+^t*.c")), "C:\\tree\\src\\main.c");
}

TEST_F(SourceTest, ExclusionMatches) {
  core::Symbol* list = core::sym_find_or_insert(ardvex::test::symbols(), ".x", KIND_SEARCH_PATH);
  list->list = {{0, "inc"}, {0, "C:\\other"}, {0, ".\\src\\"}, {0, "lib/"}};
  core::note_attribute_change(ardvex::test::symbols());
  struct Case {
    const char* name;
    std::string pattern, path;
    bool want;
  } cases[] = {
      {"name wildcard", "test*.c", "test1.c", true},
      {"extension must match", "test*.c", "test1.h", false},
      {"letters ignore case", "TEST*.C", "test1.c", true},
      {"not in the current directory", "test*.c", "src\\test1.c", false},
      {"star ends the name part only", "t*.c", "t.c", true},
      {"question mark needs a character", "a?.c", "a.c", false},
      {"no extension on either side", "read*", "readme", true},
      {"star extension takes none", "*.*", "readme", true},
      {"search-list directories", "t*.x", "inc\\t1.x", true},
      {"second search-list directory, case ignored", "t*.x", "c:\\OTHER\\t1.x", true},
      {"the current directory is not in that list", "t*.x", "t1.x", false},
      // Search-list directories and the path's directory compared in absolute normal form,
      // however either is spelled (the absolute path mode joins absolute names).
      {"absolute path in a listed directory", "t*.x", "C:\\TREE\\INC\\T1.X", true},
      {"entry spelled .\\src\\", "t*.x", "src\\t1.x", true},
      {"entry spelled .\\src\\, absolute path", "t*.x", "C:\\tree\\src\\t1.x", true},
      {"entry spelled lib/", "t*.x", "lib\\t1.x", true},
      {"a directory whose name starts like a listed one", "t*.x", "incl\\t1.x", false},
      {"a listed directory's parent", "t*.x", "C:\\tree\\t1.x", false},
      {"directory compared in absolute form", "src\\*.c", "C:\\tree\\src\\a.c", true},
      {"dot-dot in the directory", "src\\..\\*.c", "a.c", true},
      {"other directory", "src\\*.c", "lib\\a.c", false},
      {"texts cut at 79 characters", std::string(80, 'a') + ".c", std::string(79, 'a') + "x.c", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(exclusion_matches(sys->services(), ardvex::test::symbols(), c.pattern, c.path), c.want);
  }
}

TEST_F(SourceTest, ASpecificationWithoutFilesWarns) {
  Output output = process("nothing*.c");
  EXPECT_EQ(output.err, "Ardvex: warning, no files match \"nothing*.c\".\n");
  EXPECT_EQ(engine->spec_matched, 0);
  ardvex::test::reporter().run_flags &= ~RUN_WARNINGS;
  EXPECT_EQ(process("nothing*.c").err, "");
}

// ---------------------------------------------------------------------------------------
// Sources and their targets.

TEST_F(SourceTest, SourcesBecomeRecordsForTheirObjects) {
  add("main.c", "#include \"defs.h\"\n");
  add("defs.h");
  add("src/main.c", "#include \"x.h\"\n");
  add("src/x.h");
  add("src/util.c", "#include \"x.h\"\n");
  add("plain.c", "int x;\n");
  process("main.c");
  process("SRC\\MAIN.C");
  process("src\\util.c");
  EXPECT_EQ(targets(), (std::vector<std::string>{
                           "main.obj: defs.h",
                           "MAIN.OBJ: x.h",   // the object's letter case follows its first letter
                           "util.obj: x.h",   // no directory: the object is not looked for in src
                       }));
  EXPECT_EQ(engine->spec_matched, 1);
  EXPECT_EQ(engine->record_produced, 1);

  // A source without include statements gives no record but counts as processed.
  scan_reset(engine->scans);
  engine->record_produced = 0;
  process("plain.c");
  EXPECT_TRUE(targets().empty());
  EXPECT_EQ(engine->record_produced, 1);
}

TEST_F(SourceTest, AnExistingObjectIsTheTarget) {
  add("foo.c", "#include \"defs.h\"\n");
  add("bar.c", "#include \"defs.h\"\n");
  add("defs.h");
  add("/objs/foo.obj");
  core::Symbol* list = core::sym_find_or_insert(ardvex::test::symbols(), ".obj", KIND_SEARCH_PATH);
  list->list = {{0, "C:\\objs"}};
  core::note_attribute_change(ardvex::test::symbols());
  process("foo.c+bar.c");
  EXPECT_EQ(targets(), (std::vector<std::string>{"c:\\objs\\foo.obj: defs.h", "bar.obj: defs.h"}));
}

TEST_F(SourceTest, ProgressMessagesNameTheTypes) {
  add("main.c", "#include \"defs.h\"\n");
  add("defs.h");
  add("readme");
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  Output output = process("main.c+defs.h+readme");
  EXPECT_EQ(output.out,
            "Processing SRC file \"main.c\".\n"
            "Reading SRC file \"main.c\".\n"
            "Reading HDR file \"defs.h\".\n"
            "Done reading HDR file \"defs.h\".\n"
            "Done reading SRC file \"main.c\".\n"
            "Done processing SRC file \"main.c\".\n"
            "Processing HDR file \"defs.h\".\n"
            "Done processing HDR file \"defs.h\".\n"
            "Processing DMY file \"readme\".\n"
            "Done processing DMY file \"readme\".\n");
  EXPECT_EQ(output.err, "");
}

TEST_F(SourceTest, OnlyHeadersMatchTheSpecButProduceNoRecord) {
  add("defs.h");
  process("defs.h");
  EXPECT_EQ(engine->spec_matched, 1);
  EXPECT_EQ(engine->record_produced, 0);
}

// ---------------------------------------------------------------------------------------
// Objects and their sources.

TEST_F(SourceTest, ObjectsFindTheirSources) {
  add("lib/x.obj");
  add("lib/x.c", "#include \"x.h\"\n");
  add("lib/x.h");
  add("y.obj");
  add("/inc/y.asm", "include y.mac\n");
  add("/inc/y.mac");
  test::define_builtin_attributes({"C:\\inc"});
  Output output = process("lib\\x.obj+y.obj");
  EXPECT_EQ(targets(), (std::vector<std::string>{"lib\\x.obj: x.h", "y.obj: y.mac"}));
  // y.c is tried first and not found; y.asm is found along the search list of ".asm".
  EXPECT_EQ(output.out, "Ardvex: warning, \"y.c\" file not found.\n");
  EXPECT_EQ(engine->record_produced, 1);
}

TEST_F(SourceTest, AnObjectWithoutSourceWarnsForEachExtension) {
  add("foo.obj");
  Output output = process("foo.obj");
  EXPECT_EQ(output.out,
            "Ardvex: warning, \"foo.c\" file not found.\n"
            "Ardvex: warning, \"foo.asm\" file not found.\n"
            "Ardvex: warning, \"foo.pas\" file not found.\n"
            "Ardvex: warning, \"foo.for\" file not found.\n");
  EXPECT_TRUE(targets().empty());
  EXPECT_EQ(engine->record_produced, 0);
}

TEST_F(SourceTest, OnlySourceExtensionsThatBuildTheObjectAreTried) {
  add("x.o");
  add("x.c", "#include \"a.h\"\n");
  add("a.h");
  // Every built-in source extension builds ".obj": none qualifies for x.o.
  Output output = process("x.o");
  EXPECT_EQ(output.out + output.err, "");
  EXPECT_TRUE(targets().empty());
  EXPECT_EQ(engine->record_produced, 0);
  // A source extension with no .BUILD entry at all is tried for every object.
  core::sym_set_word(ardvex::test::symbols(), ".cc", TYPE_SRC, KIND_FILE_TYPE);
  output = process("x.o");
  EXPECT_EQ(output.out, "Ardvex: warning, \"x.cc\" file not found.\n");
}

// ---------------------------------------------------------------------------------------
// Preprocessing.

class PreprocessTest : public SourceTest {
 protected:
  void SetUp() override {
    SourceTest::SetUp();
    add("main.c", "#include \"orig.h\"\n");
    add("main.i", "#include \"pre.h\"\n");
    add("orig.h");
    add("pre.h");
    core::sym_add_pattern(ardvex::test::symbols(), ".i", kCHeader, KIND_HDR_PATTERN, false);
    ardvex::test::reporter().run_flags |= RUN_PREPROCESS;
  }
  void define_section(const std::string& output_template) {
    core::Symbol* section = core::sym_find_or_insert(ardvex::test::symbols(), ".PROCESS.c", KIND_SECTION);
    section->commands.assign(1, core::CommandRecord{});
    section->commands[0].text = "\t%set PREPROCESSED=yes";
    section->list.clear();
    if (!output_template.empty()) section->list.push_back({0, output_template});
  }
};

TEST_F(PreprocessTest, ThePreprocessedFileIsScannedAndDeleted) {
  define_section("$*.i");
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  Output output = process("main.c");
  EXPECT_EQ(targets(), (std::vector<std::string>{"main.obj: pre.h"}));
  EXPECT_FALSE(exists("main.i"));
  EXPECT_NE(output.out.find("Preprocessing \"main.c\" into \"main.i\".\n"), std::string::npos);
  EXPECT_NE(output.out.find("Done preprocessing \"main.c\" into \"main.i\".\n"), std::string::npos);
}

TEST_F(PreprocessTest, PreciousOutputIsKept) {
  define_section("$*.i");
  exec_state->command_flags |= exec::CMDFLAG_PRECIOUS;
  process("main.c");
  EXPECT_TRUE(exists("main.i"));
}

TEST_F(PreprocessTest, TheSourceItselfIsNeverDeleted) {
  struct Case {
    const char* name;
    std::string output_template;
  } cases[] = {
      {"the same name", "$<"},
      {"the same name in other letters", "MAIN.C"},
      {"another name of the same file", "link.c"},
  };
  sys->host().add_hard_link("/tree/main.c", "/tree/link.c");
  sys->services().invalidate_cache();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    define_section(c.output_template);
    process("main.c");
    EXPECT_TRUE(exists("main.c"));
    EXPECT_TRUE(exists("link.c"));
  }
}

TEST_F(PreprocessTest, NoSectionOrNoTemplateScansTheSource) {
  process("main.c");
  define_section("");
  process("main.c");
  EXPECT_EQ(targets(), (std::vector<std::string>{"main.obj: orig.h", "main.obj: orig.h"}));
  EXPECT_TRUE(exists("main.i"));
}

// ---------------------------------------------------------------------------------------
// Native style.

TEST_F(NativeSourceTest, NamesKeepTheirCaseAndCompareExactly) {
  add("Main.c", "#include \"Defs.h\"\n");
  add("Defs.h");
  add("Test1.c");
  add("test2.c");
  EXPECT_EQ(joined(expand_file_spec(*engine, "*.c+^test*.c")), "Main.c Test1.c");
  add("lib.d2.c", "#include \"Defs.h\"\n");
  process("Main.c+lib.d2.c");
  // The extension is the last one (".c" applies to lib.d2.c); the object lies beside the
  // source and keeps the rest of the name.
  EXPECT_EQ(targets(), (std::vector<std::string>{"Main.obj: Defs.h", "lib.d2.obj: Defs.h"}));
}

// Two sources of one name in two directories have two objects, each beside its source, and
// an object that exists along the object search list takes neither list; .OBJECT_DIR puts
// them in a tree of their own.
TEST_F(NativeSourceTest, ObjectsLieBesideTheirSourcesOrInTheObjectDirectory) {
  add("src/a/x.c", "#include \"Defs.h\"\n");
  add("src/b/x.c", "#include \"Defs.h\"\n");
  add("src/a/Defs.h");
  add("src/b/Defs.h");
  add("src/a/x.obj");
  core::Symbol* objects = core::sym_find_or_insert(ardvex::test::symbols(), ".obj", KIND_SEARCH_PATH);
  objects->list = {core::ListNode{0, "src/a"}, core::ListNode{0, "src/b"}};
  engine->scan.path_mode = PATH_RELATIVE;
  process("src/a/x.c+src/b/x.c");
  EXPECT_EQ(targets(), (std::vector<std::string>{"src/a/x.obj: src/a/Defs.h", "src/b/x.obj: src/b/Defs.h"}));
  engine->object_directory = "build/obj";
  process("src/b/x.c");
  EXPECT_EQ(targets().back(), "build/obj/src/b/x.obj: src/b/Defs.h");
  // A named object that does not exist yet is a target; its source is found from the
  // object's place in the object directory.
  process("build/obj/src/a/x.obj");
  EXPECT_EQ(targets().back(), "build/obj/src/a/x.obj: src/a/Defs.h");
}

}  // namespace
}  // namespace ardvex::deps
