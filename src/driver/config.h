// Reading the configuration file and the project file.
#pragma once

#include <optional>
#include <string>

#include "describe/state.h"

namespace ardvex::driver {

// Reads the configuration: name when given; else ardvex.cfg in the current directory;
// else what ARDVEXCFG names (a directory: ardvex.cfg in it); else the built-in one.
void read_configuration(describe::DescribeState& d, const std::optional<std::string>& name);

// Reads the project file (none: "project.gen"); a missing file is fatal (status 1).
void read_project_file(describe::DescribeState& d, const std::optional<std::string>& name);

}  // namespace ardvex::driver
