// Signal handling. One handler serves both moments of the run:
// - no child running (g_child_pid == 0): unlink the registered temporary files, restore the
//   default action and raise the signal again, so that the process ends by it;
// - a child running: pass SIGTERM and SIGHUP on to the child, keep SIGINT to ourselves (the
//   terminal gave it to the child too), note that a signal came, and return to waitpid.
// The handler touches only async-signal-safe things: lock-free atomic pointers to C strings
// allocated outside the handler, sig_atomic_t flags, unlink, kill, signal and raise.
#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/child_signals.h"

namespace ardvex::platform {

namespace {

constexpr int kSlots = 64;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<char*> g_temp_files[kSlots];
volatile sig_atomic_t g_child_pid = 0;
volatile sig_atomic_t g_interrupted = 0;
bool g_cleanup_installed = false;
// DeferredSignals scopes open on any thread, and the signal that came meanwhile. A scope
// holds the signals back on its own thread only; one that another thread receives waits
// here for the last scope's end.
std::atomic<int> g_deferred{0};
std::atomic<int> g_deferred_signal{0};

static_assert(std::atomic<char*>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

void unlink_registered_files() {
  for (auto& slot : g_temp_files) {
    char* path = slot.load();
    if (path) ::unlink(path);
  }
}

extern "C" void on_signal(int sig) {
  int saved_errno = errno;
  if (g_child_pid > 0) {
    if (sig != SIGINT) ::kill(static_cast<pid_t>(g_child_pid), sig);
    g_interrupted = 1;
    errno = saved_errno;
    return;
  }
  // Noted before the scopes are counted: a scope that ends meanwhile finds it.
  g_deferred_signal.store(sig);
  if (g_deferred.load() > 0) {
    errno = saved_errno;
    return;
  }
  unlink_registered_files();
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // pending until the handler returns, then the default action ends us
  errno = saved_errno;
}

void set_handler(int sig, struct sigaction* old) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaddset(&action.sa_mask, s);
  action.sa_flags = SA_RESTART;
  ::sigaction(sig, &action, old);
}

bool is_ignored(int sig) {
  struct sigaction current;
  ::sigaction(sig, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

void block_signals(sigset_t* old) {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals) sigaddset(&set, s);
  ::sigprocmask(SIG_BLOCK, &set, old);
}

}  // namespace

void install_signal_cleanup() {
  if (g_cleanup_installed) return;
  g_cleanup_installed = true;
  for (int sig : kSignals)
    if (!is_ignored(sig)) set_handler(sig, nullptr);
}

int register_temp_file(const std::string& host_path) {
  if (host_path.empty()) return -1;
  std::string path = host_path;
  if (path[0] != '/') {
    std::string cwd(256, '\0');
    while (!::getcwd(cwd.data(), cwd.size())) {
      if (errno != ERANGE) return -1;
      cwd.resize(cwd.size() * 2);
    }
    cwd.resize(std::strlen(cwd.c_str()));
    path = cwd + (cwd == "/" ? "" : "/") + path;
  }
  char* copy = new char[path.size() + 1];
  std::memcpy(copy, path.c_str(), path.size() + 1);
  for (int i = 0; i < kSlots; ++i) {
    char* expected = nullptr;
    if (g_temp_files[i].compare_exchange_strong(expected, copy)) return i;
  }
  delete[] copy;
  return -1;
}

void unregister_temp_file(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  delete[] g_temp_files[slot].exchange(nullptr);
}

void remove_registered_temp_files() {
  for (auto& slot : g_temp_files) {
    char* path = slot.exchange(nullptr);
    if (path) ::unlink(path);
    delete[] path;
  }
}

DeferredSignals::DeferredSignals() {
  sigset_t old;
  block_signals(&old);
  for (unsigned i = 0; i < 3; ++i)
    if (sigismember(&old, kSignals[i]) == 1) held_before_ |= 1u << i;
  ++g_deferred;
}

DeferredSignals::~DeferredSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (unsigned i = 0; i < 3; ++i)
    if (!(held_before_ & (1u << i))) sigaddset(&set, kSignals[i]);
  --g_deferred;
  // A signal held back meanwhile is delivered here: the handler ends the run.
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  // One that another thread received while scopes were open ends it now.
  if (g_deferred.load() == 0)
    if (const int sig = g_deferred_signal.exchange(0)) ::raise(sig);
}

ChildSignalScope::ChildSignalScope() {
  block_signals(&old_mask_);
  g_interrupted = 0;
  g_child_pid = 0;
  for (int i = 0; i < 3; ++i) {
    if (is_ignored(kSignals[i])) continue;
    set_handler(kSignals[i], &old_actions_[i]);
    replaced_[i] = true;
  }
  // A SIGCHLD inherited as ignored would make waitpid fail: give it its default meanwhile.
  if (is_ignored(SIGCHLD)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGCHLD, &action, &old_actions_[3]);
    replaced_[3] = true;
  }
}

ChildSignalScope::~ChildSignalScope() { finish(); }

void ChildSignalScope::child_started(pid_t pid) {
  g_child_pid = static_cast<sig_atomic_t>(pid);
  ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
}

bool ChildSignalScope::finish() {
  if (finished_) return interrupted_;
  finished_ = true;
  block_signals(nullptr);
  g_child_pid = 0;
  interrupted_ = g_interrupted != 0;
  g_interrupted = 0;
  const int all[] = {SIGINT, SIGTERM, SIGHUP, SIGCHLD};
  for (int i = 0; i < 4; ++i)
    if (replaced_[i]) ::sigaction(all[i], &old_actions_[i], nullptr);
  ::sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
  return interrupted_;
}

}  // namespace ardvex::platform
