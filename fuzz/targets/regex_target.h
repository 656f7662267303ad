// Fuzz target: the include-pattern compiler and the backtracking matcher with its step
// budget.
//
// Input: the pattern up to the first line feed, then the subject line (which, as every
// scanned line, ends at a NUL byte). Invariants: a match leaves its marks inside the
// subject, in order; a failed match leaves none; matching again gives the same result.
#pragma once

#include <cstring>

#include "fuzz_support.h"
#include "regex/regex.h"

namespace ardvex::fuzz {

inline int fuzz_regex(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const std::string input = as_text(data, size);
  const size_t feed = input.find('\n');
  const std::string pattern_text = input.substr(0, feed);
  const std::string subject = feed == std::string::npos ? std::string() : input.substr(feed + 1);

  std::string error;
  regex::PatternPtr pattern = regex::regex_compile(pattern_text, &error);
  if (!pattern) {
    ARDVEX_FUZZ_CHECK(!error.empty(), "a pattern refused without an error text");
    return 0;
  }
  ARDVEX_FUZZ_CHECK(regex::regex_source(*pattern) == pattern_text, "the source text is not kept");

  const char* s = subject.c_str();
  const char* const end = s + std::strlen(s);
  const regex::Match match = regex::regex_match(s, *pattern);
  const bool matched = match.matched;
  const char* start_mark = match.mark_start;
  const char* end_mark = match.mark_end;
  const bool too_complex = match.too_complex;
  if (matched) {
    ARDVEX_FUZZ_CHECK(!too_complex, "a match that ran out of budget succeeded");
    ARDVEX_FUZZ_CHECK(!start_mark || (start_mark >= s && start_mark <= end), "start mark outside");
    ARDVEX_FUZZ_CHECK(!end_mark || (end_mark >= s && end_mark <= end), "end mark outside");
    ARDVEX_FUZZ_CHECK(!start_mark || !end_mark || start_mark <= end_mark, "marks out of order");
  } else {
    ARDVEX_FUZZ_CHECK(!start_mark && !end_mark, "a failed match left marks");
  }
  const regex::Match again = regex::regex_match(s, *pattern);
  ARDVEX_FUZZ_CHECK(again.matched == matched, "matching twice gives two results");
  ARDVEX_FUZZ_CHECK(again.mark_start == start_mark && again.mark_end == end_mark,
                    "matching twice leaves different marks");
  ARDVEX_FUZZ_CHECK(again.too_complex == too_complex, "the budget differs between runs");
  return 0;
}

}  // namespace ardvex::fuzz
