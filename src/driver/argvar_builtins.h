// The built-in argument variables the driver hands to core at start-up.
#pragma once

namespace ardvex::driver {

// Makes RQSID, LOGINSOURCE, CWD, SYSTEM, COMMAND and ORVEKVER the built-in argument
// variables (core::argvar_set_builtins).
void install_argvar_builtins();

}  // namespace ardvex::driver
