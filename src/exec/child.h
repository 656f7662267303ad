// Running one child program: the launch result codes, the command-tail limit of DOS style
// and the status word, over the command runner.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include "exec/state.h"

namespace ardvex::exec {

// Launch result codes (report_launch_result says what each one reports).
constexpr int LAUNCH_OK = 0;
constexpr int LAUNCH_NOT_FOUND = 1;
constexpr int LAUNCH_NO_MEMORY = 2;
constexpr int LAUNCH_ACCESS_DENIED = 3;
constexpr int LAUNCH_MEMORY_ERROR = 4;
constexpr int LAUNCH_BAD_FORMAT = 5;
constexpr int LAUNCH_TOO_LONG = 6;
constexpr int LAUNCH_UNKNOWN_ERROR = 8;
constexpr int LAUNCH_NO_COMSPEC = 9;
constexpr int LAUNCH_BREAK = 16;

// The longest command tail a child can be given in DOS style (after its leading blanks).
constexpr size_t kMaxTail = 123;

// The launch result for a host errno from a start that failed.
int launch_code_for_errno(int error);

// A status word taken as a signed 8-bit number (200 becomes -56, 255 becomes -1).
int signed_status(int status);

// Runs host_program with argv and waits for it. tail is the command tail as MS-DOS would
// hand it to the child; in DOS style a tail of more than kMaxTail characters after its
// leading blanks runs nothing and gives LAUNCH_TOO_LONG. *status gets the child's exit
// status (0 to 255, 128+N after signal N), or 1 when it did not start. An interrupt while
// the child ran gives LAUNCH_BREAK, whatever else happened.
int run_child(ExecState& x, const std::string& host_program, const std::vector<std::string>& argv,
              std::string_view tail, int* status);

}  // namespace ardvex::exec
