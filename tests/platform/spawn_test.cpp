// Children on the real machine: exit statuses, launch errors, and the signals that arrive
// while a child runs. The children signal us themselves, so nothing depends on timing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/posix_host.h"
#include "platform/signals.h"

namespace ardvex::platform {
namespace {

TEST(RunChild, StatusesAndLaunchErrors) {
  PosixHost host;
  struct Case {
    const char* name;
    std::string program;
    std::vector<std::string> argv;
    ChildResult want;
  } cases[] = {
      {"exit status", "/bin/sh", {"sh", "-c", "exit 3"}, {0, 3, false}},
      {"status 255", "/bin/sh", {"sh", "-c", "exit 255"}, {0, 255, false}},
      {"killed by a signal", "/bin/sh", {"sh", "-c", "kill -TERM $$"}, {0, 128 + 15, false}},
      {"missing program", "/nonexistent/program", {"program"}, {ENOENT, 1, false}},
      {"not a program", "/etc/passwd", {"passwd"}, {EACCES, 1, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildResult r = host.spawn(c.program, c.argv);
    EXPECT_EQ(r.launch_error, c.want.launch_error);
    EXPECT_EQ(r.status, c.want.status);
    EXPECT_EQ(r.interrupted, c.want.interrupted);
  }
}

TEST(RunChild, SignalsWhileTheChildRuns) {
  PosixHost host;
  struct sigaction before;
  sigaction(SIGTERM, nullptr, &before);
  // SIGINT is kept from the child: it goes on and ends by itself.
  ChildResult r = host.spawn("/bin/sh", {"sh", "-c", "kill -INT $PPID; exit 7"});
  EXPECT_EQ(r.status, 7);
  EXPECT_TRUE(r.interrupted);
  // SIGTERM and SIGHUP are passed on to the child (which would otherwise sleep on).
  r = host.spawn("/bin/sh", {"sh", "-c", "kill -TERM $PPID; exec sleep 60"});
  EXPECT_EQ(r.status, 128 + SIGTERM);
  EXPECT_TRUE(r.interrupted);
  r = host.spawn("/bin/sh", {"sh", "-c", "kill -HUP $PPID; exec sleep 60"});
  EXPECT_EQ(r.status, 128 + SIGHUP);
  EXPECT_TRUE(r.interrupted);
  // And afterwards the process's own dispositions are back.
  struct sigaction now;
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, before.sa_handler);
}

// In a forked process (so that this one survives): a signal while no child runs removes the
// registered temporary files and ends the process by that signal.
TEST(SignalCleanup, RemovesRegisteredFilesAndEndsBySignal) {
  char pattern[] = "/tmp/ardvex-signal-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  std::string registered = dir + "/registered.tmp";
  std::string unregistered = dir + "/unregistered.tmp";
  std::string kept = dir + "/kept.tmp";
  for (const std::string& path : {registered, unregistered, kept}) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
  }
  std::fflush(nullptr);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    install_signal_cleanup();
    register_temp_file(registered);
    int slot = register_temp_file(unregistered);
    unregister_temp_file(slot);
    ::raise(SIGTERM);
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(registered));
  EXPECT_TRUE(std::filesystem::exists(unregistered));
  EXPECT_TRUE(std::filesystem::exists(kept));
  std::filesystem::remove_all(dir);
}

TEST(SignalCleanup, RemovesNowOnRequest) {
  char pattern[] = "/tmp/ardvex-signal-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  std::string path = dir + "/now.tmp";
  std::FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_TRUE(f);
  std::fclose(f);
  EXPECT_GE(register_temp_file(path), 0);
  EXPECT_EQ(register_temp_file(""), -1);
  remove_registered_temp_files();
  EXPECT_FALSE(std::filesystem::exists(path));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ardvex::platform
