// What both styles share: names that can name no file, and input files that are no regular
// files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/fake_host.h"
#include "platform/host_services.h"
#include "platform/posix_host.h"

namespace ardvex::platform {
namespace {

namespace fs = std::filesystem;

// A NUL byte would cut the name where the host sees it ("t.gen\0zz" is "t.gen" to open(2)),
// and the DOS style's 8.3 cut would drop it anyway: such a name is not found, in either
// style and by every service, and the file named by its first part is not touched.
TEST(HostServicesNames, ANulByteNamesNoFile) {
  char pattern[] = "/tmp/ardvex-names-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path dir = fs::canonical(pattern);
  { std::ofstream(dir / "t.gen") << "kept"; }
  auto host = std::make_shared<PosixHost>();
  DriveMap drives = default_drives();
  drives.roots[3] = dir.string();
  DosServices dos(host, drives);
  NativeServices native(host);
  struct Case {
    const char* name;
    Services* services;
    std::string file;  // the name of t.gen in that style
  };
  const Case cases[] = {{"dos", &dos, "D:\\t.gen"}, {"native", &native, (dir / "t.gen").string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Services& os = *c.services;
    const std::string bad = c.file + std::string("\0zz", 3);
    ASSERT_TRUE(os.read_file(c.file));  // the name without the NUL is found
    int error = 0;
    EXPECT_EQ(os.open(bad, OpenMode::read, &error), nullptr);
    EXPECT_EQ(error, ENOENT);
    error = 0;
    EXPECT_EQ(os.read_file(bad, &error), std::nullopt);
    EXPECT_EQ(error, ENOENT);
    error = 0;
    EXPECT_EQ(os.open(bad, OpenMode::create_truncate, &error), nullptr);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(os.open(bad, OpenMode::create_exclusive), nullptr);
    EXPECT_EQ(os.stat(bad), std::nullopt);
    EXPECT_EQ(os.get_attributes(bad), std::nullopt);
    EXPECT_EQ(os.get_kind_attributes(bad), std::nullopt);
    EXPECT_EQ(os.host_path(bad), "");
    EXPECT_FALSE(os.remove(bad));
    EXPECT_EQ(errno, ENOENT);
    error = 0;
    EXPECT_FALSE(os.rename(bad, c.file + ".new", &error));
    EXPECT_EQ(error, ENOENT);
    error = 0;
    EXPECT_FALSE(os.rename(c.file, bad, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(os.read_file(c.file), "kept");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

// An input file is opened only when it is a regular file (symbolic links followed): a
// directory is refused with EISDIR and a FIFO, device or socket with ENXIO, neither of them
// ever opened (a FIFO's open would block), through open and read_file alike.
TEST(HostServicesInput, OnlyRegularFilesAreOpenedAsInput) {
  for (Style style : {Style::dos, Style::native}) {
    SCOPED_TRACE(style == Style::dos ? "dos" : "native");
    FakeServices fake = make_fake_services(style);
    FakeHost& host = *fake.host;
    Services& os = *fake.services;
    host.add_file("/tree/x.h", "text");
    host.add_dir("/tree/d.h");
    host.add_special("/tree/g.h");
    host.add_symlink("/tree/l.h", "/tree/g.h");
    host.set_cwd("/tree");
    os.invalidate_cache();
    const struct {
      const char* name;
      int error;  // 0: opened
    } cases[] = {{"x.h", 0}, {"d.h", EISDIR}, {"g.h", ENXIO}, {"l.h", ENXIO}, {"no.h", ENOENT}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      host.clear_log();
      int error = -1;
      std::unique_ptr<File> file = os.open(c.name, OpenMode::read_regular, &error);
      EXPECT_EQ(file != nullptr, c.error == 0);
      if (c.error != 0) {
        EXPECT_EQ(error, c.error);
      }
      error = -1;
      std::optional<std::string> text = os.read_file(c.name, &error);
      EXPECT_EQ(text.has_value(), c.error == 0);
      if (c.error != 0) {
        EXPECT_EQ(error, c.error);
      }
      if (c.error == EISDIR || c.error == ENXIO) {
        EXPECT_EQ(host.log({FakeOp::open}), std::vector<std::string>());
      }
    }
  }
}

// On the real disk: a FIFO and a device are refused at once, and so is a FIFO put where
// the listings still show a regular file (it is opened without waiting and then refused).
TEST(HostServicesInput, AFifoNeverBlocksTheRun) {
  char pattern[] = "/tmp/ardvex-fifo-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path dir = fs::canonical(pattern);
  ASSERT_EQ(::mkfifo((dir / "g.h").c_str(), 0600), 0);
  { std::ofstream(dir / "later.h") << "text"; }
  NativeServices os(std::make_shared<PosixHost>());
  int error = 0;
  EXPECT_EQ(os.open((dir / "g.h").string(), OpenMode::read_regular, &error), nullptr);
  EXPECT_EQ(error, ENXIO);
  error = 0;
  EXPECT_EQ(os.read_file("/dev/null", &error), std::nullopt);
  EXPECT_EQ(error, ENXIO);
  // Listed as a regular file, then replaced behind the listings' back.
  const std::string later = (dir / "later.h").string();
  ASSERT_TRUE(os.get_kind_attributes(later));
  fs::remove(dir / "later.h");
  ASSERT_EQ(::mkfifo(later.c_str(), 0600), 0);
  error = 0;
  EXPECT_EQ(os.open(later, OpenMode::read_regular, &error), nullptr);
  EXPECT_EQ(error, ENXIO);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ardvex::platform
