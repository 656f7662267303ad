// The host facts of the makefile commit, asked of the raw host under the services.
// A symbolic link chain is followed on the host paths; the program name of the final file is
// built alongside (a relative link target joined to the directory of the name that pointed
// at it, an absolute one taken as it is) and accepted only when it leads to the same host
// file, so that the commit never replaces a file other than the one the link names.
#include "deps/makefile_host.h"

#include <string_view>

#include "deps/file_types.h"
#include "platform/host.h"
#include "platform/services.h"

namespace ardvex::deps {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit for one lookup

bool is_link(platform::Host& host, const std::string& host_path) {
  platform::HostStat st;
  return host.lstat(host_path, &st) == 0 && st.kind == platform::HostKind::symlink;
}

std::optional<std::string> read_link(platform::Host& host, const std::string& host_path) {
  std::string target;
  if (host.readlink(host_path, &target) != 0) return std::nullopt;
  return target;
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

std::optional<std::string> real_path(platform::Host& host, const std::string& host_path) {
  std::string resolved;
  if (host.realpath(host_path, &resolved) != 0) return std::nullopt;
  return resolved;
}

bool same_host_file(platform::Host& host, const std::string& a, const std::string& b) {
  if (host_base(a) != host_base(b)) return false;
  std::optional<std::string> parent_a = real_path(host, host_parent(a));
  std::optional<std::string> parent_b = real_path(host, host_parent(b));
  return parent_a && parent_b && *parent_a == *parent_b;
}

std::optional<std::string> host_final_target(platform::Services& os, const std::string& name) {
  platform::Host* host = os.underlying_host();
  if (!host) return name;
  std::string current_host = os.host_path(name);
  if (!is_link(*host, current_host)) return name;
  std::string current_name = name;
  for (int hop = 0; hop < kMaxLinks && is_link(*host, current_host); ++hop) {
    std::optional<std::string> target = read_link(*host, current_host);
    if (!target || target->empty()) return std::nullopt;
    if ((*target)[0] == '/') {
      current_host = *target;
      current_name = *target;
    } else {
      current_host = host_parent(current_host) + "/" + *target;
      current_name = current_name.substr(0, base_name_offset(platform::style_traits(os), current_name)) + *target;
    }
  }
  if (is_link(*host, current_host)) return std::nullopt;
  if (!same_host_file(*host, os.host_path(current_name), current_host)) return std::nullopt;
  return current_name;
}

unsigned host_creation_mode(platform::Services& os) {
  platform::Host* host = os.underlying_host();
  return 0666u & ~(host ? host->umask() : 022u);
}

bool host_may_change_owner(platform::Services& os) {
  platform::Host* host = os.underlying_host();
  return host && host->effective_uid() == 0;
}

}  // namespace

MakefileHostFacts host_makefile_facts() {
  return MakefileHostFacts{host_final_target, host_creation_mode, host_may_change_owner};
}

}  // namespace ardvex::deps
