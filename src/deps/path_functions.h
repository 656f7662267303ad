// Path functions in macro text: $[X,arguments]. Macro expansion finds a call and its
// matching "]" and hands the call here; the letter X (either case) picks the function:
// D P E R V take a path apart, F builds names from a list, S joins a list, W lists files,
// M filters a list by a wildcard, C cuts columns, L U change letter case, T translates.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/macro.h"

namespace ardvex::deps {

// The replacement of one call (the text from "$" to its matching "]", or to the end of the
// text when macro expansion found no "]"); an unknown letter returns the call unchanged.
// Names are taken apart in the style of os, and W lists directories through it.
std::string path_function(platform::Services& os, std::string_view call);

// Makes macro expansion hand every $[X,...] call to path_function with the system's
// services. Called once at start-up.
void install_path_functions(core::ExpansionState& expansion, platform::System& system);

// The argument text of a call split into arguments, left to right: blanks before an
// argument skipped, a quoted argument with its escapes, an empty argument absent (none).
// Asking beyond the end gives none.
class PathFunctionArguments {
 public:
  explicit PathFunctionArguments(std::string_view text) : text_(text) {}
  std::optional<std::string> next();
  // The text not split yet.
  std::string_view rest() const { return text_.substr(pos_); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace ardvex::deps
