// The temporary-file cleanup of the end of a run and of the Ctrl-Break path.
#pragma once

#include "exec/state.h"

namespace ardvex::exec {

// Unless .PRECIOUS is in force, deletes every file named by a KIND_TEMP_FILE entry of the
// symbol table, in chain order, without a message.
void remove_temp_files(ExecState& x);

}  // namespace ardvex::exec
