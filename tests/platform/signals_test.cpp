// DeferredSignals: a signal that comes inside the scope waits for its end, nested scopes let
// it through only at the outermost end, and a signal blocked before the scope stays blocked.
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace ardvex::platform {
namespace {

volatile sig_atomic_t g_seen = 0;
extern "C" void note_signal(int) { g_seen = g_seen + 1; }

class DeferredSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGHUP, &action, &old_), 0);
  }
  void TearDown() override { sigaction(SIGHUP, &old_, nullptr); }
  struct sigaction old_ {};
};

TEST_F(DeferredSignalsTest, ASignalWaitsForTheOutermostScope) {
  {
    DeferredSignals outer;
    {
      DeferredSignals inner;
      raise(SIGHUP);
      EXPECT_EQ(g_seen, 0);
    }
    EXPECT_EQ(g_seen, 0) << "the inner scope let it through";
  }
  EXPECT_EQ(g_seen, 1);
}

TEST_F(DeferredSignalsTest, ASignalBlockedBeforeStaysBlocked) {
  sigset_t hup, before;
  sigemptyset(&hup);
  sigaddset(&hup, SIGHUP);
  ASSERT_EQ(sigprocmask(SIG_BLOCK, &hup, &before), 0);
  { DeferredSignals scope; }
  raise(SIGHUP);
  EXPECT_EQ(g_seen, 0);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  EXPECT_EQ(g_seen, 1);
}

TEST(DeferredSignalsThreadsTest, ASignalAnotherThreadReceivesWaitsForTheScope) {
  // A scope open on one thread (the block's writer creating its temporary file), the signal
  // sent to the process and taken by another: the run goes on until the scope ends, then
  // ends by the signal with the registered file removed.
  const std::string temp = ::testing::TempDir() + "deferred_signal_" + std::to_string(getpid());
  std::FILE* made = std::fopen(temp.c_str(), "w");
  ASSERT_NE(made, nullptr);
  std::fclose(made);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_ends[0]);
    install_signal_cleanup();
    register_temp_file(temp);
    std::atomic<int> step{0};
    std::thread holder([&] {
      DeferredSignals hold;
      step = 1;
      while (step != 2) usleep(1000);
    });
    while (step != 1) usleep(1000);
    kill(getpid(), SIGTERM);
    usleep(50 * 1000);
    const char alive = access(temp.c_str(), F_OK) == 0 ? 'y' : 'n';
    (void)!write(pipe_ends[1], &alive, 1);
    step = 2;
    holder.join();
    _exit(0);  // not reached: the scope's end ends the run
  }
  close(pipe_ends[1]);
  char alive = 0;
  const ssize_t got = read(pipe_ends[0], &alive, 1);
  close(pipe_ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(got, 1) << "the signal ended the run inside the scope";
  EXPECT_EQ(alive, 'y');
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_NE(access(temp.c_str(), F_OK), 0) << "the registered file is left";
  unlink(temp.c_str());
}

}  // namespace
}  // namespace ardvex::platform
