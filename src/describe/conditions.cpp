// Stand-in; replaced by the expression evaluator.
#include "describe/conditions.h"
namespace ardvex::describe {
bool evaluate_condition(std::string_view, std::string_view, std::string_view) { return false; }
}  // namespace ardvex::describe
