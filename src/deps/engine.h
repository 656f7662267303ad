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
};

}  // namespace ardvex::deps
