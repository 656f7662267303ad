// The fake host behaves like a POSIX file system where the services depend on it.
#include "platform/fake_host.h"
#include "platform/style.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace ardvex::platform {
namespace {

TEST(FakeHost, SymbolicLinksResolveLikePosix) {
  FakeHost host;
  host.add_file("/a/b/file", "x");
  host.add_symlink("/a/rel", "b");
  host.add_symlink("/top", "/a/b");
  host.add_symlink("/loop", "/loop");
  struct Case {
    const char* path;
    const char* want;  // realpath, or "" on failure
  } cases[] = {
      {"/a/rel/file", "/a/b/file"},
      {"/top/file", "/a/b/file"},
      {"/top/../b/file", "/a/b/file"},  // ".." climbs the physical tree
      {"/a/b/file/x", ""},              // a file is not a directory
      {"/loop", ""},                    // ELOOP
      {"/a/./b//file", "/a/b/file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string out;
    EXPECT_EQ(host.realpath(c.path, &out) == 0 ? out : "", c.want);
  }
  HostStat st;
  ASSERT_EQ(host.lstat("/top", &st), 0);
  EXPECT_EQ(st.kind, HostKind::symlink);
  ASSERT_EQ(host.stat("/top", &st), 0);
  EXPECT_EQ(st.kind, HostKind::directory);
}

TEST(FakeHost, ExclusiveCreationNeverFollowsALink) {
  FakeHost host;
  host.add_file("/victim", "keep");
  host.add_symlink("/tmp/_ardvex_.tmp", "/victim");
  int fd = host.open("/tmp/_ardvex_.tmp", HOST_READ | HOST_WRITE | HOST_CREATE | HOST_EXCLUSIVE |
                                              HOST_NOFOLLOW, 0600);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(errno, EEXIST);
  // Plain creation through a dangling link creates the target, as POSIX does.
  host.add_symlink("/tmp/dangling", "/made");
  fd = host.open("/tmp/dangling", HOST_WRITE | HOST_CREATE | HOST_TRUNCATE, 0666);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(host.close(fd), 0);
  EXPECT_EQ(host.mode("/made"), 0644u);  // umask 022
  EXPECT_EQ(host.content("/victim"), "keep");
}

TEST(FakeHost, PermissionsAndLinksMatter) {
  FakeHost host;
  host.add_file("/ro/file", "x", 0444);
  host.set_mode("/ro", 0555);
  EXPECT_EQ(host.open("/ro/file", HOST_WRITE, 0), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(host.open("/ro/new", HOST_WRITE | HOST_CREATE, 0666), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(host.access_write("/ro/file"), -1);
  EXPECT_EQ(host.unlink("/ro/file"), -1);

  host.add_file("/m", "old");
  host.add_hard_link("/m", "/other");
  HostStat st;
  ASSERT_EQ(host.stat("/m", &st), 0);
  EXPECT_EQ(st.nlink, 2u);
  // An open file outlives its name; rename replaces the target.
  int fd = host.open("/m", HOST_READ, 0);
  ASSERT_GE(fd, 0);
  host.add_file("/new", "new");
  ASSERT_EQ(host.rename("/new", "/m"), 0);
  EXPECT_EQ(host.content("/m"), "new");
  EXPECT_EQ(host.content("/other"), "old");
  char buffer[8];
  EXPECT_EQ(host.read(fd, buffer, sizeof buffer), 3);
  EXPECT_EQ(host.close(fd), 0);
  EXPECT_EQ(host.open_descriptors(), 0);
}

TEST(FakeHost, EnvironmentKeepsItsOrder) {
  FakeHost host;
  host.set_env("B", "1");
  host.set_env("A", "2");
  host.set_env("B", "3");
  EXPECT_EQ(host.environment(), (std::vector<std::string>{"B=3", "A=2"}));
  host.unset_env("B");
  EXPECT_EQ(host.environment(), std::vector<std::string>{"A=2"});
  EXPECT_EQ(host.get_env("B"), std::nullopt);
}

// A system hands out its services and their traits; one put in its place takes over the
// listing generation, so that no answer kept from the services before passes for its own.
TEST(FakeSystem, ReplacedServicesContinueTheGeneration) {
  FakeSystem sys(Style::native);
  EXPECT_EQ(sys.services().style(), Style::native);
  EXPECT_EQ(&sys.traits(), &traits_for(Style::native));
  for (int i = 0; i < 3; ++i) sys.services().invalidate_cache();
  const std::optional<uint64_t> before = sys.services().listing_generation();
  ASSERT_TRUE(before);
  FakeServices next = make_fake_services(Style::dos);
  std::unique_ptr<Services> previous = sys.replace(std::move(next.services));
  EXPECT_EQ(previous->style(), Style::native);
  EXPECT_EQ(sys.services().style(), Style::dos);
  EXPECT_EQ(&sys.traits(), &traits_for(Style::dos));
  const std::optional<uint64_t> after = sys.services().listing_generation();
  ASSERT_TRUE(after);
  EXPECT_GT(*after, *before);
}

}  // namespace
}  // namespace ardvex::platform
