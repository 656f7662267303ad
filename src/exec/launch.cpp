// External command launch. Only the interpreter launch hands a line over untouched (as the
// one argument after -c); a direct launch splits its tail into arguments with the word
// splitter of argument files (quotes group, nothing is globbed). The DOS-style limits (the
// 79-character program name, the 123-character tail, the 200-byte .SHELL line) come with
// the style's length cuts.
#include "exec/launch.h"

#include <optional>
#include <string_view>
#include <vector>

#include "diag/report.h"
#include "core/tokenize.h"
#include "exec/child.h"
#include "exec/program_search.h"
#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"

namespace ardvex::exec {

namespace {

constexpr size_t kMaxProgramName = 79;
constexpr size_t kMaxShellLine = 200;
constexpr std::string_view kWhite = " \t\r\n";
constexpr std::string_view kNativeInterpreter = "/bin/sh";

bool dos_limits(const ExecState& x) { return x.system.traits().length_cuts; }

// The host path of a program name (DOS names go through the drive mapping).
std::string host_program(platform::Services& os, const std::string& name) {
  std::string host = os.host_path(name);
  return host.empty() ? name : host;
}

// A host path that the interpreter reads back as one word, unchanged: in single quotes for
// a POSIX shell ("-c"), in double quotes for cmd.exe ("/c", which takes no quote of its own;
// Windows file names hold no double quote).
std::string interpreter_word(platform::Services& os, const std::string& host_path) {
  if (os.switch_char() == '/') {
    std::string word(1, '"');
    word += os.command_form(host_path);
    word += '"';
    return word;
  }
  std::string quoted = "'";
  for (char c : host_path) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

bool is_command_com(std::string_view path) {
  size_t base = path.find_last_of("\\/:");
  std::string_view name = base == std::string_view::npos ? path : path.substr(base + 1);
  return name.size() == 11 && platform::ends_with_ignoring_case(name, "command.com");
}

// Runs shell_line through the interpreter; the length limit is that of dos_line, the line
// as the command wrote it.
int run_interpreter(ExecState& x, const std::string& shell_line, std::string_view dos_line, int* status) {
  platform::Services& os = x.system.services();
  std::string program = checked_interpreter(os);
  *status = 1;
  if (dos_limits(x) && dos_line.size() > kMaxTail) return LAUNCH_TOO_LONG;
  std::string host = host_program(os, program);
  char switch_char = os.switch_char();
  std::string option = std::string(1, switch_char) + "c";
  std::string tail = option + " " + std::string(dos_line);
  std::vector<std::string> argv{host, option, shell_line};
  // A line that starts like an option ("-x" after a "|" prefix) is still the command:
  // "--" ends a POSIX shell's own options (cmd.exe takes everything after "/c" as the line).
  if (switch_char == '-' && !shell_line.empty() && (shell_line[0] == '-' || shell_line[0] == '+'))
    argv.insert(argv.begin() + 2, "--");
  int result = run_child(x, host, argv, tail, status);
  *status = signed_status(*status);
  return result;
}

// A batch file found by a direct launch: the interpreter runs it with the tail.
int run_batch(ExecState& x, const std::string& batch, const std::string& tail, const std::string& line, int* status) {
  platform::Services& os = x.system.services();
  std::string shell_line = interpreter_word(os, host_program(os, batch));
  if (!tail.empty()) shell_line += " " + tail;
  return run_interpreter(x, shell_line, line, status);
}

// DOS style: the program search of MS-DOS for name, the rest of the launch as described
// for launch_direct. args are the arguments after the program name.
int launch_dos_program(ExecState& x, const std::string& line, const std::string& name, const std::string& tail,
                       const std::vector<std::string>& args, int* status) {
  platform::Services& os = x.system.services();
  if (has_extension(name))
    if (std::optional<std::string> batch = find_program(os, name, kBatchExtensions))
      return run_batch(x, *batch, tail, line, status);
  if (std::optional<std::string> program = find_program(os, name, kProgramExtensions)) {
    std::vector<std::string> argv{name};
    argv.insert(argv.end(), args.begin(), args.end());
    int result = run_child(x, host_program(os, *program), argv, tail, status);
    if (is_command_com(*program)) *status = signed_status(*status);
    return result;
  }
  if (std::optional<std::string> batch = find_program(os, name, kBatchExtensions))
    return run_batch(x, *batch, tail, line, status);
  *status = 1;
  return LAUNCH_NOT_FOUND;
}

int launch_native_program(ExecState& x, const std::vector<std::string>& argv, int* status) {
  std::optional<std::string> program = find_native_program(x.system.services(), argv.empty() ? "" : argv.front());
  if (!program) {
    *status = 1;
    return LAUNCH_NOT_FOUND;
  }
  return run_child(x, *program, argv, "", status);
}

// Splits text at its first white space: the name (cut to 79 characters) and the rest with
// its leading white space skipped.
void split_name(std::string_view text, std::string* name, std::string* rest) {
  size_t end = text.find_first_of(kWhite);
  *name = std::string(text.substr(0, end));
  if (name->size() > kMaxProgramName) name->resize(kMaxProgramName);
  size_t start = end == std::string_view::npos ? text.size() : text.find_first_not_of(kWhite, end);
  *rest = start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

}  // namespace

std::string checked_interpreter(platform::Services& os) {
  std::optional<std::string> comspec = os.get_env("COMSPEC");
  if (!comspec) {
    if (platform::style_traits(os).dos_programs) diag::fatal_exit(5, diag::Msg::ExecEnvNotAvailable, "COMSPEC");
    comspec = std::string(kNativeInterpreter);
  }
  if (!os.get_attributes(*comspec)) diag::fatal_exit(5, diag::Msg::ExecCantAccess, *comspec);
  return *comspec;
}

int launch_through_interpreter(ExecState& x, const std::string& line, int* status) {
  return run_interpreter(x, line, line, status);
}

int launch_direct(ExecState& x, const std::string& line, int* status) {
  if (x.system.traits().dos_programs) {
    std::string name, tail;
    split_name(line, &name, &tail);
    return launch_dos_program(x, line, name, tail, core::split_quoted_words(tail), status);
  }
  return launch_native_program(x, core::split_quoted_words(line), status);
}

int launch_with_shell_program(ExecState& x, const std::string& program_text, const std::string& line, int* status) {
  std::string combined = program_text + " " + line;
  if (x.system.traits().dos_programs) {
    if (combined.size() > kMaxShellLine) {
      *status = 1;
      return LAUNCH_TOO_LONG;
    }
    std::string name, options;
    split_name(program_text, &name, &options);
    std::string tail = options.empty() ? line : options + " " + line;
    std::vector<std::string> args = core::split_quoted_words(options);
    args.push_back(line);
    return launch_dos_program(x, combined, name, tail, args, status);
  }
  std::vector<std::string> argv = core::split_quoted_words(program_text);
  argv.push_back(line);
  return launch_native_program(x, argv, status);
}

}  // namespace ardvex::exec
