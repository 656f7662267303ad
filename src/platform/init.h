// Start-up of the platform layer: the style and the drives come from the environment, once.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "diag/reporter.h"
#include "platform/drives.h"
#include "platform/host.h"
#include "platform/services.h"

namespace ardvex::platform {

// Reads ARDVEXSTYLE (unset, empty or "dos": DOS style; "native": native style; compared
// ignoring case) and, in DOS style, ARDVEXDRIVES, checks that the working directory is on C:,
// and puts the POSIX services of that style in system. Each bad value is report_fatal status 1
// (diag::ExitRequest) through reporter, checked in that order. Call once, early in start-up.
void init_from_environment(System& system, const diag::Reporter& reporter);

// The style an ARDVEXSTYLE value names; none for a value that names no style.
std::optional<Style> parse_style(std::optional<std::string_view> value);

// The services of a style over a host (drives: DOS style only).
std::unique_ptr<Services> make_services(Style style, std::shared_ptr<Host> host,
                                        const DriveMap& drives = default_drives());

}  // namespace ardvex::platform
