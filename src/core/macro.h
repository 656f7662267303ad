// Macros: definition rules, environment import and macro expansion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/symtab.h"
#include "platform/services.h"

namespace ardvex::core {

enum class ExpandMode { normal, section_command, verbatim };

// The path-function hook: given the whole call text from "$" to the matching "]",
// returns its replacement, or the call unchanged for an unknown letter. When the text
// ends with the bracket count at zero, the call runs to the end of the text and has no "]".
using PathFunctionHook = std::function<std::string(std::string_view call)>;

// What macro expansion of a run keeps: the mode, and the path functions deps hands over at
// start-up (none: calls are left in the text unchanged), and the run's symbol table, where
// the macros are.
struct ExpansionState {
  explicit ExpansionState(SymbolTable& table) : symbols(table) {}
  ExpansionState(const ExpansionState&) = delete;
  ExpansionState& operator=(const ExpansionState&) = delete;

  SymbolTable& symbols;
  ExpandMode mode = ExpandMode::normal;
  PathFunctionHook hook = nullptr;
};

// Stores value under name unless the macro is locked; flags are ORed into the kind word.
void macro_define(SymbolTable& symbols, std::string_view name, std::string value, uint16_t flags);
// Every environment variable of the services becomes a macro marked SYM_FROM_ENV.
void macro_import_environment(SymbolTable& symbols, platform::Services& os);
// Expands text under the mode of expansion; $@ $< $* take the given values in
// section-command mode (null: empty). Returns a new string; never examines inserted
// text again, so it always ends. Ends the run (status 5) when one expansion would insert
// more than kMaxInsertedText bytes in all (macro values, $@ values, path-function results).
std::string macro_expand(const ExpansionState& expansion, std::string_view text, bool collapse,
                         const char* at_value = nullptr, const char* lt_value = nullptr,
                         const char* star_value = nullptr);

// The bound on the text one macro_expand call may insert: far beyond any real description
// line, low enough that self-doubling definitions (A=$(A)$(A) ...) stop before memory does.
constexpr size_t kMaxInsertedText = size_t{64} << 20;

}  // namespace ardvex::core
