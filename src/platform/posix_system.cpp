#include "platform/system.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix_host.h"

namespace ardvex::platform {

std::shared_ptr<Host> make_system_host() { return std::make_shared<PosixHost>(); }

bool system_drives(Host& host, DriveMap* out, std::string* bad_item) {
  return parse_drives(host.get_env("ARDVEXDRIVES").value_or(""), host, out, bad_item);
}

bool host_is_link(const std::string& host_path) {
  struct stat st;
  return ::lstat(host_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::optional<std::string> host_read_link(const std::string& host_path) {
  std::string target(256, '\0');
  for (;;) {
    ssize_t n = ::readlink(host_path.c_str(), target.data(), target.size());
    if (n < 0) return std::nullopt;
    if (static_cast<size_t>(n) < target.size()) {
      target.resize(static_cast<size_t>(n));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

std::optional<std::string> host_real_path(const std::string& host_path) {
  char* resolved = ::realpath(host_path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string result(resolved);
  ::free(resolved);
  return result;
}

unsigned host_creation_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

bool host_may_change_owner() { return ::geteuid() == 0; }

}  // namespace ardvex::platform
