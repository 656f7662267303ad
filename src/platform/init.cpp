/*
 * Chooses the naming style from the environment and installs the matching services in system.
 * Values are checked in a fixed order, and the services are built and tried before system.replace,
 * so a bad value leaves system as it was. The code after each report_fatal relies on it not
 * returning.
 */
#include "platform/init.h"

#include "diag/report.h"
#include "platform/host_services.h"
#include "platform/names.h"
#include "platform/system.h"

namespace ardvex::platform {

std::optional<Style> parse_style(std::optional<std::string_view> value) {
  if (!value || value->empty() || equal_ignoring_case(*value, "dos")) return Style::dos;
  if (equal_ignoring_case(*value, "native")) return Style::native;
  return std::nullopt;
}

std::unique_ptr<Services> make_services(Style style, std::shared_ptr<Host> host,
                                        const DriveMap& drives) {
  if (style == Style::native) return std::make_unique<NativeServices>(std::move(host));
  return std::make_unique<DosServices>(std::move(host), drives);
}

void init_from_environment(System& system, const diag::Reporter& reporter) {
  std::shared_ptr<Host> host = make_system_host();
  host->hold_missing_standard_streams();
  std::optional<std::string> style_text = host->get_env("ARDVEXSTYLE");
  std::optional<Style> style = parse_style(style_text);
  // parse_style gives none only for a value that is present and not empty, so *style_text can be
  // read here.
  if (!style)
    diag::report_fatal(reporter, 1, diag::Msg::PlatBadStyle, diag::kProgramName, *style_text);
  if (*style == Style::native) {
    // Returns before the drives are read, so a bad ARDVEXDRIVES goes unreported in native style.
    system.replace(make_services(Style::native, host));
    return;
  }
  DriveMap drives;
  std::string bad_item;
  if (!system_drives(*host, &drives, &bad_item))
    diag::report_fatal(reporter, 1, diag::Msg::PlatBadDriveItem, diag::kProgramName, bad_item);
  std::unique_ptr<Services> dos = make_services(Style::dos, host, drives);
  if (!dos->current_directory(0)) {
    std::string cwd;
    host->getcwd(&cwd);
    diag::report_fatal(reporter, 1, diag::Msg::PlatCwdNotOnC, diag::kProgramName, cwd);
  }
  system.replace(std::move(dos));
}

}  // namespace ardvex::platform
