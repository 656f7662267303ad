/*
 * Chooses the wording of the program's identity from the message table, by the style of the
 * services passed in and whether the host uses Windows names. The sign-on takes the services from
 * the run when it prints, so its suffix matches the style in force at that moment.
 */
#include "driver/identity.h"

#include "diag/report.h"
#include "diag/reporter.h"
#include "driver/run_state.h"
#include "platform/services.h"
#include "platform/style.h"

namespace ardvex::driver {

const char* version_text() { return diag::text(diag::Msg::DrvProgramVersion); }

bool native_style(platform::Services& os) { return platform::style_traits(os).style == platform::Style::native; }

namespace {

// Native style names its system: POSIX, or Windows where the host's names follow it.
bool native_on_windows(platform::Services& os) { return native_style(os) && os.windows_names(); }

}  // namespace

std::string system_name(platform::Services& os) {
  if (native_on_windows(os)) return diag::text(diag::Msg::DrvSystemWindows);
  return diag::text(native_style(os) ? diag::Msg::DrvSystemNative : diag::Msg::DrvSystemDos);
}

void sign_on(Run& run) {
  if (run.signed_on) return;
  // Marked before the tests below, so a first call that prints nothing still uses up the sign-on:
  // turning messages on later does not bring it back.
  run.signed_on = true;
  if (!run.reporter.messages_on() || (run.reporter.diag_mask & DIAG_NO_SIGN_ON)) return;
  platform::Services& os = run.system.services();
  const char* suffix = diag::text(native_on_windows(os) ? diag::Msg::DrvSignOnSuffixWindows
                                  : native_style(os)  ? diag::Msg::DrvSignOnSuffixNative
                                                      : diag::Msg::DrvSignOnSuffixDos);
  diag::write_stdout(
      diag::format(diag::text(diag::Msg::DrvSignOn), diag::kProgramName, version_text(), suffix, ""));
  diag::write_stdout(diag::text(diag::Msg::DrvSignOnNotice));
}

}  // namespace ardvex::driver
