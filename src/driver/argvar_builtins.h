// The built-in argument variables the driver hands to core at start-up.
#pragma once

#include "core/argvars.h"
#include "rqs/state.h"

namespace ardvex::driver {

// Makes RQSID, LOGINSOURCE, CWD, SYSTEM, COMMAND and ORVEKVER the built-in argument
// variables of vars (core::argvar_set_builtins); the first two are read from rqs.
void install_argvar_builtins(core::ArgVars& vars, const rqs::RqsState& rqs, platform::System& system);

}  // namespace ardvex::driver
