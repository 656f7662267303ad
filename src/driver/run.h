// Start-up, the argument loop and the end of the run.
#pragma once

namespace ardvex::driver {

// Runs Ardvex with the command line; returns the exit status.
int run(int argc, char** argv);

}  // namespace ardvex::driver
