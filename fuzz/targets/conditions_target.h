// Fuzz target: the conditional expressions of %if and %elseif lines (tokenizer, functions,
// precedence evaluator), with a few macros and files to refer to.
//
// Input: the condition text. Invariant: evaluating it twice gives the same answer (the
// evaluator keeps no state between conditions).
#pragma once

#include "core/macro.h"
#include "describe/conditions.h"
#include "fuzz_support.h"

namespace ardvex::fuzz {

inline int fuzz_conditions(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const std::string text = as_text(data, size);
  FreshRun run;
  run.add_file("defs.h", "x");
  run.add_file("sub/inner.h", "");
  core::macro_define(run.symbols, "A", "1", 0);
  core::macro_define(run.symbols, "B", "abc", 0);
  core::macro_define(run.symbols, "EMPTY", "", 0);

  bool first = false, second = false;
  const int status = run_guarded([&] { first = describe::evaluate_condition(run.expansion, run.system().services(), text, text, "fuzz.gen"); });
  if (status != 0) return 0;
  const int again = run_guarded([&] { second = describe::evaluate_condition(run.expansion, run.system().services(), text, text, "fuzz.gen"); });
  ARDVEX_FUZZ_CHECK(again == 0, "a condition that evaluated once fails the second time");
  ARDVEX_FUZZ_CHECK(first == second, "a condition gives two different answers");
  return 0;
}

}  // namespace ardvex::fuzz
