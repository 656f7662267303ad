// Path forms: the normal form, the absolute form, file-name building and the wildcard
// test of one name component, in the file-name style in force.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ardvex::deps {

// Changes text in place into its normal form (an input reduced to nothing becomes ".").
void normalize_path(std::string& text);
// Changes text in place: drive letter upper case, separators made equal, one letter case.
void fix_case_and_separators(std::string& text);
// The absolute form; none when it cannot be made.
std::optional<std::string> absolute_path(std::string_view text);
// directory (or none) + the name of path without its extension + extension (or none),
// in normal form.
std::optional<std::string> build_file_name(const std::optional<std::string>& directory,
                                           std::string_view path,
                                           const std::optional<std::string>& extension);
// The wildcard test of one name component (the style's rule).
bool wildcard_component_match(std::string_view pattern, std::string_view text, bool ignore_case);

}  // namespace ardvex::deps
