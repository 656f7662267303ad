// The symbol table of the test running now: every test starts with a fresh, empty one, so no
// test resets the table by hand and none sees what another defined.
#pragma once

#include "core/symtab.h"

namespace ardvex::test {

core::SymbolTable& symbols();

}  // namespace ardvex::test
