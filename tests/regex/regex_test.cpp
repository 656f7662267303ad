#include "regex/regex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>

#include "regex/code.h"

// A counting allocator for the whole test binary. It only counts (and only fails) while a
// test of this file has armed it, so other tests see the plain allocator.
namespace {
struct AllocationWatch {
  bool armed = false;
  long count = 0;       // allocations seen while armed
  long fail_at = 0;     // when > 0: the allocation with this number throws, once
};
AllocationWatch watch;

void* allocate(std::size_t size) {
  if (watch.armed) {
    ++watch.count;
    if (watch.fail_at > 0 && watch.count == watch.fail_at) {
      watch.fail_at = 0;
      throw std::bad_alloc();
    }
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
// The nothrow forms must come from the same allocator, or a sanitizer build sees blocks
// from its own operator new released through free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace ardvex::regex {
namespace {

// The include patterns of the built-in configuration, as the regex compiler receives them
// (after the description reader has turned "\#" into "#"). The Pascal line is the mended
// one that stops the name at "}".
constexpr const char* kCHeader = "^[ \\t]*#[ \\t]*include[ \\t][ \\t]*\\\"@.*@\\\"";
constexpr const char* kCSystem = "^[ \\t]*#[ \\t]*include[ \\t][ \\t]*<@.*@>";
constexpr const char* kPascal = "^.*\\{.*\\$I[ \\t][ \\t]*@[^ \\t}]*@";
constexpr const char* kFortran = "^\\$include[ \\t][ \\t]*@[^ \\t]*@";
constexpr const char* kAssembler = "^include[ \\t][ \\t]*@[^ \\t]*@";

PatternPtr compile_ok(const std::string& text) {
  std::string error;
  PatternPtr pattern = regex_compile(text, &error);
  EXPECT_TRUE(pattern) << "pattern " << text << ": " << error;
  return pattern;
}

// The outcome of one match in one string: "no match", "match, no mark", or "match [text]"
// with the text from mark start to mark end (to the end of the subject when mark end is
// none), which is what the scanner cuts out.
std::string outcome(const Pattern& pattern, const std::string& subject) {
  const Match match = regex_match(subject.c_str(), pattern);
  if (!match) return "no match";
  const char* mark_start = match.mark_start;
  const char* mark_end = match.mark_end;
  if (mark_start == nullptr) return "match, no mark";
  const char* end = mark_end != nullptr ? mark_end : mark_start + std::strlen(mark_start);
  if (end < mark_start) return "match, mark end before mark start";
  return "match [" + std::string(mark_start, end) + "]";
}

std::string outcome(const std::string& pattern_text, const std::string& subject) {
  PatternPtr pattern = compile_ok(pattern_text);
  if (!pattern) return "did not compile";
  return outcome(*pattern, subject);
}

struct MatchCase {
  const char* name;
  std::string pattern;
  std::string subject;
  const char* want;
};

void run_cases(const MatchCase* begin, const MatchCase* end) {
  for (const MatchCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    EXPECT_EQ(outcome(c->pattern, c->subject), c->want);
  }
}

TEST(RegexMatch, BuiltInIncludePatterns) {
  const MatchCase cases[] = {
      // C headers.
      {"c quoted", kCHeader, "#include \"defs.h\"\n", "match [defs.h]"},
      {"c blanks and tabs", kCHeader, "  #\t include\t \"sub/x.h\"\n", "match [sub/x.h]"},
      {"c dos path", kCHeader, "#include \"..\\inc\\x.h\"\n", "match [..\\inc\\x.h]"},
      {"c last quote wins", kCHeader, "#include \"a.h\" /* see \"b\" */\n",
       "match [a.h\" /* see \"b]"},  // greedy: the scanner cuts the name later
      {"c empty name", kCHeader, "#include \"\"\n", "match []"},
      {"c piece without line end", kCHeader, "#include \"a.h\"", "match [a.h]"},
      {"c angle brackets are not a header", kCHeader, "#include <stdio.h>\n", "no match"},
      {"c upper case", kCHeader, "#INCLUDE \"a.h\"\n", "no match"},
      {"c no blank before name", kCHeader, "#include\"a.h\"\n", "no match"},
      {"c no closing quote", kCHeader, "#include \"a.h\n", "no match"},
      {"c commented out", kCHeader, "// #include \"a.h\"\n", "no match"},
      {"c other directive", kCHeader, "#define include \"a.h\"\n", "no match"},
      {"c code line", kCHeader, "    x = y; /* #include \"a.h\" */\n", "no match"},
      {"c escaped hash", "^[ \\t]*\\#[ \\t]*include[ \\t][ \\t]*\\\"@.*@\\\"",
       "#include \"b.h\"\n", "match [b.h]"},
      // C system headers.
      {"sys angle", kCSystem, "#include <stdio.h>\n", "match [stdio.h]"},
      {"sys subdirectory", kCSystem, "\t# include <sys/types.h>\n", "match [sys/types.h]"},
      {"sys last bracket wins", kCSystem, "#include <a.h> // <x>\n", "match [a.h> // <x]"},
      {"sys quoted is not system", kCSystem, "#include \"a.h\"\n", "no match"},
      // Pascal (mended: the name stops at "}").
      {"pascal directive", kPascal, "{$I foo.inc}\n", "match [foo.inc]"},
      {"pascal blanks", kPascal, "  {$I\t  defs.pas }\n", "match [defs.pas]"},
      {"pascal after code", kPascal, "x := 1; {$I util.inc} {c}\n", "match [util.inc]"},
      {"pascal no brace on line", kPascal, "{$I foo.inc\n", "match [foo.inc\n]"},
      {"pascal other directive", kPascal, "{$IFDEF DEBUG}\n", "no match"},
      {"pascal lower case", kPascal, "{$i foo.inc}\n", "no match"},
      {"pascal no brace", kPascal, "(*$I foo.inc*)\n", "no match"},
      {"pascal unmended pattern keeps the brace", "^.*\\{.*\\$I[ \\t][ \\t]*@[^ \\t]*@",
       "{$I foo.inc}\n", "match [foo.inc}\n]"},
      // FORTRAN.
      {"fortran", kFortran, "$include common.inc\n", "match [common.inc\n]"},
      {"fortran trailing comment", kFortran, "$include\tcommon.inc   ! shared\n",
       "match [common.inc]"},
      {"fortran indented", kFortran, " $include common.inc\n", "no match"},
      {"fortran upper case", kFortran, "$INCLUDE common.inc\n", "no match"},
      {"fortran no blank", kFortran, "$include\n", "no match"},
      // Assembler.
      {"asm", kAssembler, "include foo.inc\n", "match [foo.inc\n]"},
      {"asm comment", kAssembler, "include\tmacros.mac ; macros\n", "match [macros.mac]"},
      {"asm leading blank", kAssembler, " include foo.inc\n", "no match"},
      {"asm upper case", kAssembler, "INCLUDE foo.inc\n", "no match"},
      {"asm word only", kAssembler, "includes foo.inc\n", "no match"},
  };
  run_cases(std::begin(cases), std::end(cases));
}

TEST(RegexMatch, MarkPositions) {
  // The assembler pattern on "include foo.inc\n": mark start at the "f"; the class takes the
  // line end as well (it is neither blank nor tab), so mark end is at the terminating zero.
  PatternPtr pattern = compile_ok(kAssembler);
  ASSERT_TRUE(pattern);
  const char* line = "include foo.inc\n";
  Match match = regex_match(line, *pattern);
  ASSERT_TRUE(match);
  EXPECT_EQ(match.mark_start, line + 8);
  EXPECT_EQ(match.mark_end, line + std::strlen(line));

  // A single mark: mark end stays none.
  PatternPtr one = compile_ok("^a@");
  ASSERT_TRUE(one);
  match = regex_match("abc", *one);
  ASSERT_TRUE(match);
  EXPECT_NE(match.mark_start, nullptr);
  EXPECT_EQ(match.mark_end, nullptr);

  // A failed match has no marks.
  ASSERT_TRUE(regex_match(line, *pattern));
  match = regex_match(" include foo.inc\n", *pattern);
  EXPECT_FALSE(match);
  EXPECT_EQ(match.mark_start, nullptr);
  EXPECT_EQ(match.mark_end, nullptr);

  // Three marks: the first sets mark start, each later one mark end.
  EXPECT_EQ(outcome("^a@b@c@d", "abcd"), "match [bc]");
}

TEST(RegexMatch, EdgeCases) {
  const MatchCase cases[] = {
      // Anchoring.
      {"unanchored finds later start", "include", "  include x", "match, no mark"},
      {"caret later is a character", "a^b", "xa^b", "match, no mark"},
      {"caret alone matches all", "^", "", "match, no mark"},
      // "*".
      {"leading star is literal", "*a", "x*a", "match, no mark"},
      {"leading star after caret is literal", "^*a", "*ab", "match, no mark"},
      {"leading star needs the star", "^*a", "ab", "no match"},
      {"two leading stars are both literal", "^**x", "**x", "match, no mark"},
      {"two leading stars, one given", "^**x", "*x", "no match"},
      {"double star is single", "^a**b", "aaab", "match, no mark"},
      {"double star takes zero", "^a**b", "b", "match, no mark"},
      {"star after group begin is literal", "^\\(*a\\)", "*a", "match, no mark"},
      {"star after group end is literal", "^\\(a\\)*", "a*", "match, no mark"},
      {"star after group end needs it", "^\\(a\\)*", "aa", "no match"},
      {"star after mark is literal", "^x@*", "x*", "match [*]"},
      {"star after mark needs it", "^x@*", "x", "no match"},
      {"star after \\i is literal", "^x\\i*", "x*", "match [*]"},
      {"escaped star", "^a\\*", "a*", "match, no mark"},
      {"dot star", "^a.*b", "a123b", "match, no mark"},
      // "$".
      {"dollar in the middle is a character", "a$b", "xa$b", "match, no mark"},
      {"dollar at end, subject without line end", "a$", "a", "match, no mark"},
      {"dollar at end, before the line end", "a$", "a\n", "no match"},
      {"dollar reached by a repeat", "^a.*$", "a\n", "match, no mark"},
      {"escaped dollar at end", "a\\$", "a$", "match, no mark"},
      // "." and classes never match the end.
      {"dot needs a character", "^x.", "x", "no match"},
      {"negated class needs a character", "^x[^a]", "x", "no match"},
      {"negated class", "^x[^a]", "xb", "match, no mark"},
      // Classes.
      {"bracket first is a member", "^[]a]*$", "]a]a", "match, no mark"},
      {"dash last is a member", "^[a-]*$", "a-a", "match, no mark"},
      {"dash first is a member", "^[-a]$", "-", "match, no mark"},
      {"dash after caret is a member", "^[^-a]$", "-", "no match"},
      {"range", "^[a-c]$", "b", "match, no mark"},
      {"range outside", "^[a-c]$", "d", "no match"},
      {"reversed range adds the upper end", "^[c-a]*$", "ca", "match, no mark"},
      {"reversed range adds nothing between", "^[c-a]$", "b", "no match"},
      {"escaped dash still ranges", "^[a\\-c]$", "b", "match, no mark"},
      {"escaped bracket is a member", "^[\\]x]*$", "]x", "match, no mark"},
      {"escaped t is a tab", "^[\\t]$", "\t", "match, no mark"},
      {"at sign in a class is a member", "^[@]$", "@", "match, no mark"},
      {"chained ranges", "^[a-c-e]*$", "abcde", "match, no mark"},
      // Escapes.
      {"escaped at sign is literal", "^a\\@b$", "a@b", "match, no mark"},
      {"escaped at sign is not a mark", "^a\\@b$", "ab", "no match"},
      {"backslash t is a tab", "^a\\tb", "a\tb", "match, no mark"},
      {"doubled backslash", "^a\\\\b", "a\\b", "match, no mark"},
      {"backslash i marks", "^a\\ib\\i", "abc", "match [b]"},
      {"escaped dot", "^a\\.b", "axb", "no match"},
      // Groups and back-references.
      {"back-reference", "^\\(ab\\)\\1$", "abab", "match, no mark"},
      {"back-reference differs", "^\\(ab\\)\\1$", "abax", "no match"},
      {"back-reference after backtracking", "^\\(a*\\)b\\1$", "aabaa", "match, no mark"},
      {"back-reference too short", "^\\(a*\\)b\\1$", "aaba", "no match"},
      {"repeated back-reference", "^\\(a\\)\\1*x", "aaax", "match, no mark"},
      {"repeated back-reference, zero copies", "^\\(a\\)\\1*x", "ax", "match, no mark"},
      {"repeated back-reference backtracks", "^\\(ab\\)\\1*ab$", "ababab",
       "match, no mark"},
      {"repeated empty back-reference", "^\\(x*\\)\\1*y", "y", "match, no mark"},  // no hang
      {"back-reference inside its group", "\\(a\\1\\)", "aa", "no match"},
      {"back-reference before its group", "\\1\\(a\\)", "aa", "no match"},
      {"back-reference to no group", "a\\3", "aa", "no match"},
      {"repeated back-reference to no group", "^a\\3*", "a", "no match"},
      {"nested groups", "^\\(a\\(b\\)\\)\\2\\1$", "abbab", "match, no mark"},
      {"group with marks", "^\\(@x*@\\)y\\1", "xxyxx", "match [xx]"},
      // Marks belong to the successful match.
      {"marks reset at each start", "x@y*@z", "xq xyyz", "match [yy]"},
      {"marks undone on backtracking", "^.*@a@b", "ab xa", "match [a]"},
      {"marks from the last quote", "\"@.*@\"", "say \"a\" and \"b\"\n", "match [a\" and \"b]"},
      {"groups reset at each start", "\\(a\\)x*\\1b", "aq aab", "match, no mark"},
      // Bytes above 127 and large classes.
      {"high byte class", "^x[\x80-\xff]*y", "x\xc3\xa9y", "match, no mark"},
      {"high byte negated class", "^x[^\x80-\xff]", "x\xc3", "no match"},
      {"high byte literal", "\xc3\xa9@t", "caf\xc3\xa9t", "match [t]"},
      {"class of 255 members, top", "^[\x01-\xff]$", "\xff", "match, no mark"},
      {"class of 255 members, bottom", "^[\x01-\xff]$", "\x01", "match, no mark"},
      {"class of 200 members, inside", "^[\x01-\xc8]$", "\xc8", "match, no mark"},
      {"class of 200 members, outside", "^[\x01-\xc8]$", "\xc9", "no match"},
      {"class count above 255", "^[\x01-\xff\x01-\x80]$", "\xc0", "match, no mark"},
      // The first-character scan.
      {"scan finds a later candidate", "ab@c", "aaxabc", "match [c]"},
      {"scan after a leading mark", "@ab", "xxab", "match [ab]"},
      {"scan after a leading group", "\\(ab\\)\\1", "abxabab", "match, no mark"},
      {"empty subject", "a*", "", "match, no mark"},
      // Screening by first byte and required byte must not lose a match.
      {"match at the terminator", "x*$", "yyy", "match, no mark"},
      {"anchored empty line", "^x*$", "", "match, no mark"},
      {"anchored repeat may take nothing", "^a*", "b", "match, no mark"},
      {"anchored repeated class may take nothing", "^[ \\t]*@", "x", "match [x]"},
      {"anchored mark then repeat", "^@a*@", "b", "match []"},
      {"anchored end only", "^$", "a", "no match"},
      {"negated repeat then char", "^[^a]*b", "b", "match, no mark"},
      {"group repeat then back-reference", "^\\(a*\\)\\1b", "b", "match, no mark"},
      {"dot star then char", "^.*x", "x", "match, no mark"},
      {"required byte present", "^a*#", "aa#", "match, no mark"},
      {"required byte missing", "^a*#", "aaa", "no match"},
      {"required byte after the start", "b#@", "ab#c", "match [c]"},
      {"required high byte", "^a*\xe9", "aa\xe9", "match, no mark"},
      {"end anchor alone", "$", "abc", "match, no mark"},
  };
  run_cases(std::begin(cases), std::end(cases));
}

TEST(RegexMatch, StepBudget) {
  // Twelve repeated instructions over sixty characters that the final "b" cannot follow
  // (the line holds a "b", so it is not screened out): about 10^13 ways to split the run,
  // far beyond the budget.
  const std::string heavy = "a*a*a*a*a*a*a*a*a*a*a*a*b";
  const std::string hopeless = std::string(60, 'a') + "cb";
  PatternPtr pattern = compile_ok(heavy);
  ASSERT_TRUE(pattern);
  Match match = regex_match(hopeless.c_str(), *pattern);
  EXPECT_FALSE(match);
  EXPECT_TRUE(match.too_complex);
  EXPECT_EQ(match.mark_start, nullptr);

  // The same pattern succeeds at once when the greedy take is right.
  match = regex_match((std::string(60, 'a') + "b").c_str(), *pattern);
  EXPECT_TRUE(match);
  EXPECT_FALSE(match.too_complex);

  // Anchored, at the one start position.
  PatternPtr anchored = compile_ok("^" + heavy);
  ASSERT_TRUE(anchored);
  match = regex_match(hopeless.c_str(), *anchored);
  EXPECT_FALSE(match);
  EXPECT_TRUE(match.too_complex);

  // An ordinary failing match is not "too complex".
  PatternPtr c_header = compile_ok(kCHeader);
  ASSERT_TRUE(c_header);
  match = regex_match("#define NAME \"a.h\"\n", *c_header);
  EXPECT_FALSE(match);
  EXPECT_FALSE(match.too_complex);
}

// A plain interpreter of the byte code, written from the matching rules without any of the
// matcher's screening or shortcuts: every start position, every retry.
struct Reference {
  const unsigned char* marks[2];
  const unsigned char* group_start[kMaxGroups];
  const unsigned char* group_end[kMaxGroups];

  bool advance(const unsigned char* p, const unsigned char* ip) {
    for (;;) {
      const unsigned char op = *ip;
      if (op == kEnd) return true;
      if (op == kGroupBegin || op == kGroupEnd) {
        (op == kGroupBegin ? group_start : group_end)[ip[1]] = p;
      } else if (op == kMark) {
        marks[marks[0] == nullptr ? 0 : 1] = p;
      } else if (op == kEndAnchor) {
        if (*p != 0) return false;
      } else if (op == kBackref || op == kBackrefStar) {
        const unsigned char* text = group_start[ip[1]];
        if (text == nullptr || group_end[ip[1]] == nullptr) return false;
        const std::size_t length = group_end[ip[1]] - text;
        const unsigned char* q = p;
        do {
          // (the group's text holds no zero byte, so the comparison stops at the end)
          if (std::strncmp(reinterpret_cast<const char*>(q), reinterpret_cast<const char*>(text),
                           length) != 0) {
            break;
          }
          q += length;
        } while (op == kBackrefStar && length > 0);
        if (op == kBackref) {
          if (q == p && length > 0) return false;
          p = q;
        } else {
          return retry(p, q, length == 0 ? 1 : length, ip + instruction_size(ip));
        }
      } else {
        const unsigned char* q = p;
        while (*q != 0 && takes(ip, *q) && (q == p || (op & kStarBit))) ++q;
        if (!(op & kStarBit)) {
          if (q == p) return false;
          p = q;
        } else {
          return retry(p, q, 1, ip + instruction_size(ip));
        }
      }
      ip += instruction_size(ip);
    }
  }
  bool takes(const unsigned char* ip, unsigned char c) {
    switch (*ip & ~kStarBit) {
      case kChar: return c == ip[1];
      case kAny: return true;
      default:
        return (std::memchr(ip + kClassHeader, c, class_count(ip)) != nullptr) ==
               ((*ip & ~kStarBit) == kClass);
    }
  }
  bool retry(const unsigned char* start, const unsigned char* q, std::size_t stride,
             const unsigned char* next) {
    const unsigned char* saved[2] = {marks[0], marks[1]};
    for (;; q -= stride) {
      if (advance(q, next)) return true;
      marks[0] = saved[0];
      marks[1] = saved[1];
      if (q == start) return false;
    }
  }
  std::string run(const Pattern& pattern, const std::string& subject) {
    std::memset(this, 0, sizeof *this);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(subject.c_str());
    for (const unsigned char* p = s; p <= s + subject.size(); ++p) {
      marks[0] = marks[1] = nullptr;
      if (advance(p, pattern.code.data())) {
        if (marks[0] == nullptr) return "match, no mark";
        const unsigned char* end = marks[1] != nullptr ? marks[1] : s + subject.size();
        return "match [" + std::string(marks[0], end) + "]";
      }
      if (pattern.anchored) break;
    }
    return "no match";
  }
};

TEST(RegexCompile, RequiredText) {
  const struct {
    std::string pattern;
    const char* want;
  } cases[] = {
      {kCHeader, "include"},
      {kCSystem, "include"},
      {kPascal, "$I"},
      {kFortran, "$include"},
      {kAssembler, "include"},
      {"ab*cd", "cd"},      // "b" may be absent: "a" and "cd" are the runs
      {"a[bc]d", "a"},      // a class ends a run
      {"x\\(yz\\)w@", "xyzw"},  // group bounds and marks take no character
      {"a.*", "a"},
      {".*", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    PatternPtr pattern = compile_ok(c.pattern);
    if (pattern) {
      EXPECT_EQ(regex_required_text(*pattern), c.want);
    }
  }
}

// Whether subject holds the pattern's required text with its context around it, every
// byte of the context inside the subject.
bool holds_text_in_context(const Pattern& pattern, const std::string& subject) {
  const std::string_view text = regex_required_text(pattern);
  const RequiredContext context = regex_required_context(pattern);
  for (size_t at = subject.find(text); at != std::string::npos; at = subject.find(text, at + 1)) {
    bool fits = at >= context.before.size() &&
                at + text.size() + context.after.size() <= subject.size();
    for (size_t k = 0; fits && k < context.before.size(); ++k)
      fits = context.before[k][static_cast<unsigned char>(subject[at - context.before.size() + k])];
    for (size_t k = 0; fits && k < context.after.size(); ++k)
      fits = context.after[k][static_cast<unsigned char>(subject[at + text.size() + k])];
    if (fits) return true;
  }
  return false;
}

TEST(RegexCompile, RequiredContext) {
  // Each set as the bytes it holds among those the cases use.
  auto spell = [](const std::vector<std::bitset<256>>& sets) {
    std::string out;
    for (const auto& set : sets) {
      out += '[';
      for (char c : std::string("abcdxyzIi{$ \t\n}*")) if (set[static_cast<unsigned char>(c)]) out += c;
      out += ']';
    }
    return out;
  };
  const struct {
    std::string pattern;
    const char* before;
    const char* after;
  } cases[] = {
      {"^.*\\{\\$[Ii][ \t][ \t]*@[^ \t}]*@", "", "[Ii][ \t]"},
      {"x[yz]abc*", "[x][yz]", ""},          // the text is "ab": "c" may be absent
      {"a[bc]d", "", "[bc][d]"},             // the first longest text is "a"
      {"\\(x\\)y.z@", "", "[abcdxyzIi{$ \t\n}*][z]"},  // "." takes all but the end
      {"[^a]bb[b]", "[bcdxyzIi{$ \t\n}*]", "[b]"},
      {"ab*", "", ""},                       // a repeated form ends the run
      {".*", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    PatternPtr pattern = compile_ok(c.pattern);
    if (!pattern) continue;
    const RequiredContext context = regex_required_context(*pattern);
    EXPECT_EQ(spell(context.before), c.before);
    EXPECT_EQ(spell(context.after), c.after);
  }
}

TEST(RegexMatch, AgreesWithPlainInterpreter) {
  // Random short patterns and subjects over a small alphabet, so that the screening by
  // first and required bytes, the shortcuts of the repeated forms and the mark rules are
  // all exercised against the plain reading of the code.
  const std::string pattern_chars = "ab#.*[]^-$@\\()12";
  const std::string subject_chars = "ab#-]\n";
  std::mt19937 random(12345);
  auto pick = [&random](const std::string& from, std::size_t max_length) {
    std::string out(std::uniform_int_distribution<std::size_t>(0, max_length)(random), ' ');
    std::uniform_int_distribution<std::size_t> index(0, from.size() - 1);
    for (char& c : out) c = from[index(random)];
    return out;
  };
  int compared = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string text = pick(pattern_chars, 8);
    std::string error;
    PatternPtr pattern = regex_compile(text, &error);
    if (!pattern) continue;
    for (int k = 0; k < 4; ++k) {
      const std::string subject = pick(subject_chars, 10);
      Reference reference;
      const std::string want = reference.run(*pattern, subject);
      const std::string got = outcome(*pattern, subject);
      // A subject that matches holds the text the pattern requires.
      if (want != "no match" && subject.find(regex_required_text(*pattern)) == std::string::npos) {
        ADD_FAILURE() << "pattern \"" << text << "\" subject \"" << subject
                      << "\": matches without the required text \""
                      << regex_required_text(*pattern) << "\"";
        return;
      }
      if (want != "no match" && !holds_text_in_context(*pattern, subject)) {
        ADD_FAILURE() << "pattern \"" << text << "\" subject \"" << subject
                      << "\": matches without the context of its required text";
        return;
      }
      if (got != want) {
        ADD_FAILURE() << "pattern \"" << text << "\" subject \"" << subject << "\": got " << got
                      << ", want " << want;
        return;
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 20000);  // most random texts compile
}

TEST(RegexCompile, Errors) {
  struct Case {
    const char* name;
    std::string pattern;
    const char* want;  // the error text, or "" when the pattern compiles
  };
  const std::string nine_groups = "\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)";
  const std::string nested_nine = "\\(\\(\\(\\(\\(\\(\\(\\(\\(a\\)\\)\\)\\)\\)\\)\\)\\)\\)";
  const Case cases[] = {
      {"empty", "", "No previous regular expression"},
      {"zero byte ends the text", std::string("\0a", 2), "No previous regular expression"},
      {"255 characters fit", std::string(255, 'a'), ""},  // 510 bytes and the end
      {"256 characters do not", std::string(256, 'a'), "Regular expression too long"},
      {"one large class fits", "[\x01-\xff]", ""},
      {"two large classes do not", "[\x01-\xff][\x01-\xff]", "Regular expression too long"},
      {"open group", "a\\(b", "unmatched \\("},
      {"open group inside closed", "\\(\\(a\\)", "unmatched \\("},
      {"class without end", "[ab", "missing ]"},
      {"caret class without end", "[^", "missing ]"},
      {"bracket alone", "[", "missing ]"},
      {"empty-looking class", "[]", "missing ]"},
      {"range without end", "[a-", "missing ]"},
      {"escape at end of class", "[a\\", "missing ]"},
      {"nine groups", nine_groups, ""},
      {"nine nested groups", nested_nine, ""},
      {"tenth group", nine_groups + "\\(", "too many \\(\\) pairs"},
      {"close without open", "a\\)", "unmatched \\)"},
      {"close too many", "\\(a\\)\\)", "unmatched \\)"},
      {"trailing backslash", "abc\\", "trailing backslash"},
      {"doubled backslash is fine", "abc\\\\", ""},
      {"backslash after doubled", "abc\\\\\\", "trailing backslash"},
      {"built-in c header", kCHeader, ""},
      {"built-in c system", kCSystem, ""},
      {"built-in pascal", kPascal, ""},
      {"built-in fortran", kFortran, ""},
      {"built-in assembler", kAssembler, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error = "unchanged";
    PatternPtr pattern = regex_compile(c.pattern, &error);
    if (*c.want == '\0') {
      EXPECT_TRUE(pattern) << error;
      if (pattern) {
        EXPECT_EQ(regex_source(*pattern), c.pattern);
      }
    } else {
      EXPECT_FALSE(pattern);
      EXPECT_EQ(error, c.want);
    }
  }
}

TEST(RegexCompile, OutOfMemory) {
  // Fail each of the first allocations of a compile in turn: each gives the error text.
  const std::string text = std::string(kCHeader) + " and a source text longer than the buffer";
  for (long nth = 1; nth <= 3; ++nth) {
    SCOPED_TRACE(nth);
    std::string error;
    watch = AllocationWatch{true, 0, nth};
    PatternPtr pattern = regex_compile(text, &error);
    watch.armed = false;
    EXPECT_FALSE(pattern);
    EXPECT_EQ(error, "Couldn't allocate memory");
  }
}

TEST(RegexMatch, AllocatesNothing) {
  PatternPtr c_header = compile_ok(kCHeader);
  PatternPtr c_system = compile_ok(kCSystem);
  PatternPtr pascal = compile_ok(kPascal);
  PatternPtr heavy = compile_ok("\\(a*\\)\\1b@");
  ASSERT_TRUE(c_header && c_system && pascal && heavy);
  const char* lines[] = {
      "#include \"defs.h\"\n", "#include <stdio.h>\n", "  int x = 0; /* \"#include\" */\n",
      "{$I foo.inc} {$I bar.inc}\n", "\n", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab\n",
  };
  int matched = 0;
  watch = AllocationWatch{true, 0, 0};
  for (const char* line : lines) {
    for (const Pattern* pattern : {c_header.get(), c_system.get(), pascal.get(), heavy.get()}) {
      if (regex_match(line, *pattern)) ++matched;
    }
  }
  watch.armed = false;
  EXPECT_EQ(watch.count, 0);
  EXPECT_EQ(matched, 5);  // the C lines, the Pascal line, the group pattern on both "b" lines
}

}  // namespace
}  // namespace ardvex::regex
