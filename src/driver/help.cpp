/*
 * Assembles the driver's fixed texts from the message table and writes them out. print_help
 * returns, so its callers end the run themselves, while unknown_flag and print_version do not come
 * back and callers need no return after them.
 */
#include "driver/help.h"

#include "diag/report.h"
#include "driver/identity.h"

namespace ardvex::driver {

namespace {

// The order here is the order of the printed lines.
const diag::Msg kHelpLines[] = {
    diag::Msg::DrvHelp01, diag::Msg::DrvHelp02, diag::Msg::DrvHelp03, diag::Msg::DrvHelp04,
    diag::Msg::DrvHelp05, diag::Msg::DrvHelp06, diag::Msg::DrvHelp07, diag::Msg::DrvHelp08,
    diag::Msg::DrvHelp09, diag::Msg::DrvHelp10, diag::Msg::DrvHelp11, diag::Msg::DrvHelp12,
    diag::Msg::DrvHelp13, diag::Msg::DrvHelp14,
};

// Native style lists the extensions after the described lines.
const diag::Msg kExtensionLines[] = {
    diag::Msg::DrvHelpExt01, diag::Msg::DrvHelpExt02, diag::Msg::DrvHelpExt03,
    diag::Msg::DrvHelpExt04, diag::Msg::DrvHelpExt05, diag::Msg::DrvHelpExt06,
    diag::Msg::DrvHelpExt07, diag::Msg::DrvHelpExt08,
};

}  // namespace

void print_help(platform::Services& os) {
  // The lines are joined first, so the help goes out in a single write.
  std::string text;
  for (diag::Msg line : kHelpLines) text += diag::text(line);
  if (native_style(os))
    for (diag::Msg line : kExtensionLines) text += diag::text(line);
  diag::write_stdout(text);
}

// The argument is put into the message whole, as the user typed it, dashes included.
void unknown_flag(const std::string& arg) {
  diag::write_stderr(diag::format(diag::text(diag::Msg::DrvUnknownFlag), arg) +
                     diag::text(diag::Msg::DrvUsage));
  diag::exit_run(1);
}

void print_version(platform::Services& os) {
  const char* style = diag::text(native_style(os) ? diag::Msg::DrvStyleNative : diag::Msg::DrvStyleDos);
  diag::write_stdout(
      diag::format(diag::text(diag::Msg::DrvVersionLine), diag::kProgramName, version_text(), style));
  diag::exit_run(0);
}

}  // namespace ardvex::driver
