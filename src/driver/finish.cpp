#include "driver/finish.h"

#include "deps/makefile.h"
#include "deps/scan.h"
#include "deps/whole_scan.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "driver/run_state.h"
#include "exec/sections.h"

namespace ardvex::driver {

namespace {

// --check: a specification that matched nothing or a named file that does not exist ends
// the run with status 2 once everything else is said (a typo in a build check must fail).
void end_check(Run& run) {
  if (run.deps.check_mode && run.deps.check_missing) run.exit_status = 2;
}

}  // namespace

void end_of_run(Run& run) {
  deps::scan_stop_threads(run.deps.scans);  // no worker is left when the .DEINIT commands run
  if (run.deps.record_produced == 0) diag::warning(run.reporter, diag::Msg::DrvNoFilesFound, diag::kProgramName);
  if (run.deps.spec_matched == 0) {
    diag::warning(run.reporter, diag::Msg::DrvNoFilesProcessed, diag::kProgramName);
    end_check(run);
    return;
  }
  exec::run_deinit(run.exec);
  deps::scan_release(run.deps.scans);  // nothing is scanned any more: the writer gets the room
  if (deps::update_makefile(run.deps) != 0) run.exit_status = 1;
  deps::whole_scan_finish(run.deps);
  if (const size_t unresolved = deps::unresolved_name_count(run.deps.scans))
    diag::warning(run.reporter, diag::Msg::ScanUnresolvedSummary, diag::kProgramName,
                  static_cast<long>(unresolved));
  deps::save_scan_cache(run.deps.scans);
  diag::progress(run.reporter, diag::Msg::DrvFinishedProcessing, diag::kProgramName);
  end_check(run);
}

}  // namespace ardvex::driver
