// Launch result reports: one row per code that has a message.
#include "exec/launch_report.h"

#include "diag/report.h"
#include "exec/child.h"
#include "exec/cleanup.h"

namespace ardvex::exec {

namespace {

// Pairs a launch result code with the message that ends the run; the message takes the command
// line as its argument.
struct LaunchReport {
  int code;
  diag::Msg text;
};

const LaunchReport kReports[] = {
    {LAUNCH_NOT_FOUND, diag::Msg::ExecNonExistent},
    {LAUNCH_NO_MEMORY, diag::Msg::ExecNotEnoughMemory},
    {LAUNCH_ACCESS_DENIED, diag::Msg::ExecTrouble},
    {LAUNCH_MEMORY_ERROR, diag::Msg::ExecMemoryAllocation},
    {LAUNCH_BAD_FORMAT, diag::Msg::ExecTrouble},
    {LAUNCH_TOO_LONG, diag::Msg::ExecTooLong},
    {LAUNCH_UNKNOWN_ERROR, diag::Msg::ExecUnknownDosError},
};

// The message is flushed before the cleanup starts, and the cleanup must come before exit_run,
// which does not return.
[[noreturn]] void break_exit(ExecState& x) {
  diag::write_stdout(diag::format(diag::text(diag::Msg::ExecReceived), diag::text(diag::Msg::ExecCtrlBreak)));
  diag::flush_stdout();
  remove_temp_files(x);
  diag::exit_run(16);
}

}  // namespace

// The break code is tested first because it has no row in the table and ends with status 16
// instead of 5. A code that matches no row falls out of the loop and returns to the caller.
void report_launch_result(ExecState& x, int code, const std::string& line) {
  if (code == LAUNCH_BREAK) break_exit(x);
  for (const LaunchReport& report : kReports)
    if (report.code == code) diag::fatal_exit(5, report.text, line);
}

}  // namespace ardvex::exec
