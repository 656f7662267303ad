// Stand-in; replaced by include resolution.
#include "deps/resolve.h"
namespace ardvex::deps {
std::string include_directory(std::string_view) { return {}; }
std::string join_path(std::string_view directory, std::string_view name) {
  return directory.empty() ? std::string(name) : std::string(directory) + "\\" + std::string(name);
}
std::string make_include_candidate(std::string_view, std::string_view name) { return std::string(name); }
std::vector<std::string> list_files(std::string_view) { return {}; }
std::vector<std::string> search_files(const IncluderChain*, bool, bool, std::string_view) { return {}; }
std::optional<std::string> resolve_user_include(const IncluderChain&, std::string_view) { return std::nullopt; }
std::optional<std::string> resolve_system_include(std::string_view) { return std::nullopt; }
}  // namespace ardvex::deps
