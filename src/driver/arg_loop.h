// The argument loop: the first-option phase, in which the configuration has not been read
// yet, and the later phase, in which flags apply and file specifications are processed.
#pragma once

namespace ardvex::driver {

// Reads and handles every argument, reading the configuration when the first-option
// phase ends.
struct Run;

void run_argument_loop(Run& run);

}  // namespace ardvex::driver
