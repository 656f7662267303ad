// The condition evaluator of rqs.cfg: the shared evaluator with the function set of the
// configuration syntax and its own error reports (status 1).
#include "rqs/condition.h"

#include <string>
#include <vector>

#include "core/argvars.h"
#include "core/expression.h"
#include "diag/report.h"

namespace ardvex::rqs {

namespace {

using core::ExprError;
using diag::Msg;

// What the functions and the error report need: the variables and the file's name.
struct Place {
  const core::ArgVars& vars;
  std::string_view file_name;
};

unsigned defined(const core::ExprRules& rules, const std::vector<std::string_view>& arguments) {
  const Place& place = *static_cast<const Place*>(rules.context);
  return core::argvar_defined(place.vars, arguments[0]) ? 1 : 0;
}

// Every function takes one argument.
const core::ExprFunction kFunctions[] = {
    {"exists", 1, core::expr_exists},
    {"file", 1, core::expr_file},
    {"dir", 1, core::expr_dir},
    {"defined", 1, defined},
};

void fail(const void* context, ExprError error, std::string_view, std::string_view) {
  const Place& place = *static_cast<const Place*>(context);
  std::string_view file_name = place.file_name;
  Msg what = Msg::RqsBadlyFormed;
  if (error == ExprError::too_complex) what = Msg::RqsTooComplex;
  if (error == ExprError::unbalanced) what = Msg::RqsUnbalanced;
  diag::report_fatal(place.vars.reporter, 1, what, diag::kProgramName, file_name);
}

}  // namespace

bool evaluate_rqs_condition(const core::ArgVars& vars, platform::Services& os, std::string_view text,
                            std::string_view file_name) {
  std::string expanded = core::argvar_expand(vars, text);
  const Place place{vars, file_name};
  return core::evaluate_expression(expanded, core::ExprRules{kFunctions, fail, &place, os});
}

}  // namespace ardvex::rqs
