// DeferredSignals: a signal that comes inside the scope waits for its end, nested scopes let
// it through only at the outermost end, and a signal blocked before the scope stays blocked.
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>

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

}  // namespace
}  // namespace ardvex::platform
