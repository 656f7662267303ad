// The directory listings of a run, read once per host directory and kept until cleared
// (the services clear them after a command ran or a file was written). Lookups of names and
// directory searches then cost no further system call, whatever the size of the directory.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host.h"

namespace ardvex::platform {

struct Listing {
  bool ok = false;                 // false: the directory could not be read
  int error = 0;                   // why not (errno)
  std::vector<std::string> names;  // host names, ascending byte order
  // DOS style only: the upper-case 8.3 name of each entry, and the first entry (in byte
  // order) under each upper-cased own name and each 8.3 name.
  std::vector<std::string> names_83;
  std::unordered_map<std::string, size_t> by_upper;
  std::unordered_map<std::string, size_t> by_83;
  std::vector<signed char> regular;  // per entry: -1 not known yet, 0 no, 1 a regular file
};

class DirectoryCache {
 public:
  // dos_indexes: also build the 8.3 names and the case-insensitive indexes.
  DirectoryCache(Host& host, bool dos_indexes) : host_(host), dos_indexes_(dos_indexes) {}

  // The listing of a host directory (read on first use). The reference stays valid until
  // clear().
  Listing& get(const std::string& directory);
  // Whether entry index of the listing of directory is a regular file, symbolic links
  // followed (one stat on first use).
  bool is_regular(const std::string& directory, Listing& listing, size_t index);
  void clear() { listings_.clear(); }

 private:
  Host& host_;
  bool dos_indexes_;
  std::unordered_map<std::string, Listing> listings_;
};

// directory + "/" + name, without doubling the separator after "/".
std::string join_host(const std::string& directory, const std::string& name);

}  // namespace ardvex::platform
