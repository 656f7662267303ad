// Name rules shared by the two styles: ASCII letter case, the 8.3 cut, and the two wildcard
// rules (the MS-DOS rule, name and extension matched apart; the POSIX glob over a component).
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

namespace ardvex::platform {

// ASCII-only case changes (other bytes are left alone).
std::string upper_ascii(std::string_view text);
std::string lower_ascii(std::string_view text);

// One component cut as MS-DOS sees it, letter case kept: 8 characters before the first ".",
// 3 after it (8 in all without a "."); a "." left at the end is dropped.
// "verylongname.cpp" gives "verylong.cpp", "a.b.c" stays, "x." gives "x".
std::string cut_83(std::string_view component);

// The MS-DOS wildcard test of one name part or extension: "*" matches at once whatever
// follows, "?" matches one character (not the end), other characters must be equal
// (ASCII letters ignoring case when ignore_case). Both ending together is a match.
bool dos_part_match(std::string_view pattern, std::string_view text, bool ignore_case);

// The MS-DOS test of a whole 8.3 component: pattern and name are split at their first "."
// and the parts compared with dos_part_match, ignoring case. So "*" matches only names
// without an extension, "*.*" every name, "*.c" "MAIN.C".
bool dos_name_match(std::string_view pattern, std::string_view name);

// The POSIX glob over a whole component: "*" any run, "?" one character, the rest exact.
bool glob_match(std::string_view pattern, std::string_view name);
// The same glob with ASCII letters compared ignoring case (native style on Windows).
bool glob_match_ignoring_case(std::string_view pattern, std::string_view name);

}  // namespace ardvex::platform
