// The program's identity (version, system name, style) and the sign-on.
#pragma once

#include <string>

#include "platform/services.h"

#include <string>

namespace ardvex::driver {

struct Run;

// "V1.3".
const char* version_text();
// "MSDOS" in DOS style, "POSIX" in native style.
std::string system_name(platform::Services& os);
// True when os are native-style services. Until start-up has brought up the services of
// the style asked for, a run's are the DOS-style ones (a start-up failure shows the DOS
// sign-on).
bool native_style(platform::Services& os);

// Prints the sign-on and its notice line on standard output the first time it is called
// in a run (run.signed_on clear), when messages are on and diagnostic mask bit 0x0008 is
// clear. Every call marks the sign-on as done.
void sign_on(Run& run);

}  // namespace ardvex::driver
