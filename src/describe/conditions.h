// Conditional expressions of %if and %elseif lines.
#pragma once

#include <string_view>

#include "core/macro.h"

namespace ardvex::describe {

// Expands text and evaluates it, the functions asking os about files; line and file_name
// are used only in messages. Errors are fatal (status 5).
bool evaluate_condition(const core::ExpansionState& expansion, platform::Services& os,
                        std::string_view line, std::string_view text, std::string_view file_name);

}  // namespace ardvex::describe
