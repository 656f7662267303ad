// The MS-DOS services emulated over a host file system.
//
// A DOS name is an optional drive ("D:"), an optional root separator, and components split
// at "\" or "/". Each mapped drive is a host directory (its root); every location on a drive
// is kept as the list of host entry names below that root, so ".." is a pop and can never
// climb above the root (MS-DOS refuses it, and so do we).
//
// A component is found in its directory's listing (cached for the run): first the entry
// whose own name equals it ignoring ASCII case, then the entry whose 8.3 name (the entry's
// name cut 8.3, upper case) equals the component cut the same way. Where several qualify, the
// first in ascending byte order of host names wins: the listing is sorted and its indexes
// keep the first entry under each key.
//
// A directory that can be searched but not read yields only entries spelled exactly.
//
// Current directories: the current drive's (C: on POSIX) is worked out from the process
// working directory against that drive's real root (cached, refreshed after a change of
// directory or invalidate_cache); every other drive keeps one of its own, starting at its root.
#include <algorithm>
#include <cerrno>

#include "platform/host_services.h"
#include "platform/names.h"
#include "platform/text.h"

namespace ardvex::platform {

namespace {

struct DosName {
  int drive = DRIVE_C;  // the current drive when the name has none
  bool rooted = false;
  std::vector<std::string> parts;
};

DosName parse_name(std::string_view name, int current_drive) {
  DosName out;
  out.drive = current_drive;
  if (name.size() >= 2 && is_letter(name[0]) && name[1] == ':') {
    out.drive = (name[0] | 0x20) - 'a';
    name.remove_prefix(2);
  }
  out.rooted = !name.empty() && is_separator(name[0]);
  size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && is_separator(name[i])) ++i;
    size_t start = i;
    while (i < name.size() && !is_separator(name[i])) ++i;
    if (i > start) out.parts.emplace_back(name.substr(start, i - start));
  }
  return out;
}

// Whether path is root or lies below it (both real host paths). A root that ends in "/"
// ("/", or "C:/" on Windows) holds every path that starts with it.
bool inside(const std::string& root, const std::string& path) {
  if (!root.empty() && root.back() == '/') return path.compare(0, root.size(), root) == 0;
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

}  // namespace

DosServices::DosServices(std::shared_ptr<Host> host, const DriveMap& drives)
    : HostServices(std::move(host), true), current_(drives.current) {
  for (int drive = 0; drive < 26; ++drive)
    if (drives.roots[drive]) set_drive_root(drive, *drives.roots[drive]);
}

void DosServices::set_drive_root(int drive, const std::string& root) {
  if (drive < 0 || drive >= 26) return;
  drive_current_[drive].clear();
  if (root.empty()) {
    drives_.roots[drive].reset();
  } else {
    drives_.roots[drive] = root;
  }
  new_generation();  // names on the drive now mean other files
  if (drive == current_) {
    c_real_root_.clear();
    if (!root.empty() && host_->realpath(root, &c_real_root_) != 0) c_real_root_ = root;
    c_current_known_ = false;
  }
}

void DosServices::invalidate_cache() {
  HostServices::invalidate_cache();
  c_current_known_ = false;
}

std::string DosServices::directory_path(int drive, const Components& at) const {
  std::string path = *drives_.roots[drive];
  for (const std::string& name : at) path = join_host(path, name);
  return path;
}

std::optional<std::string> DosServices::lookup(const std::string& directory,
                                               const std::string& component) {
  Listing& listing = cache_.get(directory);
  if (!listing.ok) {
    // A directory we may search but not read (mode 711) still has the names spelled exactly.
    HostStat st;
    if (listing.error == EACCES && host_->stat(join_host(directory, component), &st) == 0)
      return component;
    return std::nullopt;
  }
  auto own = listing.by_upper.find(upper_ascii(component));
  if (own != listing.by_upper.end()) return std::string(listing.names[own->second]);
  auto short_name = listing.by_83.find(upper_ascii(cut_83(component)));
  if (short_name != listing.by_83.end()) return std::string(listing.names[short_name->second]);
  return std::nullopt;
}

const std::optional<DosServices::Components>& DosServices::c_current() {
  if (c_current_known_) return c_current_;
  c_current_known_ = true;
  c_current_.reset();
  std::string cwd;
  if (!drives_.roots[current_] || host_->getcwd(&cwd) != 0 || !inside(c_real_root_, cwd))
    return c_current_;
  Components at;
  size_t i = c_real_root_.size() - (c_real_root_.back() == '/' ? 1 : 0);
  while (i < cwd.size()) {
    while (i < cwd.size() && cwd[i] == '/') ++i;
    size_t start = i;
    while (i < cwd.size() && cwd[i] != '/') ++i;
    if (i > start) at.push_back(cwd.substr(start, i - start));
  }
  c_current_ = std::move(at);
  return c_current_;
}

std::optional<DosServices::Components> DosServices::start(int drive, bool rooted) {
  if (drive < 0 || drive >= 26 || !drives_.roots[drive]) return std::nullopt;
  if (rooted) return Components();
  if (drive == current_) return c_current();
  return drive_current_[drive];
}

bool DosServices::walk(int drive, Components* at, const std::vector<std::string>& parts,
                       size_t count) {
  bool looked_up = false;  // the last entry came from a lookup, so it may not be a directory
  for (size_t i = 0; i < count; ++i) {
    const std::string& part = parts[i];
    if (part == "." || part == "..") {
      if (looked_up) {
        const Listing& listing = cache_.get(directory_path(drive, *at));
        if (!listing.ok && listing.error != EACCES) return false;  // not a directory
      }
      looked_up = false;
      if (part == "..") {
        if (at->empty()) return false;
        at->pop_back();
      }
      continue;
    }
    std::optional<std::string> name = lookup(directory_path(drive, *at), part);
    if (!name) return false;
    at->push_back(*name);
    looked_up = true;
  }
  return true;
}

std::optional<std::string> DosServices::resolve_existing(std::string_view name, int* error) {
  *error = ENOENT;
  if (name.empty()) return std::nullopt;
  DosName parsed = parse_name(name, current_);
  std::optional<Components> at = start(parsed.drive, parsed.rooted);
  if (!at || !walk(parsed.drive, &*at, parsed.parts, parsed.parts.size())) return std::nullopt;
  *error = 0;
  return directory_path(parsed.drive, *at);
}

std::optional<std::string> DosServices::resolve_for_create(std::string_view name, int* error) {
  DosName parsed = parse_name(name, current_);
  if (parsed.parts.empty() || parsed.parts.back() == "." || parsed.parts.back() == "..")
    return resolve_existing(name, error);
  *error = ENOENT;
  std::optional<Components> at = start(parsed.drive, parsed.rooted);
  if (!at || !walk(parsed.drive, &*at, parsed.parts, parsed.parts.size() - 1))
    return std::nullopt;
  std::string directory = directory_path(parsed.drive, *at);
  std::optional<std::string> existing = lookup(directory, parsed.parts.back());
  *error = 0;
  return join_host(directory, existing ? *existing : cut_83(parsed.parts.back()));
}

std::optional<std::string> DosServices::current_directory(int drive) {
  int index = drive == 0 ? current_ : drive - 1;
  std::optional<Components> at = start(index, false);
  if (!at) return std::nullopt;
  std::string text;
  for (const std::string& name : *at) {
    if (!text.empty()) text += '\\';
    text += upper_ascii(cut_83(name));
  }
  return text;
}

std::vector<std::string> DosServices::find_files(std::string_view pattern) {
  // Split off the last component; the rest (drive and separator included) names the directory.
  size_t cut = pattern.size() >= 2 && is_letter(pattern[0]) && pattern[1] == ':' ? 2 : 0;
  for (size_t i = pattern.size(); i > cut; --i) {
    if (is_separator(pattern[i - 1])) {
      cut = i;
      break;
    }
  }
  std::string_view last = pattern.substr(cut);
  if (last.empty()) return {};
  DosName parsed = parse_name(pattern.substr(0, cut), current_);
  std::optional<Components> at = start(parsed.drive, parsed.rooted);
  if (!at || !walk(parsed.drive, &*at, parsed.parts, parsed.parts.size())) return {};
  std::string directory = directory_path(parsed.drive, *at);
  Listing& listing = cache_.get(directory);
  if (!listing.ok) return {};

  std::string wanted = upper_ascii(cut_83(last));
  std::vector<std::string> found;
  for (size_t i = 0; i < listing.names.size(); ++i) {
    if (listing.names[i][0] == '.') continue;
    if (!dos_name_match(wanted, listing.names_83[i])) continue;
    if (!cache_.is_regular(directory, listing, i)) continue;
    found.push_back(listing.names_83[i]);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

bool DosServices::change_directory(std::string_view path) {
  if (path.empty()) return false;
  DosName parsed = parse_name(path, current_);
  std::optional<Components> at = start(parsed.drive, parsed.rooted);
  if (!at || !walk(parsed.drive, &*at, parsed.parts, parsed.parts.size())) return false;
  std::string directory = directory_path(parsed.drive, *at);
  HostStat st;
  if (host_->stat(directory, &st) != 0 || st.kind != HostKind::directory) return false;
  if (parsed.drive != current_) {
    drive_current_[parsed.drive] = std::move(*at);
    new_generation();  // relative names on that drive now mean other files
    return true;
  }
  std::string real;
  if (host_->realpath(directory, &real) != 0 || !inside(c_real_root_, real)) return false;
  c_current_known_ = false;
  new_generation();
  return host_->chdir(directory) == 0;
}

}  // namespace ardvex::platform
