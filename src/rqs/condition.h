// Conditions of the %if and %elseif lines of rqs.cfg.
#pragma once

#include <string_view>

#include "core/argvars.h"
#include "platform/services.h"

namespace ardvex::rqs {

// Expands text with the argument variables and evaluates it by the rules of the filter
// language's conditions: numbers and strings, ! < > <= >= = != & ^ |, parentheses, and the
// functions %exists, %file, %dir (asked of os) and %defined (an argument variable of that
// name exists). Errors end the run (status 1) with a message naming file_name.
bool evaluate_rqs_condition(const core::ArgVars& vars, platform::Services& os, std::string_view text,
                            std::string_view file_name);

}  // namespace ardvex::rqs
