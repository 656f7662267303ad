// Stand-in; replaced by the directives.
#include "describe/directives.h"
namespace ardvex::describe {
bool process_directive(std::string&) { return false; }
bool define_attribute(std::string_view, std::string_view, bool) { return false; }
}  // namespace ardvex::describe
