// Source file processing: file specifications, sources and objects, the target chain.
#pragma once

#include <string_view>

namespace ardvex::deps {

// Processes the files one file specification names, now. Returns the exit status (0).
int process_file_spec(std::string_view spec);

}  // namespace ardvex::deps
