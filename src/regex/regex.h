// Regular expressions for include statements: a one-pass compiler to byte code and a
// backtracking matcher. Two "@" characters (or \i) in a pattern mark the included name.
// Matching is case-sensitive; bytes compare unsigned.
#pragma once

#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ardvex::regex {

struct Pattern;  // the compiled form; defined in code.h
struct PatternDeleter {
  void operator()(Pattern* pattern) const;
};
using PatternPtr = std::unique_ptr<Pattern, PatternDeleter>;

// Compiles text; on failure returns null and sets *error to the error text (one of the
// texts of messages_regex.def). The caller owns the compiled pattern.
PatternPtr regex_compile(std::string_view text, std::string* error);
// The result of one match: whether it succeeded and, when it did, its marks (pointers into
// the subject: the first mark executed and the last later one; either may be null).
struct Match {
  bool matched = false;
  bool too_complex = false;  // the step budget ran out (matched is false then)
  const char* mark_start = nullptr;
  const char* mark_end = nullptr;
  explicit operator bool() const { return matched; }
};

// Whether pattern matches subject (a zero-terminated line, its line end included):
// anywhere in it, or at its start when the pattern began with "^", with the marks of the
// match that succeeded. Allocates nothing. A match that runs out of its step budget
// (10,000,000 steps) fails with too_complex set.
Match regex_match(const char* subject, const Pattern& pattern);
// The pattern's source text (for messages).
const std::string& regex_source(const Pattern& pattern);
// Whether regex_match can succeed on a subject whose first byte is c (the terminating zero
// for an empty subject): false only when the pattern is anchored and no match of it starts
// with c. A caller may then skip such a subject without calling regex_match, whose answer
// would be a failure.
bool regex_can_start_with(const Pattern& pattern, unsigned char c);
// A byte that every subject the pattern matches holds somewhere before its terminating
// zero, or -1 when the pattern requires none. A subject without it never matches.
int regex_required_byte(const Pattern& pattern);
// The longest run of characters that every subject the pattern matches holds, one after
// another, before its terminating zero; empty when the pattern requires none. A subject
// without it never matches. Valid as long as the pattern.
std::string_view regex_required_text(const Pattern& pattern);
// The characters right around the required text: every subject the pattern matches holds,
// directly before one occurrence of that text, a byte of each set of before (the last set
// next to the text) and, directly after it, a byte of each set of after. At most
// kContextMax sets on each side; none when the pattern requires no text.
constexpr std::size_t kContextMax = 8;
struct RequiredContext {
  std::vector<std::bitset<256>> before;
  std::vector<std::bitset<256>> after;
};
RequiredContext regex_required_context(const Pattern& pattern);

}  // namespace ardvex::regex
