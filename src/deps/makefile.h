// The makefile updater: writes the target chain between #UPDATE# and #ENDUPDATE#.
#pragma once

namespace ardvex::deps {

// Writes the dependency block into the makefile named in the settings (or to standard
// output when there is none). Failures are fatal.
void update_makefile();

}  // namespace ardvex::deps
