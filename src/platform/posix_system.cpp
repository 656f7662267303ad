/*
 * Supplies the POSIX host and parses the drive map from ARDVEXDRIVES, an unset variable counting
 * as empty text.
 */
#include "platform/system.h"

#include "platform/posix_host.h"

namespace ardvex::platform {

std::shared_ptr<Host> make_system_host() { return std::make_shared<PosixHost>(); }

bool system_drives(Host& host, DriveMap* out, std::string* bad_item) {
  return parse_drives(host.get_env("ARDVEXDRIVES").value_or(""), host, out, bad_item);
}

}  // namespace ardvex::platform
