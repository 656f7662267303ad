// What description reading keeps over a run: the .INCLUDE nesting, whether rqs.cfg was
// read, the line reader and the filter; and the objects it hands on: the engine that
// processes the file specifications it lists, the version-control state .RQSCFG reads into.
#pragma once

#include "deps/engine.h"
#include "describe/filter.h"
#include "describe/line_reader.h"
#include "rqs/state.h"

namespace ardvex::describe {

struct DescribeState {
  DescribeState(deps::Engine& engine, rqs::RqsState& rqs_state)
      : deps(engine), rqs(rqs_state), system(engine.system), reporter(engine.reporter) {}
  deps::Engine& deps;
  rqs::RqsState& rqs;
  platform::System& system;  // the run's services: description files are read through them
  diag::Reporter& reporter;  // the run's reporter: the directives write its flags
  int include_depth = 0;          // the depth of the file now being read (0 outside includes)
  bool rqs_config_read = false;   // rqs.cfg has been read (.RQSCFG without a name)
  LineState lines;                // the line reader's place and held-back line
  FilterState filter;             // the filter contexts of the files being read
};

}  // namespace ardvex::describe
