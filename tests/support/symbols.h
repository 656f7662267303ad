// The reporter and the symbol table of the test running now: every test starts with a fresh
// reporter (the run flags and the diagnostic mask a run starts with, no sign-on) and a
// fresh, empty table over it, so no test resets them by hand and none sees what another set.
#pragma once

#include "core/symtab.h"
#include "diag/reporter.h"

namespace ardvex::test {

diag::Reporter& reporter();
core::SymbolTable& symbols();

}  // namespace ardvex::test
