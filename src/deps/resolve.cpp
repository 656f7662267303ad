// Include resolution.
//
// Every path built here (joined names, candidates) is put into the form the path mode asks
// for: the absolute form in the absolute mode, the normal form otherwise. Existence is asked
// of the platform: a plain name through Get File Attributes, a wildcard name through the
// directory search. The platform answers both from directory listings cached for the run, so
// probing a directory that does not hold a name costs no system call once it was listed.
#include "deps/resolve.h"

#include "core/symtab.h"
#include "deps/file_types.h"
#include "platform/path_forms.h"
#include "diag/reporter.h"
#include "platform/names.h"
#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"

namespace ardvex::deps {

using platform::is_separator;
using platform::normalize_path;
using platform::fix_case_and_separators;
using platform::absolute_path;

namespace {

// Attribute bits that keep a file out of the directory search (attribute mask 0): hidden
// (0x02), system (0x04), volume label (0x08), directory.
constexpr unsigned kHidden = 0x02;
constexpr unsigned kNotSearched = kHidden | 0x04 | 0x08 | platform::ATTR_DIRECTORY;

bool has_wildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

// text in the form of the path mode.
std::string path_mode_form(platform::Services& os, uint16_t path_mode, std::string text) {
  if (path_mode == PATH_ABSOLUTE) {
    std::optional<std::string> absolute = absolute_path(os, text);
    return absolute ? std::move(*absolute) : std::string();
  }
  const platform::StyleTraits& st = platform::style_traits(os);
  normalize_path(st, text);
  fix_case_and_separators(st, text);
  return text;
}

void append(std::vector<std::string>& to, std::vector<std::string>&& from) {
  for (std::string& path : from) to.push_back(std::move(path));
}

// The form of a resolved name outside the absolute mode: DOS style lower case with the drive
// letter upper case; native style as found.
std::string resolved_form(platform::Services& os, uint16_t path_mode, std::string path) {
  if (path_mode == PATH_ABSOLUTE) {
    std::optional<std::string> absolute = absolute_path(os, path);
    return absolute ? std::move(*absolute) : path;
  }
  const platform::StyleTraits& st = platform::style_traits(os);
  if (!st.fold_case) return path;
  path = platform::lower_ascii(path);
  if (st.has_drive(path)) path[0] = static_cast<char>(path[0] - 'a' + 'A');
  return path;
}

std::optional<std::string> first_resolved(platform::Services& os, uint16_t path_mode, std::vector<std::string>&& files) {
  if (files.empty()) return std::nullopt;
  return resolved_form(os, path_mode, std::move(files.front()));
}

}  // namespace

std::string include_directory(const platform::StyleTraits& st, std::string_view path) {
  std::string directory(path.substr(0, base_name_offset(st, path)));
  const size_t n = directory.size();
  if (n > 1 && is_separator(directory[n - 1]) && !(st.drives && directory[n - 2] == ':'))
    directory.pop_back();
  return directory;
}

std::string join_path(platform::Services& os, uint16_t path_mode, std::string_view directory, std::string_view name) {
  const platform::StyleTraits& st = platform::style_traits(os);
  if (st.is_rooted(name) || directory.empty()) return path_mode_form(os, path_mode, std::string(name));
  std::string joined(directory);
  const char last = joined.back();
  if (!is_separator(last) && !(st.drives && last == ':')) joined += st.separator;
  joined += name;
  return path_mode_form(os, path_mode, std::move(joined));
}

std::string make_include_candidate(platform::Services& os, uint16_t path_mode, std::string_view including_path, std::string_view name) {
  if (platform::style_traits(os).is_rooted(name)) return path_mode_form(os, path_mode, std::string(name));
  std::string candidate(including_path.substr(0, base_name_offset(platform::style_traits(os), including_path)));
  candidate += name;
  return path_mode_form(os, path_mode, std::move(candidate));
}

std::vector<std::string> list_files(platform::Services& os, std::string_view pattern) {
  std::vector<std::string> files;
  if (pattern.empty()) return files;
  const platform::StyleTraits& st = platform::style_traits(os);
  const size_t base_start = base_name_offset(st, pattern);
  const std::string_view directory = pattern.substr(0, base_start);
  const std::string_view last = pattern.substr(base_start);

  if (!has_wildcard(last)) {
    // A plain name: one file or none, under the name the directory search would give it
    // (DOS style: its 8.3 name in upper case; native style: as spelled). DOS style never
    // returns names starting with "."; native style does when the pattern asks for one.
    const bool dos = st.style == platform::Style::dos;
    if (last.empty() || (dos && last[0] == '.')) return files;
    std::optional<unsigned> attributes = os.get_kind_attributes(pattern);
    const unsigned excluded = dos ? kNotSearched : kNotSearched & ~kHidden;
    if (!attributes || (*attributes & excluded)) return files;
    std::string path(directory);
    path += dos ? platform::upper_ascii(platform::cut_83(last)) : std::string(last);
    files.push_back(std::move(path));
    return files;
  }

  for (const std::string& found : os.find_files(pattern)) {
    std::string path(directory);
    path += found;
    files.push_back(std::move(path));
  }
  return files;
}

std::vector<std::string> search_files(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, const IncluderChain* chain, bool fallback,
                                      bool use_search_list, std::string_view name) {
  std::vector<std::string> result;
  const platform::StyleTraits& st = platform::style_traits(os);
  const bool has_directory_part = base_name_offset(st, name) != 0;

  if (use_search_list && !st.is_rooted(name) &&
      !(fallback && has_directory_part)) {
    // A wildcard name collects the matches of every directory of the list; a plain name
    // stops at the first directory that holds it.
    const bool wild = has_wildcard(name);
    if (const core::Symbol* list = search_list(symbols, st, name)) {
      for (const core::ListNode& directory : list->list) {
        std::vector<std::string> files = list_files(os, join_path(os, path_mode, directory.text, name));
        if (files.empty()) continue;
        append(result, std::move(files));
        if (!wild) break;
      }
    }
    if (result.empty() && fallback) result = list_files(os, name);
    return result;
  }

  if (chain && !chain->empty()) {
    // Innermost includer first: the chain holds it last.
    for (auto directory = chain->rbegin(); directory != chain->rend(); ++directory) {
      std::vector<std::string> files = list_files(os, join_path(os, path_mode, *directory, name));
      if (!files.empty()) return files;
    }
    return result;
  }
  return list_files(os, name);
}

std::optional<std::string> resolve_user_include(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, const IncluderChain& chain, std::string_view name) {
  std::vector<std::string> files = search_files(os, symbols, path_mode, &chain, false, false, name);
  if (files.empty()) files = search_files(os, symbols, path_mode, &chain, false, true, name);
  return first_resolved(os, path_mode, std::move(files));
}

std::optional<std::string> resolve_system_include(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, std::string_view name) {
  return first_resolved(os, path_mode, search_files(os, symbols, path_mode, nullptr, false, true, name));
}

std::optional<std::string> resolve_next_include(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, std::string_view directory, std::string_view name) {
  const platform::StyleTraits& st = platform::style_traits(os);
  const core::Symbol* list = st.is_rooted(name) ? nullptr : search_list(symbols, st, name);
  if (!list) return resolve_system_include(os, symbols, path_mode, name);
  // Directories compared in one form: the path-mode form, letters folded where the style
  // folds them.
  auto same_form = [&](std::string_view text) {
    std::string form = path_mode_form(os, path_mode, std::string(text));
    return st.fold_case ? platform::lower_ascii(form) : form;
  };
  const std::string own = same_form(directory);
  auto from = list->list.begin();
  for (auto d = list->list.begin(); d != list->list.end(); ++d) {
    if (same_form(d->text) == own) {
      from = std::next(d);
      break;
    }
  }
  for (auto d = from; d != list->list.end(); ++d) {
    std::vector<std::string> files = list_files(os, join_path(os, path_mode, d->text, name));
    if (!files.empty()) return first_resolved(os, path_mode, std::move(files));
  }
  return std::nullopt;
}

std::optional<std::string> resolve_in_directory(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, std::string_view directory, std::string_view name) {
  const IncluderChain chain{std::string(directory)};
  return first_resolved(os, path_mode, search_files(os, symbols, path_mode, &chain, false, false, name));
}

}  // namespace ardvex::deps
