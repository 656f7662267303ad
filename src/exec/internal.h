// The internal commands of section lines: %set, %setenv, %do and %cd.
#pragma once

#include <string_view>

#include "core/symtab.h"
#include "platform/services.h"

namespace ardvex::exec {

constexpr int INTERNAL_SET = 1;
constexpr int INTERNAL_SETENV = 2;
constexpr int INTERNAL_DO = 6;
constexpr int INTERNAL_CD = 7;

struct InternalCommand {
  std::string_view name;
  int code;
};

// The row whose name is the first word of text (the text after "%"), compared ignoring
// case and in full; none for any other word.
const InternalCommand* find_internal_command(std::string_view text);

// Carries out %set NAME=value, %setenv NAME=value or %cd DIR (text is what follows "%")
// and returns its status: 0, or 1 when the "=" is missing, the environment or directory
// cannot be changed, or the word names no internal command (then "Undefined internal
// command" goes to standard error). %setenv and %cd go to os. %do is run by the section
// runner; here it does nothing.
int run_internal_command(core::SymbolTable& symbols, platform::Services& os, std::string_view text);

}  // namespace ardvex::exec
