// Conditional expressions of %if and %elseif lines: the shared evaluator with the filter
// language's six functions and its error messages (status 5).
#include "describe/conditions.h"

#include <string>
#include <vector>

#include "core/expression.h"
#include "core/macro.h"
#include "core/symtab.h"
#include "diag/report.h"
#include "platform/services.h"
#include "platform/text.h"

namespace ardvex::describe {

namespace {

using core::ExprError;
using diag::Msg;

// Where the expression stands, for the messages, and the table "defined" looks in.
struct Place {
  std::string_view line;
  std::string_view file_name;
  core::SymbolTable& symbols;
};

// A name get_attributes has no answer for gives 0, the same as a read-only file.
unsigned writable(const core::ExprRules& rules, const std::vector<std::string_view>& arguments) {
  std::optional<unsigned> a = rules.services.get_attributes(arguments[0]);
  return a && !(*a & platform::ATTR_READ_ONLY) ? 1 : 0;
}

// 1 when the first argument is one of the blank-separated words of the second, ignoring
// letter case.
unsigned member(const core::ExprRules&, const std::vector<std::string_view>& arguments) {
  // With "OBJ" and "exe obj", the first word differs and the second matches, so the result is 1;
  // with no words the loop does nothing and 0 comes back.
  for (std::string_view word : platform::split_plain_words(arguments[1]))
    if (platform::equal_ignoring_case(word, arguments[0])) return 1;
  return 0;
}

// Only macro entries count: a name known to the symbol table just as a file type or a search list
// gives 0.
unsigned defined(const core::ExprRules& rules, const std::vector<std::string_view>& arguments) {
  const Place& place = *static_cast<const Place*>(rules.context);
  return core::sym_lookup(place.symbols, arguments[0], core::KIND_MACRO) != nullptr ? 1 : 0;
}

// Each row gives the name, the number of arguments and the function; the functions here index
// their arguments without checking, so the number must cover what they read.
const core::ExprFunction kFunctions[] = {
    {"exists", 1, core::expr_exists}, {"file", 1, core::expr_file},
    {"dir", 1, core::expr_dir},       {"writable", 1, writable},
    {"member", 2, member},            {"defined", 1, defined},
};


// Ends the run on each path. The two call errors name the function and the text shown; the others
// are wrapped in CondError with the file name and the line.
void fail(const void* context, ExprError error, std::string_view function, std::string_view shown) {
  const Place& place = *static_cast<const Place*>(context);
  Msg what = Msg::CondUnrecognizedOperator;
  switch (error) {
    case ExprError::unrecognized_operator: what = Msg::CondUnrecognizedOperator; break;
    case ExprError::too_complex: what = Msg::CondTooComplex; break;
    case ExprError::unbalanced: what = Msg::CondUnbalanced; break;
    case ExprError::missing_operator: what = Msg::CondMissingOperator; break;
    case ExprError::missing_operand: what = Msg::CondMissingOperand; break;
    case ExprError::badly_formed_call:
      // No break follows these two calls: they rely on fatal_exit not returning.
      diag::fatal_exit(5, Msg::CondBadlyFormed, function, shown);
    case ExprError::argument_count:
      diag::fatal_exit(5, Msg::CondArgumentCount, function, shown);
  }
  diag::fatal_exit(5, Msg::CondError, diag::text(what), place.file_name, place.line);
}

}  // namespace

bool evaluate_condition(const core::ExpansionState& expansion, platform::Services& os,
                        std::string_view line, std::string_view text, std::string_view file_name) {
  // Macros are replaced before evaluation, so the functions see values; the messages still show
  // line as the caller passed it.
  std::string expanded = core::macro_expand(expansion, text, false);
  // The evaluator gets only a pointer to this, which defined and fail cast back to Place, so it
  // must outlive the call below.
  const Place place{line, file_name, expansion.symbols};
  return core::evaluate_expression(expanded, core::ExprRules{kFunctions, fail, &place, os});
}

}  // namespace ardvex::describe
