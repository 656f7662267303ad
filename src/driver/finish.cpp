#include "driver/finish.h"

#include "deps/makefile.h"
#include "deps/scan.h"
#include "diag/report.h"
#include "diag/settings.h"
#include "exec/sections.h"

namespace ardvex::driver {

namespace {

// --check: a specification that matched nothing or a named file that does not exist ends
// the run with status 2 once everything else is said (a typo in a build check must fail).
void end_check(Settings& s) {
  if (s.check_mode && s.check_missing) s.exit_status = 2;
}

}  // namespace

void end_of_run() {
  deps::scan_stop_threads();  // no worker is left when the .DEINIT commands run
  Settings& s = settings();
  if (s.record_produced == 0) diag::warning(diag::Msg::DrvNoFilesFound, diag::kProgramName);
  if (s.spec_matched == 0) {
    diag::warning(diag::Msg::DrvNoFilesProcessed, diag::kProgramName);
    end_check(s);
    return;
  }
  exec::run_deinit();
  deps::scan_release();  // nothing is scanned any more: the writer gets the room
  deps::update_makefile();
  if (const size_t unresolved = deps::unresolved_name_count())
    diag::warning(diag::Msg::ScanUnresolvedSummary, diag::kProgramName, static_cast<long>(unresolved));
  deps::save_scan_cache();
  diag::progress(diag::Msg::DrvFinishedProcessing, diag::kProgramName);
  end_check(s);
}

}  // namespace ardvex::driver
