// The end of a run: summary warnings, the end-of-run section, the makefile update.
#pragma once

namespace ardvex::driver {

// Warns when no source was scanned or no file matched; when a file matched, runs the
// end-of-run section and writes the makefile block (or standard output).
struct Run;

void end_of_run(Run& run);

}  // namespace ardvex::driver
