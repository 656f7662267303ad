// Launching the external commands of section lines: through the command interpreter,
// directly (after a program search), or through the program text given with .SHELL.
// Each returns a launch result code (exec/child.h) and writes the command's exit status.
#pragma once

#include <string>
#include "exec/state.h"

namespace ardvex::exec {

// The interpreter program: COMSPEC; in native style /bin/sh when COMSPEC is unset.
// Ends the run (status 5) when COMSPEC is needed and unset ("Environment variable ... not
// available") or names no file ("Can't access ...").
std::string checked_interpreter(platform::Services& os);

// Runs line through the interpreter as interpreter -c line. DOS style: a line of more
// than 120 characters (the tail "-c line" over 123) runs nothing and gives code 6. The
// status is the interpreter's exit status taken as a signed 8-bit number.
int launch_through_interpreter(ExecState& x, const std::string& line, int* status);

// Runs line's program itself. DOS style: the name before the first white space (at most
// 79 characters) is searched as a batch file when it has an extension, then as com;exe,
// then as bat; a batch file runs through the interpreter; the status of a program is 0 to
// 255 (signed 8-bit for command.com). Native style: the words of the line, the first
// looked up as a shell would. No program: code 1, status 1.
int launch_direct(ExecState& x, const std::string& line, int* status);

// Runs line through the .SHELL program text: the text's words, then line as one more
// argument, launched directly. DOS style: "text line" over 200 bytes gives code 6.
int launch_with_shell_program(ExecState& x, const std::string& program_text, const std::string& line,
                              int* status);

}  // namespace ardvex::exec
