// Starting a child on the real machine: posix_spawn with the current environment, then
// waitpid. Our own descriptors are all close-on-exec, so the child inherits only the standard
// streams. Exit by signal N is reported as status 128+N, as a POSIX shell does.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/child_signals.h"
#include "platform/posix_host.h"

extern char** environ;

namespace ardvex::platform {

ChildResult PosixHost::spawn(const std::string& program, const std::vector<std::string>& argv) {
  ChildResult result;
  std::vector<char*> args;
  if (argv.empty()) args.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // What we printed must come before what the child prints.
  std::fflush(stdout);
  std::fflush(stderr);

  ChildSignalScope signals;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &signals.child_mask());
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    result.launch_error = rc;
    result.status = 1;
    result.interrupted = signals.finish();
    return result;
  }
  signals.child_started(pid);
  int wait_status = 0;
  for (;;) {
    pid_t done = ::waitpid(pid, &wait_status, 0);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      wait_status = -1;
      break;
    }
  }
  if (wait_status == -1)
    result.status = 1;
  else if (WIFEXITED(wait_status))
    result.status = WEXITSTATUS(wait_status);
  else if (WIFSIGNALED(wait_status))
    result.status = 128 + WTERMSIG(wait_status);
  result.interrupted = signals.finish();
  return result;
}

}  // namespace ardvex::platform
