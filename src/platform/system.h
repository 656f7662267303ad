// The real machine underneath the services: its host (POSIX or Windows, one of each is
// built) and the drives its DOS style sees. posix_system.cpp and win32_system.cpp hold the
// two versions; nothing outside them asks which system it runs on.
#pragma once

#include <memory>
#include <string>

#include "platform/drives.h"
#include "platform/host.h"

namespace ardvex::platform {

// The host of the machine the program runs on.
std::shared_ptr<Host> make_system_host();

// The drives of the DOS style. POSIX: ARDVEXDRIVES read by parse_drives (false with the bad
// item in *bad_item), the current drive C:. Windows: the machine's own drives, each rooted at
// "L:/", the current drive that of the working directory (ARDVEXDRIVES is not read).
bool system_drives(Host& host, DriveMap* out, std::string* bad_item);

}  // namespace ardvex::platform
