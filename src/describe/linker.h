// The linker response file reader.
#pragma once

#include <optional>
#include <string>

namespace ardvex::describe {

// Reads a linker response file (none: "project.lnk") and processes the files it names.
void read_linker_file(const std::optional<std::string>& name);

}  // namespace ardvex::describe
