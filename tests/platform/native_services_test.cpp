// The native style over the fake host: names are host paths, exact case, glob search.
#include <gtest/gtest.h>

#include "platform/fake_host.h"

namespace ardvex::platform {
namespace {

using Names = std::vector<std::string>;

// The members depend on their order: host_ and native_ are references into sys_, and members are
// initialized in the order of declaration, so sys_ must stay first.
class NativeOverFake : public ::testing::Test {
 protected:
  NativeOverFake() : sys_(Style::native), host_(sys_.host()), native_(sys_.services()) {
    // The next two names differ only in case, so a lookup that ignored case could not tell them
    // apart.
    host_.add_file("/w/Main.c", "upper M");
    host_.add_file("/w/main.C", "lower m");
    host_.add_file("/w/b.c", "b");
    host_.add_file("/w/VeryLongName.html", "html");
    host_.add_file("/w/.hidden.c", "hidden");
    host_.add_file("/w/.config", "config");
    host_.add_dir("/w/dir.c");
    host_.add_file("/w/inc/x.h", "x");
    // The target is relative to the link's own directory, so it is /w/b.c, a regular file; this is
    // why searches list the link.
    host_.add_symlink("/w/link.c", "b.c");
    sys_.set_cwd("/w");
  }

  FakeSystem sys_;
  FakeHost& host_;
  Services& native_;
};

TEST_F(NativeOverFake, DirectorySearchIsAnExactGlob) {
  struct Case {
    const char* pattern;
    Names want;
  } cases[] = {
      {"*.c", {"Main.c", "b.c", "link.c"}},  // byte order; main.C differs in case
      {"*.C", {"main.C"}},
      {"*", {"Main.c", "VeryLongName.html", "b.c", "link.c", "main.C"}},  // no dot-files
      {"*.html", {"VeryLongName.html"}},     // no 8.3 cut
      {"?.c", {"b.c"}},
      {".*", {".config", ".hidden.c"}},      // dot-files when the pattern starts with "."
      {".*.c", {".hidden.c"}},
      {"inc/*.h", {"x.h"}},
      {"inc\\*.h", {"x.h"}},                 // "\" separates too
      {"/w/inc/x.h", {"x.h"}},
      {"INC/*.h", {}},
      {"inc/", {}},
      {"nosuch/*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(native_.find_files(c.pattern), c.want);
  }
}

TEST_F(NativeOverFake, NamesAreHostPathsInExactCase) {
  EXPECT_EQ(native_.read_file("Main.c"), "upper M");
  EXPECT_EQ(native_.read_file("main.C"), "lower m");
  // Two files differ from this name only in case, yet neither is taken for it.
  EXPECT_EQ(native_.get_attributes("MAIN.C"), std::nullopt);
  EXPECT_EQ(native_.get_attributes("inc"), ATTR_DIRECTORY);
  EXPECT_EQ(native_.get_attributes("C:inc"), std::nullopt);  // no drive syntax
  EXPECT_EQ(native_.host_path("inc\\x.h"), "inc/x.h");
  // The relative name lands in /w, the working directory set by the fixture, and the file exists
  // while its handle is still open.
  auto file = native_.open("VeryLongFileName.txt", OpenMode::create_truncate);
  ASSERT_TRUE(file);
  EXPECT_TRUE(host_.exists("/w/VeryLongFileName.txt"));  // no 8.3 cut
}

// Without drives the current drive is -1, and the current directory is given without its leading
// "/": "/w" becomes "w".
TEST_F(NativeOverFake, DirectoryVersionAndDrive) {
  host_.set_kernel_version(6, 12);
  EXPECT_EQ(native_.style(), Style::native);
  EXPECT_EQ(native_.version(), std::make_pair(6, 12));
  EXPECT_EQ(native_.current_drive(), -1);
  EXPECT_EQ(native_.current_directory(0), "w");
  ASSERT_TRUE(native_.change_directory("inc"));
  EXPECT_EQ(native_.current_directory(0), "w/inc");
  EXPECT_EQ(native_.find_files("*.h"), Names{"x.h"});  // relative searches follow the change
  EXPECT_FALSE(native_.change_directory("nosuch"));
}

}  // namespace
}  // namespace ardvex::platform
