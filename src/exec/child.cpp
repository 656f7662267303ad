// Running one child program. The MS-DOS kernel's contract stays: result codes from the
// reason a start failed, the status word, result 16 after an interrupt; the child itself
// is started by the command runner (posix_spawn and waitpid on the real machine).
#include "exec/child.h"

#include <cerrno>
#include <cstdint>

#include "diag/report.h"
#include "exec/runner.h"
#include "platform/style.h"

namespace ardvex::exec {

int launch_code_for_errno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return LAUNCH_NOT_FOUND;
    case ENOMEM: return LAUNCH_NO_MEMORY;
    case EACCES:
    case EPERM: return LAUNCH_ACCESS_DENIED;
    case ENOEXEC: return LAUNCH_BAD_FORMAT;
    case E2BIG: return LAUNCH_TOO_LONG;
    default: return LAUNCH_UNKNOWN_ERROR;
  }
}

int signed_status(int status) { return static_cast<int8_t>(static_cast<uint8_t>(status & 0xFF)); }

int run_child(ExecState& x, const std::string& host_program, const std::vector<std::string>& argv,
              std::string_view tail, int* status) {
  *status = 1;
  if (x.system.traits().length_cuts) {
    size_t first = tail.find_first_not_of(" \t");
    size_t length = first == std::string_view::npos ? 0 : tail.size() - first;
    if (length > kMaxTail) return LAUNCH_TOO_LONG;
  }
  // What we printed comes before what the child prints; a standard output that fails ends
  // the run here.
  diag::flush_stdout();
  platform::ChildResult child = x.runner->run(host_program, argv);
  if (child.launch_error == 0) *status = child.status;
  if (child.interrupted) return LAUNCH_BREAK;
  return child.launch_error == 0 ? LAUNCH_OK : launch_code_for_errno(child.launch_error);
}

}  // namespace ardvex::exec
