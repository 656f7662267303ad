// Regular expressions for include statements: a one-pass compiler to byte code and a
// backtracking matcher. Two "@" characters (or \i) in a pattern mark the included name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ardvex::regex {

struct Pattern;  // the compiled form; defined in regex.cpp
struct PatternDeleter {
  void operator()(Pattern* pattern) const;
};
using PatternPtr = std::unique_ptr<Pattern, PatternDeleter>;

// Compiles text; on failure returns null and sets *error to the error text.
PatternPtr regex_compile(std::string_view text, std::string* error);
// True when pattern matches subject (a zero-terminated line, its line end included).
// Allocates nothing. After a match, mark_start and mark_end hold the marks (or null).
bool regex_match(const char* subject, const Pattern& pattern);
// The pattern's source text (for messages).
const std::string& regex_source(const Pattern& pattern);

extern const char* mark_start;
extern const char* mark_end;

}  // namespace ardvex::regex
