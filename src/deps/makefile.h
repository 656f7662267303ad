// The makefile updater: writes the target chain between #UPDATE# and #ENDUPDATE#.
#pragma once

#include "deps/engine.h"

namespace ardvex::deps {

// Writes the dependency block into the makefile named in the settings (or, with no name,
// the dependency lines alone to standard output). Every name is checked before the makefile
// is read; the lines are then made in pieces and compared with the makefile as they come,
// and from the first difference on written into its new content, which is committed so that
// the makefile holds its old or its new content at every moment (deps/makefile_commit.h).
// Neither the old content nor the new block is held whole, except by the rare update in
// place and by --check. Failures are fatal: a name that cannot be written into a makefile
// (native style) report_fatal status 1; the makefile cannot be read, created or replaced
// fatal_exit status 5. Returns the run's exit status: 1 when --check found the block
// differs, else 0.
int update_makefile(Engine& engine);

}  // namespace ardvex::deps
