#include "platform/dir_cache.h"

#include <algorithm>
#include <cerrno>

#include "platform/names.h"

namespace ardvex::platform {

std::string join_host(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

Listing& DirectoryCache::get(const std::string& directory) {
  auto found = listings_.find(directory);
  if (found != listings_.end()) return found->second;
  Listing& listing = listings_[directory];
  listing.ok = host_.read_directory(directory, &listing.names) == 0;
  if (!listing.ok) {
    listing.error = errno;
    listing.names.clear();
    return listing;
  }
  std::sort(listing.names.begin(), listing.names.end());
  listing.regular.assign(listing.names.size(), -1);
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

bool DirectoryCache::is_regular(const std::string& directory, Listing& listing, size_t index) {
  if (listing.regular[index] < 0) {
    HostStat st;
    bool regular = host_.stat(join_host(directory, listing.names[index]), &st) == 0 &&
                   st.kind == HostKind::regular;
    listing.regular[index] = regular ? 1 : 0;
  }
  return listing.regular[index] == 1;
}

}  // namespace ardvex::platform
