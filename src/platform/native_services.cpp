// The native style: a name is the host path it spells (either separator accepted, "/" used),
// letter case exact, and the directory search is the POSIX glob over the last component.
#include <algorithm>
#include <cerrno>

#include "platform/host_services.h"
#include "platform/names.h"
#include "platform/style.h"

namespace ardvex::platform {

namespace {

// "C:/" at the start of a host path (Windows).
bool has_drive_root(const std::string& path) {
  return path.size() >= 3 && path[1] == ':' && path[2] == '/';
}

std::string to_host(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

// Where the host ignores letter case (Windows), the listings keep the case-insensitive index.
NativeServices::NativeServices(std::shared_ptr<Host> host)
    : HostServices(host, host->windows_names()) {}

std::optional<std::string> NativeServices::resolve_existing(std::string_view name, int* error) {
  if (name.empty()) {
    *error = ENOENT;
    return std::nullopt;
  }
  *error = 0;
  return to_host(name);
}

std::optional<std::string> NativeServices::resolve_for_create(std::string_view name, int* error) {
  return resolve_existing(name, error);
}

int NativeServices::current_drive() {
  std::string cwd;
  if (!host_->windows_names() || host_->getcwd(&cwd) != 0 || !has_drive_root(cwd)) return -1;
  return (cwd[0] | 0x20) - 'a';
}

std::optional<std::string> NativeServices::current_directory(int drive) {
  std::string cwd;
  if (drive != 0 && (!host_->windows_names() || drive - 1 != current_drive())) {
    // Windows: another drive's current directory, as the host resolves "D:".
    if (!host_->windows_names() || drive < 1 || drive > 26) return std::nullopt;
    if (host_->realpath(std::string(1, static_cast<char>('A' + drive - 1)) + ":", &cwd) != 0)
      return std::nullopt;
  } else if (host_->getcwd(&cwd) != 0) {
    return std::nullopt;
  }
  // Without the root: "/" on POSIX, "C:/" on Windows, where a name rooted at "/" is on the
  // current drive, so that "/" and this text name the directory there too.
  if (has_drive_root(cwd)) return cwd.substr(3);
  return cwd.empty() || cwd[0] != '/' ? cwd : cwd.substr(1);
}

std::pair<int, int> NativeServices::version() { return host_->kernel_version(); }

std::vector<std::string> NativeServices::find_files(std::string_view pattern) {
  std::string path = to_host(pattern);
  size_t slash = path.rfind('/');
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (last.empty()) return {};
  std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  Listing& listing = cache_.get(directory);
  if (!listing.ok) return {};
  std::vector<std::string> found;
  const StyleTraits& st = traits_for(Style::native, host_->windows_names());
  if (last.find_first_of("*?") == std::string::npos && !st.ignore_case) {
    // No wildcard: the one entry spelled so, found without reading the others.
    std::optional<size_t> index = listing.find(last);
    if (index && cache_.is_regular(directory, listing, *index)) found.push_back(last);
    return found;
  }
  bool dot_files = last[0] == '.';
  for (size_t i = 0; i < listing.names.size(); ++i) {
    const std::string_view name = listing.names[i];
    if (name[0] == '.' && !dot_files) continue;
    if (!st.component_match(last, name)) continue;
    if (!cache_.is_regular(directory, listing, i)) continue;
    found.emplace_back(name);
  }
  return found;  // the listing is sorted, and host names are unique
}

bool NativeServices::change_directory(std::string_view path) {
  if (path.empty() || host_->chdir(to_host(path)) != 0) return false;
  invalidate_cache();  // listings of relative directories were keyed from the old one
  return true;
}

}  // namespace ardvex::platform
