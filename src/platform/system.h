// The real machine underneath the services: its host (POSIX or Windows, one of each is
// built), the drives its DOS style sees, and the few host facts that the layers above need
// in host terms. posix_system.cpp and win32_system.cpp hold the two versions; nothing
// outside them asks which system it runs on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drives.h"
#include "platform/host.h"

namespace ardvex::platform {

// The host of the machine the program runs on.
std::shared_ptr<Host> make_system_host();

// The drives of the DOS style. POSIX: ARDVEXDRIVES read by parse_drives (false with the bad
// item in *bad_item), the current drive C:. Windows: the machine's own drives, each rooted at
// "L:/", the current drive that of the working directory (ARDVEXDRIVES is not read).
bool system_drives(Host& host, DriveMap* out, std::string* bad_item);

// Host-path facts of the real disk, for the makefile commit.
bool host_is_link(const std::string& host_path);
std::optional<std::string> host_read_link(const std::string& host_path);
std::optional<std::string> host_real_path(const std::string& host_path);
// The permission bits a newly created file gets (0666 less the umask).
unsigned host_creation_mode();
// True when the process may give files away (root on POSIX; never on Windows).
bool host_may_change_owner();

}  // namespace ardvex::platform
