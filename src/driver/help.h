// The help text, the unknown-flag report with its usage line, and the version line.
#pragma once

#include "platform/services.h"

#include <string>

namespace ardvex::driver {

// The help text on standard output.
void print_help(platform::Services& os);
// "ARDVEX:  Unknown flag" and the usage line on standard error; ends the run, status 1.
[[noreturn]] void unknown_flag(const std::string& arg);
// The version line with the style on standard output; ends the run, status 0.
[[noreturn]] void print_version(platform::Services& os);

}  // namespace ardvex::driver
