// What the section runs keep over a run: whether .INIT ran and .DEINIT is due, the %do
// levels open now, the command settings the description directives and start-up write,
// and the runner that starts programs.
#pragma once

#include <cstdint>
#include <string>

#include "core/macro.h"
#include "diag/reporter.h"
#include "exec/runner.h"

namespace ardvex::exec {

// Bits of the command flags.
constexpr uint16_t CMDFLAG_PRECIOUS = 0x0100;

struct ExecState {
  ExecState(platform::System& run_system, core::ExpansionState& expansion_state)
      : system(run_system),
        expansion(expansion_state),
        reporter(expansion_state.symbols.reporter),
        system_runner(run_system) {}
  ExecState(const ExecState&) = delete;
  ExecState& operator=(const ExecState&) = delete;

  // The three flags only ever go from false to true within a run.
  bool init_done = false;    // .INIT has run
  bool deinit_due = false;   // .DEINIT is to run at the end
  bool deinit_done = false;  // .DEINIT has run
  int do_depth = 0;          // %do levels open now
  bool sections_ran = false;  // the commands of some section ran (.INIT, .PROCESS., %do, ...)

  bool use_shell = true;         // .SHELL on, .NOSHELL/.NO_SHELL off
  std::string shell_program;     // .SHELL with a program text
  uint16_t command_flags = 0;    // CMDFLAG_PRECIOUS: .PRECIOUS
  std::string inline_file_name;  // the inline file in the temporary directory (start-up)

  platform::System& system;  // the run's services: programs are found and started through them
  core::ExpansionState& expansion;  // the run's macro expansion: commands expand under it
  diag::Reporter& reporter;         // the run's reporter, the table's

  SystemRunner system_runner;
  CommandRunner* runner = &system_runner;  // tests hand in a fake that records the runs
};

}  // namespace ardvex::exec
