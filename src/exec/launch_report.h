// Turning a launch result code into its report.
#pragma once

#include <string>
#include "exec/state.h"

namespace ardvex::exec {

// Code 0 and the codes without a report return. A code with a message ends the run with
// fatal_exit (status 5), the line filling its "%s". Code 16 (an interrupt while a child ran)
// prints "Received <Ctrl-Break>:  cleaning up.", runs the temporary-file cleanup and ends
// the run with status 16; .DEINIT does not run.
void report_launch_result(ExecState& x, int code, const std::string& line);

}  // namespace ardvex::exec
