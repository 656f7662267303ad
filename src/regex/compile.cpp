// The pattern compiler: one pass over the text, writing byte code (see code.h).
//
// The dialect is the basic regular expressions of the classic line editor, plus the marks:
// "@" and \i write a mark instruction, and the matcher records where marks were executed.
// Rules that are easy to miss:
//   - "^" anchors only as the first character; "$" is the end anchor only as the last one.
//   - "*" repeats the last atom by setting the low bit of its opcode. With no atom before it,
//     or after a group begin, a group end or a mark, it is a literal "*". A second "*" changes
//     nothing (a** is a*).
//   - In a class, "\" takes the next character literally ("t" being a tab); "-" after a member
//     starts a range that is expanded into its members; "]" first is a member.
//   - The code area is 512 bytes: the size is checked before each character is read and
//     after each class member is added, so the code may end a few bytes beyond it.
// A zero byte in the text ends the pattern: the subject is zero-terminated and no instruction
// may match its terminator.
// After the code is written, facts for screening lines are worked out from it: the set of
// bytes a match can start with, one byte that every matching line holds, and the longest
// run of characters that every matching line holds (for callers that screen many lines).
#include <algorithm>
#include <array>
#include <cctype>
#include <new>
#include <optional>
#include <string>

#include "diag/messages.h"
#include "regex/code.h"

namespace ardvex::regex {

namespace {

using diag::Msg;

constexpr std::size_t kNoAtom = static_cast<std::size_t>(-1);
constexpr int kEndOfText = -1;

struct Compiler {
  std::string_view text;
  std::size_t pos = 0;
  std::vector<unsigned char>& code;
  std::array<unsigned char, kMaxGroups> open_groups{};  // stack of the open group numbers
  int open_count = 0;
  int groups_used = 0;
  bool has_backrefs = false;

  // The next character of the text (as an unsigned byte), or kEndOfText.
  int next() {
    if (pos >= text.size()) return kEndOfText;
    return static_cast<unsigned char>(text[pos++]);
  }
  bool at_end() const { return pos >= text.size(); }
  void emit(unsigned char op) { code.push_back(op); }
  void emit(unsigned char op, unsigned char operand) {
    code.push_back(op);
    code.push_back(operand);
  }
};

// Compiles a class; the "[" has been read. Returns an error or nothing.
std::optional<Msg> compile_class(Compiler& in) {
  std::vector<unsigned char>& code = in.code;
  const std::size_t head = code.size();
  code.insert(code.end(), {kClass, 0, 0});
  std::size_t members = 0;
  unsigned char last = 0;
  auto add = [&](unsigned char member) -> bool {
    code.push_back(member);
    ++members;
    last = member;
    return code.size() < kCodeArea;
  };

  int c = in.next();
  if (c == '^') {
    code[head] = kNotClass;
    c = in.next();
  }
  for (;;) {
    if (c == '\\') {
      c = in.next();
      if (c == 't') c = '\t';
    }
    if (c == kEndOfText) return Msg::RegexMissingBracket;
    if (c == '-' && members > 0) {
      const int upper = in.next();
      if (upper == kEndOfText) return Msg::RegexMissingBracket;
      if (upper == ']') {
        if (!add('-')) return Msg::RegexTooLong;
        break;
      }
      if (upper <= last) {
        // A range whose upper end is below its lower end adds only the upper end.
        if (!add(static_cast<unsigned char>(upper))) return Msg::RegexTooLong;
      } else {
        for (int member = last + 1; member <= upper; ++member) {
          if (!add(static_cast<unsigned char>(member))) return Msg::RegexTooLong;
        }
      }
    } else if (!add(static_cast<unsigned char>(c))) {
      return Msg::RegexTooLong;
    }
    c = in.next();
    if (c == ']') break;
  }
  code[head + 1] = static_cast<unsigned char>(members & 0xFF);
  code[head + 2] = static_cast<unsigned char>(members >> 8);
  return std::nullopt;
}

// Compiles the escape after a "\" outside a class.
std::optional<Msg> compile_escape(Compiler& in) {
  const int d = in.next();
  switch (d) {
    case kEndOfText:
      return Msg::RegexTrailingBackslash;
    case '(':
      if (in.groups_used >= kMaxGroups) return Msg::RegexTooManyGroups;
      in.emit(kGroupBegin, static_cast<unsigned char>(in.groups_used));
      in.open_groups[in.open_count++] = static_cast<unsigned char>(in.groups_used++);
      return std::nullopt;
    case ')':
      if (in.open_count == 0) return Msg::RegexUnmatchedClose;
      in.emit(kGroupEnd, in.open_groups[--in.open_count]);
      return std::nullopt;
    case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      in.emit(kBackref, static_cast<unsigned char>(d - '1'));
      in.has_backrefs = true;
      return std::nullopt;
    case 't':
      in.emit(kChar, '\t');
      return std::nullopt;
    case 'i':
      in.emit(kMark);
      return std::nullopt;
    default:
      in.emit(kChar, static_cast<unsigned char>(d));
      return std::nullopt;
  }
}

// True when a "*" after the instruction at atom is a literal character.
bool star_is_literal(const std::vector<unsigned char>& code, std::size_t atom) {
  if (atom == kNoAtom) return true;
  const unsigned char op = code[atom];
  return op == kGroupBegin || op == kGroupEnd || op == kMark;
}

// Works out which subject bytes can stand where a match starts, so that the matcher rejects
// most start positions with one lookup: follow the code from its start through the
// instructions that may take nothing, collecting what each could take first.
void find_first_bytes(Pattern& pattern) {
  ByteSet& set = pattern.first_bytes;
  auto add_all_but = [&set](int excluded_from, int excluded_to) {
    for (int c = 0; c < 256; ++c) {
      if (c < excluded_from || c > excluded_to) set.add(static_cast<unsigned char>(c));
    }
  };
  for (const unsigned char* ip = pattern.code.data();; ip += instruction_size(ip)) {
    switch (ip[0]) {
      case kGroupBegin:
      case kGroupEnd:
      case kMark:
        continue;  // takes nothing
      case kChar:
      case kCharStar:
        set.add(ip[1]);
        break;
      case kAny:
      case kAnyStar:
        add_all_but(0, 0);  // every byte but the terminating zero
        break;
      case kClass:
      case kClassStar:
      case kNotClass:
      case kNotClassStar: {
        ByteSet members;
        for (std::size_t k = 0; k < class_count(ip); ++k) members.add(ip[kClassHeader + k]);
        const bool wanted = ip[0] == kClass || ip[0] == kClassStar;
        for (int c = 1; c < 256; ++c) {
          const unsigned char byte = static_cast<unsigned char>(c);
          if (members.has(byte) == wanted) set.add(byte);
        }
        break;
      }
      case kEndAnchor:
        set.add(0);
        return;
      default:  // the end, or a back-reference: a match may start anywhere
        add_all_but(1, 0);
        return;
    }
    const bool may_take_nothing = (ip[0] & kStarBit) != 0;  // a repeated form
    if (!may_take_nothing) return;
  }
}

// The only first byte when the first-byte set holds exactly one byte other than zero: the
// matcher then finds start positions with strchr().
int only_first_byte(const ByteSet& set) {
  int found = -1;
  for (int c = 0; c < 256; ++c) {
    if (!set.has(static_cast<unsigned char>(c))) continue;
    if (found >= 0 || c == 0) return -1;
    found = c;
  }
  return found;
}

// Picks a byte that every matching subject must hold: the operand of a plain character
// instruction (there is no alternation, so every instruction runs on the way to a match).
// Punctuation is preferred, being rarer in source lines than letters and blanks (the
// include patterns hold "#", "{" or "$").
int find_required_char(const std::vector<unsigned char>& code) {
  int required = -1;
  for (const unsigned char* ip = code.data(); *ip != kEnd; ip += instruction_size(ip)) {
    if (*ip != kChar) continue;
    const unsigned char c = ip[1];
    if (c > ' ' && c < 0x7F && !std::isalnum(c)) return c;
    if (required < 0) required = c;
  }
  return required;
}

// The punctuation bytes of plain character instructions other than required (each once,
// at most a few): a subject that lacks one of them is rejected without a step.
std::string find_other_required(const std::vector<unsigned char>& code, int required) {
  constexpr std::size_t kMost = 4;
  std::string others;
  for (const unsigned char* ip = code.data(); *ip != kEnd && others.size() < kMost;
       ip += instruction_size(ip)) {
    if (*ip != kChar) continue;
    const unsigned char c = ip[1];
    if (c > ' ' && c < 0x7F && !std::isalnum(c) && c != required &&
        others.find(static_cast<char>(c)) == std::string::npos)
      others += static_cast<char>(c);
  }
  return others;
}

// The longest run of plain character instructions, with nothing between them but
// instructions that take no character (marks and group bounds): every matching subject
// holds those characters one after another.
std::string find_required_text(const std::vector<unsigned char>& code) {
  std::string longest, run;
  for (const unsigned char* ip = code.data(); *ip != kEnd; ip += instruction_size(ip)) {
    if (*ip == kChar) {
      run += static_cast<char>(ip[1]);
      continue;
    }
    if (*ip == kMark || *ip == kGroupBegin || *ip == kGroupEnd) continue;
    if (run.size() > longest.size()) longest = run;
    run.clear();
  }
  return run.size() > longest.size() ? run : longest;
}

std::optional<Msg> compile(std::string_view text, Pattern& pattern) {
  text = text.substr(0, std::min(text.size(), text.find('\0')));
  if (text.empty()) return Msg::RegexNoPrevious;
  pattern.code.reserve(kCodeArea + kClassHeader);
  Compiler in{text, 0, pattern.code};
  if (text[0] == '^') {
    pattern.anchored = true;
    in.pos = 1;
  }
  std::vector<unsigned char>& code = pattern.code;
  std::size_t last_atom = kNoAtom;
  for (;;) {
    if (code.size() >= kCodeArea) return Msg::RegexTooLong;
    const int c = in.next();
    if (c != '*') last_atom = code.size();
    std::optional<Msg> failure;
    switch (c) {
      case kEndOfText:
        if (in.open_count > 0) return Msg::RegexUnmatchedOpen;
        in.emit(kEnd, 0);
        pattern.has_backrefs = in.has_backrefs;
        find_first_bytes(pattern);
        pattern.first_char = only_first_byte(pattern.first_bytes);
        pattern.required_char = find_required_char(code);
        pattern.required_text = find_required_text(code);
        pattern.other_required = find_other_required(code, pattern.required_char);
        return std::nullopt;
      case '.':
        in.emit(kAny);
        break;
      case '*':
        if (star_is_literal(code, last_atom)) {
          in.emit(kChar, '*');
        } else {
          code[last_atom] |= kStarBit;
        }
        break;
      case '$':
        if (in.at_end()) {
          in.emit(kEndAnchor);
        } else {
          in.emit(kChar, '$');
        }
        break;
      case '@':
        in.emit(kMark);
        break;
      case '[':
        failure = compile_class(in);
        break;
      case '\\':
        failure = compile_escape(in);
        break;
      default:
        in.emit(kChar, static_cast<unsigned char>(c));
        break;
    }
    if (failure) return failure;
  }
}

}  // namespace

void PatternDeleter::operator()(Pattern* pattern) const { delete pattern; }

PatternPtr regex_compile(std::string_view text, std::string* error) {
  try {
    PatternPtr pattern(new Pattern);
    pattern->source = std::string(text);
    if (std::optional<Msg> failure = compile(text, *pattern)) {
      *error = diag::text(*failure);
      return nullptr;
    }
    return pattern;
  } catch (const std::bad_alloc&) {
    *error = diag::text(Msg::RegexNoMemory);
    return nullptr;
  }
}

const std::string& regex_source(const Pattern& pattern) { return pattern.source; }

bool regex_can_start_with(const Pattern& pattern, unsigned char c) {
  return !pattern.anchored || pattern.first_bytes.has(c);
}

int regex_required_byte(const Pattern& pattern) { return pattern.required_char; }

std::string_view regex_required_text(const Pattern& pattern) { return pattern.required_text; }

RequiredContext regex_required_context(const Pattern& pattern) {
  // The runs of instructions that take exactly one character each (marks and group bounds
  // take none and leave a run whole), as the sets of bytes they take; the required text is
  // the first longest stretch of plain characters in one of them (as find_required_text
  // picks it).
  RequiredContext context;
  const std::string& text = pattern.required_text;
  if (text.empty()) return context;
  std::vector<std::bitset<256>> run;
  size_t literal_begin = 0;  // where the stretch of plain characters in run began
  size_t literal_length = 0;
  bool found = false;
  size_t found_begin = 0;
  auto close_run = [&]() {
    if (found) {
      const size_t from = found_begin > kContextMax ? found_begin - kContextMax : 0;
      context.before.assign(run.begin() + static_cast<std::ptrdiff_t>(from),
                            run.begin() + static_cast<std::ptrdiff_t>(found_begin));
      const size_t after = found_begin + text.size();
      const size_t to = std::min(run.size(), after + kContextMax);
      context.after.assign(run.begin() + static_cast<std::ptrdiff_t>(after),
                           run.begin() + static_cast<std::ptrdiff_t>(to));
    }
    run.clear();
    literal_length = 0;
    return found;
  };
  auto end_literal = [&]() {
    if (!found && literal_length == text.size()) {
      found = true;
      found_begin = literal_begin;
    }
    literal_length = 0;
  };
  for (const unsigned char* ip = pattern.code.data();; ip += instruction_size(ip)) {
    std::bitset<256> takes;
    switch (*ip) {
      case kMark:
      case kGroupBegin:
      case kGroupEnd:
        continue;
      case kChar:
        if (literal_length == 0) literal_begin = run.size();
        ++literal_length;
        takes.set(ip[1]);
        run.push_back(takes);
        continue;
      case kAny:
        takes.set();
        break;
      case kClass:
      case kNotClass:
        for (size_t m = 0; m < class_count(ip); ++m) takes.set(ip[kClassHeader + m]);
        if (*ip == kNotClass) takes.flip();
        break;
      default:  // takes any number of characters, or none: the run ends
        end_literal();
        if (close_run() || *ip == kEnd) return context;
        continue;
    }
    end_literal();
    takes.reset(0);  // no instruction takes the end of the subject
    run.push_back(takes);
  }
}

}  // namespace ardvex::regex
