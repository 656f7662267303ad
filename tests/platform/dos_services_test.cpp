// The DOS emulation over the fake host: lookup, 8.3 names, directory search, drives,
// current directories, the listing cache and the exact host calls it makes.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/fake_host.h"
#include "platform/host_services.h"

namespace ardvex::platform {
namespace {

using Names = std::vector<std::string>;

class DosOverFake : public ::testing::Test {
 protected:
  DosOverFake() : sys_(Style::dos), host_(sys_.host()), dos_(sys_.services()) {
    host_.add_file("/w/Main.c", "upper M");
    host_.add_file("/w/main.C", "lower m");
    host_.add_file("/w/VeryLongName.txt", "long 1");
    host_.add_file("/w/verylongother.txt", "long 2");
    host_.add_file("/w/LongFileName.html", "html");
    host_.add_file("/w/README", "readme");
    host_.add_file("/w/.hidden.c", "hidden");
    host_.add_dir("/w/dir.c");
    host_.add_dir("/w/Inc");
    host_.add_file("/w/Inc/a.h", "a");
    host_.add_file("/w/Inc/b.h", "b");
    host_.add_symlink("/w/link.c", "Main.c");
    host_.add_symlink("/w/dangling.c", "nowhere.c");
    sys_.set_cwd("/w");
  }

  FakeSystem sys_;
  FakeHost& host_;
  Services& dos_;
};

TEST_F(DosOverFake, NamesMapToHostEntries) {
  struct Case {
    const char* name;
    const char* want;  // host path; "" when not found
  } cases[] = {
      {"MAIN.C", "/w/Main.c"},            // case-insensitive: first in byte order wins
      {"main.c", "/w/Main.c"},
      {"verylong.txt", "/w/VeryLongName.txt"},  // 8.3 match, first in byte order
      {"VERYLONGOTHER.TXT", "/w/verylongother.txt"},  // own name before 8.3 names
      {"longfile.htm", "/w/LongFileName.html"},
      {"inc\\A.H", "/w/Inc/a.h"},
      {"./inc/../inc//b.h", "/w/Inc/b.h"},
      {"\\w\\inc\\a.h", "/w/Inc/a.h"},    // rooted on C:, the host root
      {"C:\\W\\MAIN.C", "/w/Main.c"},
      {"C:inc\\a.h", "/w/Inc/a.h"},      // C: relative: its current directory
      {"..\\w\\readme", "/w/README"},
      {"\\..\\w\\readme", ""},            // ".." cannot climb above the root
      {"main.c\\..\\readme", ""},         // a file is not a directory
      {"nosuch.c", ""},
      {"E:\\main.c", ""},                 // unmapped drive
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<FileStat> st = dos_.stat(c.name);
    std::string found = st ? dos_.host_path(c.name) : "";
    EXPECT_EQ(found, c.want);
  }
  // Names are created as written after the 8.3 cut; existing ones are reused.
  EXPECT_EQ(dos_.host_path("NewLongFileName.c"), "/w/NewLongF.c");
  EXPECT_EQ(dos_.host_path("MAIN.C"), "/w/Main.c");
  EXPECT_EQ(dos_.host_path("nodir\\x.c"), "");
}

TEST_F(DosOverFake, ReadsTheEntryTheLookupChose) {
  EXPECT_EQ(dos_.read_file("MAIN.c"), "upper M");
  EXPECT_EQ(dos_.read_file("VERYLONG.TXT"), "long 1");
  int error = 0;
  EXPECT_EQ(dos_.read_file("nosuch.c", &error), std::nullopt);
  EXPECT_EQ(error, ENOENT);
}

TEST_F(DosOverFake, DirectorySearchFollowsTheMsDosRule) {
  struct Case {
    const char* pattern;
    Names want;
  } cases[] = {
      // Main.c and main.C are one 8.3 name; the directory dir.c, the hidden file and the
      // dangling link are never listed; the link to a file is.
      {"*.c", {"LINK.C", "MAIN.C"}},
      {"*.C", {"LINK.C", "MAIN.C"}},
      {"*.html", {"LONGFILE.HTM"}},   // the pattern is cut to *.htm first
      {"*.htm", {"LONGFILE.HTM"}},
      {"*", {"README"}},              // no extension only
      {"*.*", {"LINK.C", "LONGFILE.HTM", "MAIN.C", "README", "VERYLONG.TXT"}},
      {"m?in.*", {"MAIN.C"}},
      {"inc\\*.h", {"A.H", "B.H"}},
      {"C:\\w\\INC\\?.H", {"A.H", "B.H"}},
      {"readme", {"README"}},         // no wildcard: the file itself
      {".hidden.c", {}},              // names starting with "." never
      {"nosuch\\*.c", {}},
      {"main.c\\*.c", {}},
      {"inc\\", {}},                  // no last component
      {"E:*.c", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(dos_.find_files(c.pattern), c.want);
  }
}

TEST_F(DosOverFake, AttributesShowDirectoriesAndReadOnlyFiles) {
  host_.add_file("/w/ro.txt", "x", 0444);
  EXPECT_EQ(dos_.get_attributes("main.c"), 0u);
  EXPECT_EQ(dos_.get_attributes("INC"), ATTR_DIRECTORY);
  EXPECT_EQ(dos_.get_attributes("\\"), ATTR_DIRECTORY);
  EXPECT_EQ(dos_.get_attributes("RO.TXT"), ATTR_READ_ONLY);
  EXPECT_EQ(dos_.get_attributes("dangling.c"), std::nullopt);
  EXPECT_EQ(dos_.get_attributes("nosuch"), std::nullopt);
}

TEST_F(DosOverFake, UnreadableDirectoryStillFindsExactNames) {
  host_.add_file("/w/secret/x.h", "x");
  host_.set_mode("/w/secret", 0311);  // search, no read
  EXPECT_EQ(dos_.read_file("secret\\x.h"), "x");
  EXPECT_EQ(dos_.read_file("secret\\.\\x.h"), "x");
  EXPECT_EQ(dos_.read_file("secret\\X.H"), std::nullopt);
  EXPECT_EQ(dos_.find_files("secret\\*.h"), Names{});
}

TEST_F(DosOverFake, FixedAnswers) {
  EXPECT_EQ(dos_.style(), Style::dos);
  EXPECT_EQ(dos_.current_drive(), 2);
  EXPECT_EQ(dos_.version(), std::make_pair(5, 0));
  EXPECT_EQ(dos_.switch_char(), '-');
}

TEST_F(DosOverFake, CurrentDirectoryOfCFollowsTheWorkingDirectory) {
  host_.add_dir("/w/Inc/VeryLongDirectory.name");
  EXPECT_EQ(dos_.current_directory(0), "W");
  EXPECT_EQ(dos_.current_directory(3), "W");
  ASSERT_TRUE(dos_.change_directory("inc\\verylong.nam"));
  std::string cwd;
  host_.getcwd(&cwd);
  EXPECT_EQ(cwd, "/w/Inc/VeryLongDirectory.name");
  EXPECT_EQ(dos_.current_directory(0), "W\\INC\\VERYLONG.NAM");  // by 8.3 names
  // Relative names now start there.
  host_.add_file("/w/Inc/VeryLongDirectory.name/x.h", "x");
  EXPECT_EQ(dos_.get_attributes("x.h"), 0u);
  ASSERT_TRUE(dos_.change_directory("C:\\"));
  EXPECT_EQ(dos_.current_directory(0), "");
  EXPECT_FALSE(dos_.change_directory("nosuch"));
  EXPECT_FALSE(dos_.change_directory("w\\main.c"));  // not a directory
  EXPECT_FALSE(dos_.change_directory(""));
  EXPECT_EQ(dos_.current_directory(0), "");
  EXPECT_EQ(dos_.current_directory(5), std::nullopt);  // E: is not mapped
}

TEST_F(DosOverFake, OtherDrivesKeepTheirOwnDirectory) {
  host_.add_file("/srv/d/sub/x.h", "dx");
  host_.add_file("/srv/d/y.h", "dy");
  sys_.map_drive('d', "/srv/d");
  EXPECT_EQ(dos_.current_directory(4), "");
  EXPECT_EQ(dos_.host_path("D:y.h"), "/srv/d/y.h");
  ASSERT_TRUE(dos_.change_directory("D:\\SUB"));
  EXPECT_EQ(dos_.current_directory(4), "SUB");
  EXPECT_EQ(dos_.current_directory(0), "W");  // C: and the working directory stay
  std::string cwd;
  host_.getcwd(&cwd);
  EXPECT_EQ(cwd, "/w");
  EXPECT_EQ(dos_.read_file("d:X.H"), "dx");
  EXPECT_EQ(dos_.find_files("D:*.H"), Names{"X.H"});
  EXPECT_EQ(dos_.find_files("D:\\*.H"), Names{"Y.H"});
  EXPECT_FALSE(dos_.change_directory("D:\\nosuch"));
  EXPECT_EQ(dos_.current_directory(4), "SUB");
}

TEST(DosDrives, ChangeDirectoryStaysInsideTheRootOfC) {
  FakeSystem sys(Style::dos);
  sys.host().add_dir("/c/tree");
  sys.host().add_dir("/elsewhere");
  sys.host().add_symlink("/c/out", "/elsewhere");
  sys.map_drive('c', "/c");
  sys.set_cwd("/c/tree");
  EXPECT_EQ(sys.services().current_directory(0), "TREE");
  EXPECT_FALSE(sys.services().change_directory("\\out"));  // its real path leaves C:
  EXPECT_FALSE(sys.services().change_directory("\\.."));
  EXPECT_TRUE(sys.services().change_directory(".."));
  EXPECT_EQ(sys.services().current_directory(0), "");
  // A working directory outside C:'s root has no DOS current directory.
  sys.set_cwd("/elsewhere");
  EXPECT_EQ(sys.services().current_directory(0), std::nullopt);
}

TEST_F(DosOverFake, ProbesInOrderAndReadsEachDirectoryOnce) {
  host_.clear_log();
  EXPECT_EQ(dos_.find_files("inc\\*.h"), (Names{"A.H", "B.H"}));
  EXPECT_EQ(host_.log(), (Names{"getcwd", "readdir /w", "readdir /w/Inc", "stat /w/Inc/a.h",
                                "stat /w/Inc/b.h"}));
  // Everything is cached now: lookups and searches make no further call.
  host_.clear_log();
  EXPECT_EQ(dos_.find_files("INC\\A.*"), Names{"A.H"});
  EXPECT_EQ(dos_.host_path("inc\\b.h"), "/w/Inc/b.h");
  EXPECT_EQ(host_.log(), Names{});
}

TEST_F(DosOverFake, ListingsAreDroppedAfterWritesAndChildren) {
  EXPECT_EQ(dos_.find_files("inc\\*.h"), (Names{"A.H", "B.H"}));
  // Writing through the services drops the cache, so the new file is seen.
  auto file = dos_.open("inc\\c.h", OpenMode::create_truncate);
  ASSERT_TRUE(file);
  file->close();
  EXPECT_EQ(dos_.find_files("inc\\*.h"), (Names{"A.H", "B.H", "C.H"}));
  // A child may change the disk behind our back.
  sys_.host().set_spawn_handler([this](const std::string&, const std::vector<std::string>&) {
    host_.add_file("/w/Inc/d.h", "");
    return ChildResult{};
  });
  dos_.run_child("/bin/true", {"true"});
  EXPECT_EQ(dos_.find_files("inc\\*.h"), (Names{"A.H", "B.H", "C.H", "D.H"}));
  EXPECT_TRUE(dos_.remove("inc\\A.H"));
  EXPECT_TRUE(dos_.rename("inc\\b.h", "inc\\renamed.h"));
  EXPECT_EQ(dos_.find_files("inc\\*.h"), (Names{"C.H", "D.H", "RENAMED.H"}));
  // A change made without the services stays unseen until the cache is dropped.
  host_.add_file("/w/Inc/e.h", "");
  EXPECT_EQ(dos_.find_files("inc\\e.h"), Names{});
  dos_.invalidate_cache();
  EXPECT_EQ(dos_.find_files("inc\\e.h"), Names{"E.H"});
}

TEST_F(DosOverFake, CreateExclusiveRefusesAnExistingNameInAnyCase) {
  int error = 0;
  EXPECT_EQ(dos_.open("MAIN.C", OpenMode::create_exclusive, &error), nullptr);
  EXPECT_EQ(error, EEXIST);
  auto file = dos_.open("_ardvex_.tmp", OpenMode::create_exclusive, &error);
  ASSERT_TRUE(file);
  EXPECT_EQ(host_.mode("/w/_ardvex_.tmp"), 0600u);
  EXPECT_EQ(dos_.open("_ARDVEX_.TMP", OpenMode::create_exclusive, &error), nullptr);
  EXPECT_EQ(error, EEXIST);
}

TEST_F(DosOverFake, FailureOfTheNthCallReachesTheCaller) {
  auto file = dos_.open("out.txt", OpenMode::create_truncate);
  ASSERT_TRUE(file);
  host_.fail_nth(FakeOp::write, 2, ENOSPC);
  EXPECT_EQ(file->write("one", 3), 3);
  EXPECT_EQ(file->write("two", 3), -1);
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(file->write("six", 3), 3);  // once only
  EXPECT_EQ(host_.content("/w/out.txt"), "onesix");

  // A disk that stops: every call from the 2nd on fails.
  host_.fail_from(FakeOp::any, 2, EIO);
  EXPECT_EQ(file->sync(), 0);
  EXPECT_EQ(file->sync(), -1);
  EXPECT_EQ(dos_.read_file("main.c"), std::nullopt);
  host_.clear_faults();
  EXPECT_EQ(file->close(), 0);
}

TEST_F(DosOverFake, ShortWritesAreCompletedByTheFile) {
  auto file = dos_.open("out.txt", OpenMode::create_truncate);
  ASSERT_TRUE(file);
  host_.clear_log();
  host_.short_write_nth(1, 2);
  EXPECT_EQ(file->write("abcdef", 6), 6);
  EXPECT_EQ(host_.log({FakeOp::write}), (Names{"write /w/out.txt", "write /w/out.txt"}));
  EXPECT_EQ(host_.content("/w/out.txt"), "abcdef");
}

}  // namespace
}  // namespace ardvex::platform
