// The compiled form of a pattern: the byte code shared by the compiler and the matcher.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "regex/regex.h"

namespace ardvex::regex {

// Opcodes. An instruction that "*" may repeat has a repeated form: its opcode with the low
// bit set. Group numbers are operand bytes 0 to 8.
enum Opcode : unsigned char {
  kGroupBegin = 1,    // group number: records the start of the group
  kChar = 2,          // the character: exactly that character
  kCharStar = 3,      //   zero or more of it
  kAny = 4,           // any character except the end of the subject
  kAnyStar = 5,       //   the rest of the subject
  kClass = 6,         // count (2 bytes, low first), members: one member
  kClassStar = 7,     //   zero or more members
  kNotClass = 8,      // count, members: one non-member (never the end of the subject)
  kNotClassStar = 9,  //   zero or more non-members
  kEndAnchor = 10,    // succeeds only at the end of the subject
  kEnd = 11,          // the match succeeds; followed by a zero byte
  kGroupEnd = 12,     // group number: records the end of the group
  kBackref = 18,      // group number: the text the group matched
  kBackrefStar = 19,  //   zero or more copies of it
  kMark = 20,         // records a mark position
};
constexpr unsigned char kStarBit = 1;

// Size of the code area: a pattern whose code would pass it is "Regular expression too long".
constexpr std::size_t kCodeArea = 512;
constexpr int kMaxGroups = 9;
// A class instruction: opcode, two count bytes, then the members.
constexpr std::size_t kClassHeader = 3;

inline std::size_t class_count(const unsigned char* instruction) {
  return instruction[1] | (static_cast<std::size_t>(instruction[2]) << 8);
}

// The size in bytes of the instruction at ip, its operands included.
inline std::size_t instruction_size(const unsigned char* ip) {
  switch (ip[0]) {
    case kAny:
    case kAnyStar:
    case kEndAnchor:
    case kMark:
      return 1;
    case kClass:
    case kClassStar:
    case kNotClass:
    case kNotClassStar:
      return kClassHeader + class_count(ip);
    default:  // the end (with its zero byte) and the instructions with one operand byte
      return 2;
  }
}

// A set of byte values (0 to 255).
struct ByteSet {
  std::uint64_t words[4] = {0, 0, 0, 0};
  void add(unsigned char c) { words[c >> 6] |= std::uint64_t{1} << (c & 63); }
  bool has(unsigned char c) const { return (words[c >> 6] >> (c & 63)) & 1; }
};

struct Pattern {
  std::string source;               // the text as given, for messages
  std::vector<unsigned char> code;  // the byte code, ending with kEnd and a zero byte
  bool anchored = false;            // began with "^": tried at the start of the subject only
  bool has_backrefs = false;        // holds a back-reference: group positions are read
  ByteSet first_bytes;              // the subject byte at the start of every match is one of
                                    // these (the terminating zero counts as a byte)
  int first_char = -1;              // the only first byte when there is exactly one, else -1
  int required_char = -1;           // a byte that every matching subject holds, or -1
  std::string other_required;       // more punctuation bytes that every matching subject
                                    // holds (each once, required_char not among them)
  std::string required_text;        // the longest run of characters that every matching
                                    // subject holds one after another (empty: none)
};

}  // namespace ardvex::regex
