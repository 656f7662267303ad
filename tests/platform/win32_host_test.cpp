// The Windows host on the real disk, under Windows or Wine: files through the Win32 calls,
// the DOS style over the machine's own drives, the environment and children through
// cmd.exe. Each test works in a scratch directory of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/host_services.h"
#include "platform/names.h"
#include "platform/style.h"
#include "platform/system.h"
#include "platform/win32_host.h"

namespace ardvex::platform {
namespace {

using Names = std::vector<std::string>;

// Gives each test a fresh host and a newly made directory. dir_ keeps that directory's name in the
// form the host calls take, with "/" between components, and tests reach their files through
// path(). The working directory belongs to the whole process, so it is saved before a test can
// change it and put back afterwards.
class WindowsDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    // An 8.3 name of its own, so that the DOS style finds this directory and no other.
    for (unsigned n = 0;; ++n) {
      char name[16];
      // "aw" and six hex digits make eight characters, the most an 8.3 base name holds. Process
      // 1000 with n = 0 gives 64000, so "aw00fa00", and the next try is "aw00fa01".
      std::snprintf(name, sizeof name, "aw%06x", static_cast<unsigned>((GetCurrentProcessId() * 64 + n) & 0xffffff));
      std::filesystem::path candidate = base / name;
      // Creation fails on a name that exists, so success alone shows that the directory is this
      // test's own.
      if (CreateDirectoryW(candidate.wstring().c_str(), nullptr)) {
        dir_ = from_windows_path(candidate.wstring());
        break;
      }
      // Reached only after a failed creation: an unwritable temporary directory ends the test at n
      // = 100 instead of looping forever.
      ASSERT_LT(n, 100);
    }
    ASSERT_EQ(host_->getcwd(&saved_cwd_), 0);
  }

  // The working directory goes back first, because Windows does not remove a directory that a
  // process is standing in.
  void TearDown() override {
    host_->chdir(saved_cwd_);
    std::error_code ec;
    // A test may leave a file read-only, and Windows refuses to delete such a file, so the
    // attributes are reset before the removal.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(to_windows_path(dir_), ec))
      SetFileAttributesW(entry.path().wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(to_windows_path(dir_), ec);
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Replaces whatever the file held. A failed ASSERT returns from this helper only; the calling
  // test is marked failed but goes on.
  void write(const std::string& name, const std::string& text) {
    int fd = host_->open(path(name), HOST_WRITE | HOST_CREATE | HOST_TRUNCATE, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(host_->write(fd, text.data(), text.size()), static_cast<long>(text.size()));
    ASSERT_EQ(host_->close(fd), 0);
  }

  // One read of at most 4096 bytes, so longer files come back cut. A failed open gives a marker
  // text that shows up in the comparison, a failed read an empty string.
  std::string read(const std::string& name) {
    int fd = host_->open(path(name), HOST_READ, 0);
    if (fd < 0) return "<cannot open>";
    std::string text(4096, '\0');
    long n = host_->read(fd, text.data(), text.size());
    host_->close(fd);
    text.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return text;
  }

  // Shared because DosServices and NativeServices are built from the same pointer.
  std::shared_ptr<WindowsHost> host_ = std::make_shared<WindowsHost>();
  std::string dir_;
  std::string saved_cwd_;
};

TEST_F(WindowsDisk, FilesReadWriteSeekAndTruncate) {
  int fd = host_->open(path("a.txt"), HOST_READ | HOST_WRITE | HOST_CREATE | HOST_EXCLUSIVE, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(host_->write(fd, "hello world", 11), 11);
  // The last argument is the offset: byte 6 of "hello world" is the "w". The overwrite adds no
  // length, so the seek to the end below still tells 11.
  EXPECT_EQ(host_->write_at(fd, "W", 1, 6), 1);
  char buffer[16] = {};
  EXPECT_EQ(host_->read_at(fd, buffer, 5, 6), 5);
  EXPECT_EQ(std::string(buffer, 5), "World");
  EXPECT_EQ(host_->seek(fd, 0, 2), 11);
  EXPECT_EQ(host_->truncate(fd, 5), 0);
  HostStat st;
  ASSERT_EQ(host_->fstat(fd, &st), 0);
  EXPECT_EQ(st.kind, HostKind::regular);
  EXPECT_EQ(st.size, 5);
  EXPECT_EQ(st.nlink, 1u);
  EXPECT_EQ(host_->fsync(fd), 0);
  EXPECT_EQ(host_->close(fd), 0);
  EXPECT_EQ(read("a.txt"), "hello");
  // The descriptor was closed just above, so a second close has to report it as unknown.
  EXPECT_EQ(host_->close(fd), -1);
  EXPECT_EQ(errno, EBADF);

  // An exclusive creation of an existing name fails; the file is left alone.
  EXPECT_EQ(host_->open(path("a.txt"), HOST_WRITE | HOST_CREATE | HOST_EXCLUSIVE, 0600), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(host_->open(path("none.txt"), HOST_READ, 0), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(WindowsDisk, AnExclusiveLockKeepsOthersOutButNotFromTheData) {
  write("makefile", "text");
  int first = host_->open(path("makefile"), HOST_READ | HOST_WRITE, 0);
  int second = host_->open(path("makefile"), HOST_READ | HOST_WRITE, 0);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(host_->lock_exclusive(first), 0);
  // Both descriptors belong to this process, so the lock goes with the open file and not with the
  // process.
  EXPECT_EQ(host_->lock_exclusive(second), -1);
  EXPECT_EQ(errno, EWOULDBLOCK);
  // The lock only excludes other lockers: a third descriptor still reads, and the second writes
  // without holding it.
  EXPECT_EQ(read("makefile"), "text");
  EXPECT_EQ(host_->write_at(second, "T", 1, 0), 1);
  // Closing is what gives the lock up; no unlock call is made.
  host_->close(first);
  EXPECT_EQ(host_->lock_exclusive(second), 0);
  host_->close(second);
  EXPECT_EQ(read("makefile"), "Text");
}

TEST_F(WindowsDisk, StatListAndIdentity) {
  write("Main.c", "m");
  ASSERT_EQ(host_->mkdir(path("Inc"), 0755), 0);
  write("Inc/a.h", "a");
  Names names;
  std::vector<signed char> kinds;
  // The two vectors run in parallel, kinds[i] belonging to names[i]. They are joined into pairs
  // before sorting, since the order of a listing is not fixed. "." and ".." must not appear.
  ASSERT_EQ(host_->read_directory_kinds(dir_, &names, &kinds), 0);
  std::vector<std::pair<std::string, signed char>> listed;
  for (size_t i = 0; i < names.size(); ++i) listed.emplace_back(names[i], kinds[i]);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, signed char>>{
                        {"Inc", static_cast<signed char>(HostKind::directory)},
                        {"Main.c", static_cast<signed char>(HostKind::regular)}}));
  EXPECT_EQ(host_->read_directory(path("Main.c"), &names), -1);
  EXPECT_EQ(host_->read_directory(path("none"), &names), -1);
  EXPECT_EQ(errno, ENOENT);

  // A name and an open descriptor of the same file tell the same identity.
  HostStat by_name, by_fd;
  ASSERT_EQ(host_->stat(path("main.C"), &by_name), 0);  // the file system ignores case
  int fd = host_->open(path("Main.c"), HOST_READ, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(host_->fstat(fd, &by_fd), 0);
  host_->close(fd);
  EXPECT_EQ(by_name.device, by_fd.device);
  EXPECT_EQ(by_name.inode, by_fd.inode);
  EXPECT_EQ(by_name.size, 1);
  EXPECT_EQ(by_name.ctime_ns, by_fd.ctime_ns);
  // File times are on the clock the host tells: the file was just written.
  const long long now = host_->clock_ns();
  // One minute of tolerance. Windows counts file times from 1601, so a time left on that epoch
  // would be off by centuries.
  for (long long time : {by_name.mtime_ns, by_name.ctime_ns})
    EXPECT_LT(std::llabs(now - time), 60'000'000'000LL) << time << " against " << now;
  EXPECT_FALSE(host_->node_name().empty());
  ASSERT_EQ(host_->stat(path("Inc"), &by_name), 0);
  EXPECT_EQ(by_name.kind, HostKind::directory);

  // A directory opened for reading can be synced (after a rename), as the commit does.
  fd = host_->open(dir_, HOST_READ, 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(host_->fsync(fd), 0);
  host_->close(fd);
}

TEST_F(WindowsDisk, RenameReplacesAndReadOnlyIsRefused) {
  write("makefile", "old");
  write("new.tmp", "new");
  // The target exists already: the rename has to replace it in one call and leave no source name
  // behind.
  ASSERT_EQ(host_->rename(path("new.tmp"), path("makefile")), 0);
  EXPECT_EQ(read("makefile"), "new");
  HostStat st;
  EXPECT_EQ(host_->stat(path("new.tmp"), &st), -1);

  EXPECT_EQ(host_->access_write(path("makefile")), 0);
  EXPECT_EQ(host_->access_write(dir_), 0);
  int fd = host_->open(path("makefile"), HOST_READ | HOST_WRITE, 0);
  ASSERT_GE(fd, 0);
  // The mode without write bits becomes the read-only state, which access_write then reports as
  // EACCES and stat as a missing 0200 bit.
  ASSERT_EQ(host_->fchmod(fd, 0444), 0);
  host_->close(fd);
  EXPECT_EQ(host_->access_write(path("makefile")), -1);
  EXPECT_EQ(errno, EACCES);
  ASSERT_EQ(host_->stat(path("makefile"), &st), 0);
  EXPECT_EQ(st.mode & 0200, 0u);

  EXPECT_EQ(host_->unlink(path("none")), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(WindowsDisk, WorkingDirectoryAndFullNames) {
  ASSERT_EQ(host_->mkdir(path("Sub"), 0755), 0);
  ASSERT_EQ(host_->chdir(path("sub")), 0);
  std::string cwd, real;
  ASSERT_EQ(host_->getcwd(&cwd), 0);
  EXPECT_TRUE(cwd.size() > 3 && cwd[1] == ':' && cwd[0] >= 'A' && cwd[0] <= 'Z') << cwd;
  EXPECT_EQ(cwd.find('\\'), std::string::npos) << cwd;
  // Resolved against "Sub", the working directory, so ".." is the scratch directory. Letter case
  // may differ between the two spellings.
  ASSERT_EQ(host_->realpath("..", &real), 0);
  EXPECT_TRUE(equal_ignoring_case(real, dir_)) << real << " " << dir_;
  EXPECT_EQ(host_->realpath("nothere", &real), -1);
  ASSERT_EQ(host_->realpath(cwd.substr(0, 3), &real), 0);
  EXPECT_EQ(real, cwd.substr(0, 3));  // a drive's root keeps its "/"
}

TEST_F(WindowsDisk, DosStyleOverTheMachinesDrives) {
  write("Main.c", "m");
  write("LongFileName.html", "h");
  ASSERT_EQ(host_->mkdir(path("Inc"), 0755), 0);
  write("Inc/a.h", "a");
  ASSERT_EQ(host_->chdir(dir_), 0);
  DriveMap drives;
  std::string bad;
  ASSERT_TRUE(system_drives(*host_, &drives, &bad));
  // Drives are numbered from zero at A, so "C" is 2.
  EXPECT_EQ(drives.current, dir_[0] - 'A');
  ASSERT_TRUE(drives.roots[drives.current]);
  EXPECT_EQ(*drives.roots[drives.current], dir_.substr(0, 2) + "/");
  DosServices dos(host_, drives);
  EXPECT_EQ(dos.current_drive(), drives.current);
  EXPECT_EQ(dos.switch_char(), '/');
  std::optional<std::string> here = dos.current_directory(0);
  ASSERT_TRUE(here);
  EXPECT_FALSE(here->empty());
  // Names come back in upper case and cut to 8.3, "LongFileName.html" as "LONGFILE.HTM". The
  // directory Inc is left out. The reads below find the long file by its cut name.
  EXPECT_EQ(dos.find_files("*.*"), (Names{"LONGFILE.HTM", "MAIN.C"}));
  EXPECT_EQ(dos.read_file("MAIN.C"), "m");
  EXPECT_EQ(dos.read_file("longfile.htm"), "h");
  EXPECT_EQ(dos.read_file("inc\\A.H"), "a");
  // current_directory gives neither the drive nor the leading backslash, so both are put in front
  // here.
  std::string absolute = std::string(1, dir_[0]) + ":\\" + *here + "\\INC\\A.H";
  EXPECT_EQ(dos.read_file(absolute), "a") << absolute;
  EXPECT_TRUE(dos.change_directory("INC"));
  EXPECT_EQ(dos.current_directory(0), *here + "\\INC");
  EXPECT_EQ(dos.read_file("a.h"), "a");
}

TEST_F(WindowsDisk, NativeStyleNamesTheWorkingDirectoryFromTheDrivesRoot) {
  write("a.h", "a");
  ASSERT_EQ(host_->chdir(dir_), 0);
  NativeServices native(host_);
  std::optional<std::string> here = native.current_directory(0);
  ASSERT_TRUE(here);
  // Three characters are dropped, the drive letter, the colon and the "/".
  EXPECT_EQ(*here, dir_.substr(3));
  // Rooted at "/", the text names the same directory on the current drive.
  EXPECT_EQ(native.read_file("/" + *here + "/a.h"), "a");
  EXPECT_EQ(native.read_file("a.h"), "a");
  EXPECT_EQ(native.current_drive(), dir_[0] - 'A');
  EXPECT_TRUE(native.windows_names());
  // The directory search ignores letter case and gives the names as the disk spells them.
  write("Util.C", "u");
  native.invalidate_cache();  // written behind the services' back
  EXPECT_EQ(native.find_files("*.c"), (Names{"Util.C"}));
  EXPECT_EQ(native.find_files("A.H"), (Names{"a.h"}));
  EXPECT_EQ(native.get_kind_attributes("A.H"), 0u);
  // The second argument switches the native style to Windows names: drives count as rooted, case
  // is ignored, and ";" separates path lists because ":" belongs to drives.
  const StyleTraits& st = traits_for(Style::native, native.windows_names());
  EXPECT_TRUE(st.is_rooted("C:src"));
  EXPECT_TRUE(st.names_equal("Main.C", "main.c"));
  EXPECT_EQ(st.path_list_separator, ';');
}

TEST_F(WindowsDisk, Environment) {
  host_->set_env("ARDVEX_WIN_TEST", "one two");
  EXPECT_EQ(host_->get_env("ardvex_win_test"), "one two");  // names ignore case
  // An empty value is still a set variable, distinct from the nullopt that follows unset_env.
  host_->set_env("ARDVEX_WIN_TEST", "");
  EXPECT_EQ(host_->get_env("ARDVEX_WIN_TEST"), "");
  host_->unset_env("ARDVEX_WIN_TEST");
  EXPECT_EQ(host_->get_env("ARDVEX_WIN_TEST"), std::nullopt);
  // Windows keeps each drive's working directory in hidden entries such as "=C:=C:\dir"; the list
  // must not show them.
  for (const std::string& entry : host_->environment()) EXPECT_NE(entry[0], '=') << entry;
  std::pair<int, int> version = host_->kernel_version();
  EXPECT_GE(version.first, 5);
}

TEST(WindowsCommandLine, ArgumentsAreQuotedAsTheRuntimeReadsThem) {
  struct Row {
    std::vector<std::string> argv;
    std::wstring line;
  };
  const Row rows[] = {
      {{"C:/bin/cc.exe", "-c", "main.c"}, L"C:\\bin\\cc.exe -c main.c"},
      {{"C:/Program Files/x.exe", "a b", ""}, L"\"C:\\Program Files\\x.exe\" \"a b\" \"\""},
      {{"x", "say \"hi\"", "dir\\", "dir\\ x\\"}, L"x \"say \\\"hi\\\"\" dir\\ \"dir\\ x\\\\\""},
      // The interpreter's form: the line goes between one pair of quotes, as it is.
      {{"C:/windows/system32/cmd.exe", "/c", "echo \"a b\" & exit 3"},
       L"C:\\windows\\system32\\cmd.exe /c \"echo \"a b\" & exit 3\""},
  };
  for (const Row& row : rows) EXPECT_EQ(windows_command_line(row.argv), row.line);
}

TEST_F(WindowsDisk, ChildrenThroughCmd) {
  std::optional<std::string> comspec = host_->get_env("COMSPEC");
  ASSERT_TRUE(comspec);
  std::string cmd = from_windows_path(to_wide(*comspec));
  ChildResult r = host_->spawn(cmd, {cmd, "/c", "exit 7"});
  EXPECT_EQ(r.launch_error, 0);
  EXPECT_EQ(r.status, 7);
  EXPECT_FALSE(r.interrupted);

  // A batch file with a blank in its directory's name, and the line's own quotes.
  ASSERT_EQ(host_->mkdir(path("with blank"), 0755), 0);
  // "%~1" is the first argument without its quotes, and "%~dp0" the batch file's own directory, so
  // out.txt lands beside it wherever the child was started. The ">" touches the argument so that
  // no blank is written before the line end.
  write("with blank/put.bat", "@echo %~1> \"%~dp0out.txt\"\r\n@exit /b 4\r\n");
  // Both the program and its argument carry quotes here. The command line adds one more pair
  // around the whole, which cmd.exe takes off again.
  std::string line = "\"" + host_->command_form(path("with blank/put.bat")) + "\" \"a b\"";
  r = host_->spawn(cmd, {cmd, "/c", line});
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(read("with blank/out.txt"), "a b\r\n");

  // No child ever ran, so the reason is in launch_error and the status is a plain 1.
  r = host_->spawn(path("none.exe"), {"none"});
  EXPECT_EQ(r.launch_error, ENOENT);
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace ardvex::platform
