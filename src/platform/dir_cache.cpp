#include "platform/dir_cache.h"

#include <algorithm>
#include <cerrno>
#include <numeric>

#include "platform/names.h"

namespace ardvex::platform {

std::string join_host(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::optional<size_t> Listing::find(std::string_view name) const {
  size_t low = 0, high = names.size();  // the first entry not below name is in [low, high]
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (names[middle] < name)
      low = middle + 1;
    else
      high = middle;
  }
  if (low == names.size() || names[low] != name) return std::nullopt;
  return low;
}

Listing& DirectoryCache::get(std::string_view directory) {
  if (log_) log_->used_whole(std::string(directory));
  return read(directory);
}

void DirectoryCache::note_asked(std::string_view directory, std::string_view name) {
  if (log_) log_->asked(std::string(directory), name);
}

Listing& DirectoryCache::read(std::string_view directory) {
  auto found = listings_.find(directory);
  if (found != listings_.end()) return found->second;
  const int known_error = error_known_from_parent(directory);
  Listing& listing = listings_[std::string(directory)];
  if (known_error != 0) {
    listing.error = known_error;
    return listing;
  }
  std::vector<std::string> names;
  std::vector<signed char> kinds;
  listing.ok = host_.read_directory_kinds(std::string(directory), &names, &kinds) == 0;
  if (!listing.ok) {
    listing.error = errno;
    return listing;
  }
  if (kinds.size() != names.size()) kinds.assign(names.size(), KIND_UNKNOWN);
  // Ascending byte order, each kind moved with its name.
  std::vector<size_t> order(names.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return names[a] < names[b]; });
  size_t bytes = 0;
  for (const std::string& name : names) bytes += name.size();
  listing.names.reserve(names.size(), bytes);
  listing.kind.reserve(names.size());
  for (size_t i : order) {
    listing.names.push_back(names[i]);
    listing.kind.push_back(kinds[i] < 0 ? KIND_UNKNOWN : kinds[i]);
  }
  if (dos_indexes_) {
    listing.names_83.reserve(listing.names.size());
    for (size_t i = 0; i < listing.names.size(); ++i) {
      listing.names_83.push_back(upper_ascii(cut_83(listing.names[i])));
      listing.by_upper.emplace(upper_ascii(listing.names[i]), i);  // the first one stays
      listing.by_83.emplace(listing.names_83.back(), i);
    }
  }
  return listing;
}

int DirectoryCache::error_known_from_parent(std::string_view directory) {
  // Windows finds names in any letter case, and a listing that the DOS style cuts to 8.3
  // names is looked up in other ways: only the plain byte-exact case is answered here.
  if (host_.windows_names()) return 0;
  const size_t slash = directory.rfind('/');
  if (slash == std::string::npos || slash == 0) return 0;
  const std::string_view last = directory.substr(slash + 1);
  if (last.empty() || last == "." || last == "..") return 0;
  auto parent = listings_.find(directory.substr(0, slash));
  if (parent == listings_.end()) return 0;
  const Listing& above = parent->second;
  note_asked(directory.substr(0, slash), last);
  if (!above.ok) {
    // Below a directory that does not exist, or a name that is no directory, nothing can.
    return above.error == ENOENT || above.error == ENOTDIR ? above.error : 0;
  }
  std::optional<size_t> index = above.find(last);
  if (!index) return ENOENT;
  const signed char kind = above.kind[*index];
  if (kind == KIND_MISSING) return ENOENT;
  if (kind == static_cast<signed char>(HostKind::regular) ||
      kind == static_cast<signed char>(HostKind::other))
    return ENOTDIR;
  return 0;  // a directory, or a symbolic link not followed yet: read it
}

signed char DirectoryCache::kind(const std::string& directory, Listing& listing, size_t index) {
  if (listing.kind[index] == KIND_UNKNOWN) {
    HostStat st;
    listing.kind[index] = host_.stat(join_host(directory, listing.names[index]), &st) == 0
                              ? static_cast<signed char>(st.kind)
                              : KIND_MISSING;
  }
  return listing.kind[index];
}

std::optional<signed char> DirectoryCache::kind_of_path(std::string_view path) {
  size_t slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (last.empty() || last == "." || last == "..") return std::nullopt;
  const std::string_view directory =
      slash == std::string_view::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  Listing& listing = read(directory);
  note_asked(directory, last);
  if (!listing.ok) {
    // A directory that does not exist holds nothing; one that cannot be read may still
    // be searched (mode 711), and anything else the host must answer itself.
    if (listing.error == ENOENT || listing.error == ENOTDIR) return KIND_MISSING;
    return std::nullopt;
  }
  std::optional<size_t> index = listing.find(last);
  if (!index && host_.windows_names() && dos_indexes_) {
    // Windows finds a name in any letter case.
    if (log_) log_->used_whole(std::string(directory));
    auto any_case = listing.by_upper.find(upper_ascii(last));
    if (any_case != listing.by_upper.end()) index = any_case->second;
  }
  if (!index) return KIND_MISSING;
  if (listing.kind[*index] != KIND_UNKNOWN) return listing.kind[*index];
  return kind(std::string(directory), listing, *index);
}

}  // namespace ardvex::platform
