// FALLBACK (see makefile_host.h): host-path calls of platform/system.h for what
// platform::Services lacks.
// A symbolic link chain is followed on the host paths; the program name of the final file is
// built alongside (a relative link target joined to the directory of the name that pointed
// at it, an absolute one taken as it is) and accepted only when it leads to the same host
// file, so that the commit never replaces a file other than the one the link names.
#include "deps/makefile_host.h"

#include <string_view>

#include "deps/file_types.h"
#include "platform/services.h"
#include "platform/system.h"

namespace ardvex::deps {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit for one lookup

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

bool same_host_file(const std::string& a, const std::string& b) {
  if (host_base(a) != host_base(b)) return false;
  std::optional<std::string> parent_a = platform::host_real_path(host_parent(a));
  std::optional<std::string> parent_b = platform::host_real_path(host_parent(b));
  return parent_a && parent_b && *parent_a == *parent_b;
}

std::optional<std::string> posix_final_target(const std::string& name) {
  platform::Services& os = platform::services();
  std::string current_host = os.host_path(name);
  if (!platform::host_is_link(current_host)) return name;
  std::string current_name = name;
  for (int hop = 0; hop < kMaxLinks && platform::host_is_link(current_host); ++hop) {
    std::optional<std::string> target = platform::host_read_link(current_host);
    if (!target || target->empty()) return std::nullopt;
    if ((*target)[0] == '/') {
      current_host = *target;
      current_name = *target;
    } else {
      current_host = host_parent(current_host) + "/" + *target;
      current_name = current_name.substr(0, base_name_offset(current_name)) + *target;
    }
  }
  if (platform::host_is_link(current_host)) return std::nullopt;
  if (!same_host_file(os.host_path(current_name), current_host)) return std::nullopt;
  return current_name;
}

MakefileHostFacts& current() {
  static MakefileHostFacts facts{posix_final_target, platform::host_creation_mode,
                                   platform::host_may_change_owner};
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
