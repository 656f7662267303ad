// What the section runs keep over a run: whether .INIT ran and .DEINIT is due, and the
// %do levels open now. The three flags only ever go from false to true within a run.
#pragma once

namespace ardvex::exec {

struct ExecState {
  bool init_done = false;    // .INIT has run
  bool deinit_due = false;   // .DEINIT is to run at the end
  bool deinit_done = false;  // .DEINIT has run
  int do_depth = 0;          // %do levels open now
};

}  // namespace ardvex::exec
