// Stand-in; replaced by the path functions.
#include "deps/path_functions.h"
namespace ardvex::deps {
std::string path_function(std::string_view call) { return std::string(call); }
}  // namespace ardvex::deps
