// Start-up, the argument loop and the end of the run.
#pragma once

namespace ardvex::driver {

// Runs Ardvex with the command line; returns the exit status. Every run starts from
// start_fresh(), so runs one after another in one process give what separate processes give.
int run(int argc, char** argv);

// Brings every subsystem to its initial state, whatever a run before left: the settings,
// the store, the symbol table, macro expansion, the argument variables and sources, the
// scanner, the description reader and filter, the sections and the rqs.cfg reader.
void start_fresh();

}  // namespace ardvex::driver
