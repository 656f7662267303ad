// Argument variables: NAME=value pairs that $(NAME) and ${NAME} references in argument
// files, in "$" arguments of the command line and in rqs.cfg lines expand to.
// Names compare ignoring the case of A to Z; a built-in table, handed over by the driver at
// start-up (RQSID, LOGINSOURCE, CWD, SYSTEM, COMMAND, ORVEKVER), is searched before the
// variables that were set.
#pragma once

#include <optional>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diag/reporter.h"

namespace ardvex::core {

// One built-in variable: its name and how its value is found (asked for at each lookup).
struct ArgvarBuiltin {
  const char* name;
  std::function<std::string()> value;
};

// The argument variables of a run: the built-in table and the variables set, in ascending
// order of name under A-to-Z folding; a runaway expansion is reported through reporter.
struct ArgVars {
  explicit ArgVars(diag::Reporter& run_reporter) : reporter(run_reporter) {}
  ArgVars(const ArgVars&) = delete;
  ArgVars& operator=(const ArgVars&) = delete;

  diag::Reporter& reporter;
  std::vector<ArgvarBuiltin> builtins;
  std::vector<std::pair<std::string, std::string>> list;
};

// Makes table the built-in variables.
void argvar_set_builtins(ArgVars& vars, std::vector<ArgvarBuiltin> table);

// Stores value (none: the empty string) under name. An existing name gets the new value
// only when replace is true. Returns true when the value was stored.
bool argvar_set(ArgVars& vars, std::string_view name, std::optional<std::string_view> value, bool replace);

// The value of name: the built-in table first, then the variables set; none when neither
// knows the name.
std::optional<std::string> argvar_get(const ArgVars& vars, std::string_view name);

// True when argvar_get would find name.
bool argvar_defined(const ArgVars& vars, std::string_view name);

// Returns text with every $(NAME) and ${NAME} reference replaced by the variable's value
// (nothing for an unknown name), scanning from the last character to the first; a value
// that begins with a reference is expanded in turn. A reference without its closing
// character stays as written. A value that keeps producing a reference at one place
// (1000 replacements there in a row) is fatal, status 1.
std::string argvar_expand(const ArgVars& vars, std::string_view text);

}  // namespace ardvex::core
