// What description reading keeps over a run: the .INCLUDE nesting, whether rqs.cfg was
// read, and the run's version-control state that .RQSCFG reads into.
#pragma once

#include "rqs/state.h"

namespace ardvex::describe {

struct DescribeState {
  explicit DescribeState(rqs::RqsState& rqs_state) : rqs(rqs_state) {}
  rqs::RqsState& rqs;
  int include_depth = 0;          // the depth of the file now being read (0 outside includes)
  bool rqs_config_read = false;   // rqs.cfg has been read (.RQSCFG without a name)
};

}  // namespace ardvex::describe
