// The built-in default configuration: the description lines read in place of a
// configuration file when none is found.
#pragma once

#include <cstddef>

namespace ardvex::describe {

constexpr size_t kDefaultConfigLines = 27;

// Line index (0 to 26) of the table, as the reader takes it (before comment removal).
const char* default_config_line(size_t index);

}  // namespace ardvex::describe
