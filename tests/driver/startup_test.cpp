/*
 * Checks the choices made at startup: where temporary and paging files go, which file name is
 * free, and how the host's name, version and current directory are shown. Each test sets up its
 * own FakeSystem in DOS or native style, adds files and environment variables, and calls the
 * function under test. Listings are cached, so files added after a lookup need invalidate_cache
 * before the next one.
 */
#include "driver/startup.h"

#include <gtest/gtest.h>

#include "diag/reporter.h"
#include "driver/host_info.h"
#include "driver/identity.h"
#include "platform/fake_host.h"
#include "support/symbols.h"

namespace ardvex::driver {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  // Without a value, make_temp_name returns a bare name, which lies in the current directory.
  std::optional<std::string> temp_dir;  // the temporary directory of the run
  const diag::Reporter& reporter = ardvex::test::reporter();
};

TEST_F(StartupTest, TempNameTakesTheFirstFreeNumber) {
  platform::FakeSystem sys(platform::Style::dos);
  sys.set_cwd("/tree");
  temp_dir = std::nullopt;
  EXPECT_EQ(make_temp_name(sys.services(), reporter, temp_dir), "deps0000.tmp");
  // Files added behind the services' back: their cached listings are dropped each time.
  sys.host().add_file("/tree/deps0000.tmp", "");
  sys.services().invalidate_cache();
  EXPECT_EQ(make_temp_name(sys.services(), reporter, temp_dir), "deps0001.tmp");
  // Numbers 0000 to 0009 are now taken, so the next name tells hexadecimal from decimal: 000a, not
  // 0010.
  for (int i = 1; i <= 9; ++i) sys.host().add_file("/tree/deps000" + std::to_string(i) + ".tmp", "");
  sys.services().invalidate_cache();
  EXPECT_EQ(make_temp_name(sys.services(), reporter, temp_dir), "deps000a.tmp") << "four lower-case hexadecimal digits";
  sys.host().add_file("/tree/DEPS000A.TMP", "");
  sys.services().invalidate_cache();
  EXPECT_EQ(make_temp_name(sys.services(), reporter, temp_dir), "deps000b.tmp") << "DOS names match in any letter case";
}

TEST_F(StartupTest, TempNameInTheTemporaryDirectory) {
  platform::FakeSystem sys(platform::Style::native);
  sys.set_cwd("/tree");
  sys.host().add_dir("/tmp/a%sb");
  sys.host().add_file("/tmp/a%sb/deps0000.tmp", "");
  temp_dir = "/tmp/a%sb";  // a "%" in the directory is no format
  // A separator is put between directory and name here; the "/tmp/" below already ends in one and
  // gets no second.
  EXPECT_EQ(make_temp_name(sys.services(), reporter, temp_dir), "/tmp/a%sb/deps0001.tmp");
  temp_dir = "/tmp/";
  EXPECT_EQ(make_temp_name(sys.services(), reporter, temp_dir), "/tmp/deps0000.tmp");
}

// Native style: the paging file goes to TMPDIR when it names a directory, else /tmp; never
// to the current directory (which may be read-only).
TEST_F(StartupTest, PagingDirectoryIsTmpdirElseTmp) {
  platform::FakeSystem sys(platform::Style::native);
  sys.set_cwd("/tree");
  sys.host().add_dir("/scratch");
  EXPECT_EQ(paging_directory(sys.services()), "/tmp");
  sys.host().set_env("TMPDIR", "/scratch");
  EXPECT_EQ(paging_directory(sys.services()), "/scratch");
  EXPECT_EQ(make_temp_name(sys.services(), reporter, paging_directory(sys.services())), "/scratch/deps0000.tmp");
  // The directory was never made, so TMPDIR is passed over as if it were unset.
  sys.host().set_env("TMPDIR", "/nothere");
  EXPECT_EQ(paging_directory(sys.services()), "/tmp");
}

TEST_F(StartupTest, TempNameTakesTheLetterCaseOfTheNormalForm) {
  platform::FakeSystem sys(platform::Style::dos);
  sys.set_cwd("/tree");
  sys.host().add_dir("/temp");
  // Ten taken numbers push the result to 000a, the first one with a letter, where upper and lower
  // case can be told apart.
  for (int i = 0; i <= 9; ++i) sys.host().add_file("/temp/deps000" + std::to_string(i) + ".tmp", "");
  temp_dir = "C:\\TEMP";
  // The upper-case directory makes the whole name upper case, the number included.
  EXPECT_EQ(make_temp_name(sys.services(), reporter, temp_dir), "C:\\TEMP\\DEPS000A.TMP");
  // Only the drive letter changes case here. The slashes stay as given, and with a lower-case
  // directory the name stays lower case.
  temp_dir = "c:/temp/";
  EXPECT_EQ(make_temp_name(sys.services(), reporter, temp_dir), "C:/temp/deps000a.tmp");
}

TEST_F(StartupTest, TemporaryDirectoryChoice) {
  platform::FakeSystem sys(platform::Style::dos);
  sys.set_cwd("/tree");
  sys.host().add_dir("/tree/t");
  sys.host().add_file("/tree/afile", "");
  EXPECT_EQ(choose_temp_dir(sys.services()), std::nullopt);
  sys.host().set_env("TMP", "/nothere");
  sys.host().set_env("TEMP", "/tree/t");
  EXPECT_EQ(choose_temp_dir(sys.services()), "/tree/t") << "TMP names no directory: TEMP";
  sys.host().set_env("TMP", "/tree/afile");
  EXPECT_EQ(choose_temp_dir(sys.services()), "/tree/t") << "a file is no directory";
  sys.host().unset_env("TEMP");
  // TMP still names a plain file and TEMP is gone, so WORK decides. In DOS style a bare drive
  // counts as a directory.
  sys.host().set_env("WORK", "C:");
  EXPECT_EQ(choose_temp_dir(sys.services()), "C:");
  sys.host().set_env("TMP", "");
  EXPECT_EQ(choose_temp_dir(sys.services()), "C:") << "an empty value names nothing";
}

TEST(DirectoryTest, BothStyles) {
  struct Case {
    const char* value;
    bool dos, native;
  };
  // Drive forms are directories in DOS style only; in native style "C:" is an ordinary name that
  // does not exist. A lone backslash and backslashes around a name work in both styles.
  const Case cases[] = {
      {"C:", true, false},   {"x:", true, false},  {"\\", true, true},     {"/", true, true},
      {"C:\\", true, false}, {"d:/", true, false}, {"/tree", true, true},   {"\\tree\\", true, true},
      {"/tree/f", false, false}, {"/none", false, false}, {"", false, false},
  };
  for (platform::Style style : {platform::Style::dos, platform::Style::native}) {
    platform::FakeSystem sys(style);
    // Adding the file also brings /tree into being, which the "/tree" rows rely on.
    sys.host().add_file("/tree/f", "");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.value) + (style == platform::Style::dos ? " dos" : " native"));
      EXPECT_EQ(names_directory(sys.services(), c.value), style == platform::Style::dos ? c.dos : c.native);
    }
  }
}

TEST(HostInfo, VersionAndCurrentDirectory) {
  {
    platform::FakeSystem sys(platform::Style::native);
    sys.set_cwd("/home/Me");
    EXPECT_EQ(current_directory_text(sys.services()), "/home/Me");
    // The minor number is padded to two digits, so 6 and 1 give "6.01", which cannot be mistaken
    // for minor version 10.
    sys.host().set_kernel_version(6, 1);
    EXPECT_EQ(system_version_text(sys.services()), "6.01");
    sys.host().set_kernel_version(10, 15);
    EXPECT_EQ(system_version_text(sys.services()), "10.15") << "a major version above 9 takes two digits";
    EXPECT_EQ(system_name(sys.services()), "POSIX");
  }
  {
    platform::FakeSystem sys(platform::Style::dos);
    sys.set_cwd("/tree/sub");
    // DOS style shows the directory with a drive, backslashes and upper case, where the native
    // text above keeps "Me" as it was set.
    EXPECT_EQ(current_directory_text(sys.services()), "C:\\TREE\\SUB");
    EXPECT_EQ(system_version_text(sys.services()), "5.00");
    EXPECT_EQ(system_name(sys.services()), "MSDOS");
  }
}

}  // namespace
}  // namespace ardvex::driver
