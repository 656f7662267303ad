// The argument loop. The configuration is read exactly once, at the first argument that
// is not -#, -Q, an argument file or a definition (that argument is then read again in
// the later phase), or after the last argument when there was no such argument.
#include "driver/arg_loop.h"

#include <cstring>
#include <optional>

#include "core/macro.h"
#include "core/symtab.h"
#include "deps/source.h"
#include "deps/whole_scan.h"
#include "describe/directives.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "driver/arg_sources.h"
#include "driver/run_state.h"
#include "driver/config.h"
#include "driver/flags.h"
#include "driver/help.h"
#include "driver/identity.h"

namespace ardvex::driver {

namespace {

// NAME=value: a locked macro, and an attribute when the name is one.
void define_from_argument(Run& run, const std::string& arg) {
  size_t equals = arg.find('=');
  std::string name = arg.substr(0, equals);
  std::string value = arg.substr(equals + 1);
  core::macro_define(run.symbols, name, value, core::SYM_LOCKED);
  describe::define_attribute(run.expansion, run.system.traits(), name, value, false);
}

// True when c may start a file specification: a file-name character, "/" or "\".
bool starts_file_spec(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr("!#$%&'*-.?@^_`{}~/\\", c) != nullptr;
}

// Ends the first-option phase and reads the configuration as asked.
void leave_first_phase(Run& run, const std::optional<std::string>& configuration, bool read) {
  sign_on(run);
  run.first_option = false;
  if (read) read_configuration(run.describe, configuration);
}

void handle_first_option(Run& run, const std::string& arg) {
  if (arg[0] == '-') {
    if (arg == "--help") {
      sign_on(run);
      print_help(run.system.services());
      diag::exit_run(0);
    }
    if (arg == "--version") print_version(run.system.services());
    // --check, like -Q, changes how the run ends and leaves the phase open, so that -C
    // may still follow it.
    if (arg == "--check") {
      run.deps.check_mode = true;
      return;
    }
    switch (flag_letter(arg)) {
      case '#':
        add_diagnostic_bits(run.reporter, std::string_view(arg).substr(2));
        return;
      case 'Q':
        run.reporter.run_flags &= static_cast<uint16_t>(~RUN_MESSAGES);
        return;
      case 'H':
        sign_on(run);
        print_help(run.system.services());
        diag::exit_run(0);
      case 'C': {
        std::string operand = arg.substr(2);
        if (operand.empty())
          leave_first_phase(run, std::nullopt, false);  // -C alone: no configuration at all
        else if (operand == "-")
          leave_first_phase(run, std::nullopt, true);
        else
          leave_first_phase(run, operand, true);
        return;
      }
      default:
        leave_first_phase(run, std::nullopt, true);
        arg_unget(run.args);
        return;
    }
  }
  if (arg[0] == '@') {
    arg_push_file(run.args, std::string_view(arg).substr(1));
    return;
  }
  if (arg.find('=') != std::string::npos) {
    define_from_argument(run, arg);
    return;
  }
  leave_first_phase(run, std::nullopt, true);
  arg_unget(run.args);
}

void handle_later(Run& run, const std::string& arg) {
  // Only file specifications may follow one another for the memo of the whole scan.
  if (arg[0] == '-' || arg[0] == '@' || arg.find('=') != std::string::npos || !starts_file_spec(arg[0]))
    deps::whole_scan_interrupt(run.deps);
  if (arg[0] == '-') {
    apply_flag(run, arg);
    return;
  }
  if (arg[0] == '@') {
    arg_push_file(run.args, std::string_view(arg).substr(1));
    return;
  }
  if (arg.find('=') != std::string::npos) {
    define_from_argument(run, arg);
    return;
  }
  if (starts_file_spec(arg[0])) {
    sign_on(run);
    run.exit_status = deps::whole_scan_spec(run.deps, arg);
    return;
  }
  diag::warning(run.reporter, diag::Msg::DrvArgumentIgnored, diag::kProgramName, arg);
}

// An empty word (from "" in an argument file) has '\0' as its first character: it is
// neither a flag nor a file name.
void handle_argument(Run& run, const std::string& arg) {
  if (run.first_option)
    handle_first_option(run, arg);
  else
    handle_later(run, arg);
}

}  // namespace

void run_argument_loop(Run& run) {
  while (arg_next(run.args, true, false)) handle_argument(run, arg_take(run.args));
  deps::whole_scan_end(run.deps);
}

}  // namespace ardvex::driver
