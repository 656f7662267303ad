// The directory listings of a run, read once per host directory and kept until cleared
// (the services clear them after a command ran or a file was written). Lookups of names,
// what kind of file a listed name is, and directory searches then cost no further system
// call, whatever the size of the directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/host.h"
#include "platform/lookup_log.h"

namespace ardvex::platform {

// What the cache knows of an entry's kind, symbolic links followed.
constexpr signed char KIND_UNKNOWN = -1;  // not asked yet: a stat tells
constexpr signed char KIND_MISSING = -2;  // the stat failed (a dangling symbolic link)

// The names of a listing, one after the other in one string: a large directory costs its
// names' bytes and a number each, not a string object apiece.
class ListingNames {
 public:
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](size_t i) const {
    const size_t from = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(from, ends_[i] - from);
  }
  void reserve(size_t count, size_t bytes) {
    ends_.reserve(count);
    text_.reserve(bytes);
  }
  void push_back(std::string_view name) {
    text_ += name;
    ends_.push_back(static_cast<uint32_t>(text_.size()));
  }

 private:
  std::string text_;
  std::vector<uint32_t> ends_;  // where each name ends in text_
};

struct Listing {
  bool ok = false;                 // false: the directory could not be read
  int error = 0;                   // why not (errno)
  ListingNames names;              // host names, ascending byte order
  // DOS style only: the upper-case 8.3 name of each entry, and the first entry (in byte
  // order) under each upper-cased own name and each 8.3 name.
  std::vector<std::string> names_83;
  std::unordered_map<std::string, size_t> by_upper;
  std::unordered_map<std::string, size_t> by_83;
  // Per entry: a HostKind, KIND_UNKNOWN or KIND_MISSING. Filled from the directory where
  // it says, else by one stat on first use.
  std::vector<signed char> kind;

  // The index of the entry spelled exactly name, or none.
  std::optional<size_t> find(std::string_view name) const;
};

class DirectoryCache {
 public:
  // dos_indexes: also build the 8.3 names and the case-insensitive indexes.
  DirectoryCache(Host& host, bool dos_indexes) : host_(host), dos_indexes_(dos_indexes) {}

  // The listing of a host directory (read on first use), to be used whole. The reference
  // stays valid until clear().
  Listing& get(std::string_view directory);
  // Notes in log how the listings are used from now on (null: no longer): by the names
  // looked for alone, or whole (platform/lookup_log.h).
  void set_log(LookupLog* log) { log_ = log; }
  // What entry index of the listing of directory is, symbolic links followed: a HostKind,
  // or KIND_MISSING (one stat on first use when the directory did not say).
  signed char kind(const std::string& directory, Listing& listing, size_t index);
  // Whether entry index of the listing of directory is a regular file, symbolic links
  // followed.
  bool is_regular(const std::string& directory, Listing& listing, size_t index) {
    return kind(directory, listing, index) == static_cast<signed char>(HostKind::regular);
  }
  // What the host path names, symbolic links followed, taken from the listing of its
  // directory: a HostKind, or KIND_MISSING when the listing shows no such entry. None when
  // the listing cannot tell (the path ends in "/", ".", or "..", or its directory cannot be
  // read but may still be searched): the caller asks the host.
  std::optional<signed char> kind_of_path(std::string_view path);
  void clear() { listings_.clear(); }

 private:
  // The error that reading directory would meet, when the cached listing of its parent
  // already tells (no such entry: ENOENT; an entry that is no directory: ENOTDIR); 0 when
  // the host must be asked.
  int error_known_from_parent(std::string_view directory);

  // Looked up by a view of the directory's path: a lookup makes no string.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };

  // The listing of directory as get() gives it, without noting a use.
  Listing& read(std::string_view directory);
  void note_asked(std::string_view directory, std::string_view name);

  Host& host_;
  bool dos_indexes_;
  LookupLog* log_ = nullptr;
  std::unordered_map<std::string, Listing, PathHash, std::equal_to<>> listings_;
};

// directory + "/" + name, without doubling the separator after "/".
std::string join_host(const std::string& directory, std::string_view name);

}  // namespace ardvex::platform
