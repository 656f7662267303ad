// Path forms.
//
// The normal form is built in one left-to-right pass over the components of a path. The
// prefix (a drive, then a root separator) is copied as written; after it the output holds
// the components kept so far. A ".." that cannot climb (nothing kept yet and no root) is kept
// itself, so a path is always: prefix, zero or more "..", zero or more ordinary components.
// `start_of` remembers where each ordinary component (with the separator written before it)
// begins, so that a later ".." removes it by cutting the output back.
//
// DOS style cuts each component to 8.3 and gives the whole path the letter case of its first
// letter; native style keeps names as written and writes "/" everywhere.
#include "platform/path_forms.h"

#include <vector>

#include "platform/names.h"
#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"

namespace ardvex::platform {

namespace {

// True when text ends with a character after which no separator is written: "\", "/", or
// the ":" of a drive.
bool ends_with_separator(std::string_view text, const StyleTraits& st) {
  return !text.empty() && (is_separator(text.back()) || (st.drives && text.back() == ':'));
}

}  // namespace

size_t base_name_offset(const StyleTraits& st, std::string_view name) {
  size_t separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  // A drive prefix such as "C:" exists only in DOS style; there any first character counts.
  if (name.size() >= 2 && name[1] == ':' && st.drives) return 2;
  return 0;
}

std::string_view extension_key(const StyleTraits& st, std::string_view name) {
  std::string_view base = name.substr(base_name_offset(st, name));
  // Native style takes the last dot: vmlinux.lds.S is an .S file.
  size_t dot = st.last_dot_extension ? base.rfind('.') : base.find('.');
  if (dot == std::string_view::npos) return ".";
  return base.substr(dot);
}

void normalize_path(const StyleTraits& st, std::string& text) {
  const std::string_view in = text;
  std::string out;
  out.reserve(in.size() + 1);

  const size_t drive_end = st.has_drive(in) ? 2 : 0;
  size_t i = drive_end;
  out.append(in.substr(0, i));
  bool rooted = false;
  if (i < in.size() && is_separator(in[i])) {
    out += in[i++];
    rooted = true;
  }

  size_t kept_parents = 0;       // leading ".." components kept
  std::vector<size_t> start_of;  // where each ordinary component begins in out

  while (i <= in.size()) {
    size_t end = i;
    while (end < in.size() && !is_separator(in[end])) ++end;
    const std::string_view component = in.substr(i, end - i);
    i = end + 1;

    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (!start_of.empty()) {
        // Climb: drop the last component and the separator written before it.
        out.resize(start_of.back());
        start_of.pop_back();
      } else if (rooted) {
        // Above the root: the path names nothing.
        text.clear();
        return;
      } else {
        if (kept_parents > 0) out += st.separator;
        out += "..";
        ++kept_parents;
      }
      continue;
    }
    start_of.push_back(out.size());
    if (!out.empty() && !ends_with_separator(out, st)) out += st.separator;
    out += st.cut_component(component);
  }

  // Nothing left (or only a drive) of a longer input: "." stands for the directory.
  if ((out.empty() || (drive_end != 0 && out.size() == drive_end)) && in.size() > out.size())
    out += '.';
  text = std::move(out);
}

void fix_case_and_separators(const StyleTraits& st, std::string& text) {
  if (text.empty()) return;
  if (!st.fold_case) {
    // Native style: names keep their case; every separator is the one written.
    for (char& c : text)
      if (is_separator(c)) c = st.separator;
    return;
  }
  size_t start = 0;
  if (text.size() >= 2 && text[1] == ':') {
    text[0] = upper(text[0]);
    start = 2;
  }
  char separator = 0;
  for (size_t k = start; k < text.size(); ++k) {
    if (!is_separator(text[k])) continue;
    if (separator == 0)
      separator = text[k];
    else
      text[k] = separator;
  }
  size_t first_letter = start;
  while (first_letter < text.size() && !is_letter(text[first_letter])) ++first_letter;
  const bool upper_case =
      first_letter < text.size() && text[first_letter] >= 'A' && text[first_letter] <= 'Z';
  for (size_t k = first_letter; k < text.size(); ++k)
    text[k] = upper_case ? upper(text[k]) : lower(text[k]);
}

std::optional<std::string> absolute_path(Services& os, std::string_view text) {
  const StyleTraits& st = style_traits(os);

  if (!st.drives) {
    std::string result;
    if (!text.empty() && is_separator(text[0])) {
      result = text;
    } else {
      std::optional<std::string> cwd = os.current_directory(0);
      if (!cwd) return std::nullopt;
      result = "/" + *cwd;
      if (!text.empty()) {
        result += '/';
        result += text;
      }
    }
    normalize_path(st, result);
    fix_case_and_separators(st, result);
    return result;
  }

  // The current directory of a drive as MS-DOS reports it: "C:\DIR\SUB". A drive that has
  // none (one that is not mapped) is taken at its root.
  auto directory_of = [&os](char letter) {
    std::string reported(1, letter);
    reported += ":\\";
    std::optional<std::string> path = os.current_directory(letter - 'A' + 1);
    if (path) reported += *path;
    return reported;
  };
  const char current = static_cast<char>('A' + os.current_drive());

  if (text.empty()) {
    std::string result = directory_of(current);
    fix_case_and_separators(st, result);
    return result;
  }

  char drive = current;
  std::string_view rest = text;
  if (st.has_drive(text)) {
    drive = upper(text[0]);
    rest = text.substr(2);
  }

  std::string result;
  if (!rest.empty() && is_separator(rest[0])) {
    result = std::string(1, drive) + ":";
    result += rest;
  } else {
    result = directory_of(drive);
    if (result.size() > 3 && st.fold_case) {
      // The directory takes the letter case in which the name was written, so that the
      // case rule of the normal form keeps it.
      size_t letter = 0;
      while (letter < rest.size() && !is_letter(rest[letter])) ++letter;
      const bool upper_case = letter < rest.size() && rest[letter] >= 'A' && rest[letter] <= 'Z';
      result[3] = upper_case ? upper(result[3]) : lower(result[3]);
    }
    result += '\\';
    result += rest;
  }
  normalize_path(st, result);
  fix_case_and_separators(st, result);
  return result;
}

std::optional<std::string> build_file_name(const StyleTraits& st,
                                           const std::optional<std::string>& directory,
                                           std::string_view path,
                                           const std::optional<std::string>& extension) {
  const size_t base_start = base_name_offset(st, path);
  const std::string_view base = path.substr(base_start);
  size_t dot = base.rfind('.');
  if (dot == 0) dot = std::string_view::npos;  // a leading dot belongs to the name
  const std::string_view name = base.substr(0, dot);
  const std::string_view old_extension =
      dot == std::string_view::npos ? std::string_view() : base.substr(dot + 1);

  std::string result = directory ? *directory : std::string(path.substr(0, base_start));
  if (!result.empty() && !ends_with_separator(result, st)) result += st.separator;
  result += name;
  const std::string_view new_extension = extension ? std::string_view(*extension) : old_extension;
  if (!new_extension.empty()) {
    result += '.';
    result += new_extension;
  }
  normalize_path(st, result);
  if (!result.empty()) fix_case_and_separators(st, result);
  return result;
}

bool wildcard_component_match(const StyleTraits& st, std::string_view pattern,
                              std::string_view text, bool ignore_case) {
  // DOS style: the rule for one name part or extension; native style: the glob, exact case.
  if (st.style == Style::native)
    return glob_match(pattern, text);
  return dos_part_match(pattern, text, ignore_case);
}

}  // namespace ardvex::platform
