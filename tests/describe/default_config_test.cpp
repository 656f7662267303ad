// The built-in configuration read through the reader: the attributes and macros it
// defines, its include patterns matching real include lines, and its single delivery.
#include "describe/default_config.h"

#include "core/macro.h"
#include "deps/file_types.h"
#include "describe_support.h"
#include "platform/fake_host.h"
#include "regex/regex.h"
#include "support/symbols.h"

namespace ardvex::describe::testing {
namespace {

// What the attribute lookups give for a file name.
struct AttributeCase {
  const char* name;
  const char* type;
  const char* object;  // object extension, or "-"
  // Zero stands both for no search list and for a list without directories.
  size_t search_dirs;
};

class DefaultConfigTest : public DescribeTest {
 protected:
  // Taking the array by reference lets N be deduced, so a table of any length can be passed. Each
  // name goes through three separate lookups, which may disagree: a file can have a type and still
  // have no object extension.
  template <size_t N>
  void expect_attributes(const AttributeCase (&cases)[N]) {
    for (const AttributeCase& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_STREQ(deps::type_name(deps::file_type(ardvex::test::symbols(), system_.traits(), c.name)), c.type);
      const core::Symbol* object = deps::find_attribute(ardvex::test::symbols(), system_.traits(), c.name, core::KIND_BUILD_EXT);
      EXPECT_EQ(object ? *object->text : "-", c.object);
      const core::Symbol* search = deps::search_list(ardvex::test::symbols(), system_.traits(), c.name);
      EXPECT_EQ(search ? search->list.size() : 0u, c.search_dirs);
    }
  }
  // Reads the built-in configuration and returns what was printed meanwhile. INCLUDE and the
  // reporter's flags take effect during the reading, so a test must set them before this call.
  std::string read_default() {
    ::testing::internal::CaptureStdout();
    read_description_file(d(), "configuration", std::nullopt);
    return ::testing::internal::GetCapturedStdout();
  }
  static std::vector<std::string> search_list(const std::string& key) {
    const core::Symbol* entry = core::sym_lookup(ardvex::test::symbols(), key, core::KIND_SEARCH_PATH);
    if (!entry) return {"<none>"};
    std::vector<std::string> dirs;
    for (const core::ListNode& node : entry->list) dirs.push_back(node.text);
    return dirs;
  }
  // The name a pattern of the key's list cuts from line, or "<no match>".
  static std::string included_name(const std::string& key, uint16_t kind, const std::string& line) {
    const core::Symbol* entry = core::sym_lookup(ardvex::test::symbols(), key, kind);
    // Kept apart from "<no match>", so that a key without patterns cannot satisfy a case that
    // expects a line not to match.
    if (!entry) return "<no pattern>";
    for (const auto& pattern : entry->patterns) {
      // The first pattern that matches decides. The marks point into the text of line and bound
      // the name: for #include "b.h" they stand at the b and at the closing quote, which gives
      // b.h.
      const regex::Match match = regex::regex_match(line.c_str(), *pattern);
      if (!match) continue;
      if (!match.mark_start || !match.mark_end) return "<no marks>";
      return std::string(match.mark_start, match.mark_end);
    }
    return "<no match>";
  }
};

TEST_F(DefaultConfigTest, FileTypesAndObjectExtensions) {
  read_default();
  struct Case {
    const char* key;
    int type;
  };
  const Case types[] = {
      {".exe", 1}, {".com", 1}, {".lib", 2}, {".arc", 2}, {".obj", 3}, {".o", 3},
      {".c", 4},   {".asm", 4}, {".pas", 4}, {".for", 4}, {".h", 5},   {".mac", 5},
      {".inc", 5}, {".def", 5}, {".lst", 5}, {".", 0},  // ".TYPE.DMY = .$()" types "."
  };
  for (const Case& c : types) {
    SCOPED_TRACE(c.key);
    const core::Symbol* entry = core::sym_lookup(ardvex::test::symbols(), c.key, core::KIND_FILE_TYPE);
    // An assertion rather than an expectation, since the entry is dereferenced next.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->number, c.type);
  }
  for (const char* source : {".c", ".asm", ".pas", ".for"}) {
    SCOPED_TRACE(source);
    const core::Symbol* build = core::sym_lookup(ardvex::test::symbols(), source, core::KIND_BUILD_EXT);
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->text, ".obj");
  }
  EXPECT_EQ(macro(".TYPE.EXE"), ".exe .com");
  EXPECT_EQ(macro(".TYPE.DMY"), ".");
  // The macro runs the other way from the symbols: it lists the sources under the object
  // extension, while the entries checked above are keyed by source and hold the object extension.
  EXPECT_EQ(macro(".BUILD.obj"), ".c .asm .pas .for");
}

TEST_F(DefaultConfigTest, SearchListsComeFromInclude) {
  // Must come before the reading, which splits the value at the semicolon into two directories for
  // each key.
  core::macro_define(ardvex::test::symbols(), "INCLUDE", "c:\\inc;d:\\inc", core::SYM_FROM_ENV);
  read_default();
  for (const char* key : {".c", ".h", ".pas", ".for", ".lst", ".asm", ".mac", ".def", ".inc"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(search_list(key), (std::vector<std::string>{"c:\\inc", "d:\\inc"}));
  }
}

TEST_F(DefaultConfigTest, SearchListsAreEmptyWithoutInclude) {
  read_default();
  EXPECT_EQ(search_list(".c"), (std::vector<std::string>{}));
  EXPECT_EQ(search_list(".inc"), (std::vector<std::string>{}));
}

TEST_F(DefaultConfigTest, PatternsAreStoredUnexpandedWithTheCommentEscapeRemoved) {
  read_default();
  // Backslashes are doubled for C++ only: the stored text has a backslash and a t, not a tab, and
  // a single backslash before the quote.
  EXPECT_EQ(macro(".HDR.c"), "^[ \\t]*#[ \\t]*include[ \\t][ \\t]*\\\"@.*@\\\"");
  EXPECT_EQ(macro(".SYS.h"), "^[ \\t]*#[ \\t]*include[ \\t][ \\t]*<@.*@>");
  EXPECT_EQ(macro(".HDR.for"), "^\\$include[ \\t][ \\t]*@[^ \\t]*@");
  EXPECT_EQ(macro(".HDR.pas"), "^.*\\{.*\\$I[ \\t][ \\t]*@[^ \\t}]*@");
}

TEST_F(DefaultConfigTest, PatternsMatchIncludeLines) {
  read_default();
  struct Case {
    const char* name;
    const char* key;
    uint16_t kind;
    std::string line;
    std::string want;
  };
  // For the C keys the first kind cuts names in quotes and the second names in angle brackets, so
  // one line can match under one kind and not under the other.
  const uint16_t hdr = core::KIND_HDR_PATTERN, sys = core::KIND_SYS_PATTERN;
  // The name patterns of the other languages run to the first blank or tab, so their
  // lines are given without a line end here (the scanner cuts the name at white space).
  const Case cases[] = {
      {"C user include", ".c", hdr, "#include \"b.h\"\n", "b.h"},
      {"C blanks and tabs", ".c", hdr, " \t# \tinclude \t\"dir\\x.h\"\n", "dir\\x.h"},
      {"C system include", ".c", sys, "#include <stdio.h>\n", "stdio.h"},
      {"header includes", ".h", hdr, "#include \"y.h\"\n", "y.h"},
      {"C system include is no user include", ".c", hdr, "#include <stdio.h>\n", "<no match>"},
      {"upper-case keyword does not match", ".c", hdr, "#INCLUDE \"b.h\"\n", "<no match>"},
      {"Pascal include stops before the brace", ".pas", hdr, "{$I defs.inc}\n", "defs.inc"},
      {"Pascal include with a comment before", ".pas", hdr, "x := 1; { see } {$I  a.pas }\n",
       "a.pas"},
      {"FORTRAN include", ".for", hdr, "$include common.inc", "common.inc"},
      {"listing include", ".lst", hdr, "$include x.lst", "x.lst"},
      {"assembler include", ".asm", hdr, "include macros.mac", "macros.mac"},
      {"assembler keyword is lower case", ".asm", hdr, "INCLUDE macros.mac", "<no match>"},
      {"included assembler file", ".inc", hdr, "include deeper.inc", "deeper.inc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(included_name(c.key, c.kind, c.line), c.want);
  }
}

TEST_F(DefaultConfigTest, AttributeLookupsOfFileNames) {
  core::macro_define(ardvex::test::symbols(), "INCLUDE", "c:\\inc;d:\\inc", core::SYM_FROM_ENV);
  read_default();
  // Here the extension starts at the first dot of the last path part: lib.d2.c has the key .d2.c,
  // and the dot in the directory lib.d does not count. Upper-case names find the lower-case keys.
  const AttributeCase cases[] = {
      {"main.c", "SRC", ".obj", 2},
      {"readme", "DMY", "-", 0},    // the "." entry; no search list under "."
      {"lib.d2.c", "SRC", "-", 0},  // key .d2.c: untyped, so SRC, and no .c attributes
      {"C:FOO.C", "SRC", ".obj", 2},
      {"lib.d\\readme", "DMY", "-", 0},
      {"x.PAS", "SRC", ".obj", 2},
  };
  expect_attributes(cases);
}

// Native style: objects .o, C++ and preprocessed assembler with the C patterns, headers
// without an extension, the extension from the last dot; assembler, Pascal and FORTRAN kept.
TEST_F(DefaultConfigTest, NativeStyleKnowsCAndCppTrees) {
  restart(platform::Style::native);
  // Initialising empties the table, so INCLUDE has to be defined after this and before the
  // reading.
  core::symtab_init(ardvex::test::symbols());
  core::macro_define(ardvex::test::symbols(), "INCLUDE", "/usr/include;inc", core::SYM_FROM_ENV);
  read_default();
  // With the extension taken from the last dot, vmlinux.lds.S is looked up as .S and v.lds.h as
  // .h. A name without a dot, such as vector, still uses the "." entry, but that entry now means a
  // header and has a search list.
  const AttributeCase cases[] = {
      {"main.c", "SRC", ".o", 2},      {"a.cc", "SRC", ".o", 2},     {"a.cpp", "SRC", ".o", 2},
      {"a.cxx", "SRC", ".o", 2},       {"a.c++", "SRC", ".o", 2},    {"A.C", "SRC", ".o", 2},
      {"head.S", "SRC", ".o", 2},      {"x.sx", "SRC", ".o", 2},     {"vmlinux.lds.S", "SRC", ".o", 2},
      {"a.hpp", "HDR", "-", 2},        {"a.hh", "HDR", "-", 2},      {"a.hxx", "HDR", "-", 2},
      {"a.h++", "HDR", "-", 2},        {"a.ipp", "HDR", "-", 2},     {"a.tcc", "HDR", "-", 2},
      {"v.lds.h", "HDR", "-", 2},      {"vector", "HDR", "-", 2},    {"bits/c++config.h", "HDR", "-", 2},
      {"x.pas", "SRC", ".o", 2},       {"x.asm", "SRC", ".o", 2},    {"x.for", "SRC", ".o", 2},
      {"libx.a", "LIB", "-", 0},       {"x.o", "OBJ", "-", 0},
  };
  expect_attributes(cases);
  const uint16_t hdr = core::KIND_HDR_PATTERN, sys = core::KIND_SYS_PATTERN;
  // The name must end at the first closing quote; running on to the last one would give a b.h" //
  // "c.
  EXPECT_EQ(included_name(".cpp", hdr, "#include \"a b.h\" // \"c\"\n"), "a b.h");
  // No blank before the bracket is needed here, while the C patterns in the stored pattern test
  // above ask for at least one blank or tab.
  EXPECT_EQ(included_name(".hpp", sys, "#include<vector>\n"), "vector");
  EXPECT_EQ(included_name(".", sys, "  #  include <bits/c++config.h>\n"), "bits/c++config.h");
  EXPECT_EQ(included_name(".S", hdr, "#include \"asm/linkage.h\"\n"), "asm/linkage.h");
  EXPECT_EQ(included_name(".h", sys, "#include_next <stdlib.h>\n"), "<no match>");
  EXPECT_EQ(included_name(".pas", hdr, "{$I defs.inc}\n"), "defs.inc");
}

TEST_F(DefaultConfigTest, LinesAreEchoedAsProcessed) {
  ardvex::test::reporter().diag_mask = DIAG_ECHO_LINES;
  std::string out = read_default();
  std::vector<std::string> lines;
  size_t start = 0;
  // Cuts at each line end and leaves it out of the piece. Text after the last line end would not
  // be collected.
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(out.substr(start, end - start));
  // Stops the test on a wrong count, before the fixed indexes below are used. They count from
  // zero, so lines[6] is the seventh line.
  ASSERT_EQ(lines.size(), kDefaultConfigLines);
  EXPECT_EQ(lines[6], ".TYPE.DMY = .");
  // The line is shown after expansion: INCLUDE is not defined in this test, so nothing follows the
  // equals sign.
  EXPECT_EQ(lines[7], ".PATH.c=");
  EXPECT_EQ(lines[16], ".HDR.c=^[ \\t]*#[ \\t]*include[ \\t][ \\t]*\\\"@.*@\\\"");
}

TEST_F(DefaultConfigTest, DeliveredOncePerRun) {
  ardvex::test::reporter().run_flags |= RUN_DIAGNOSTICS;
  EXPECT_EQ(read_default(),
            "Reading ardvex configuration \"<default config>\".\n"
            "Done reading ardvex configuration \"<default config>\".\n");
  // With the table emptied, anything found afterwards could only come from a second delivery. The
  // lookups find nothing, so the record that the configuration was delivered does not live in the
  // symbol table.
  core::symtab_init(ardvex::test::symbols());
  read_default();
  EXPECT_EQ(core::sym_lookup(ardvex::test::symbols(), ".c", core::KIND_FILE_TYPE), nullptr);
  EXPECT_EQ(macro(".TYPE.EXE"), "<none>");
}

}  // namespace
}  // namespace ardvex::describe::testing
