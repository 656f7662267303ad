// The argument sources: a stack holding the command line, argument files named with "@"
// and the words of "$" arguments of the command line, delivering one argument at a time.
#pragma once

#include <string>
#include <string_view>

namespace ardvex::driver {

// At most this many sources exist at once (the command line included).
constexpr int kMaxArgSources = 25;

// Starts over with the command line: every argument after the program name.
void arg_begin(int count, char** vector);
// Makes the next argument current; false when no argument is left. With expand, lines of
// argument files and "$" arguments of the command line (without blanks or tabs) have
// their argument variables expanded, and a "$" argument is split into words. With
// take_variables, arguments of the form identifier=value become argument variables.
bool arg_next(bool expand, bool take_variables);
// The current argument; steps past it.
std::string arg_take();
// Steps back one word, so that the argument just taken comes again. No source: nothing.
void arg_unget();
// Pushes the argument file name ("" for standard input). More than 25 sources is fatal
// (status 1); a file that does not exist or cannot be opened is reported and -1 returned.
int arg_push_file(std::string_view name);
// Sources now on the stack. For tests.
int arg_source_count();
// Drops every source. For tests.
void arg_reset();

}  // namespace ardvex::driver
