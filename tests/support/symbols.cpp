#include "support/symbols.h"

#include <gtest/gtest.h>

#include <memory>

namespace ardvex::test {

namespace {

// The object of the test running now: made anew when another test asks.
template <typename T, typename Make>
T& per_test(Make make) {
  static const ::testing::TestInfo* owner = nullptr;
  static std::unique_ptr<T> object;
  const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!object || now != owner) {
    object = make();
    owner = now;
  }
  return *object;
}

}  // namespace

diag::Reporter& reporter() {
  return per_test<diag::Reporter>([] { return std::make_unique<diag::Reporter>(); });
}

core::SymbolTable& symbols() {
  return per_test<core::SymbolTable>([] { return std::make_unique<core::SymbolTable>(reporter()); });
}

}  // namespace ardvex::test
