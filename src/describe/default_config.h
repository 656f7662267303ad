// The built-in default configuration: the description lines read in place of a
// configuration file when none is found.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/style.h"

namespace ardvex::describe {

constexpr size_t kDefaultConfigLines = 27;

// Line index of the table of style st, as the reader takes it (before comment removal);
// none past its end. kDefaultConfigLines is the length of the DOS-style table.
std::optional<std::string> default_config_line(const platform::StyleTraits& st, size_t index);

}  // namespace ardvex::describe
