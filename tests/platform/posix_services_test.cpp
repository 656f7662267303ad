// Both styles on the real disk, in a scratch directory made for each test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/host_services.h"
#include "platform/names.h"
#include "platform/posix_host.h"

namespace ardvex::platform {
namespace {

using Names = std::vector<std::string>;

// The tree holds the awkward cases on purpose: two names equal but for case, a name too long for
// 8.3, a dot-file, a directory that looks like a source file, and links with and without a target.
class OnRealDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ardvex-platform-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // Kept in resolved form because tests compare it with the working directory the host reports,
    // which contains no symbolic links.
    ASSERT_EQ(host_->realpath(pattern, &dir_), 0);
    ASSERT_EQ(host_->getcwd(&saved_cwd_), 0);
    write("Main.c", "upper M");
    write("main.C", "lower m");
    write("LongFileName.html", "html");
    write("README", "readme");
    write(".hidden.c", "hidden");
    ASSERT_EQ(host_->mkdir(dir_ + "/dir.c", 0755), 0);
    ASSERT_EQ(host_->mkdir(dir_ + "/Inc", 0755), 0);
    write("Inc/a.h", "a");
    std::filesystem::create_symlink("Main.c", dir_ + "/link.c");
    std::filesystem::create_symlink("nowhere.c", dir_ + "/dangling.c");
  }

  // Tests may have moved the process into the scratch tree, so it goes back before the tree is
  // removed.
  void TearDown() override {
    host_->chdir(saved_cwd_);
    std::filesystem::remove_all(dir_);
  }

  // A failed ASSERT here returns only from this helper; the calling test records the failure but
  // runs on.
  void write(const std::string& name, const std::string& text) {
    int fd = host_->open(dir_ + "/" + name, HOST_WRITE | HOST_CREATE | HOST_TRUNCATE, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(host_->write(fd, text.data(), text.size()), static_cast<long>(text.size()));
    ASSERT_EQ(host_->close(fd), 0);
  }

  // Slot 3 is D:, which becomes the scratch directory; the other drives keep their defaults.
  std::unique_ptr<DosServices> dos_on_d() {
    DriveMap drives = default_drives();
    drives.roots[3] = dir_;
    return std::make_unique<DosServices>(host_, drives);
  }

  std::shared_ptr<PosixHost> host_ = std::make_shared<PosixHost>();
  std::string dir_;
  std::string saved_cwd_;
};

TEST_F(OnRealDisk, AListingHoldsEveryEntryWithItsKind) {
  // More entries than one read of the kernel's records holds, names with odd bytes, and
  // entries of each kind: every one comes back once, "." and ".." never.
  ASSERT_EQ(host_->mkdir(dir_ + "/big", 0755), 0);
  std::map<std::string, signed char> want;
  const signed char regular = static_cast<signed char>(HostKind::regular);
  // Lengths vary from 41 to 109 bytes, within the usual limit of 255 for a name, and the 700 names
  // add up to about 51,000 bytes, so the listing has to be put together from several reads.
  for (int i = 0; i < 700; ++i) {
    std::string name = std::to_string(i) + std::string(static_cast<size_t>(40 + i % 60), 'n');
    if (i % 7 == 0) name += "\x01 \t\xff\xc3\xa9\n";
    write("big/" + name, "");
    want[name] = regular;
  }
  ASSERT_EQ(host_->mkdir(dir_ + "/big/sub", 0755), 0);
  want["sub"] = static_cast<signed char>(HostKind::directory);
  ASSERT_EQ(::mkfifo((dir_ + "/big/fifo").c_str(), 0644), 0);
  want["fifo"] = static_cast<signed char>(HostKind::other);
  std::filesystem::create_symlink("sub", dir_ + "/big/link");
  want["link"] = -1;  // a symbolic link: its target's kind is asked for when needed
  std::vector<std::string> names;
  std::vector<signed char> kinds;
  // The two vectors run in parallel: kinds[i] belongs to names[i], hence the size check before
  // they are paired.
  ASSERT_EQ(host_->read_directory_kinds(dir_ + "/big", &names, &kinds), 0);
  ASSERT_EQ(kinds.size(), names.size());
  std::map<std::string, signed char> got;
  // emplace reports false for a name already present, so an entry returned twice fails here; the
  // comparison of the maps then finds missing and extra ones.
  for (size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(got.emplace(names[i], kinds[i]).second) << names[i];
  EXPECT_EQ(got, want);
  // Cleared first, so that an old ENOTDIR cannot pass for the result of this call.
  errno = 0;
  EXPECT_EQ(host_->read_directory_kinds(dir_ + "/README", &names, &kinds), -1);
  EXPECT_EQ(errno, ENOTDIR);
}

// "Main.c" and "main.C" are the same DOS name and appear once. "link.c" is listed because its
// target is a regular file, while "dangling.c" is not. A lone "*" matches only names without an
// extension, and "Inc" is a directory, which leaves "README".
TEST_F(OnRealDisk, DosStyleSearchesLikeMsDos) {
  auto dos = dos_on_d();
  struct Case {
    const char* pattern;
    Names want;
  } cases[] = {
      {"D:\\*.c", {"LINK.C", "MAIN.C"}},  // upper case, once, no directory, no hidden file
      {"d:/*.html", {"LONGFILE.HTM"}},
      {"D:\\*", {"README"}},
      {"D:\\inc\\*.H", {"A.H"}},
      {"D:\\nosuch\\*.c", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(dos->find_files(c.pattern), c.want);
  }
}

TEST_F(OnRealDisk, DosStyleLooksUpIgnoringCaseAndBy83Names) {
  auto dos = dos_on_d();
  EXPECT_EQ(dos->read_file("D:\\MAIN.C"), "upper M");       // "Main.c" sorts first
  EXPECT_EQ(dos->read_file("D:\\longfile.htm"), "html");    // by its 8.3 name
  EXPECT_EQ(dos->read_file("D:\\INC\\A.H"), "a");
  EXPECT_EQ(dos->get_attributes("D:\\INC"), ATTR_DIRECTORY);
  EXPECT_EQ(dos->get_attributes("D:\\dangling.c"), std::nullopt);
  EXPECT_EQ(dos->get_attributes("F:\\x"), std::nullopt);
  write("ro.txt", "x");
  // The helper creates files with owner write permission, so it is taken away here to make the
  // read-only attribute appear.
  ASSERT_EQ(::chmod((dir_ + "/ro.txt").c_str(), 0444), 0);
  if (::geteuid() != 0) {  // root may write anything
    EXPECT_EQ(dos->get_attributes("D:\\RO.TXT"), ATTR_READ_ONLY);
  }
  // C: is the host root: the scratch directory is reachable through it too.
  EXPECT_EQ(dos->read_file("C:" + dir_ + "/inc/a.h"), "a");
}

// The directory is entered by its 8.3 name in lower case, yet the process must end up in the real,
// long-named one; reporting it back gives the short name again.
TEST_F(OnRealDisk, DosStyleCurrentDirectoryOfC) {
  ASSERT_EQ(host_->mkdir(dir_ + "/LongDirectoryName.extension", 0755), 0);
  auto dos = dos_on_d();
  ASSERT_TRUE(dos->change_directory("C:" + dir_ + "\\longdire.ext"));
  std::string cwd;
  ASSERT_EQ(host_->getcwd(&cwd), 0);
  EXPECT_EQ(cwd, dir_ + "/LongDirectoryName.extension");
  std::optional<std::string> reported = dos->current_directory(0);
  ASSERT_TRUE(reported);
  // Only the end of the path is compared, since the directories above depend on where /tmp
  // resolves. The scratch name "ardvex-platform-..." is cut to eight characters, so the expected
  // end is "ARDVEX-P\LONGDIRE.EXT".
  std::string want = upper_ascii(cut_83(dir_.substr(dir_.rfind('/') + 1))) + "\\LONGDIRE.EXT";
  EXPECT_TRUE(reported->size() >= want.size() &&
              reported->compare(reported->size() - want.size(), want.size(), want) == 0)
      << *reported;
  EXPECT_NE((*reported)[0], '\\');
  // Files are created as written, cut 8.3.
  auto file = dos->open("..\\NewLongFileName.txt", OpenMode::create_truncate);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->close(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/NewLongF.txt"));
}

// Unlike the DOS style, "Main.c" and "main.C" stay two files, each found only by its own pattern,
// and "*" also covers names with an extension.
TEST_F(OnRealDisk, NativeStyleKeepsCaseAndGlobs) {
  NativeServices native(host_);
  struct Case {
    std::string pattern;
    Names want;
  } cases[] = {
      {dir_ + "/*.c", {"Main.c", "link.c"}},
      {dir_ + "/*.C", {"main.C"}},
      {dir_ + "/.*", {".hidden.c"}},
      {dir_ + "/*", {"LongFileName.html", "Main.c", "README", "link.c", "main.C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(native.find_files(c.pattern), c.want);
  }
  EXPECT_EQ(native.get_attributes(dir_ + "/MAIN.C"), std::nullopt);
  EXPECT_EQ(native.read_file(dir_ + "/main.C"), "lower m");
  ASSERT_TRUE(native.change_directory(dir_));
  // The reported directory has no leading "/", so the first character of the expected path is
  // dropped.
  EXPECT_EQ(native.current_directory(0), dir_.substr(1));
  EXPECT_EQ(native.find_files("Inc/*"), Names{"a.h"});
  EXPECT_GT(native.version().first, 0);
}

TEST_F(OnRealDisk, DescriptorsAreCloseOnExecAndFilesSync) {
  auto dos = dos_on_d();
  auto file = dos->open("D:\\out.tmp", OpenMode::create_exclusive);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->write("data", 4), 4);
  EXPECT_EQ(file->sync(), 0);
  std::optional<FileStat> st = file->stat();
  ASSERT_TRUE(st);
  // Exclusive creation gives a file that only its owner can read or write.
  EXPECT_EQ(st->mode, 0600u);
  EXPECT_EQ(st->size, 4);
  EXPECT_EQ(file->close(), 0);
  // A directory opened for reading can be synced (after a rename into it).
  auto directory = dos->open("D:\\", OpenMode::read);
  ASSERT_TRUE(directory);
  EXPECT_EQ(directory->sync(), 0);

  // Opened without any flag about inheritance, so the host itself must mark the descriptor
  // close-on-exec. It is held until the child has ended; closed earlier, the probe would prove
  // nothing.
  int fd = host_->open(dir_ + "/README", HOST_READ, 0);
  ASSERT_GE(fd, 0);
  // The child sees none of our descriptors: it tests for the one we hold.
  std::string probe = "test -e /proc/self/fd/" + std::to_string(fd);
  ChildResult r = dos->run_child("/bin/sh", {"sh", "-c", probe});
  host_->close(fd);
  // Checked apart from the status, so that a shell that never started is not taken for an answer.
  // Status 1 is test's "does not exist"; 0 would mean that the child had inherited the descriptor.
  EXPECT_EQ(r.launch_error, 0);
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace ardvex::platform
