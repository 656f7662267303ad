// The dot-directives of description files and the attribute definitions.
#pragma once

#include <string>
#include <string_view>

namespace ardvex::describe {

// Carries out a directive line; false when the line is not a directive it consumed.
bool process_directive(std::string& line);
// Registers a definition directive's attribute (.PATH.c=..., .TYPE.EXE=...); false for
// any other name.
bool define_attribute(std::string_view name, std::string_view value, bool append);

}  // namespace ardvex::describe
