// Stand-in; replaced by the path forms.
#include "deps/path_forms.h"
namespace ardvex::deps {
void normalize_path(std::string&) {}
void fix_case_and_separators(std::string&) {}
// The result owns a copy of the characters, so it stays valid after the viewed text is gone; it
// holds a value even for empty text, never none.
std::optional<std::string> absolute_path(std::string_view text) { return std::string(text); }
std::optional<std::string> build_file_name(const std::optional<std::string>&, std::string_view path,
                                           const std::optional<std::string>&) {
  return std::string(path);
}
bool wildcard_component_match(std::string_view pattern, std::string_view text, bool) { return pattern == text; }
}  // namespace ardvex::deps
