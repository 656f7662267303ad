// Include resolution: directories of paths, joining, candidates, directory listing with
// wildcards, the general file search, and user and system includes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ardvex::deps {

// The chain of including files, innermost last (the file being scanned is the last entry).
using IncluderChain = std::vector<std::string>;

// The directory part of path without its trailing separator.
std::string include_directory(std::string_view path);
// directory joined with name, in path-mode form.
std::string join_path(std::string_view directory, std::string_view name);
// name in the directory of the including path, in path-mode form.
std::string make_include_candidate(std::string_view including_path, std::string_view name);
// The regular files that pattern (wildcards in its last component) names.
std::vector<std::string> list_files(std::string_view pattern);
// The general search.
std::vector<std::string> search_files(const IncluderChain* chain, bool fallback,
                                      bool use_search_list, std::string_view name);
std::optional<std::string> resolve_user_include(const IncluderChain& chain, std::string_view name);
std::optional<std::string> resolve_system_include(std::string_view name);

}  // namespace ardvex::deps
