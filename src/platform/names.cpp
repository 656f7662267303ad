/*
 * Text routines that the two name styles build on, working only on their arguments, with no shared
 * state and no needed order of calls. The MS-DOS test splits pattern and name at the first dot and
 * walks each half once from the left, with no backing up. Both POSIX entry points run one matcher
 * that differs only in how it compares two characters.
 */
#include "platform/names.h"

#include "platform/text.h"

namespace ardvex::platform {

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

std::string cut_83(std::string_view component) {
  size_t dot = component.find('.');
  std::string out;
  if (dot == std::string_view::npos) {
    out = component.substr(0, 8);
  } else {
    out = component.substr(0, dot < 8 ? dot : 8);
    out += '.';
    // The extension is counted from the first dot and later dots are treated as ordinary
    // characters: "archive.tar.gz" gives "archive.tar". When the dot ends the component, this adds
    // nothing and the dot just written is popped below.
    out += component.substr(dot + 1, 3);
  }
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

bool dos_part_match(std::string_view pattern, std::string_view text, bool ignore_case) {
  size_t i = 0;
  for (;; ++i) {
    if (i == pattern.size()) return i == text.size();
    // Tested before the end of the text, so that "AB*" matches "AB"; "AB?" does not, because the
    // text has run out at i = 2.
    if (pattern[i] == '*') return true;
    if (i == text.size()) return false;
    if (pattern[i] == '?') continue;
    char p = pattern[i], t = text[i];
    if (ignore_case) {
      p = upper(p);
      t = upper(t);
    }
    if (p != t) return false;
  }
}

bool dos_name_match(std::string_view pattern, std::string_view name) {
  auto split = [](std::string_view s, std::string_view* base, std::string_view* ext) {
    size_t dot = s.find('.');
    *base = s.substr(0, dot);
    *ext = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
  };
  std::string_view pattern_base, pattern_ext, name_base, name_ext;
  split(pattern, &pattern_base, &pattern_ext);
  split(name, &name_base, &name_ext);
  return dos_part_match(pattern_base, name_base, true) &&
         dos_part_match(pattern_ext, name_ext, true);
}

namespace {

char fold_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool glob(std::string_view pattern, std::string_view name, bool ignore_case) {
  // Iterative matcher with one backtrack point: the last "*" seen and where it resumed.
  auto same = [ignore_case](char a, char b) {
    return a == b || (ignore_case && fold_ascii(a) == fold_ascii(b));
  };
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // Let the last star take one more character and try again. With "a*bc" and "abbc", "c" fails
      // against the second "b", so resume goes from 1 to 2 and the rest matches. Earlier stars
      // need no retry, since the last one can absorb whatever they could.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool glob_match(std::string_view pattern, std::string_view name) {
  return glob(pattern, name, false);
}

bool glob_match_ignoring_case(std::string_view pattern, std::string_view name) {
  return glob(pattern, name, true);
}

}  // namespace ardvex::platform
