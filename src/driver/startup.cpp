// Start-up, in the order the rest of the program relies on: nothing is put into the symbol
// table before it exists, and the environment is imported after the built-in macros so
// that a variable named like one of them replaces it.
#include "driver/startup.h"

#include <span>

#include "core/macro.h"
#include "core/symtab.h"
#include "platform/path_forms.h"
#include "deps/path_functions.h"
#include "deps/store.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "driver/arg_sources.h"
#include "driver/argvar_builtins.h"
#include "driver/host_info.h"
#include "driver/identity.h"
#include "driver/run_state.h"
#include "platform/services.h"
#include "platform/style.h"
#include "rqs/rqs_config.h"
#include "vm/vfs.h"

namespace ardvex::driver {

namespace {

// Virtual memory: block size, blocks kept at least, blocks in memory at most.
constexpr int kBlockSize = 1024;
constexpr int kMinBlocks = 20;  // at most: the style's pool_blocks (90 in DOS style)
// The longest temporary name in DOS style.
constexpr size_t kTempNameLimit = 79;
constexpr unsigned kTempNameCount = 0x10000;

const char* const kTempNameTemplate = "deps%04x.tmp";
const char* const kInlineFileName = "lis_tmp.bat";

std::string hex4(unsigned n, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i) {
    text[static_cast<size_t>(i)] = digits[n & 0xF];
    n >>= 4;
  }
  return text;
}

bool exists(platform::Services& os, const std::string& name) { return os.get_attributes(name).has_value(); }

}  // namespace

std::optional<std::string> choose_temp_dir(platform::Services& os) {
  for (const char* variable : {"TMP", "TEMP", "WORK"}) {
    std::optional<std::string> value = os.get_env(variable);
    if (value && names_directory(os, *value)) return value;
  }
  return std::nullopt;
}

std::string join_in_directory(platform::Services& os, const std::optional<std::string>& directory,
                              std::string_view name) {
  std::string text;
  if (directory && !directory->empty()) {
    text = *directory;
    char last = text.back();
    bool ends_in_separator = last == '\\' || last == '/' || (!native_style(os) && last == ':');
    if (!ends_in_separator) text += native_style(os) ? '/' : '\\';
  }
  text += name;
  const platform::StyleTraits& st = platform::style_traits(os);
  platform::normalize_path(st, text);
  platform::fix_case_and_separators(st, text);
  return text;
}

std::optional<std::string> paging_directory(platform::Services& os) {
  // Windows names its temporary directory in TMP or TEMP and has no /tmp: without one the
  // file goes to the current directory.
  const bool windows = os.windows_names();
  const std::string_view posix_names[] = {"TMPDIR"};
  const std::string_view windows_names[] = {"TMPDIR", "TMP", "TEMP"};
  for (std::string_view name : windows ? std::span<const std::string_view>(windows_names)
                                       : std::span<const std::string_view>(posix_names)) {
    std::optional<std::string> value = os.get_env(name);
    if (value && !value->empty() && names_directory(os, *value)) return value;
  }
  if (windows) return std::nullopt;
  return std::string("/tmp");
}

std::string make_temp_name(platform::Services& os, const diag::Reporter& reporter,
                           const std::optional<std::string>& directory) {
  std::string pattern = join_in_directory(os, directory, kTempNameTemplate);
  if (!native_style(os) && pattern.size() > kTempNameLimit) pattern.resize(kTempNameLimit);
  // The number goes where the normal form left "%04x" (or "%04X" when it made the name
  // upper case). The name is not used as a format: a directory may hold "%" itself.
  size_t place = pattern.rfind("%04");
  bool has_place = place != std::string::npos && place + 3 < pattern.size() &&
                   (pattern[place + 3] == 'x' || pattern[place + 3] == 'X');
  if (!has_place) {
    if (!exists(os, pattern)) return pattern;
  } else {
    bool upper = pattern[place + 3] == 'X';
    for (unsigned n = 0; n < kTempNameCount; ++n) {
      std::string name = pattern;
      name.replace(place, 4, hex4(n, upper));
      if (!exists(os, name)) return name;
    }
  }
  diag::report_fatal(reporter, 1, diag::Msg::DrvNoFreeTempName, diag::kProgramName, pattern);
}

void define_builtin_macros(core::SymbolTable& symbols, platform::Services& os) {
  core::macro_define(symbols, "MAKEVER", version_text(), 0);
  core::macro_define(symbols, "SYSTEM", system_name(os), 0);
  core::macro_define(symbols, "SYSVER", system_version_text(os), 0);
  core::macro_define(symbols, "CWD", current_directory_text(os), 0);
}

void start_up(Run& run, int argc, char** argv) {
  install_argvar_builtins(run.argvars, run.rqs, run.system);
  platform::Services& os = run.system.services();

  const platform::StyleTraits& style = run.system.traits();
  if (vm::vfs_init(run.pool, kBlockSize, kMinBlocks, style.pool_blocks) != 0) {
    diag::write_stderr(diag::format(diag::text(diag::Msg::DrvVirtualSpaceMemory), diag::kProgramName));
    diag::exit_run(1);
  }
  // DOS style: no temporary directory is chosen yet, so the virtual file's name is relative
  // to the current directory. Native style: the paging file goes to TMPDIR, else /tmp, so
  // that a run in a read-only directory works.
  const std::string virtual_file_name =
      make_temp_name(os, run.reporter, style.paging_in_temp_dir ? paging_directory(os) : std::nullopt);
  run.virtual_file = vm::vfs_create(run.pool, virtual_file_name, vm::VFS_TEMPORARY);
  if (run.virtual_file == -1) {
    diag::write_stderr(
        diag::format(diag::text(diag::Msg::DrvVirtualFileOpen), diag::kProgramName, virtual_file_name));
    diag::exit_run(1);
  }
  deps::store_use_file(run.deps.store, run.pool, run.virtual_file);

  rqs::load_configuration_database(run.rqs);
  rqs::identify_user(run.rqs);
  deps::install_path_functions(run.expansion, run.system);

  run.exec.inline_file_name = join_in_directory(os, choose_temp_dir(os), kInlineFileName);

  define_builtin_macros(run.symbols, os);
  core::macro_import_environment(run.symbols, os);
  arg_begin(run.args, argc, argv);
}

}  // namespace ardvex::driver
