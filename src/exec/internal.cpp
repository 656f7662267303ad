// Internal commands, carried out in the program itself: they change the macros, the
// environment that later children inherit, and the current directory of the whole run.
#include "exec/internal.h"

#include <string>

#include "core/macro.h"
#include "diag/report.h"
#include "platform/services.h"
#include "platform/text.h"

namespace ardvex::exec {

using platform::is_white;
using platform::upper;
using platform::equal_ignoring_case;
using platform::trim;
using platform::trim_left;

namespace {

// A row for do is needed although run_internal_command does nothing with it: find_internal_command
// must still recognise the word. Row order is free because names are compared in full, so "setenv"
// can't match the "set" row.
constexpr InternalCommand kInternalCommands[] = {
    {"set", INTERNAL_SET},
    {"setenv", INTERNAL_SETENV},
    {"do", INTERNAL_DO},
    {"cd", INTERNAL_CD},
};

// The word is a view into text, so it lives no longer than the text behind it. Text that starts
// with white space gives an empty word, which matches no row of the table.
std::string_view first_word(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && !is_white(text[end])) ++end;
  return text.substr(0, end);
}

// NAME=value, with white space allowed on each side of the "=". False without the "=".
bool parse_assignment(std::string_view text, std::string* name, std::string* value) {
  // The name stops at white space as well as at "=", so "CC = cl" gives the name "CC" and leaves
  // "= cl" once trimmed, while "A B=1" leaves "B=1" and fails.
  size_t end = 0;
  while (end < text.size() && text[end] != '=' && !is_white(text[end])) ++end;
  *name = std::string(text.substr(0, end));
  std::string_view rest = trim_left(text.substr(end));
  // The name has already been written when this returns false, so callers use the results only
  // after true.
  if (rest.empty() || rest.front() != '=') return false;
  *value = std::string(trim(rest.substr(1)));
  return true;
}

int set_macro(core::SymbolTable& symbols, std::string_view arguments) {
  std::string name, value;
  if (!parse_assignment(arguments, &name, &value)) return 1;
  core::macro_define(symbols, name, std::move(value), 0);
  return 0;
}

int set_environment(platform::Services& os, std::string_view arguments) {
  std::string name, value;
  if (!parse_assignment(arguments, &name, &value)) return 1;
  // Names are folded to upper case before they are stored, so "path=x" and "PATH=x" set the same
  // variable.
  for (char& c : name) c = upper(c);
  if (name.empty()) return 1;  // no environment variable has an empty name
  // An empty value removes the variable instead of storing an empty string: "FOO=" and "FOO=  "
  // both unset FOO, since the value is trimmed first.
  if (value.empty())
    os.unset_env(name);
  else
    os.set_env(name, value);
  return 0;
}

int change_directory(platform::Services& os, std::string_view arguments) {
  return os.change_directory(first_word(arguments)) ? 0 : 1;
}

}  // namespace

const InternalCommand* find_internal_command(std::string_view text) {
  std::string_view word = first_word(text);
  for (const InternalCommand& row : kInternalCommands)
    if (equal_ignoring_case(row.name, word)) return &row;
  return nullptr;
}

int run_internal_command(core::SymbolTable& symbols, platform::Services& os, std::string_view text) {
  const InternalCommand* command = find_internal_command(text);
  if (!command) {
    diag::write_stderr(diag::format(diag::text(diag::Msg::ExecUndefinedInternal), first_word(text)));
    return 1;
  }
  // The length of the row's name equals that of the word typed, as the two matched in full. "SET
  // X=1" loses 3 characters and then its leading blank, leaving "X=1".
  std::string_view arguments = trim_left(text.substr(command->name.size()));
  switch (command->code) {
    case INTERNAL_SET: return set_macro(symbols, arguments);
    case INTERNAL_SETENV: return set_environment(os, arguments);
    case INTERNAL_CD: return change_directory(os, arguments);
    default: return 0;
  }
}

}  // namespace ardvex::exec
