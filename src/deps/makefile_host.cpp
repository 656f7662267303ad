// FALLBACK (see makefile_host.h): direct POSIX calls for what platform::Services lacks.
// A symbolic link chain is followed on the host paths; the program name of the final file is
// built alongside (a relative link target joined to the directory of the name that pointed
// at it, an absolute one taken as it is) and accepted only when it leads to the same host
// file, so that the commit never replaces a file other than the one the link names.
#include "deps/makefile_host.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "deps/file_types.h"
#include "platform/services.h"

namespace ardvex::deps {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit for one lookup

bool is_link(const std::string& host_path) {
  struct stat st;
  return ::lstat(host_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::optional<std::string> read_link(const std::string& host_path) {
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

std::string host_parent(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return host_path.substr(0, slash);
}

std::string host_base(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  return slash == std::string::npos ? host_path : host_path.substr(slash + 1);
}

std::optional<std::string> real_path(const std::string& host_path) {
  char* resolved = ::realpath(host_path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string result(resolved);
  ::free(resolved);
  return result;
}

bool same_host_file(const std::string& a, const std::string& b) {
  if (host_base(a) != host_base(b)) return false;
  std::optional<std::string> parent_a = real_path(host_parent(a));
  std::optional<std::string> parent_b = real_path(host_parent(b));
  return parent_a && parent_b && *parent_a == *parent_b;
}

std::optional<std::string> posix_final_target(const std::string& name) {
  platform::Services& os = platform::services();
  std::string current_host = os.host_path(name);
  if (!is_link(current_host)) return name;
  std::string current_name = name;
  for (int hop = 0; hop < kMaxLinks && is_link(current_host); ++hop) {
    std::optional<std::string> target = read_link(current_host);
    if (!target || target->empty()) return std::nullopt;
    if ((*target)[0] == '/') {
      current_host = *target;
      current_name = *target;
    } else {
      current_host = host_parent(current_host) + "/" + *target;
      current_name = current_name.substr(0, base_name_offset(current_name)) + *target;
    }
  }
  if (is_link(current_host)) return std::nullopt;
  if (!same_host_file(os.host_path(current_name), current_host)) return std::nullopt;
  return current_name;
}

unsigned posix_creation_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

bool posix_may_change_owner() { return ::geteuid() == 0; }

MakefileHostFacts& current() {
  static MakefileHostFacts facts{posix_final_target, posix_creation_mode, posix_may_change_owner};
  return facts;
}

}  // namespace

const MakefileHostFacts& makefile_host_facts() { return current(); }

MakefileHostFacts set_makefile_host_facts(const MakefileHostFacts& facts) {
  MakefileHostFacts previous = current();
  current() = facts;
  return previous;
}

}  // namespace ardvex::deps
