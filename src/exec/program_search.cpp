// Program search. DOS style builds the candidates of MS-DOS (extensions appended, the
// current directory first, then PATH); native style looks a name up as a POSIX shell does.
#include "exec/program_search.h"

#include <vector>

#include "platform/path_forms.h"
#include "platform/services.h"
#include "platform/style.h"
#include "platform/text.h"

namespace ardvex::exec {

namespace {

// Empty parts are kept, so n separators give n + 1 parts: "a;;b" gives "a", "" and "b", and empty
// text gives one empty part. The PATH searches rely on this, as an empty entry stands for the
// current directory.
std::vector<std::string> split_at(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// Index just past the last "\" or "/", or 0 without one; a name that ends in a separator gives its
// own size, hence an empty component.
size_t last_component(std::string_view name) {
  size_t at = name.find_last_of("\\/");
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

// Looking only at the last component keeps dots in directories from counting: "..\bin\tool" has no
// extension.
bool has_extension(std::string_view name) {
  return name.substr(last_component(name)).find('.') != std::string_view::npos;
}

std::optional<std::string> find_program(platform::Services& os, std::string_view name,
                                        std::string_view extensions) {
  const platform::StyleTraits& st = platform::style_traits(os);
  // The first entry, nullopt, means the name as given with its own path. It differs from an empty
  // string, which comes from an empty PATH entry and takes the base name only.
  std::vector<std::optional<std::string>> directories{std::nullopt};
  if (std::optional<std::string> path = os.get_env("PATH"))
    for (std::string& entry : split_at(*path, ';')) directories.emplace_back(std::move(entry));
  const std::vector<std::string> extension_list = split_at(extensions, ';');
  // Places are the outer loop and extensions the inner one, so a place nearer the front wins over
  // a better extension: with "com;exe", tool.exe in the current directory is found before tool.com
  // in a PATH directory.
  for (const std::optional<std::string>& directory : directories) {
    // A PATH directory takes the base name only: the name's own path is dropped.
    std::string_view searched = directory ? name.substr(last_component(name)) : name;
    for (const std::string& extension : extension_list) {
      std::optional<std::string> candidate = platform::build_file_name(st, directory, searched, extension);
      if (candidate && !candidate->empty() && os.get_attributes(*candidate)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> find_native_program(platform::Services& os, std::string_view name) {
  if (name.empty()) return std::nullopt;
  const platform::StyleTraits& st = platform::style_traits(os);
  // On Windows a name without an extension is also tried as a .com and an .exe program.
  std::vector<std::string> suffixes{""};
  // The empty suffix comes first, so a file of exactly the given name wins over its .com and .exe
  // forms.
  if (os.windows_names() && !has_extension(name)) suffixes = {"", ".com", ".exe"};
  auto runnable = [&os, &suffixes](const std::string& base) -> std::optional<std::string> {
    for (const std::string& suffix : suffixes) {
      std::optional<platform::FileStat> found = os.stat(base + suffix);
      // Directories often carry execute bits too, so the regular-file test is needed beside the
      // mode. Any one of the owner, group or other bits is enough.
      if (found && found->regular && (found->mode & 0111)) return base + suffix;
    }
    return std::nullopt;
  };
  const bool windows = os.windows_names();
  const bool has_path = name.find('/') != std::string_view::npos ||
                        (windows && (name.find('\\') != std::string_view::npos || st.has_drive(name)));
  if (has_path) {
    // Returned without a check that the file exists, so a wrong path shows up when the program is
    // started, not as a failed search.
    if (!windows) return std::string(name);
    return runnable(std::string(name)).value_or(std::string(name));
  }
  std::optional<std::string> path = os.get_env("PATH");
  // An unset PATH becomes a single empty entry, which the loop below turns into "./".
  std::vector<std::string> directories =
      path ? split_at(*path, st.path_list_separator) : std::vector<std::string>{""};
  for (const std::string& directory : directories) {
    std::string candidate = directory.empty() ? "./" : directory;
    const char last = candidate.back();
    // Adds a "/" only where the entry lacks a separator: "/usr/bin" becomes "/usr/bin/", while
    // "/usr/bin/" stays. A trailing "\" counts only under Windows names, since elsewhere it is an
    // ordinary file-name character.
    if (last != '/' && !(windows && platform::is_separator(last))) candidate += '/';
    candidate += name;
    if (std::optional<std::string> found = runnable(candidate)) return found;
  }
  return std::nullopt;
}

}  // namespace ardvex::exec
