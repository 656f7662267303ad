// Platform-internal: the signal state while PosixHost::spawn waits for a child.
#pragma once

#include <signal.h>
#include <sys/types.h>

namespace ardvex::platform {

// Lives for one launch. The constructor blocks SIGINT, SIGTERM and SIGHUP and routes them to
// the handler of signals.cpp in its child-running mode; child_started unblocks them once the
// child's pid is known (a signal that came in between is delivered then); finish() puts the
// dispositions and the mask back and says whether one of the three arrived.
class ChildSignalScope {
 public:
  ChildSignalScope();
  ~ChildSignalScope();
  ChildSignalScope(const ChildSignalScope&) = delete;
  ChildSignalScope& operator=(const ChildSignalScope&) = delete;

  // The signal mask the child must start with (the one in force before the scope).
  const sigset_t& child_mask() const { return old_mask_; }
  void child_started(pid_t pid);
  bool finish();

 private:
  sigset_t old_mask_;
  struct sigaction old_actions_[4];
  bool replaced_[4] = {false, false, false, false};
  bool finished_ = false;
  bool interrupted_ = false;
};

}  // namespace ardvex::platform
