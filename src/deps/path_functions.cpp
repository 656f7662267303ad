// Path functions in macro text. Each function gets the argument text of its call (from
// after "$[X," to before the matching "]") and returns the replacement; nothing here
// prints a message. File names are taken apart with the base-name rule of the file types
// and built in the normal form of the path forms, in the file-name style of the services
// the call is handed.
#include "deps/path_functions.h"

#include <cstring>

#include "core/macro.h"
#include "deps/file_types.h"
#include "platform/path_forms.h"
#include "deps/resolve.h"
#include "platform/names.h"
#include "platform/style.h"
#include "platform/text.h"

namespace ardvex::deps {

using platform::is_white;
using platform::is_digit;
using platform::is_letter;
using platform::hex_value;
using platform::split_plain_words;
using platform::normalize_path;
using platform::fix_case_and_separators;
using platform::wildcard_component_match;

namespace {

// Length cuts of the DOS style: the name built by F, the pattern and words of M.
constexpr size_t kBuiltNameLimit = 77;
constexpr size_t kMatchLimit = 79;

// Characters of a name token besides letters and digits.
constexpr const char kTokenPunctuation[] = ".:$&#@!%'`()-{}_/\\";

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::string_view cut(const platform::StyleTraits& st, std::string_view text, size_t limit) {
  return st.length_cuts && text.size() > limit ? text.substr(0, limit) : text;
}

// The argument text from its first non-blank character, cut at the first character that
// cannot be part of a file name.
std::string_view name_token(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && is_white(text[start])) ++start;
  size_t end = start;
  while (end < text.size() && (is_letter(text[end]) || is_digit(text[end]) ||
                               std::strchr(kTokenPunctuation, text[end]) != nullptr))
    ++end;
  return text.substr(start, end - start);
}

// D: the directory part without a final written separator. DOS style keeps a final "/",
// which it never writes; native style, where "/" is the separator written, drops it.
std::string directory_of(const platform::StyleTraits& st, std::string_view path) {
  std::string_view directory = path.substr(0, base_name_offset(st, path));
  if (!directory.empty()) {
    char last = directory.back();
    if (last == '\\' || (st.style == platform::Style::native && last == '/'))
      directory.remove_suffix(1);
  }
  return std::string(directory);
}

// P: the directory part with its final separator.
std::string directory_part(const platform::StyleTraits& st, std::string_view path) {
  return std::string(path.substr(0, base_name_offset(st, path)));
}

std::string extension_of(const platform::StyleTraits& st, std::string_view path) {
  std::string_view base = path.substr(base_name_offset(st, path));
  size_t dot = base.find('.');
  return dot == std::string_view::npos ? std::string() : std::string(base.substr(dot + 1));
}

std::string root_of(const platform::StyleTraits& st, std::string_view path) {
  std::string_view base = path.substr(base_name_offset(st, path));
  return std::string(base.substr(0, base.find('.')));
}

// V: the drive; native style has no drives.
std::string drive_of(const platform::StyleTraits& st, std::string_view path) {
  if (st.style == platform::Style::native) return std::string();
  size_t colon = path.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(path.substr(0, colon));
}

// Reads a decimal number at pos (no digits: 0); pos moves past the digits. Numbers too
// large to hold stay at the bound, which lies beyond the end of any text.
size_t read_number(std::string_view text, size_t& pos) {
  constexpr size_t kBound = size_t{1} << 40;
  size_t n = 0;
  while (pos < text.size() && is_digit(text[pos])) {
    n = n * 10 + static_cast<size_t>(text[pos] - '0');
    if (n > kBound) n = kBound;
    ++pos;
  }
  return n;
}

// C: text, from, to (columns counted from 1, both included).
std::string columns(std::string_view arguments) {
  PathFunctionArguments args(arguments);
  std::string text = args.next().value_or(std::string());
  std::string_view rest = args.rest();
  size_t pos = 0;
  while (pos < rest.size() && is_white(rest[pos])) ++pos;
  size_t from = read_number(rest, pos);
  if (pos >= rest.size() || rest[pos] != ',') return std::string();
  ++pos;
  size_t to = text.size();
  if (pos < rest.size() && is_digit(rest[pos])) to = read_number(rest, pos);
  if (to > text.size()) to = text.size();
  if (from == 0) from = 1;
  if (to == 0 || to < from) return std::string();
  return text.substr(from - 1, to - from + 1);
}

// One name of F: directory, the word's name up to its last dot, the extension.
std::string build_name(const platform::StyleTraits& st, const std::optional<std::string>& directory,
                       std::string_view word, const std::optional<std::string>& extension) {
  const size_t base_start = base_name_offset(st, word);
  std::string name;
  if (directory) {
    name = *directory;
    char last = name.back();
    if (!platform::is_separator(last) && !(st.drives && last == ':'))
      name += st.separator;
  } else {
    name = std::string(word.substr(0, base_start));
  }
  std::string_view base = word.substr(base_start);
  size_t dot = base.rfind('.');
  if (dot == 0) dot = std::string_view::npos;  // a leading dot belongs to the name
  name += base.substr(0, dot);
  if (extension) {
    std::string_view wanted(*extension);
    while (!wanted.empty() && wanted.front() == '.') wanted.remove_prefix(1);
    if (!wanted.empty()) {
      name += '.';
      name += wanted;
    }
  } else if (dot != std::string_view::npos) {
    name += base.substr(dot);
  }
  name = std::string(cut(st, name, kBuiltNameLimit));
  normalize_path(st, name);
  if (!name.empty()) fix_case_and_separators(st, name);
  return name;
}

std::string build_names(const platform::StyleTraits& st, std::string_view arguments) {
  PathFunctionArguments args(arguments);
  std::optional<std::string> directory = args.next();
  std::string list = args.next().value_or(std::string());
  std::optional<std::string> extension = args.next();
  std::vector<std::string> names;
  for (std::string_view word : split_plain_words(list))
    names.push_back(build_name(st, directory, word, extension));
  return join(names, " ");
}

std::string join_list(std::string_view arguments) {
  PathFunctionArguments args(arguments);
  std::string separator = args.next().value_or(std::string());
  std::string list = args.next().value_or(std::string());
  std::vector<std::string> words;
  for (std::string_view word : split_plain_words(list)) words.emplace_back(word);
  return join(words, separator);
}

// T: from, to, text. A character of from becomes the character of to at the same
// position (to wraps around); without to it is removed.
std::string translate(std::string_view arguments) {
  PathFunctionArguments args(arguments);
  std::optional<std::string> from = args.next();
  std::optional<std::string> to = args.next();
  std::optional<std::string> text = args.next();
  if (!from || !text) return std::string();
  std::string out;
  for (char c : *text) {
    size_t at = from->find(c);
    if (at == std::string::npos)
      out += c;
    else if (to)
      out += (*to)[at % to->size()];
  }
  return out;
}

// W: the names the directory search returns for the pattern, without its directory part.
std::string list_names(platform::Services& os, std::string_view arguments) {
  PathFunctionArguments args(arguments);
  std::string pattern = args.next().value_or(std::string());
  const size_t directory_length = base_name_offset(platform::style_traits(os), pattern);
  std::vector<std::string> names;
  for (std::string& path : list_files(os, pattern)) names.push_back(path.substr(directory_length));
  return join(names, " ");
}

// The two parts M compares apart in DOS style: everything before the first dot of the
// base name, and the text after that dot.
std::pair<std::string_view, std::string_view> front_and_extension(const platform::StyleTraits& st,
                                                                  std::string_view name) {
  size_t dot = name.find('.', base_name_offset(st, name));
  if (dot == std::string_view::npos) return {name, std::string_view()};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool wildcard_matches(const platform::StyleTraits& st, std::string_view pattern, std::string_view word) {
  if (st.style == platform::Style::native)
    return wildcard_component_match(st, pattern, word, true);  // the glob over the whole word
  auto [pattern_front, pattern_extension] = front_and_extension(st, cut(st, pattern, kMatchLimit));
  auto [word_front, word_extension] = front_and_extension(st, cut(st, word, kMatchLimit));
  return wildcard_component_match(st, pattern_front, word_front, true) &&
         wildcard_component_match(st, pattern_extension, word_extension, true);
}

std::string matching_words(const platform::StyleTraits& st, std::string_view arguments) {
  PathFunctionArguments args(arguments);
  std::string pattern = args.next().value_or(std::string());
  std::string list = args.next().value_or(std::string());
  std::vector<std::string> kept;
  for (std::string_view word : split_plain_words(list))
    if (wildcard_matches(st, pattern, word)) kept.emplace_back(word);
  return join(kept, " ");
}

// The end of the argument text: the first "]" met with the bracket count at zero, or the
// end of the call when macro expansion handed over a call without its "]".
size_t arguments_end(std::string_view call) {
  int depth = 0;
  for (size_t i = 4; i < call.size(); ++i) {
    if (call[i] == '[') {
      ++depth;
    } else if (call[i] == ']') {
      if (depth == 0) return i;
      --depth;
    }
  }
  return call.size();
}

}  // namespace

std::optional<std::string> PathFunctionArguments::next() {
  while (pos_ < text_.size() && is_white(text_[pos_])) ++pos_;
  if (pos_ >= text_.size()) return std::nullopt;
  if (text_[pos_] == ',') {
    ++pos_;
    return std::nullopt;
  }
  std::string argument;
  if (text_[pos_] != '"') {
    size_t comma = text_.find(',', pos_);
    size_t end = comma == std::string_view::npos ? text_.size() : comma;
    argument = std::string(text_.substr(pos_, end - pos_));
    pos_ = comma == std::string_view::npos ? text_.size() : comma + 1;
    return argument;
  }
  ++pos_;
  while (pos_ < text_.size() && text_[pos_] != '"') {
    char c = text_[pos_++];
    if (c != '\\' || pos_ >= text_.size()) {
      argument += c;
      continue;
    }
    char e = text_[pos_];
    if (e == '"' || e == '\\') {
      argument += e;
      ++pos_;
    } else if (e == 'n' || e == 'r' || e == 't') {
      argument += e == 'n' ? '\n' : e == 'r' ? '\r' : '\t';
      ++pos_;
    } else if (e == '0' || e == '1') {
      int code = e - '0';
      ++pos_;
      for (int digits = 0;
           digits < 2 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++digits)
        code = code * 8 + (text_[pos_++] - '0');
      argument += static_cast<char>(code);
    } else if (e == 'x' && pos_ + 1 < text_.size() && hex_value(text_[pos_ + 1]) >= 0) {
      ++pos_;
      int code = 0;
      for (int digits = 0; digits < 2 && pos_ < text_.size() && hex_value(text_[pos_]) >= 0;
           ++digits)
        code = code * 16 + hex_value(text_[pos_++]);
      argument += static_cast<char>(code);
    } else {
      argument += c;  // any other backslash stays in the text
    }
  }
  // After the closing quote the rest up to the next "," is ignored.
  size_t comma = text_.find(',', pos_);
  pos_ = comma == std::string_view::npos ? text_.size() : comma + 1;
  if (argument.empty()) return std::nullopt;
  return argument;
}

std::string path_function(platform::Services& os, std::string_view call) {
  if (call.size() < 4 || call[0] != '$' || call[1] != '[' || call[3] != ',')
    return std::string(call);
  std::string_view arguments = call.substr(4, arguments_end(call) - 4);
  // The letter is taken without regard to case.
  const char letter = platform::upper_ascii(call.substr(2, 1))[0];
  const platform::StyleTraits& st = platform::style_traits(os);
  switch (letter) {
    case 'D': return directory_of(st, name_token(arguments));
    case 'P': return directory_part(st, name_token(arguments));
    case 'E': return extension_of(st, name_token(arguments));
    case 'R': return root_of(st, name_token(arguments));
    case 'V': return drive_of(st, name_token(arguments));
    case 'C': return columns(arguments);
    case 'F': return build_names(st, arguments);
    case 'S': return join_list(arguments);
    case 'L': return platform::lower_ascii(arguments);
    case 'U': return platform::upper_ascii(arguments);
    case 'T': return translate(arguments);
    case 'W': return list_names(os, arguments);
    case 'M': return matching_words(st, arguments);
    default: return std::string(call);
  }
}

void install_path_functions(core::ExpansionState& expansion, platform::System& system) {
  expansion.hook = [&system](std::string_view call) { return path_function(system.services(), call); };
}

}  // namespace ardvex::deps
