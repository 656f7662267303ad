// The linker response file reader: the four fields of a response file in the line syntax
// of the MS-DOS linker (object modules, run file, map file, libraries), the executable
// worked out from them, and the files handed to the source processing in order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deps/engine.h"

namespace ardvex::describe {

// Reads a linker response file (none: "project.lnk" in the current directory) and
// processes the executable, its libraries and its object modules. A missing default file
// or a file that cannot be opened ends the run (status 1); a file that names no
// executable prints a warning on standard output and processes nothing.
void read_linker_file(deps::Engine& engine, const std::optional<std::string>& name);

// The fields of a response file: object modules, run file, map file, libraries.
using LinkerFields = std::array<std::string, 4>;

// The four fields of the text of a response file; fields it does not reach are empty.
LinkerFields read_linker_fields(std::string_view text);

// The file specifications the fields name, in processing order: the executable, the
// libraries, the object modules (option words that begin with "/" skipped). Empty when no
// executable can be determined.
std::vector<std::string> linker_file_specs(const platform::StyleTraits& st, const LinkerFields& fields);

}  // namespace ardvex::describe
