// Include resolution: directories of paths, joining, candidates, directory listing with
// wildcards, the general file search, and user and system includes.
//
// Paths built here are in the form of the path mode they are given (PATH_ABSOLUTE,
// PATH_RELATIVE, PATH_AS_SUPPLIED): the absolute form in the absolute mode, the normal form
// otherwise (platform/path_forms.h). Files are looked up through the services each is given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/symtab.h"
#include "platform/services.h"
#include "platform/style.h"

namespace ardvex::deps {

// The directories of the including files (each the include_directory of a scanned path),
// innermost last: the directory of the file being scanned is the last entry.
using IncluderChain = std::vector<std::string>;

// The directory part of path without its trailing separator, which stays when it is the
// first character or (DOS style) follows ":": src\main.c gives src, \main.c "\", C:main.c
// "C:", C:\main.c "C:\", main.c the empty string.
std::string include_directory(const platform::StyleTraits& st, std::string_view path);
// directory joined with name, in path-mode form; name alone when it is rooted or there is
// no directory.
std::string join_path(platform::Services& os, uint16_t path_mode, std::string_view directory, std::string_view name);
// name in the directory of the including path (name alone when rooted), in path-mode form.
std::string make_include_candidate(platform::Services& os, uint16_t path_mode, std::string_view including_path, std::string_view name);
// The files that pattern names (wildcards allowed in its last component): the pattern's
// directory part followed by each name the directory search returns (DOS style: upper-case
// 8.3 names). Directories, hidden and system files are left out. Empty when nothing matches.
std::vector<std::string> list_files(platform::Services& os, std::string_view pattern);
// The general search: along the search list of name (use_search_list, name not rooted, and
// not fallback with a directory part; fallback then tries name itself), else along the
// chain, innermost first (a null or empty chain: name itself).
std::vector<std::string> search_files(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, const IncluderChain* chain, bool fallback,
                                      bool use_search_list, std::string_view name);
// A user include: the includer chain (an empty chain: name as given), then the search list
// of name. The first file found in resolved form (absolute mode: absolute form; otherwise
// DOS style lower case with the drive letter upper case, native style as found); none when
// nothing is found.
std::optional<std::string> resolve_user_include(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, const IncluderChain& chain, std::string_view name);
// A system include: the search list of name only (a rooted name as given).
std::optional<std::string> resolve_system_include(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, std::string_view name);
// An include that goes on along the search list of name after the directory that holds the
// including file (directory: its include_directory), as the system include does from the
// start of the list when no directory of the list is that one. A rooted name as given.
std::optional<std::string> resolve_next_include(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, std::string_view directory, std::string_view name);
// The first step of a user include for one directory alone: name joined with directory (a
// rooted name as given), in resolved form as resolve_user_include gives it; none when no
// such file is there. resolve_user_include with a chain whose innermost directory is
// directory gives this whenever it is not none.
std::optional<std::string> resolve_in_directory(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, std::string_view directory, std::string_view name);

}  // namespace ardvex::deps
