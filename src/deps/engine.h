// What processing file specifications keeps over a run and the objects of lower folders it
// hands on: the section runs that preprocess sources.
#pragma once

#include "deps/scan_list.h"
#include "exec/state.h"

namespace ardvex::deps {

struct Engine {
  explicit Engine(exec::ExecState& exec_state) : exec(exec_state) {}
  exec::ExecState& exec;
  NameList source_list;  // the list of the source being processed; its room is kept
  // .PHONY_HEADERS (off at start; .NO_PHONY_HEADERS turns it off again): the block ends
  // with an empty rule for every dependency name, so that make still builds after a
  // header has been removed.
  bool phony_headers = false;
};

}  // namespace ardvex::deps
