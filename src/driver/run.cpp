// The program's entry: start-up, the argument loop, the end of the run. Every fatal
// report throws ExitRequest; it is caught here, so the temporary files are removed on
// every way out.
#include "driver/run.h"

#include <new>

#include "core/symtab.h"
#include "diag/report.h"
#include "driver/arg_loop.h"
#include "driver/config.h"
#include "driver/finish.h"
#include "driver/identity.h"
#include "driver/run_state.h"
#include "driver/startup.h"
#include "platform/init.h"
#include "platform/signals.h"
#include "vm/vfs.h"

namespace ardvex::driver {

namespace {

void announce_backing_file(const diag::Reporter& reporter, const std::string& name) {
  if (reporter.messages_on())
    diag::write_stderr(diag::format(diag::text(diag::Msg::DrvVirtualFileActive), diag::kProgramName, name));
}

// Brings up the operating-system services for the style ARDVEXSTYLE names (a bad style or
// drive mapping is fatal, after the DOS-style sign-on).
void init_platform(platform::System& system, const diag::Reporter& reporter) {
  // SIGINT, SIGTERM and SIGHUP end the run with the temporary files removed.
  platform::install_signal_cleanup();
  platform::init_from_environment(system, reporter);
}

int run_phases(Run& run, int argc, char** argv) {
  init_platform(run.system, run.reporter);
  start_up(run, argc, argv);
  run_argument_loop(run);
  sign_on(run);
  if (run.first_option) read_configuration(run.describe, std::nullopt);
  end_of_run(run);
  vm::vfs_close(run.pool, run.virtual_file);
  return run.exit_status;
}

}  // namespace

Run::Run(platform::System& run_system) : system(run_system) {
  reporter.sign_on = [this] { driver::sign_on(*this); };
  reporter.v_errno = [this] { return vm::vfs_errno(pool); };
  vm::vfs_set_notify_hook(pool,
                          [this](const std::string& name) { announce_backing_file(reporter, name); });
}

int run(int argc, char** argv) {
  // The run's services, before everything that uses them; until start-up brings up those of
  // the style asked for, the DOS-style ones.
  platform::System system;
  Run run(system);
  int status;
  try {
    try {
      status = run_phases(run, argc, argv);
    } catch (const std::bad_alloc&) {
      diag::out_of_memory_exit();
    }
  } catch (const diag::ExitRequest& request) {
    status = request.status;
  }
  vm::vfs_remove_backing_files(run.pool);
  // Whatever temporary file is still registered was left by a run that did not finish.
  platform::remove_registered_temp_files();
  return diag::finish_stdout(status);
}

}  // namespace ardvex::driver
