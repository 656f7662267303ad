// Start-up: the fixed order in which the subsystems are brought up, the temporary
// directory and the temporary names, the built-in macros.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/symtab.h"
#include "platform/services.h"

namespace ardvex::driver {

// Runs the start-up to the point where the arguments can be read: the virtual file, the
// user identity, the symbol table, the temporary names, the built-in and environment
// macros, the argument sources. Failures end the run (status 1).
struct Run;

void start_up(Run& run, int argc, char** argv);

// The first of TMP, TEMP and WORK that is set and names a directory; none otherwise.
std::optional<std::string> choose_temp_dir(platform::Services& os);

// directory joined with name ("\" inserted unless the directory ends in a separator or,
// in DOS style, ":"), in normal form; name alone when there is no directory.
std::string join_in_directory(platform::Services& os, const std::optional<std::string>& directory,
                              std::string_view name);

// A fresh name deps0000.tmp, deps0001.tmp, ... in directory (the current directory when
// none): the first that does not exist. Every name taken is fatal (status 1).
std::string make_temp_name(platform::Services& os, const diag::Reporter& reporter,
                           const std::optional<std::string>& directory);

// Native style: where the virtual file's paging file goes: TMPDIR when it names a
// directory, else /tmp.
std::optional<std::string> paging_directory(platform::Services& os);

// MAKEVER, SYSTEM, SYSVER and CWD as macros, in that order.
void define_builtin_macros(core::SymbolTable& symbols, platform::Services& os);

}  // namespace ardvex::driver
