// Stand-in; replaced by the macro module.
#include "core/macro.h"
namespace ardvex::core {
ExpandMode expand_mode() { return ExpandMode::normal; }
void set_expand_mode(ExpandMode) {}
void macro_define(std::string_view, std::string, uint16_t) {}
void macro_import_environment() {}
std::string macro_expand(std::string_view text, bool, const char*, const char*, const char*) {
  return std::string(text);
}
void set_path_function_hook(PathFunctionHook) {}
}  // namespace ardvex::core
