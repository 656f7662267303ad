/*
 * Expands a printf-style template in one left-to-right pass. Ordinary characters are copied, and a
 * conversion is parsed into flags, width, precision and letter before it takes the next argument
 * in order. Numbers are rendered into a local buffer while texts are used in place, and both reach
 * the result through the padding helper.
 */
#include "diag/format.h"

#include <cstdio>

namespace ardvex::diag {

namespace {

// Pads body to width, on the left unless left_align, with fill.
void pad(std::string& out, std::string_view body, int width, bool left_align, char fill) {
  int missing = width - static_cast<int>(body.size());
  if (missing > 0 && !left_align) {
    // Zeros go between sign and digits: -5 at width 4 gives -005.
    if (fill == '0' && !body.empty() && body[0] == '-') {
      out += '-';
      body.remove_prefix(1);
    }
    out.append(missing, fill);
  }
  out.append(body);
  // Trailing fill is blank even under the "0" flag, since zeros on the right would change the
  // number.
  if (missing > 0 && left_align) out.append(missing, ' ');
}

}  // namespace

std::string vformat(std::string_view fmt, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(fmt.size() + 32);
  size_t next_arg = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (c != '%') {
      out += c;
      continue;
    }
    // A lone "%" at the end of the template is dropped.
    if (++i >= fmt.size()) break;
    bool left_align = false;
    char fill = ' ';
    // In "%04x" the 0 is taken here as a flag, leaving 4 for the width.
    for (; i < fmt.size() && (fmt[i] == '-' || fmt[i] == '0'); ++i) {
      if (fmt[i] == '-') left_align = true;
      else fill = '0';
    }
    int width = 0;
    for (; i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9'; ++i) width = width * 10 + (fmt[i] - '0');
    // -1 means no precision was given; a bare "." means 0, which empties a %s text.
    int precision = -1;
    if (i < fmt.size() && fmt[i] == '.') {
      precision = 0;
      for (++i; i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9'; ++i)
        precision = precision * 10 + (fmt[i] - '0');
    }
    while (i < fmt.size() && (fmt[i] == 'l' || fmt[i] == 'h')) ++i;
    if (i >= fmt.size()) break;
    char conv = fmt[i];
    if (conv == '%') {
      out += '%';
      continue;
    }
    if (next_arg >= args.size()) continue;
    // Taken before the letter is examined, so an unknown conversion prints nothing yet still uses
    // up an argument.
    const FormatArg& arg = args[next_arg++];
    char buffer[64];
    switch (conv) {
      case 's': {
        std::string_view body = arg.is_text ? arg.text : std::string_view();
        // A number under %s is written in decimal, and the precision then cuts its digits: 1234
        // under "%.2s" gives 12.
        if (!arg.is_text) {
          std::snprintf(buffer, sizeof buffer, "%lld", arg.number);
          body = buffer;
        }
        if (precision >= 0 && body.size() > static_cast<size_t>(precision)) body = body.substr(0, precision);
        pad(out, body, width, left_align, ' ');
        break;
      }
      case 'c':
        buffer[0] = static_cast<char>(arg.number);
        pad(out, std::string_view(buffer, 1), width, left_align, ' ');
        break;
      case 'd':
      case 'i':
        std::snprintf(buffer, sizeof buffer, "%lld", arg.number);
        pad(out, buffer, width, left_align, fill);
        break;
      case 'u':
        std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(arg.number));
        pad(out, buffer, width, left_align, fill);
        break;
      case 'x':
      case 'X':
        std::snprintf(buffer, sizeof buffer, conv == 'x' ? "%llx" : "%llX",
                      static_cast<unsigned long long>(arg.number));
        pad(out, buffer, width, left_align, fill);
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace ardvex::diag
