// Running one command of a section: its prefix characters, echo, the inline file, the
// internal commands and the launch of everything else, and the error exit.
#pragma once

#include <string>
#include <string_view>

#include "exec/state.h"

namespace ardvex::core {
struct CommandRecord;
}

namespace ardvex::exec {

// The options of one command, fixed from the record, the shell setting and the prefix.
struct CommandOptions {
  bool silent = false;            // "@": no echo
  bool ignore_failure = false;    // "-": a non-zero status does not end the run
  bool ignore_status = false;     // "~": the same
  bool use_shell = true;          // "+" sets, "*" clears; default the shell setting
  bool blank_line_after = false;  // ">": an empty line after the command
  bool cr_line_ends = false;      // "<": the inline file's lines end in a lone CR
  bool no_eof_mark = false;       // "^": no Ctrl-Z at the end of the inline file
  bool swap_out = false;          // ":": accepted; changes nothing here
};

// Reads the prefix characters at the start of expanded, starting from the defaults given.
// The walk stops at the first character that is not one of "@-*+><^~:".
CommandOptions read_command_options(std::string_view expanded, bool use_shell, bool cr_line_ends);

// The line without its prefix: every leading character of "@-!&+*=<>^~:", then one "|"
// right after them, then white space.
std::string_view skip_command_prefix(std::string_view line);

// Runs one command record with the three context names ($@, $<, $*). Reports failures
// itself: a non-zero status without "-" or "~" ends the run with status 5.
void run_command(ExecState& x, const core::CommandRecord& record, const std::string& name1,
                 const std::string& name2, const std::string& name3);

// Runs one expanded line: an internal command when it begins with "%", else an external
// command (directly, through the .SHELL program or through the interpreter), whose launch
// result is reported. Returns the command's exit status.
int execute_command_line(ExecState& x, const std::string& line, bool use_shell, bool swap_out);

}  // namespace ardvex::exec
