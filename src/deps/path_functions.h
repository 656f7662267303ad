// Path functions in macro text: $[X,arguments].
#pragma once

#include <string>
#include <string_view>

namespace ardvex::deps {

// The replacement of one call (the text from "$" to its matching "]"); an unknown
// letter returns the call unchanged.
std::string path_function(std::string_view call);

}  // namespace ardvex::deps
