// The makefile updater: writes the target chain between #UPDATE# and #ENDUPDATE#.
#pragma once

namespace ardvex::deps {

// Writes the dependency block into the makefile named in the settings (or, with no name,
// the dependency lines alone to standard output). The block is built in full before the
// makefile is touched and committed so that the makefile holds its old or its new content
// at every moment (deps/makefile_commit.h). Failures are fatal: a name that cannot be
// written into a makefile (native style) report_fatal status 1; the makefile cannot be
// read, created or replaced fatal_exit status 5.
void update_makefile();

}  // namespace ardvex::deps
