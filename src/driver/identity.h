// The program's identity (version, system name, style) and the sign-on.
#pragma once

#include <string>

namespace ardvex::driver {

// "V1.3".
const char* version_text();
// "MSDOS" in DOS style, "POSIX" in native style.
std::string system_name();
// True once the operating-system services are in place; until then the style is taken
// to be DOS style (a start-up failure shows the DOS sign-on).
bool platform_ready();
void set_platform_ready(bool ready);
// True in native style (false until the platform is ready).
bool native_style();

// Prints the sign-on and its notice line on standard output the first time it is called,
// when messages are on and diagnostic mask bit 0x0008 is clear. Every call marks the
// sign-on as done.
void sign_on();
// Forgets that the sign-on was done. For tests.
void reset_sign_on();

}  // namespace ardvex::driver
