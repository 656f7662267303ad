/*
 * Tests how a file name leads to its attributes: type, search list, patterns, build extension and
 * process section. The name is cut to its base name, and the key is the part from the first dot
 * there. A lookup tries the whole name first and then the key; search lists fall back to .SOURCE,
 * and types to SRC. The fixture clears the shared symbol table around each test, and a fake system
 * supplies the path rules of the DOS or the native style.
 */
#include "deps/file_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/symtab.h"
#include "platform/fake_host.h"
#include "support/engine.h"
#include "support/symbols.h"

namespace ardvex::deps {
namespace {

using core::KIND_BUILD_EXT;
using core::KIND_FILE_TYPE;
using core::KIND_HDR_PATTERN;
using core::KIND_SEARCH_PATH;
using core::KIND_SECTION;
using core::KIND_SYS_PATTERN;

// Turns a missing entry into "-", so that the tables can compare plain strings. The pointer is
// into the entry's own name and holds only while the entry lives.
const char* entry_name(const core::Symbol* entry) { return entry ? entry->name.c_str() : "-"; }

class FileTypesTest : public ::testing::Test {
 protected:
  void SetUp() override { core::symtab_init(ardvex::test::symbols()); }
  void TearDown() override { core::symtab_init(ardvex::test::symbols()); }
  platform::FakeSystem system_{platform::Style::dos};
};

TEST_F(FileTypesTest, KeysOfNames) {
  struct Case {
    const char* name;
    // Offset at which the base name starts, behind the last separator or drive prefix. In
    // "lib.d\\readme" the backslash is at 5, so the base is 6, and without a dot after that the
    // key is ".".
    size_t base;
    const char* key;
  };
  const Case cases[] = {
      {"main.c", 0, ".c"},
      {"readme", 0, "."},
      {"lib.d2.c", 0, ".d2.c"},  // from the first dot of the base name
      {"C:FOO.C", 2, ".C"},       // drive prefix
      {"lib.d\\readme", 6, "."},  // dots of directories do not count
      {"src/x.tar.gz", 4, ".tar.gz"},
      {"a\\b/c.h", 4, ".h"},       // the last separator of either kind
      {"C:dir\\x.c", 6, ".c"},
      {".profile", 0, ".profile"},
      {"dir\\", 4, "."},
      {"", 0, "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base_name_offset(system_.traits(), c.name), c.base);
    EXPECT_EQ(extension_key(system_.traits(), c.name), c.key);
  }
}

TEST_F(FileTypesTest, NativeStyleHasNoDrives) {
  platform::FakeSystem native(platform::Style::native);
  // In native style the colon is an ordinary character, so the base name starts at 0, where DOS
  // style gives 2 for the same name.
  EXPECT_EQ(base_name_offset(native.traits(), "C:FOO.C"), 0u);
  EXPECT_EQ(extension_key(native.traits(), ".:x"), ".:x");
  EXPECT_EQ(base_name_offset(native.traits(), "a\\b/c.h"), 4u);  // both separators still separate
}

TEST_F(FileTypesTest, LookupsOnTheBuiltInConfiguration) {
  test::define_builtin_attributes({"c:\\inc", "d:\\inc"});
  struct Case {
    const char* name;
    const char* type;
    const char* search;  // entry name found, or "-"
    const char* header;
    const char* system;
    const char* object;  // build extension value, or "-"
  };
  // The key is looked up as a whole and is not shortened: "lib.d2.c" asks for ".d2.c" and does not
  // try ".c" after that. Case is ignored, so "defs.H" finds ".h".
  const Case cases[] = {
      {"main.c", "SRC", ".c", ".c", ".c", ".obj"},
      {"readme", "DMY", "-", "-", "-", "-"},
      {"lib.d2.c", "SRC", "-", "-", "-", "-"},  // untyped: SRC, no .c attribute
      {"C:FOO.C", "SRC", ".c", ".c", ".c", ".obj"},
      {"lib.d\\readme", "DMY", "-", "-", "-", "-"},
      {"src\\defs.H", "HDR", ".h", ".h", ".h", "-"},
      {"x.pas", "SRC", ".pas", ".pas", "-", ".obj"},
      {"prog.exe", "EXE", "-", "-", "-", "-"},
      {"a.o", "OBJ", "-", "-", "-", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(type_name(file_type(ardvex::test::symbols(), system_.traits(), c.name)), c.type);
    EXPECT_STREQ(entry_name(search_list(ardvex::test::symbols(), system_.traits(), c.name)), c.search);
    EXPECT_STREQ(entry_name(find_attribute(ardvex::test::symbols(), system_.traits(), c.name, KIND_HDR_PATTERN)), c.header);
    EXPECT_STREQ(entry_name(find_attribute(ardvex::test::symbols(), system_.traits(), c.name, KIND_SYS_PATTERN)), c.system);
    const core::Symbol* object = find_attribute(ardvex::test::symbols(), system_.traits(), c.name, KIND_BUILD_EXT);
    // The text is read only where an entry was found, and a build extension entry must then have
    // its value set.
    EXPECT_STREQ(object ? object->text->c_str() : "-", c.object);
  }
  const core::Symbol* list = search_list(ardvex::test::symbols(), system_.traits(), "main.c");
  ASSERT_NE(list, nullptr);
  // The directories stay in the order in which they were given.
  ASSERT_EQ(list->list.size(), 2u);
  EXPECT_EQ(list->list[0].text, "c:\\inc");
  EXPECT_EQ(list->list[1].text, "d:\\inc");
}

TEST_F(FileTypesTest, WholeNameFirstThenKeyThenFallback) {
  test::define_builtin_attributes({"c:\\inc", "d:\\inc"});
  // An entry for one full name, path included. It has to win over the key ".inc", which is typed
  // HDR in the built-in configuration.
  core::sym_set_word(ardvex::test::symbols(), "src\\config.inc", TYPE_SRC, KIND_FILE_TYPE);
  core::sym_find_or_insert(ardvex::test::symbols(), "special.c", KIND_SEARCH_PATH);
  core::sym_find_or_insert(ardvex::test::symbols(), ".SOURCE", KIND_SEARCH_PATH);
  EXPECT_EQ(file_type(ardvex::test::symbols(), system_.traits(), "SRC\\CONFIG.INC"), TYPE_SRC);  // whole name, ignoring case
  EXPECT_EQ(file_type(ardvex::test::symbols(), system_.traits(), "config.inc"), TYPE_HDR);        // another name: the key
  EXPECT_STREQ(entry_name(search_list(ardvex::test::symbols(), system_.traits(), "special.c")), "special.c");
  // .SOURCE was added as well but does not get in the way of a key that has its own entry. The
  // next two names have no entry for their keys "." and ".zzz", so they fall back to it.
  EXPECT_STREQ(entry_name(search_list(ardvex::test::symbols(), system_.traits(), "main.c")), ".c");
  EXPECT_STREQ(entry_name(search_list(ardvex::test::symbols(), system_.traits(), "readme")), ".SOURCE");
  EXPECT_STREQ(entry_name(search_list(ardvex::test::symbols(), system_.traits(), "x.zzz")), ".SOURCE");
  // Without a "." type, a name without extension is SRC.
  core::sym_delete(ardvex::test::symbols(), core::sym_lookup(ardvex::test::symbols(), ".", KIND_FILE_TYPE));
  EXPECT_EQ(file_type(ardvex::test::symbols(), system_.traits(), "readme"), TYPE_SRC);
}

TEST_F(FileTypesTest, ProcessSections) {
  core::Symbol* c = core::sym_insert(ardvex::test::symbols(), ".PROCESS.c", KIND_SECTION);
  c->list.push_back({0, "$*.i"});
  c->commands.push_back(core::CommandRecord{0, {}, std::nullopt, "cpp $< $@"});
  core::Symbol* empty = core::sym_insert(ardvex::test::symbols(), ".PROCESS.h", KIND_SECTION);
  empty->list.push_back({0, "$*.i"});  // a header line but no commands
  core::Symbol* tar = core::sym_insert(ardvex::test::symbols(), ".PROCESS.tar.c", KIND_SECTION);
  tar->commands.push_back(core::CommandRecord{0, {}, std::nullopt, "untar"});
  // This is the name that the key "." of a file without a dot would lead to. It has commands, so
  // only the rule that such files have no section keeps it from being found.
  core::Symbol* bare = core::sym_insert(ardvex::test::symbols(), ".PROCESS.", KIND_SECTION);
  bare->commands.push_back(core::CommandRecord{0, {}, std::nullopt, "never"});
  struct Case {
    const char* name;
    const core::Symbol* want;
  };
  // The section's name is .PROCESS followed by the key, compared without regard to case. "x.tar.c"
  // gets the section for ".tar.c" and not the one for ".c", and "defs.h" gets none because its
  // section has no commands.
  const Case cases[] = {
      {"main.c", c},      {"SRC\\MAIN.C", c}, {"defs.h", nullptr},
      {"x.tar.c", tar},   {"readme", nullptr},  // no dot: never a section
      {"lib.d\\readme", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(process_section(ardvex::test::symbols(), system_.traits(), k.name), k.want);
  }
}

TEST_F(FileTypesTest, TypeNamesAndDefinitionOrder) {
  const char* names[] = {"DMY", "EXE", "LIB", "OBJ", "SRC", "HDR", "RQS"};
  for (uint16_t code = 0; code < 7; ++code) EXPECT_STREQ(type_name(code), names[code]);
  EXPECT_STREQ(type_name(7), "???");

  core::sym_set_word(ardvex::test::symbols(), ".h", TYPE_HDR, KIND_FILE_TYPE);
  core::sym_set_word(ardvex::test::symbols(), ".c", TYPE_SRC, KIND_FILE_TYPE);
  core::sym_set_word(ardvex::test::symbols(), ".H", TYPE_SRC, KIND_FILE_TYPE);  // typed again: later type, first place
  std::vector<std::string> order;
  // Walks the types in the order of definition. Setting ".H" changed the entry of ".h" in place,
  // so two entries come out, the first with its old spelling and the new type.
  for (const core::Symbol* e = next_file_type_entry(ardvex::test::symbols()); e; e = next_file_type_entry(ardvex::test::symbols(), e))
    order.push_back(e->name + "=" + type_name(e->number));
  EXPECT_EQ(order, (std::vector<std::string>{".h=SRC", ".c=SRC"}));
  EXPECT_EQ(file_type(ardvex::test::symbols(), system_.traits(), "x.h"), TYPE_SRC);
}

}  // namespace
}  // namespace ardvex::deps
