// Argument variables: a list kept in ascending order of name under A-to-Z folding, with
// the built-in table in front of it.
#include "core/argvars.h"

#include <utility>
#include <vector>

#include "diag/report.h"
#include "platform/text.h"

namespace ardvex::core {

namespace {

// Replacements at one position after which argvar_expand gives up on a self-reference.
constexpr int kReplacementLimit = 1000;

// <0, 0, >0 as a is before, equal to or after b under A-to-Z folding (bytes unsigned).
int compare_names(std::string_view a, std::string_view b) {
  // The first differing byte decides; when one name is a prefix of the other, the shorter sorts
  // first, so "AB" comes before "abc".
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(platform::upper(a[i]));
    unsigned char y = static_cast<unsigned char>(platform::upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::optional<std::string> builtin_value(const ArgVars& vars, std::string_view name) {
  for (const ArgvarBuiltin& row : vars.builtins)
    if (compare_names(name, row.name) == 0) return row.value();
  return std::nullopt;
}

}  // namespace

void argvar_set_builtins(ArgVars& vars, std::vector<ArgvarBuiltin> table) {
  vars.builtins = std::move(table);
}

bool argvar_set(ArgVars& vars, std::string_view name, std::optional<std::string_view> value, bool replace) {
  std::string stored(value.value_or(std::string_view()));
  auto& list = vars.list;
  // Finds the first entry not before name. Inserting there keeps the list ascending and free of
  // duplicates, which the early stop in argvar_get relies on.
  size_t i = 0;
  while (i < list.size() && compare_names(list[i].first, name) < 0) ++i;
  if (i < list.size() && compare_names(list[i].first, name) == 0) {
    if (!replace) return false;
    list[i].second = std::move(stored);
    return true;
  }
  list.insert(list.begin() + static_cast<long>(i), {std::string(name), std::move(stored)});
  return true;
}

std::optional<std::string> argvar_get(const ArgVars& vars, std::string_view name) {
  // A built-in hides a set variable of the same name, even though argvar_set still stores that
  // one.
  if (auto builtin = builtin_value(vars, name)) return builtin;
  for (const auto& [key, value] : vars.list) {
    int order = compare_names(key, name);
    if (order == 0) return value;
    if (order > 0) break;
  }
  return std::nullopt;
}

bool argvar_defined(const ArgVars& vars, std::string_view name) {
  // An empty value counts as defined. For a built-in, this test runs its value function.
  return argvar_get(vars, name).has_value();
}

std::string argvar_expand(const ArgVars& vars, std::string_view text) {
  std::string result(text);
  if (result.empty()) return result;
  // The empty text has returned above, so this cannot wrap. Going right to left resolves inner
  // references first: with B=X, "$(A$(B))" becomes "$(AX)", and then AX is looked up.
  size_t i = result.size() - 1;
  int replacements_here = 0;
  while (true) {
    bool replaced = false;
    if (result[i] == '$' && i + 1 < result.size() &&
        (result[i + 1] == '(' || result[i + 1] == '{')) {
      char close = result[i + 1] == '(' ? ')' : '}';
      size_t end = result.find(close, i + 2);
      if (end != std::string::npos) {
        // Counted before replacing, so the 1000th reference at one position is fatal; the report
        // shows the text as it was passed in.
        if (++replacements_here >= kReplacementLimit)
          diag::report_fatal(vars.reporter, 1, diag::Msg::DrvArgvarLoop, diag::kProgramName, text);
        std::string name = result.substr(i + 2, end - (i + 2));
        result.replace(i, end + 1 - i, argvar_get(vars, name).value_or(std::string()));
        replaced = true;
      }
    }
    // Only a reference at the very start of the value is expanded: from "x$(B)" the scan moves on
    // left. An empty value at the end of the text leaves i equal to the size, where nothing can be
    // read.
    if (replaced && i < result.size()) continue;  // the value may begin with a reference
    if (i == 0) break;
    --i;
    replacements_here = 0;
  }
  return result;
}

}  // namespace ardvex::core
