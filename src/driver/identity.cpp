#include "driver/identity.h"

#include "diag/report.h"
#include "diag/reporter.h"
#include "driver/run_state.h"
#include "platform/services.h"
#include "platform/style.h"

namespace ardvex::driver {

const char* version_text() { return diag::text(diag::Msg::DrvProgramVersion); }

bool native_style() { return platform::style_traits().style == platform::Style::native; }

namespace {

// Native style names its system: POSIX, or Windows where the host's names follow it.
bool native_on_windows() { return native_style() && platform::services().windows_names(); }

}  // namespace

std::string system_name() {
  if (native_on_windows()) return diag::text(diag::Msg::DrvSystemWindows);
  return diag::text(native_style() ? diag::Msg::DrvSystemNative : diag::Msg::DrvSystemDos);
}

void sign_on(Run& run) {
  if (run.signed_on) return;
  run.signed_on = true;
  if (!run.reporter.messages_on() || (run.reporter.diag_mask & DIAG_NO_SIGN_ON)) return;
  const char* suffix = diag::text(native_on_windows() ? diag::Msg::DrvSignOnSuffixWindows
                                  : native_style()    ? diag::Msg::DrvSignOnSuffixNative
                                                      : diag::Msg::DrvSignOnSuffixDos);
  diag::write_stdout(
      diag::format(diag::text(diag::Msg::DrvSignOn), diag::kProgramName, version_text(), suffix, ""));
  diag::write_stdout(diag::text(diag::Msg::DrvSignOnNotice));
}

}  // namespace ardvex::driver
