// The argument sources: a stack holding the command line, argument files named with "@"
// and the words of "$" arguments of the command line, delivering one argument at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/argvars.h"
#include "deps/engine.h"
#include "driver/arg_lines.h"

namespace ardvex::driver {

// At most this many sources exist at once (the command line included).
constexpr int kMaxArgSources = 25;

enum class SourceKind { command_line, argument_file, expanded };

struct ArgSource {
  SourceKind kind = SourceKind::command_line;
  std::optional<std::string> file_name;  // argument file; none for standard input
  std::unique_ptr<LineReader> reader;    // argument file
  std::vector<std::string> words;        // the current word vector
  size_t current = 0;                    // next word to deliver
  size_t remaining() const { return words.size() - current; }
};

// The sources of one run, the newest last.
struct ArgSources {
  ArgSources(core::ArgVars& argument_variables, deps::Engine& engine)
      : vars(argument_variables), deps(engine), system(engine.system), reporter(engine.reporter) {}
  core::ArgVars& vars;  // expanded in the arguments and set by NAME=value ones
  deps::Engine& deps;   // told the sources an argument file names, to read them ahead
  platform::System& system;  // argument files and standard input are read through it
  diag::Reporter& reporter;
  std::vector<ArgSource> stack;
};

// Starts over with the command line: every argument after the program name.
void arg_begin(ArgSources& a, int count, char** vector);
// Makes the next argument current; false when no argument is left. With expand, lines of
// argument files and "$" arguments of the command line (without blanks or tabs) have
// their argument variables expanded, and a "$" argument is split into words. With
// take_variables, arguments of the form identifier=value become argument variables.
bool arg_next(ArgSources& a, bool expand, bool take_variables);
// The current argument; steps past it.
std::string arg_take(ArgSources& a);
// Steps back one word, so that the argument just taken comes again. No source: nothing.
void arg_unget(ArgSources& a);
// Pushes the argument file name ("" for standard input). More than 25 sources is fatal
// (status 1); a file that does not exist or cannot be opened is reported and -1 returned.
int arg_push_file(ArgSources& a, std::string_view name);
// Sources now on the stack. For tests.
int arg_source_count(const ArgSources& a);

}  // namespace ardvex::driver
