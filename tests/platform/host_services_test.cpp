// What both styles share over the real disk: names that can name no file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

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

}  // namespace
}  // namespace ardvex::platform
