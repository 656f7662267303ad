/*
 * Turns one "-" argument into a change of the run's settings, or into an action such as reading a
 * project file or printing the help. Long options are compared first, then a switch on the
 * upper-cased second character handles the rest. Settings go straight into the shared Run, so a
 * later flag can override an earlier one and the order of arguments matters.
 */
#include "driver/flags.h"

#include <optional>

#include "core/tokenize.h"
#include "deps/read_ahead.h"
#include "deps/saved_scans.h"
#include "describe/linker.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "driver/config.h"
#include "driver/help.h"
#include "driver/run_state.h"
#include "platform/services.h"
#include "platform/text.h"

namespace ardvex::driver {

using platform::upper;
using platform::hex_value;

namespace {

// None, rather than an empty string, tells the callee that no name was given: "-M" alone makes
// read_project_file use its default name.
std::optional<std::string> operand_or_none(const std::string& arg) {
  if (arg.size() <= 2) return std::nullopt;
  return arg.substr(2);
}

// -F without a name: makefile.mak if it exists, else makefile if that exists, else
// makefile.mak.
std::string default_makefile_name(platform::Services& os) {
  if (os.get_attributes("makefile.mak")) return "makefile.mak";
  if (os.get_attributes("makefile")) return "makefile";
  return "makefile.mak";
}

}  // namespace

char flag_letter(const std::string& arg) { return arg.size() > 1 ? upper(arg[1]) : '\0'; }

void add_diagnostic_bits(diag::Reporter& reporter, std::string_view operand) {
  size_t i = 0;
  while (i < operand.size() && core::is_word_space(operand[i])) ++i;
  uint32_t bits = 0;
  // Each digit moves the earlier ones up four bits, so "1a" gives 1 * 16 + 10 = 26. The first
  // character that is no hexadecimal digit ends the number, and without digits nothing is added.
  for (; i < operand.size() && hex_value(operand[i]) >= 0; ++i)
    bits = (bits << 4) | static_cast<uint32_t>(hex_value(operand[i]));
  reporter.diag_mask |= bits;
  // The tests use the accumulated mask, and bits are only ever added, so a second -# cannot turn
  // off what an earlier one turned on.
  if (reporter.diag_mask & DIAG_DIAGNOSTICS) reporter.run_flags |= RUN_DIAGNOSTICS;
  if (reporter.diag_mask & DIAG_ERRNO) reporter.run_flags |= RUN_WARNINGS;
}

void apply_flag(Run& run, const std::string& arg) {
  diag::Reporter& s = run.reporter;
  // Long options must be matched before the switch: their second character is "-", which has no
  // case there and would end in unknown_flag.
  if (arg == "--help") {
    print_help(run.system.services());
    diag::exit_run(0);
  }
  if (arg == "--version") print_version(run.system.services());
  if (arg == "--check") {
    run.deps.check_mode = true;
    return;
  }
  if (arg == "--threads=max") {
    run.deps.scan.scan_threads = deps::machine_scan_threads();
    return;
  }
  if (arg.starts_with("--threads=")) {
    const unsigned long threads = std::strtoul(arg.c_str() + 10, nullptr, 10);
    // strtoul alone would accept a sign or trailing text, so everything after the ten characters
    // of "--threads=" must be a digit. An empty number converts to 0 and is refused as well.
    if (threads == 0 || arg.find_first_not_of("0123456789", 10) != std::string::npos)
      unknown_flag(arg);
    // Larger numbers are cut to 64, including one too big for strtoul, which yields the largest
    // unsigned long.
    run.deps.scan.scan_threads = static_cast<unsigned>(std::min(threads, 64ul));
    return;
  }
  if (arg == "--scan-cache" || arg.starts_with("--scan-cache=")) {
    // The prefix with "=" is 13 characters long, so both "--scan-cache" and "--scan-cache=" leave
    // the name empty and select the default.
    const std::string name = arg.size() > 13 ? arg.substr(13) : std::string();
    run.deps.scan.scan_cache_name = name.empty() ? std::string(deps::kScanCacheDefaultName) : name;
    return;
  }
  std::string operand = arg.size() > 2 ? arg.substr(2) : std::string();
  switch (flag_letter(arg)) {
    case '#':
      add_diagnostic_bits(s, operand);
      return;
    case 'C':
      // There is no return here: report_fatal has to end the run, or control would fall into the
      // -D case.
      diag::report_fatal(s, 1, diag::Msg::DrvFirstOptionOnly, diag::kProgramName, arg);
    case 'D':
      switch (operand.empty() ? '\0' : upper(operand[0])) {
        case 'A': run.deps.scan.path_mode = PATH_ABSOLUTE; break;
        case 'R': run.deps.scan.path_mode = PATH_RELATIVE; break;
        case 'I': run.deps.scan.path_mode = PATH_AS_SUPPLIED; break;
        default: break;  // any other letter, or none, changes nothing
      }
      return;
    case 'F':
      run.deps.makefile_name = operand.empty() ? default_makefile_name(run.system.services()) : operand;
      return;
    case 'H':
      print_help(run.system.services());
      diag::exit_run(0);
    case 'L':
      describe::read_linker_file(run.deps, operand_or_none(arg));
      return;
    case 'M':
      read_project_file(run.describe, operand_or_none(arg));
      return;
    case 'N':
      s.run_flags &= static_cast<uint16_t>(~RUN_NESTING);
      return;
    case 'P':
      run.deps.brackets = 1;
      return;
    case 'Q':
      s.run_flags &= static_cast<uint16_t>(~RUN_MESSAGES);
      return;
    case 'S':
      s.run_flags |= RUN_SYSTEM_HEADERS;
      return;
    default:
      unknown_flag(arg);
  }
}

}  // namespace ardvex::driver
