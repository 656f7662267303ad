// The description file reader: logical lines, classification, sections, file lists.
#pragma once

#include <optional>
#include <string>

namespace ardvex::describe {

// Reads one description file to its end. kind: "configuration", "file" or "include file";
// name: a path, "-" for standard input, none for the built-in configuration. Failures are fatal.
void read_description_file(const char* kind, const std::optional<std::string>& name);

}  // namespace ardvex::describe
