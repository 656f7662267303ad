// Finding the program of a directly launched command, in the way of the file-name style.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace ardvex::exec {

// The candidate extension lists of DOS style.
constexpr std::string_view kProgramExtensions = "com;exe";
constexpr std::string_view kBatchExtensions = "bat";

// DOS style: the first candidate that exists (its attributes can be read), trying the name
// as given and then each entry of PATH (split at ";", an empty entry is the current
// directory), and in each place every extension of the ";"-separated list in order; the
// extension replaces one the name has. None when no candidate exists.
std::optional<std::string> find_program(platform::Services& os, std::string_view name,
                                        std::string_view extensions);

// Native style, as a POSIX shell looks a command up: a name holding "/" as given (whether
// or not it exists); else the first executable regular file of exactly that name in the
// entries of PATH (split at ":", an empty entry is the current directory; PATH unset: the
// current directory only). None when nothing qualifies.
std::optional<std::string> find_native_program(platform::Services& os, std::string_view name);

// True when the name's last path component holds a ".".
bool has_extension(std::string_view name);

}  // namespace ardvex::exec
