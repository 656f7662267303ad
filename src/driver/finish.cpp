#include "driver/finish.h"

#include "deps/makefile.h"
#include "deps/scan.h"
#include "diag/report.h"
#include "diag/settings.h"
#include "exec/sections.h"

namespace ardvex::driver {

void end_of_run() {
  deps::scan_stop_threads();  // no worker is left when the .DEINIT commands run
  const Settings& s = settings();
  if (s.record_produced == 0) diag::warning(diag::Msg::DrvNoFilesFound, diag::kProgramName);
  if (s.spec_matched == 0) {
    diag::warning(diag::Msg::DrvNoFilesProcessed, diag::kProgramName);
    return;
  }
  exec::run_deinit();
  deps::update_makefile();
  deps::save_scan_cache();
  diag::progress(diag::Msg::DrvFinishedProcessing, diag::kProgramName);
}

}  // namespace ardvex::driver
