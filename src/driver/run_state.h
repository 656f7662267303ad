// The state of one run: the driver makes one Run at each call of run() and hands its parts
// down to the folders that use them, so nothing of a run outlives it and a second run in
// the same process starts from nothing.
#pragma once

#include "core/argvars.h"
#include "core/macro.h"
#include "deps/engine.h"
#include "describe/state.h"
#include "diag/reporter.h"
#include "driver/arg_sources.h"
#include "exec/state.h"
#include "rqs/state.h"
#include "vm/vfs.h"

namespace ardvex::driver {

struct Run {
  // Hands the reporter the sign-on and the pool's v_errno.
  explicit Run(platform::System& run_system);
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  platform::System& system;  // the services: built by the driver before everything here
  diag::Reporter reporter;   // the run flags and the diagnostic mask; every report goes through it
  vm::Pool pool{reporter, system};  // the virtual file store: the dependency store's virtual file lives here
  core::ArgVars argvars{reporter};  // the argument variables, the built-in ones first
  rqs::RqsState rqs{system, argvars};
  core::SymbolTable symbols{reporter};  // macros, attributes, sections, temporary files, log settings
  core::ExpansionState expansion{symbols};  // macro expansion: its mode and the path functions
  exec::ExecState exec{system, expansion};
  deps::Engine deps{exec};
  describe::DescribeState describe{deps, rqs};
  ArgSources args{argvars, deps};  // the command line and the argument files being read
  bool signed_on = false;  // the sign-on has been printed (or was not to be)
  bool first_option = true;  // the configuration has not been read yet
  int virtual_file = -1;     // the dependency store's virtual file in the pool
  int exit_status = 0;
};

}  // namespace ardvex::driver
