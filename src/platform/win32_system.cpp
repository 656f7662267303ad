/*
 * Creates the Windows host and fills a drive map from the system's drive letters and the host's
 * current directory.
 */
#include <windows.h>

#include "platform/system.h"
#include "platform/win32_host.h"

namespace ardvex::platform {

std::shared_ptr<Host> make_system_host() { return std::make_shared<WindowsHost>(); }

bool system_drives(Host& host, DriveMap* out, std::string* /*bad_item*/) {
  DriveMap map;
  DWORD present = GetLogicalDrives();
  // Bit 0 stands for A, so bit 2 gives roots[2] = "C:/".
  for (int drive = 0; drive < 26; ++drive)
    if (present & (1u << drive)) map.roots[drive] = std::string(1, static_cast<char>('A' + drive)) + ":/";
  std::string cwd;
  // "C:/src" gives 2; a failed getcwd or a path without a drive letter leaves map.current at its
  // default.
  if (host.getcwd(&cwd) == 0 && cwd.size() >= 2 && cwd[1] == ':' && cwd[0] >= 'A' && cwd[0] <= 'Z')
    map.current = cwd[0] - 'A';
  *out = map;
  return true;
}

}  // namespace ardvex::platform
