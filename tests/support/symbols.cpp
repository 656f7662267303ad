#include "support/symbols.h"

#include <gtest/gtest.h>

#include <memory>

namespace ardvex::test {

core::SymbolTable& symbols() {
  static const ::testing::TestInfo* owner = nullptr;
  static std::unique_ptr<core::SymbolTable> table;
  const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!table || now != owner) {
    table = std::make_unique<core::SymbolTable>();
    owner = now;
  }
  return *table;
}

}  // namespace ardvex::test
