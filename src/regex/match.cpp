// The matcher: a backtracking interpreter of the byte code (see code.h).
//
// One MatchState per call of regex_match holds the captures (the marks and the group
// positions) and the step budget. advance() runs the instructions from one subject position;
// a repeated instruction takes as many characters as it can and then tries the rest of the
// code from the longest take down to the shortest (backtrack()), so the recursion depth is
// bounded by the number of repeated instructions in the code, never by the subject.
//
// Invariants:
//   - The marks always describe the path being tried: they are cleared at each start
//     position, and backtrack() restores what it found before every retry, so after a
//     success they belong to the match that succeeded.
//   - Group positions need no undoing: a back-reference to a group whose end has not been
//     recorded fails, so a back-reference placed before its group's end never matches, and
//     one placed after it reads the positions that the path being tried has just recorded.
//   - No instruction matches the terminating zero, so a position never passes it.
//   - Every instruction executed, every subject character a repeated instruction or a
//     back-reference examines, and every retry costs one step; a call that runs out of its
//     budget fails and says so in its result (too_complex).
// Lines are screened before any instruction runs (see compile.cpp): a line that lacks the
// pattern's required byte, or one of its other required punctuation bytes, is rejected by
// one strchr() each; an anchored pattern rejects a line by
// one lookup of its first byte in the pattern's first-byte set, an unanchored one tries only
// the start positions whose byte is in that set. Nothing here allocates.
#include <cstring>

#include "platform/text.h"
#include "regex/code.h"

namespace ardvex::regex {

namespace {

using Byte = unsigned char;

constexpr long kStepBudget = 10'000'000;

struct MatchState {
  const Byte* mark_start;
  const Byte* mark_end;
  const Byte* group_start[kMaxGroups];
  const Byte* group_end[kMaxGroups];
  long steps_left;
  bool too_complex;
};

// Takes n steps from the budget; false (and too_complex) when it is spent.
bool spend(MatchState& m, long n) {
  m.steps_left -= n;
  if (m.steps_left >= 0) return true;
  m.too_complex = true;
  return false;
}

// Whether c is one of the members of the class instruction at ip.
bool is_member(const Byte* ip, Byte c) {
  const Byte* member = ip + kClassHeader;
  const Byte* const end = member + class_count(ip);
  for (; member != end; ++member) {
    if (*member == c) return true;
  }
  return false;
}

// Whether text follows at p (a group's text holds no zero byte, so the comparison stops at
// the subject's end).
bool text_follows(const Byte* p, const Byte* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (p[i] != text[i]) return false;
  }
  return true;
}

bool advance(MatchState& m, const Byte* p, const Byte* ip);

// Whether the rest of the code at next can start inside the run that the repeated character
// or class at repeated took. When the rest begins with a plain character that the repeated
// instruction does not take, only the position after the run can start it.
bool rest_can_start_inside(const Byte* next, const Byte* repeated) {
  if (*next != kChar) return true;
  const Byte wanted = next[1];
  switch (*repeated) {
    case kCharStar:
      return repeated[1] == wanted;
    case kClassStar:
      return is_member(repeated, wanted);
    default:  // kNotClassStar
      return !is_member(repeated, wanted);
  }
}

// Runs up to this long are tried position by position: a search costs more than that.
constexpr long kShortRun = 16;

// Tries the code at next from end back to start, stride characters at a time.
bool backtrack(MatchState& m, const Byte* start, const Byte* end, std::size_t stride,
               const Byte* next) {
  const Byte* const saved_start = m.mark_start;
  const Byte* const saved_end = m.mark_end;
  // When the rest begins with a plain character, positions without it cannot succeed.
  const int wanted = *next == kChar ? next[1] : -1;
  if (wanted >= 0 && stride == 1 && end - start > kShortRun) {
    // The positions that hold it, found from the end in one search each; the ones passed
    // over cost their steps all the same, so the budget runs out exactly as one by one.
    for (const Byte* q = end;;) {
      const char* hit = platform::find_last_byte(reinterpret_cast<const char*>(start),
                                                 static_cast<std::size_t>(q - start) + 1,
                                                 static_cast<char>(wanted));
      const Byte* at = hit ? reinterpret_cast<const Byte*>(hit) : start;
      if (!spend(m, q - at + 1) || !hit) return false;
      if (advance(m, at, next)) return true;
      if (m.too_complex) return false;
      m.mark_start = saved_start;
      m.mark_end = saved_end;
      if (at == start) return false;
      q = at - 1;
    }
  }
  for (const Byte* q = end;; q -= stride) {
    if (!spend(m, 1)) return false;
    if (wanted < 0 || *q == wanted) {
      if (advance(m, q, next)) return true;
      if (m.too_complex) return false;
      m.mark_start = saved_start;
      m.mark_end = saved_end;
    }
    if (q == start) return false;
  }
}

// The text of group g on this path; false when the group has not ended.
bool group_text(const MatchState& m, Byte g, const Byte** text, std::size_t* length) {
  const Byte* begin = m.group_start[g];
  const Byte* finish = m.group_end[g];
  if (begin == nullptr || finish == nullptr) return false;
  *text = begin;
  *length = static_cast<std::size_t>(finish - begin);
  return true;
}

bool advance(MatchState& m, const Byte* p, const Byte* ip) {
  for (;;) {
    if (!spend(m, 1)) return false;
    switch (*ip) {
      case kGroupBegin:
        m.group_start[ip[1]] = p;
        ip += 2;
        break;
      case kGroupEnd:
        m.group_end[ip[1]] = p;
        ip += 2;
        break;
      case kChar:
        if (*p != ip[1]) return false;
        ++p;
        ip += 2;
        break;
      case kAny:
        if (*p == 0) return false;
        ++p;
        ip += 1;
        break;
      case kClass:
      case kNotClass:
        if (*p == 0 || is_member(ip, *p) != (*ip == kClass)) return false;
        ++p;
        ip += kClassHeader + class_count(ip);
        break;
      case kEndAnchor:
        if (*p != 0) return false;
        ip += 1;
        break;
      case kEnd:
        return true;
      case kMark:
        if (m.mark_start == nullptr) {
          m.mark_start = p;
        } else {
          m.mark_end = p;
        }
        ip += 1;
        break;
      case kBackref: {
        const Byte* text;
        std::size_t length;
        if (!group_text(m, ip[1], &text, &length)) return false;
        if (!spend(m, static_cast<long>(length))) return false;
        if (!text_follows(p, text, length)) return false;
        p += length;
        ip += 2;
        break;
      }
      case kCharStar: {
        const Byte* start = p;
        while (*p == ip[1]) ++p;
        if (!spend(m, p - start)) return false;
        const Byte* next = ip + 2;
        return backtrack(m, rest_can_start_inside(next, ip) ? start : p, p, 1, next);
      }
      case kAnyStar: {
        const Byte* start = p;
        p += std::strlen(reinterpret_cast<const char*>(p));
        if (!spend(m, p - start)) return false;
        return backtrack(m, start, p, 1, ip + 1);
      }
      case kClassStar:
      case kNotClassStar: {
        const bool members = *ip == kClassStar;
        const Byte* start = p;
        while (*p != 0 && is_member(ip, *p) == members) ++p;
        if (!spend(m, p - start)) return false;
        const Byte* next = ip + kClassHeader + class_count(ip);
        return backtrack(m, rest_can_start_inside(next, ip) ? start : p, p, 1, next);
      }
      case kBackrefStar: {
        const Byte* text;
        std::size_t length;
        if (!group_text(m, ip[1], &text, &length)) return false;
        ip += 2;
        if (length == 0) break;  // an empty text repeats zero times
        const Byte* start = p;
        while (text_follows(p, text, length)) {
          if (!spend(m, static_cast<long>(length))) return false;
          p += length;
        }
        return backtrack(m, start, p, length, ip);
      }
      default:
        return false;  // the compiler writes no other opcode
    }
  }
}

// Runs the code from position p with no marks set.
bool try_at(MatchState& m, const Byte* p, const Byte* code) {
  m.mark_start = nullptr;
  m.mark_end = nullptr;
  return advance(m, p, code);
}

}  // namespace

Match regex_match(const char* subject, const Pattern& pattern) {
  Match result;
  const Byte* s = reinterpret_cast<const Byte*>(subject);
  const ByteSet& first = pattern.first_bytes;
  if (pattern.anchored && !first.has(*s)) return result;
  if (pattern.required_char >= 0 && std::strchr(subject, pattern.required_char) == nullptr) {
    return result;
  }
  for (const char c : pattern.other_required)
    if (std::strchr(subject, c) == nullptr) return result;

  MatchState m;  // the group positions are read only by back-references: cleared for them
  if (pattern.has_backrefs) {
    std::memset(m.group_start, 0, sizeof m.group_start);
    std::memset(m.group_end, 0, sizeof m.group_end);
  }
  m.steps_left = kStepBudget;
  m.too_complex = false;
  const Byte* code = pattern.code.data();
  bool found = false;
  if (pattern.anchored) {
    found = try_at(m, s, code);
  } else if (pattern.first_char >= 0) {
    for (const char* p = std::strchr(subject, pattern.first_char); p != nullptr;
         p = std::strchr(p + 1, pattern.first_char)) {
      found = try_at(m, reinterpret_cast<const Byte*>(p), code);
      if (found || m.too_complex) break;
    }
  } else {
    for (const Byte* p = s;; ++p) {
      if (first.has(*p)) {
        found = try_at(m, p, code);
        if (found || m.too_complex) break;
      }
      if (*p == 0) break;
    }
  }
  if (m.too_complex) {
    result.too_complex = true;
    return result;
  }
  if (found) {
    result.matched = true;
    result.mark_start = reinterpret_cast<const char*>(m.mark_start);
    result.mark_end = reinterpret_cast<const char*>(m.mark_end);
  }
  return result;
}

}  // namespace ardvex::regex
