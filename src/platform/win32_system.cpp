#include <windows.h>

#include "platform/system.h"
#include "platform/win32_host.h"

namespace ardvex::platform {

std::shared_ptr<Host> make_system_host() { return std::make_shared<WindowsHost>(); }

bool system_drives(Host& host, DriveMap* out, std::string* /*bad_item*/) {
  DriveMap map;
  DWORD present = GetLogicalDrives();
  for (int drive = 0; drive < 26; ++drive)
    if (present & (1u << drive)) map.roots[drive] = std::string(1, static_cast<char>('A' + drive)) + ":/";
  std::string cwd;
  if (host.getcwd(&cwd) == 0 && cwd.size() >= 2 && cwd[1] == ':' && cwd[0] >= 'A' && cwd[0] <= 'Z')
    map.current = cwd[0] - 'A';
  *out = map;
  return true;
}

bool host_is_link(const std::string& /*host_path*/) { return false; }

std::optional<std::string> host_read_link(const std::string& /*host_path*/) { return std::nullopt; }

std::optional<std::string> host_real_path(const std::string& host_path) {
  WindowsHost host;
  std::string out;
  if (host.realpath(host_path, &out) != 0) return std::nullopt;
  return out;
}

unsigned host_creation_mode() { return 0666; }

bool host_may_change_owner() { return false; }

}  // namespace ardvex::platform
