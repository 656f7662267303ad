// What the driver asks the operating system about the host: the current directory as
// the CWD macro shows it, the system version as SYSVER shows it, and the directory test.
#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"

namespace ardvex::driver {

// DOS style: drive letter, ":", "\" and the current directory of the current drive;
// native style: the host working directory. Empty when the system refuses.
std::string current_directory_text(platform::Services& os);

// The system version as major "." two-digit minor ("5.00").
std::string system_version_text(platform::Services& os);

// The directory test: "C:" alone, "\" or "/" alone, or a drive and "\" or "/" (DOS style
// only for the drive forms) are directories; any other value must exist with the
// directory attribute.
bool names_directory(platform::Services& os, std::string_view value);

}  // namespace ardvex::driver
