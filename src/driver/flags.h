// The "-" flags: each changes the settings the moment it is read.
#pragma once

#include <string>
#include <string_view>

#include "diag/reporter.h"

namespace ardvex::driver {

// The flag letter of a "-" argument, upper case ('\0' for "-" alone).
char flag_letter(const std::string& arg);

// -#: the hexadecimal digits at the start of operand (after white space) are ORed into
// the reporter's diagnostic mask; mask bit 0x1 turns diagnostics on, bit 0x2 warnings.
void add_diagnostic_bits(diag::Reporter& reporter, std::string_view operand);

// Applies a flag read after the configuration: the whole argument, "-" included.
// -C is fatal here; -H and --help print the help and end the run (status 0); an unknown
// flag ends the run (status 1).
struct Run;

void apply_flag(Run& run, const std::string& arg);

}  // namespace ardvex::driver
