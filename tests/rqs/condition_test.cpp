/*
 * Runs evaluate_rqs_condition over two tables of condition texts, one for the truth value and one
 * for the fatal messages. Variables and file services come from the RqsTest fixture, so the
 * functions on files see its fake disk. The last argument is the file name that the error messages
 * quote.
 */
#include "rqs/condition.h"

#include <gtest/gtest.h>

#include <string>

#include "rqs/rqs_fixture.h"

namespace ardvex::rqs {
namespace {

using testing::RqsTest;

TEST_F(RqsTest, ConditionValues) {
  // The empty a.c lands in /tree, the current directory, so the %exists and %file rows find it by
  // its bare name.
  add("a.c", "");
  // Set in upper case, yet the row %defined(n) expects true, since case does not matter in
  // variable names. The row with $(N) compares 7 >= 7.
  core::argvar_set(vars_, "N", "7", true);
  struct Case {
    const char* text;
    bool want;
  } cases[] = {
      {"1", true},
      {"abc", true},
      {"007", true},
      {"0", false},
      {"''", false},
      {"00", false},
      {"65536", false},  // numbers are kept modulo 65536
      {"a = a", true},
      {"10 > 9", true},
      {"'10' < '9'", false},        // quoted digits are numbers
      {"10x < 9x", true},           // strings compare by bytes
      {"%exists(a.c) = 1", false},  // exists gives 65535
      {"%exists(a.c)", true},
      {"%EXISTS(a.c) = 65535", true},
      {"%file(a.c) = 1", true},
      {"%exists(a.c )", false},  // the trailing blank belongs to the name
      {"!%defined(FOO) & %file(a.c)", true},
      {"%defined(n)", true},
      {"$(N) >= 7", true},
      {"1 ^^ 1", false},
      {"0 || 1 && 0", false},
      {"(0 || 1) && 1", true},
      {"1 <> 2", true},
      {"%dir(c:) & %dir(\\)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(evaluate_rqs_condition(vars_, system_.services(), c.text, "rqs.cfg"), c.want);
  }
}

TEST_F(RqsTest, ConditionErrorsNameTheFile) {
  struct Case {
    const char* text;
    const char* want;
  } cases[] = {
      {"(a = b", "Ardvex: unbalanced parentheses in filter expression in file \"x.cfg\"\n"},
      {"a b", "Ardvex: badly formed filter expression in file \"x.cfg\"\n"},
      {"= a", "Ardvex: badly formed filter expression in file \"x.cfg\"\n"},
      {".c = .c", "Ardvex: badly formed filter expression in file \"x.cfg\"\n"},
      {"%member(a, a b)", "Ardvex: badly formed filter expression in file \"x.cfg\"\n"},
      {"%defined(a, b)", "Ardvex: badly formed filter expression in file \"x.cfg\"\n"},
      {"%defined(a", "Ardvex: badly formed filter expression in file \"x.cfg\"\n"},
      {"%defined", "Ardvex: badly formed filter expression in file \"x.cfg\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ::testing::internal::CaptureStderr();
    // Stays 0 when the evaluator returns normally, so a bad text that is accepted fails both
    // checks below.
    int status = 0;
    try {
      evaluate_rqs_condition(vars_, system_.services(), c.text, "x.cfg");
    } catch (const diag::ExitRequest& request) {
      status = request.status;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.want);
    EXPECT_EQ(status, 1);
  }
}

}  // namespace
}  // namespace ardvex::rqs
