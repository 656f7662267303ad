// Start-up of the platform layer: ARDVEXSTYLE, ARDVEXDRIVES and the current directory.
#include "platform/init.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "diag/report.h"
#include "platform/fake_host.h"
#include "platform/posix_host.h"
#include "support/symbols.h"

namespace ardvex::platform {
namespace {

// An unset value and an empty one both fall back to the DOS style, and letters ignore case. Blanks
// are not trimmed: " dos" is as unknown as "posix" and gives nullopt.
TEST(ParseStyle, NamesTheStyle) {
  struct Case {
    std::optional<std::string_view> value;
    std::optional<Style> want;
  } cases[] = {
      {std::nullopt, Style::dos}, {"", Style::dos},          {"dos", Style::dos},
      {"DoS", Style::dos},        {"native", Style::native}, {"NATIVE", Style::native},
      {"posix", std::nullopt},    {" dos", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value.value_or("(unset)")));
    EXPECT_EQ(parse_style(c.value), c.want);
  }
}

// The host is passed in because a root must be an existing directory, so the three entries made
// here are what good and bad items are checked against. The bad item comes back without the blanks
// around it: "c=/srv/c; d=" fails on its second item and yields "d=".
TEST(ParseDrives, ReadsItemsAndNamesTheBadOne) {
  FakeHost host;
  host.add_dir("/srv/c");
  host.add_dir("/srv/d");
  host.add_file("/srv/file", "");
  struct Case {
    const char* text;
    const char* bad;  // "" when the text is good
    const char* c_root;
    const char* d_root;
  } cases[] = {
      {"", "", "/", ""},
      {"d=/srv/d", "", "/", "/srv/d"},
      {" D=/srv/d/ ; ;c=/srv/c ", "", "/srv/c", "/srv/d"},  // blanks, empty items, case
      {"d=/srv/c;d=/srv/d", "", "/", "/srv/d"},              // the later item wins
      {"d=relative", "d=relative", "", ""},
      {"1=/srv/d", "1=/srv/d", "", ""},
      {"d:/srv/d", "d:/srv/d", "", ""},
      {"d=/nosuch", "d=/nosuch", "", ""},
      {"d=/srv/file", "d=/srv/file", "", ""},  // not a directory
      {"dd=/srv/d", "dd=/srv/d", "", ""},
      {"c=/srv/c; d=", "d=", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DriveMap map;
    std::string bad;
    bool ok = parse_drives(c.text, host, &map, &bad);
    // The name of the bad item is read only after a failure, so whatever a successful parse leaves
    // there has no effect on the result.
    EXPECT_EQ(ok ? "" : bad, c.bad);
    // After a failure the map is not examined, which is why the rows with a bad item leave both
    // roots empty.
    if (!ok) continue;
    // C: has a root even when no item names it: the empty text still gives "/". A drive that no
    // item names has no root at all, as slot 4 shows.
    EXPECT_EQ(map.roots[DRIVE_C].value_or(""), c.c_root);
    EXPECT_EQ(map.roots[3].value_or(""), c.d_root);
    EXPECT_FALSE(map.roots[4]);
  }
}

// init_from_environment on the real process: environment, working directory and services
// are put back after each case.
class InitFromEnvironment : public ::testing::Test {
 protected:
  // The resolved path is kept because a message quoting the current directory is later compared
  // with it as text. If /tmp were itself a symbolic link, the unresolved spelling would differ.
  void SetUp() override {
    PosixHost host;
    host.getcwd(&saved_cwd_);
    char pattern[] = "/tmp/ardvex-init-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    host.realpath(pattern, &scratch_);
  }
  // Environment and working directory belong to the whole process and would leak into the next
  // test. The directory is changed back before the removal, since a test may still be standing
  // inside the scratch tree.
  void TearDown() override {
    ::unsetenv("ARDVEXSTYLE");
    ::unsetenv("ARDVEXDRIVES");
    ::chdir(saved_cwd_.c_str());
    std::filesystem::remove_all(scratch_);
  }

  // Runs init; returns the exit status of a fatal end (-1 when none) and its standard error.
  std::pair<int, std::string> run_init() {
    ::testing::internal::CaptureStderr();
    // A fatal end arrives as a thrown ExitRequest, so the process survives and its status can be
    // compared; -1 remains when nothing was thrown.
    int status = -1;
    try {
      init_from_environment(system_, ardvex::test::reporter());
    } catch (const diag::ExitRequest& request) {
      status = request.status;
    }
    return {status, ::testing::internal::GetCapturedStderr()};
  }

  System system_;  // the DOS-style services until init replaces them
  std::string saved_cwd_;
  std::string scratch_;
};

// Both runs use the same System, so the second one also shows that init puts DOS services in place
// of the native ones installed before.
TEST_F(InitFromEnvironment, InstallsTheStyleNamed) {
  ::setenv("ARDVEXSTYLE", "Native", 1);
  EXPECT_EQ(run_init(), std::make_pair(-1, std::string()));
  EXPECT_EQ(system_.services().style(), Style::native);
  ::unsetenv("ARDVEXSTYLE");
  EXPECT_EQ(run_init(), std::make_pair(-1, std::string()));
  EXPECT_EQ(system_.services().style(), Style::dos);
}

// Both variables are bad at first, and the exact text expected shows that only one message is
// written. Once the style is unset, the same drive item becomes the error.
TEST_F(InitFromEnvironment, BadValuesAreFatal) {
  ::setenv("ARDVEXSTYLE", "posix", 1);
  ::setenv("ARDVEXDRIVES", "d=nowhere", 1);  // the style is reported first
  EXPECT_EQ(run_init(), std::make_pair(1, std::string("Ardvex: error, ARDVEXSTYLE is \"posix\"; "
                                                      "use \"dos\" or \"native\".\n")));
  ::unsetenv("ARDVEXSTYLE");
  EXPECT_EQ(run_init(),
            std::make_pair(1, std::string("Ardvex: error, ARDVEXDRIVES item \"d=nowhere\" is not "
                                          "a drive letter, \"=\" and an existing absolute "
                                          "directory.\n")));
  // Native style has no drives: the variable is not read.
  ::setenv("ARDVEXSTYLE", "native", 1);
  EXPECT_EQ(run_init().first, -1);
}

// With C: mapped to the "c" directory, its sibling "elsewhere" has no DOS name and init ends with
// status 1. Standing in "c" itself is enough: the path below the drive's root is then empty.
TEST_F(InitFromEnvironment, WorkingDirectoryMustBeOnC) {
  std::filesystem::create_directory(scratch_ + "/c");
  std::filesystem::create_directory(scratch_ + "/elsewhere");
  ::setenv("ARDVEXDRIVES", ("C=" + scratch_ + "/c").c_str(), 1);
  ASSERT_EQ(::chdir((scratch_ + "/elsewhere").c_str()), 0);
  EXPECT_EQ(run_init(), std::make_pair(1, "Ardvex: error, current directory \"" + scratch_ +
                                              "/elsewhere\" is not on drive C:.\n"));
  ASSERT_EQ(::chdir((scratch_ + "/c").c_str()), 0);
  EXPECT_EQ(run_init().first, -1);
  EXPECT_EQ(system_.services().current_directory(0), "");
}

}  // namespace
}  // namespace ardvex::platform
