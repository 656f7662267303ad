/*
 * Checks how paths of included files are put together and looked up, in DOS and in native style,
 * on a fake disk. The tests climb from pure path handling (cutting off a directory, joining)
 * through listing files by pattern to whole searches along the includers and the search list. Each
 * table case calls build first, which sets up the disk, the working directory and the ".h" search
 * list afresh, and then compares one result with the expected spelling. The last two tests look at
 * which places a search probes and at a list whose directories are all missing.
 */
#include "deps/resolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/symtab.h"
#include "diag/reporter.h"
#include "platform/fake_host.h"
#include "support/symbols.h"

namespace ardvex::deps {
namespace {

using platform::FakeOp;
using platform::Style;
using Files = std::vector<std::string>;

// A project in /tree (the working directory, C:\TREE in DOS style):
//   main.c  cdrive.h
//   src\main.c src\x.h src\stdio.h src\.hidden.h
//   inc\x.h inc\y.h inc\stdio.h inc\Mixed.h inc\sys\types.h
//   lib\a.h lib\b.h lib\verylongname.h
// and the search list of ".h": nodir (missing), inc, lib.
class ResolveTest : public ::testing::Test {
 protected:
  // Replaces the whole fake system, so one test can run cases of both styles and no case sees the
  // disk of the one before. It has to run before anything touches sys_, which is empty until then.
  void build(Style style) {
    sys_.emplace(style);
    platform::FakeHost& host = sys_->host();
    // The files are empty because only their names and places matter here. Some names are there
    // twice on purpose: x.h and stdio.h lie in both src and inc, so the directory in a result
    // shows which place was searched first.
    for (const char* file :
         {"/tree/main.c", "/tree/cdrive.h", "/tree/src/main.c", "/tree/src/x.h",
          "/tree/src/stdio.h", "/tree/src/.hidden.h", "/tree/inc/x.h", "/tree/inc/y.h",
          "/tree/inc/stdio.h", "/tree/inc/Mixed.h", "/tree/inc/sys/types.h", "/tree/lib/a.h",
          "/tree/lib/b.h", "/tree/lib/verylongname.h"})
      host.add_file(file, "");
    host.add_dir("/tree/lib/sub.h");  // a directory that a wildcard would match
    sys_->set_cwd("/tree");
    // The symbol table does not belong to sys_, so a new system alone would leave the previous
    // case's ".h" entry in it.
    core::symtab_init(ardvex::test::symbols());
    core::Symbol* list = core::sym_insert(ardvex::test::symbols(), ".h", core::KIND_SEARCH_PATH);
    // Order matters: searches take the directories from the front. With the missing nodir first, a
    // search that gave up at a missing directory would find nothing in inc or lib.
    list->list = {{0, "nodir"}, {0, "inc"}, {0, "lib"}};
  }
  // The table outlives the fixture; clearing it keeps this search list out of tests that run later
  // in the same process.
  void TearDown() override { core::symtab_init(ardvex::test::symbols()); }
  // Only stores the mode for the test to pass on. As build leaves it alone, a table with modes
  // must set it for each case, or a case would run with the mode of the one before.
  void path_mode(uint16_t mode) { mode_ = mode; }

  // Optional because the style is known only when a case calls build, which constructs the system
  // in place.
  std::optional<platform::FakeSystem> sys_;
  uint16_t mode_ = PATH_AS_SUPPLIED;  // the path mode the resolution is given
};

// The cut falls at the last separator, which is dropped unless it is the root itself: "src\main.c"
// gives "src", but "\main.c" keeps "\", since an empty result would mean the current directory.
// DOS keeps a bare drive, "C:main.c" giving "C:", while in native style the same text is one file
// name without a directory.
TEST_F(ResolveTest, IncludeDirectory) {
  struct Case {
    const char* name;
    Style style;
    const char* path;
    const char* want;
  } cases[] = {
      {"relative", Style::dos, "src\\main.c", "src"},
      {"root stays", Style::dos, "\\main.c", "\\"},
      {"drive alone", Style::dos, "C:main.c", "C:"},
      {"drive root stays", Style::dos, "C:\\main.c", "C:\\"},
      {"no directory", Style::dos, "main.c", ""},
      {"nested", Style::dos, "a/b\\c.h", "a/b"},
      {"native root stays", Style::native, "/main.c", "/"},
      {"native no drive", Style::native, "C:main.c", ""},
      {"native colon is a name", Style::native, "C:/main.c", "C:"},
      {"native nested", Style::native, "a/b/c.h", "a/b"},
  };
  for (const Case& c : cases) {
    // Puts the case's name into any failure message; EXPECT rather than ASSERT then lets the
    // remaining cases run.
    SCOPED_TRACE(c.name);
    build(c.style);
    // Needs only the style's traits, so the files on the disk play no part in the answer.
    EXPECT_EQ(include_directory(sys_->traits(), c.path), c.want);
  }
}

// Neither function asks for the file to exist: "\a\x.h" is not in the tree and still comes back. A
// rooted second part replaces the first. After a DOS "C:" no separator is added, because "C:\x.h"
// would mean the drive's root and not its current directory; in native style "C:" is an ordinary
// directory and gives "C:/x.h".
TEST_F(ResolveTest, JoinAndCandidate) {
  struct Case {
    const char* name;
    Style style;
    uint16_t mode;
    bool candidate;  // make_include_candidate(sys_->services(), mode_, first, second) instead of join_path
    // A directory for join_path, but the including file for make_include_candidate, which uses
    // that file's directory: "src\main.c" with "x.h" gives "src\x.h".
    const char* first;
    const char* second;
    const char* want;
  } cases[] = {
      {"join", Style::dos, PATH_AS_SUPPLIED, false, "src", "x.h", "src\\x.h"},
      {"join empty directory", Style::dos, PATH_AS_SUPPLIED, false, "", "x.h", "x.h"},
      {"join after separator", Style::dos, PATH_AS_SUPPLIED, false, "src/", "x.h", "src\\x.h"},
      {"join after drive", Style::dos, PATH_AS_SUPPLIED, false, "C:", "x.h", "C:x.h"},
      {"join rooted", Style::dos, PATH_RELATIVE, false, "src", "C:\\inc\\x.h", "C:\\inc\\x.h"},
      {"join root only", Style::dos, PATH_RELATIVE, false, "src", "\\x.h", "\\x.h"},
      {"join normal form", Style::dos, PATH_RELATIVE, false, "Src", "x.h", "SRC\\X.H"},
      {"join climbs", Style::dos, PATH_RELATIVE, false, "src", "..\\inc\\x.h", "inc\\x.h"},
      {"join absolute", Style::dos, PATH_ABSOLUTE, false, "src", "x.h", "C:\\tree\\src\\x.h"},
      {"candidate", Style::dos, PATH_AS_SUPPLIED, true, "src\\main.c", "x.h", "src\\x.h"},
      {"candidate top level", Style::dos, PATH_AS_SUPPLIED, true, "main.c", "x.h", "x.h"},
      {"candidate rooted", Style::dos, PATH_AS_SUPPLIED, true, "src\\main.c", "\\a\\x.h",
       "\\a\\x.h"},
      {"candidate on drive", Style::dos, PATH_AS_SUPPLIED, true, "C:main.c", "x.h", "C:x.h"},
      {"candidate absolute", Style::dos, PATH_ABSOLUTE, true, "src\\main.c", "x.h",
       "C:\\tree\\src\\x.h"},
      {"native join", Style::native, PATH_AS_SUPPLIED, false, "src", "X.h", "src/X.h"},
      {"native join colon", Style::native, PATH_AS_SUPPLIED, false, "C:", "x.h", "C:/x.h"},
      {"native join rooted", Style::native, PATH_AS_SUPPLIED, false, "src", "\\inc\\x.h",
       "/inc/x.h"},
      {"native join absolute", Style::native, PATH_ABSOLUTE, false, "src", "x.h", "/tree/src/x.h"},
      {"native candidate", Style::native, PATH_AS_SUPPLIED, true, "src/Main.c", "Long_Name.h",
       "src/Long_Name.h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.style);
    path_mode(c.mode);
    EXPECT_EQ(
        c.candidate ? make_include_candidate(sys_->services(), mode_, c.first, c.second) : join_path(sys_->services(), mode_, c.first, c.second),
        c.want);
  }
}

// In DOS style the directory part stays as typed and the file name comes back in upper case, cut
// to 8.3: "lib\verylongname.h" gives "lib\VERYLONG.H". Native names must match in case and keep
// their length. Whatever cannot be found, an empty pattern included, gives an empty list.
TEST_F(ResolveTest, ListFiles) {
  struct Case {
    const char* name;
    Style style;
    const char* pattern;
    // Compared element by element, so the order of the names is tested as well.
    Files want;
  } cases[] = {
      {"plain name, upper 8.3", Style::dos, "src\\x.h", {"src\\X.H"}},
      {"letter case ignored", Style::dos, "SRC\\X.h", {"SRC\\X.H"}},
      {"long name cut", Style::dos, "lib\\verylongname.h", {"lib\\VERYLONG.H"}},
      {"wildcard, ascending, no dot names", Style::dos, "src\\*.h", {"src\\STDIO.H", "src\\X.H"}},
      {"wildcard skips directories",
       Style::dos,
       "lib\\*.h",
       {"lib\\A.H", "lib\\B.H", "lib\\VERYLONG.H"}},
      {"question mark", Style::dos, "lib\\?.h", {"lib\\A.H", "lib\\B.H"}},
      {"a directory is no file", Style::dos, "src", {}},
      {"a directory by plain name", Style::dos, "lib\\sub.h", {}},
      {"missing file", Style::dos, "src\\nothere.h", {}},
      {"missing directory", Style::dos, "nodir\\*.h", {}},
      {"empty pattern", Style::dos, "", {}},
      {"dot name never found", Style::dos, "src\\.hidden.h", {}},
      {"drive relative", Style::dos, "C:cdrive.h", {"C:CDRIVE.H"}},
      {"native plain name", Style::native, "src/x.h", {"src/x.h"}},
      {"native exact case", Style::native, "src/X.H", {}},
      {"native wildcard", Style::native, "src/*.h", {"src/stdio.h", "src/x.h"}},
      {"native long name", Style::native, "lib/verylongname.h", {"lib/verylongname.h"}},
      {"native dot name asked for", Style::native, "src/.hidden.h", {"src/.hidden.h"}},
      {"native case kept", Style::native, "inc/Mixed.h", {"inc/Mixed.h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.style);
    EXPECT_EQ(list_files(sys_->services(), c.pattern), c.want);
  }
}

// The suffix of the specification picks the list. For "*.h" nodir adds nothing, inc adds four
// names and lib three; inc\sys\types.h is missing from the result because subdirectories are not
// entered. The matches stay grouped in list order and ascend only within a directory.
TEST_F(ResolveTest, SearchFilesForSpecifications) {
  struct Case {
    const char* name;
    const char* spec;
    Files want;
  } cases[] = {
      // A wildcard collects the matches of every directory of the list.
      {"wildcard along the list",
       "*.h",
       {"inc\\MIXED.H", "inc\\STDIO.H", "inc\\X.H", "inc\\Y.H", "lib\\A.H", "lib\\B.H",
        "lib\\VERYLONG.H"}},
      // A plain name stops at the first directory that holds it.
      {"plain name first directory", "stdio.h", {"inc\\STDIO.H"}},
      {"plain name second directory", "a.h", {"lib\\A.H"}},
      // Not in the list: the current directory.
      {"fallback to current directory", "cdrive.h", {"CDRIVE.H"}},
      // No search list for ".c": the name as given.
      {"no list", "main.c", {"MAIN.C"}},
      // A directory part with fallback: looked up unchanged, not along the list.
      {"directory part", "src\\*.h", {"src\\STDIO.H", "src\\X.H"}},
      {"rooted", "C:\\tree\\src\\x.h", {"C:\\tree\\src\\X.H"}},
      {"nothing", "none*.h", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(Style::dos);
    EXPECT_EQ(search_files(sys_->services(), ardvex::test::symbols(), mode_, nullptr, true, true, c.spec), c.want);
  }
}

// A user include tries the includers' directories from the last of the chain to the first, then
// the search list. With {"src", "lib"}, x.h is not in lib, so src\x.h wins before inc\x.h on the
// list is reached. Found DOS names are not turned into the upper-case form list_files gives: the
// answer is inc\stdio.h, not inc\STDIO.H.
TEST_F(ResolveTest, UserAndSystemIncludes) {
  struct Case {
    const char* name;
    Style style;
    uint16_t mode;
    bool system;
    IncluderChain chain;  // innermost last
    const char* include;
    // No value means that the include was not found.
    std::optional<std::string> want;
  } cases[] = {
      {"next to the includer", Style::dos, PATH_AS_SUPPLIED, false, {"src"}, "x.h", "src\\x.h"},
      {"chain before the list",
       Style::dos,
       PATH_AS_SUPPLIED,
       false,
       {"", "src"},
       "stdio.h",
       "src\\stdio.h"},
      // A source without directory has the empty directory: the current directory.
      {"current directory in the chain",
       Style::dos,
       PATH_AS_SUPPLIED,
       false,
       {""},
       "cdrive.h",
       "cdrive.h"},
      {"along the list", Style::dos, PATH_AS_SUPPLIED, false, {""}, "x.h", "inc\\x.h"},
      {"innermost includer first",
       Style::dos,
       PATH_AS_SUPPLIED,
       false,
       {"src", "inc"},
       "x.h",
       "inc\\x.h"},
      {"outer includer next",
       Style::dos,
       PATH_AS_SUPPLIED,
       false,
       {"src", "lib"},
       "x.h",
       "src\\x.h"},
      {"not found", Style::dos, PATH_AS_SUPPLIED, false, {"src"}, "nothere.h", std::nullopt},
      {"rooted unchanged",
       Style::dos,
       PATH_AS_SUPPLIED,
       false,
       {"src"},
       "C:\\TREE\\INC\\X.H",
       "C:\\tree\\inc\\x.h"},
      {"chain directory on a drive",
       Style::dos,
       PATH_AS_SUPPLIED,
       false,
       {"C:"},
       "cdrive.h",
       "C:cdrive.h"},
      {"no chain: the name as given", Style::dos, PATH_AS_SUPPLIED, false, {}, "main.c", "main.c"},
      {"absolute mode", Style::dos, PATH_ABSOLUTE, false, {"src"}, "x.h", "C:\\tree\\src\\x.h"},
      {"absolute mode along the list",
       Style::dos,
       PATH_ABSOLUTE,
       false,
       {""},
       "y.h",
       "C:\\tree\\inc\\y.h"},
      // System includes: the search list only, never the chain or the current directory.
      {"system along the list", Style::dos, PATH_AS_SUPPLIED, true, {}, "stdio.h", "inc\\stdio.h"},
      {"system with directory",
       Style::dos,
       PATH_AS_SUPPLIED,
       true,
       {},
       "sys\\types.h",
       "inc\\sys\\types.h"},
      {"system not in the current directory",
       Style::dos,
       PATH_AS_SUPPLIED,
       true,
       {},
       "cdrive.h",
       std::nullopt},
      {"system rooted",
       Style::dos,
       PATH_AS_SUPPLIED,
       true,
       {},
       "\\tree\\src\\x.h",
       "\\tree\\src\\x.h"},
      {"native next to the includer",
       Style::native,
       PATH_AS_SUPPLIED,
       false,
       {"src"},
       "x.h",
       "src/x.h"},
      {"native case kept", Style::native, PATH_AS_SUPPLIED, false, {""}, "Mixed.h", "inc/Mixed.h"},
      {"native case exact", Style::native, PATH_AS_SUPPLIED, false, {""}, "mixed.h", std::nullopt},
      {"native long name",
       Style::native,
       PATH_AS_SUPPLIED,
       false,
       {""},
       "verylongname.h",
       "lib/verylongname.h"},
      {"native absolute mode",
       Style::native,
       PATH_ABSOLUTE,
       false,
       {"src"},
       "x.h",
       "/tree/src/x.h"},
      {"native system",
       Style::native,
       PATH_AS_SUPPLIED,
       true,
       {},
       "sys/types.h",
       "inc/sys/types.h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.style);
    path_mode(c.mode);
    // Only the user form takes the chain, so system cases leave theirs empty.
    EXPECT_EQ(
        c.system ? resolve_system_include(sys_->services(), ardvex::test::symbols(), mode_, c.include) : resolve_user_include(sys_->services(), ardvex::test::symbols(), mode_, c.chain, c.include),
        c.want);
  }
}

TEST_F(ResolveTest, ProbesStopAtTheFirstHit) {
  build(Style::dos);
  // Leaves in the log just the calls made by the one resolution below.
  sys_->host().clear_log();
  // y.h: not next to src\main.c; the list's missing directory yields nothing; found in inc,
  // so lib is never looked at.
  EXPECT_EQ(resolve_user_include(sys_->services(), ardvex::test::symbols(), mode_, {"src"}, "y.h"), "inc\\y.h");
  // The log holds the disk's own paths, such as /tree/inc/y.h, even though the question was put in
  // DOS style.
  std::vector<std::string> probes = sys_->host().log({FakeOp::stat, FakeOp::readdir});
  for (const std::string& probe : probes)
    EXPECT_EQ(probe.find("/tree/lib"), std::string::npos) << probe;
  // Without this check the loop above would also pass on an empty log.
  EXPECT_NE(std::find(probes.begin(), probes.end(), "stat /tree/inc/y.h"), probes.end());
}

TEST_F(ResolveTest, SearchListDirectoryThatDoesNotExist) {
  build(Style::dos);
  // Swaps the list in the entry that build inserted; the lookup's result is used unchecked, so
  // build must come first.
  core::sym_lookup(ardvex::test::symbols(), ".h", core::KIND_SEARCH_PATH)->list = {{0, "nodir"}, {0, "Q:\\x"}};
  // Copies of stdio.h lie in inc and src, but neither is on the list any more, and a system
  // include looks nowhere else.
  EXPECT_EQ(resolve_system_include(sys_->services(), ardvex::test::symbols(), mode_, "stdio.h"), std::nullopt);
  // Here the search does go on to the current directory when the list yields nothing, and cdrive.h
  // is the one file directly in it that matches.
  EXPECT_EQ(search_files(sys_->services(), ardvex::test::symbols(), mode_, nullptr, true, true, "*.h"), (Files{"CDRIVE.H"}));
}

}  // namespace
}  // namespace ardvex::deps
