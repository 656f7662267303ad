// A small printf-style formatter for the program's message texts.
// Accepts only the conversions the texts use: %s %d %u %x %X %c %ld %%, with optional
// "-", "0" flags, a width and a precision (%04x, %-10s, %.20s).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ardvex::diag {

// One argument of a format: a text or a number.
struct FormatArg {
  bool is_text;
  std::string_view text;
  long long number;
  FormatArg(const char* s) : is_text(true), text(s ? s : "(null)"), number(0) {}
  FormatArg(const std::string& s) : is_text(true), text(s), number(0) {}
  FormatArg(std::string_view s) : is_text(true), text(s), number(0) {}
  FormatArg(char c) : is_text(false), number(static_cast<unsigned char>(c)) {}
  FormatArg(int n) : is_text(false), number(n) {}
  FormatArg(unsigned n) : is_text(false), number(n) {}
  FormatArg(long n) : is_text(false), number(n) {}
  FormatArg(unsigned long n) : is_text(false), number(static_cast<long long>(n)) {}
  FormatArg(long long n) : is_text(false), number(n) {}
  FormatArg(unsigned long long n) : is_text(false), number(static_cast<long long>(n)) {}
};

// Formats fmt with args; a conversion without an argument prints nothing.
std::string vformat(std::string_view fmt, const std::vector<FormatArg>& args);

template <typename... Args>
std::string format(std::string_view fmt, const Args&... args) {
  return vformat(fmt, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace ardvex::diag
