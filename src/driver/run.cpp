// The program's entry: start-up, the argument loop, the end of the run. Every fatal
// report throws ExitRequest; it is caught here, so the temporary files are removed on
// every way out.
#include "driver/run.h"

#include <new>

#include "core/symtab.h"
#include "diag/report.h"
#include "diag/settings.h"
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

void announce_backing_file(const std::string& name) {
  if (messages_on())
    diag::write_stderr(diag::format(diag::text(diag::Msg::DrvVirtualFileActive), diag::kProgramName, name));
}

}  // namespace

void start_fresh() {
  settings() = Settings{};
}

namespace {

// Brings up the operating-system services for the style ARDVEXSTYLE names (a bad style or
// drive mapping is fatal, after the DOS-style sign-on).
void init_platform(platform::System& system) {
  // SIGINT, SIGTERM and SIGHUP end the run with the temporary files removed.
  platform::install_signal_cleanup();
  platform::init_from_environment(system);
}

int run_phases(Run& run, int argc, char** argv) {
  init_platform(run.system);
  start_up(run, argc, argv);
  run_argument_loop(run);
  sign_on(run.system.services(), &run.signed_on);
  if (run.first_option) read_configuration(run.describe, std::nullopt);
  end_of_run(run);
  vm::vfs_close(run.pool, run.virtual_file);
  return run.exit_status;
}

}  // namespace

int run(int argc, char** argv) {
  start_fresh();
  // The run's services, before everything that uses them; until start-up brings up those of
  // the style asked for, the DOS-style ones.
  platform::System system;
  Run run(system);
  diag::set_sign_on_hook([&run] { sign_on(run.system.services(), &run.signed_on); });
  diag::set_v_errno_hook([&run] { return vm::vfs_errno(run.pool); });
  vm::vfs_set_notify_hook(run.pool, &announce_backing_file);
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
  diag::set_v_errno_hook(nullptr);
  diag::set_sign_on_hook(nullptr);
  // Whatever temporary file is still registered was left by a run that did not finish.
  platform::remove_registered_temp_files();
  return diag::finish_stdout(status);
}

}  // namespace ardvex::driver
