// Start-up, the argument loop and the end of the run.
#pragma once

namespace ardvex::driver {

// Runs Ardvex with the command line; returns the exit status. Each call makes its own Run
// (driver/run_state.h), whose objects hold the state of that run and are handed down, so
// runs one after another in one process give what separate processes give.
int run(int argc, char** argv);

}  // namespace ardvex::driver
