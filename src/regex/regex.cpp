// Stand-in; replaced by the regular-expression engine.
#include "regex/regex.h"
namespace ardvex::regex {
// Keeps a pattern as nothing more than a copy of its source text; regex_source hands that text
// back by reference, so the reference lives only as long as the pattern.
struct Pattern {
  std::string source;
};
void PatternDeleter::operator()(Pattern* pattern) const { delete pattern; }
const char* mark_start = nullptr;
const char* mark_end = nullptr;
PatternPtr regex_compile(std::string_view text, std::string*) { return PatternPtr(new Pattern{std::string(text)}); }
bool regex_match(const char*, const Pattern&) { return false; }
const std::string& regex_source(const Pattern& pattern) { return pattern.source; }
}  // namespace ardvex::regex
