// One command of a section. The record's text is expanded with the macros of the moment;
// the prefix characters are read from one expansion, the line to run is made from another
// (an inline-file command composes its line once, with the inline file's name in it).
#include "exec/command.h"

#include <optional>
#include <vector>

#include "core/macro.h"
#include "core/symtab.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "exec/inline_file.h"
#include "exec/internal.h"
#include "exec/launch.h"
#include "exec/launch_report.h"
#include "exec/sections.h"
#include "platform/text.h"

namespace ardvex::exec {

using platform::is_white;
using platform::trim_left;

namespace {

// Wider than the set read_command_options acts on: "!", "&" and "=" are skipped here but end the
// option walk there, so "!@cmd" runs "cmd" with its echo still on.
constexpr std::string_view kSkippedPrefix = "@-!&+*=<>^~:";

// Holds references to the caller's strings, so it must not outlive the run_command call that
// builds it.
struct Names {
  const std::string& at;
  const std::string& lt;
  const std::string& star;
};

std::string expand(const ExecState& x, std::string_view text, const Names& names) {
  return core::macro_expand(x.expansion, text, false, names.at.c_str(), names.lt.c_str(),
                            names.star.c_str());
}

// The arguments of a %do line (the text after "%do"), or none when the line is no %do.
std::optional<std::string_view> do_arguments(std::string_view line) {
  // Either letter case matches, and the word must end there: "%DO x" gives "x", "%do" alone gives
  // empty arguments, and "%done" is no %do.
  if (line.size() < 3 || line[0] != '%') return std::nullopt;
  char d = line[1], o = line[2];
  if ((d != 'd' && d != 'D') || (o != 'o' && o != 'O')) return std::nullopt;
  if (line.size() > 3 && !is_white(line[3])) return std::nullopt;
  return trim_left(line.substr(3));
}

}  // namespace

// For the shell the last character wins: "+*cmd" runs directly, "*+cmd" through the shell. The
// other options can only be switched on.
CommandOptions read_command_options(std::string_view expanded, bool use_shell, bool cr_line_ends) {
  CommandOptions options;
  options.use_shell = use_shell;
  options.cr_line_ends = cr_line_ends;
  for (char c : expanded) {
    switch (c) {
      case '@': options.silent = true; break;
      case '-': options.ignore_failure = true; break;
      case '*': options.use_shell = false; break;
      case '+': options.use_shell = true; break;
      case '>': options.blank_line_after = true; break;
      case '<': options.cr_line_ends = true; break;
      case '^': options.no_eof_mark = true; break;
      case '~': options.ignore_status = true; break;
      case ':': options.swap_out = true; break;
      default: return options;
    }
  }
  return options;
}

// One "|" shields what follows it: "@|-cmd" becomes "-cmd". The result is a view into line, which
// must stay alive while it is used.
std::string_view skip_command_prefix(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && kSkippedPrefix.find(line[at]) != std::string_view::npos) ++at;
  if (at < line.size() && line[at] == '|') ++at;
  return trim_left(line.substr(at));
}

void run_command(ExecState& x, const core::CommandRecord& record, const std::string& name1,
                 const std::string& name2, const std::string& name3) {
  const Names names{name1, name2, name3};
  const bool inline_command = (record.flags & core::CMD_INLINE_FILE) != 0;
  std::string_view text = trim_left(record.text);

  std::optional<InlineFile> inline_file;
  std::string composed;
  if (inline_command) {
    // The name is settled before anything is written because it stands in the command line,
    // between the expanded text and the expanded tail.
    inline_file.emplace(x.system.services(), x.reporter, choose_inline_file_name(x));
    composed = expand(x, text, names) +
               inline_file_command_name(x.system.services(), inline_file->name()) +
               expand(x, record.tail.value_or(""), names);
  }

  // An empty text yields just the defaults: the shell setting and the record's own line-end
  // marker. The second call starts from these, so a prefix can override the shell setting but
  // cannot clear the marker.
  CommandOptions options = read_command_options(
      {}, x.use_shell, (record.flags & core::CMD_MARKER_GT) != 0);
  if (!text.empty())
    options = read_command_options(inline_command ? expand(x, composed, names) : expand(x, text, names),
                                   options.use_shell, options.cr_line_ends);

  const std::string expanded = inline_command ? composed : expand(x, text, names);
  const std::string line(skip_command_prefix(expanded));

  // Tested before the echo, so a %do line leaves here without being echoed, without its inline
  // file being written and without the status test below.
  if (std::optional<std::string_view> arguments = do_arguments(line)) {
    run_do(x, *arguments, name1, name2, name3);
    return;
  }

  if (!options.silent) {
    diag::write_stdout(line + "\n");
    diag::flush_stdout();
  }
  // The script is expanded and written only now, since "<" and "^" in the prefix decide its bytes,
  // and it must be complete before the launch. A write that fails ends the run.
  if (inline_command) {
    std::vector<std::string> script;
    for (const core::CommandRecord& script_line : record.script_lines)
      script.push_back(expand(x, script_line.text, names));
    inline_file->write(inline_file_bytes(x.system.traits(), script, options.cr_line_ends, options.no_eof_mark));
  }
  int status = execute_command_line(x, line, options.use_shell, options.swap_out);
  if (options.blank_line_after) {
    diag::write_stdout("\n");
    diag::flush_stdout();
  }
  inline_file.reset();  // the inline file is removed here unless -#400 keeps it
  // The command's own status goes into the message while the run ends with 5: a command returning
  // 2 is reported with 2.
  if (status != 0 && !options.ignore_failure && !options.ignore_status)
    diag::fatal_exit(5, diag::Msg::ExecErrorExit, status, line);
}

int execute_command_line(ExecState& x, const std::string& line, bool use_shell, bool /*swap_out*/) {
  // Comes before the choice of launcher, so "+" and "*" have no effect on an internal command. Its
  // result still meets the caller's status test.
  if (!line.empty() && line[0] == '%') return run_internal_command(x.expansion.symbols, x.system.services(),
                                                           std::string_view(line).substr(1));
  int status = 0;
  int code;
  // A cleared use_shell wins even when a shell program is set; with use_shell on, an empty
  // shell_program means the interpreter. The launch code is reported here, while the status is
  // left for the caller to judge.
  if (!use_shell)
    code = launch_direct(x, line, &status);
  else if (!x.shell_program.empty())
    code = launch_with_shell_program(x, x.shell_program, line, &status);
  else
    code = launch_through_interpreter(x, line, &status);
  report_launch_result(x, code, line);
  return status;
}

}  // namespace ardvex::exec
