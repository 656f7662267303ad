// The evaluator of conditional expressions, shared by the filter language of description
// files and by rqs.cfg: numbers and strings, ! < > <= >= = != & ^ |, parentheses, and
// %name(arguments) calls of the functions the caller hands over in a table. Each caller
// reports the errors in its own words.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace ardvex::platform {
class Services;
}

namespace ardvex::core {

// The errors of an expression.
enum class ExprError {
  unrecognized_operator,
  too_complex,       // more than 100 operands or operators waiting
  unbalanced,        // a parenthesis without its partner
  missing_operator,  // two operands with no operator between them
  missing_operand,
  badly_formed_call,  // a function call whose ")" never comes
  argument_count,     // a function called with the wrong number of arguments
};

// One function of the table: %name(arguments), the name compared ignoring letter case.
// call gets exactly `arguments` texts (each runs to the next "," or ")", trailing blanks
// kept) and returns the number operand the call stands for; it gets the caller's rules
// (their context and services) too.
struct ExprRules;
struct ExprFunction {
  const char* name;
  size_t arguments;
  unsigned (*call)(const ExprRules& rules, const std::vector<std::string_view>& arguments);
};

// What a caller hands over: its functions, its error report and the services the functions
// ask about names.
struct ExprRules {
  std::span<const ExprFunction> functions;
  // Reports error and ends the run (it must not return). For the errors of a call,
  // function is the function's name and shown the text from the end of its name on.
  void (*fail)(const void* context, ExprError error, std::string_view function,
               std::string_view shown);
  const void* context;  // handed to fail and to the functions
  platform::Services& services;
};

// Evaluates text (already expanded): true when its value is not zero (a string: not
// empty). Errors go to rules.fail.
bool evaluate_expression(std::string_view text, const ExprRules& rules);

// Functions both callers offer, over the rules' services. Each takes one name.
// 65535 when the name exists.
unsigned expr_exists(const ExprRules& rules, const std::vector<std::string_view>& arguments);
// 1 when the name is a file that is not a directory.
unsigned expr_file(const ExprRules& rules, const std::vector<std::string_view>& arguments);
// 65535 when the name is a directory; a drive alone ("c:") or a root alone ("\", "/",
// "c:\") is one without asking (drives exist only in DOS style).
unsigned expr_dir(const ExprRules& rules, const std::vector<std::string_view>& arguments);

}  // namespace ardvex::core
