// The character and word helpers every folder shares: ASCII classes and case, white space
// trimming, the search for a byte from the end, and the plain word splitter. White space is space, tab, line feed and carriage
// return. The quote-aware splitter of argument files is core::split_quoted_words.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace ardvex::platform {

inline bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// "\" or "/": both separate path components in either style.
inline bool is_separator(char c) { return c == '\\' || c == '/'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The value of a hexadecimal digit of either case, -1 for any other character.
inline int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// ASCII-only case changes of one character (other bytes are left alone).
inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal but for ASCII letter case.
inline bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

// True when text starts with prefix, ASCII letter case ignored.
inline bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

// True when text ends with suffix, ASCII letter case ignored.
inline bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         equal_ignoring_case(text.substr(text.size() - suffix.size()), suffix);
}

// The text without its leading, trailing or both white space.
inline std::string_view trim_left(std::string_view text) {
  while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
  return text;
}
inline std::string_view trim_right(std::string_view text) {
  while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
  return text;
}
inline std::string_view trim(std::string_view text) { return trim_right(trim_left(text)); }

// True when text holds white space only (or nothing).
inline bool white_only(std::string_view text) { return trim_left(text).empty(); }

// The last byte c among the length bytes at begin, or null: a search from the end that
// goes at the speed of a forward memchr where the C library has one.
inline const char* find_last_byte(const char* begin, std::size_t length, char c) {
#if defined(__GLIBC__)
  return static_cast<const char*>(::memrchr(begin, c, length));
#else
  for (std::size_t i = length; i > 0; --i)
    if (begin[i - 1] == c) return begin + i - 1;
  return nullptr;
#endif
}

// The words of text between runs of white space, as views into text. Quotes and
// backslashes are ordinary characters here.
std::vector<std::string_view> split_plain_words(std::string_view text);

}  // namespace ardvex::platform
