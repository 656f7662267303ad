// The explain lines repeat the search that resolution made, step by step, only to name
// the directory that gave the file; they run only under -#1000, so the scan's own fast
// path is untouched.
#include "deps/explain.h"

#include "core/symtab.h"
#include "deps/file_types.h"
#include "diag/report.h"
#include "diag/reporter.h"
#include "platform/style.h"

namespace ardvex::deps {

namespace {

// The directory of the search list that holds name, if any.
std::optional<std::string> search_list_directory(platform::Services& os, core::SymbolTable& symbols,
                                                 uint16_t path_mode, std::string_view name) {
  const core::Symbol* list = search_list(symbols, platform::style_traits(os), name);
  if (!list) return std::nullopt;
  // The first directory in list order that yields a file wins, and it is returned as the list
  // spells it, not as the joined path.
  for (const core::ListNode& directory : list->list)
    if (!list_files(os, join_path(os, path_mode, directory.text, name)).empty()) return directory.text;
  return std::nullopt;
}

// Puts the name back into its include form: a.h becomes <a.h> when system is set and "a.h" in
// double quotes otherwise.
std::string shown(std::string_view name, bool system) {
  std::string text(system ? "<" : "\"");
  text += name;
  text += system ? ">" : "\"";
  return text;
}

}  // namespace

// Writes exactly one line, chosen by the first case that applies: not found, rooted, includer
// chain, search list, then a plain line. The order matters, since each case relies on the earlier
// ones having returned. The path shown comes from found, while the directory comes from searching
// again here.
void explain_include(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, std::string_view including_file, std::string_view name, bool system,
                     const IncluderChain& chain, const std::optional<std::string>& found,
                     std::string_view recorded) {
  using diag::Msg;
  const std::string written = shown(name, system);
  // Has to come first, because every later message dereferences found.
  if (!found) {
    diag::write_stdout(diag::format(diag::text(Msg::ExplainNotFound), diag::kProgramName,
                                    including_file, written, recorded));
    return;
  }
  // A rooted name is not joined to any directory, so there is none to name and both searches are
  // skipped.
  if (platform::style_traits(os).is_rooted(name)) {
    diag::write_stdout(diag::format(diag::text(Msg::ExplainRooted), diag::kProgramName,
                                    including_file, written, *found, recorded));
    return;
  }
  // The chain is tried for quoted names; a name in angle brackets goes straight to the search
  // list.
  if (!system) {
    // Runs from the last element of the chain back to the first, so when several directories hold
    // the name, the one nearest the end is reported.
    for (auto directory = chain.rbegin(); directory != chain.rend(); ++directory) {
      if (list_files(os, join_path(os, path_mode, *directory, name)).empty()) continue;
      // An empty directory string is printed as "." so that the line still names a place.
      diag::write_stdout(diag::format(diag::text(Msg::ExplainChain), diag::kProgramName,
                                      including_file, written, *found,
                                      directory->empty() ? std::string(".") : *directory,
                                      recorded));
      return;
    }
  }
  // Reached by a quoted name too, once no directory of the chain has yielded a file.
  if (std::optional<std::string> directory = search_list_directory(os, symbols, path_mode, name)) {
    diag::write_stdout(diag::format(diag::text(Msg::ExplainSearchList), diag::kProgramName,
                                    including_file, written, *found, *directory, recorded));
    return;
  }
  // The file was found, yet neither search here gave a directory for it, so the line reports the
  // path without naming one.
  diag::write_stdout(diag::format(diag::text(Msg::ExplainFound), diag::kProgramName,
                                  including_file, written, *found, recorded));
}

void explain_unwritten(std::string_view including_file, std::string_view name, bool system) {
  diag::write_stdout(diag::format(diag::text(diag::Msg::ExplainNotWritten), diag::kProgramName,
                                  including_file, shown(name, system)));
}

// Takes the raw captured text instead of a name, so it is printed without the quotes or angle
// brackets that shown() would add.
void explain_no_name(std::string_view including_file, std::string_view capture) {
  // The capture as the line holds it, without its line end.
  const size_t end = capture.find_first_of("\r\n");
  // Without a line end in the capture, end is npos and substr keeps the whole text; an empty
  // capture gives an empty string.
  diag::write_stdout(diag::format(diag::text(diag::Msg::ExplainNoName), diag::kProgramName,
                                  including_file, capture.substr(0, end)));
}

}  // namespace ardvex::deps
