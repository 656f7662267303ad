// The drive letters of the DOS style and the host directories they stand for.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace ardvex::platform {

constexpr int DRIVE_C = 2;  // drive numbers: 0 = A, 1 = B, 2 = C, ...

struct DriveMap {
  // The host directory of each mapped drive (absolute, no trailing "/" except the root).
  // A drive without one is invalid.
  std::array<std::optional<std::string>, 26> roots;
  // The current drive: the one whose current directory is the process working directory.
  int current = DRIVE_C;
};

// C: is the host root, no other drive.
DriveMap default_drives();

// Reads ARDVEXDRIVES into *out (over the default): "L=directory" items separated by ";",
// letters in either case, blanks around items ignored, empty items skipped, each directory an
// absolute existing host directory. A later item for the same letter replaces an earlier one.
// On a bad item returns false with the item (blanks trimmed) in *bad_item.
bool parse_drives(std::string_view text, Host& host, DriveMap* out, std::string* bad_item);

}  // namespace ardvex::platform
