/*
 * Turns a semicolon-separated list of drive assignments into a table of host directories, starting
 * from C: at the host root and checking each directory with a stat. The table is built locally and
 * handed over only when the whole text has passed, so a bad item leaves the caller's map as it
 * was.
 */
#include "platform/drives.h"
#include "platform/text.h"

namespace ardvex::platform {

DriveMap default_drives() {
  DriveMap map;
  map.roots[DRIVE_C] = "/";
  return map;
}

namespace {

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool parse_drives(std::string_view text, Host& host, DriveMap* out, std::string* bad_item) {
  DriveMap map = default_drives();
  while (true) {
    size_t end = text.find(';');
    std::string_view item = trim_blanks(text.substr(0, end));
    if (!item.empty()) {
      std::string directory(item.size() > 2 ? item.substr(2) : std::string_view());
      HostStat st;
      bool good = item.size() > 2 && is_letter(item[0]) && item[1] == '=' &&
                  directory[0] == '/' && host.stat(directory, &st) == 0 &&
                  st.kind == HostKind::directory;
      if (!good) {
        *bad_item = std::string(item);
        return false;
      }
      while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
      // Setting bit 0x20 lowers an ASCII letter: "D=/srv/" and "d=/srv" both store "/srv" at index
      // 3.
      map.roots[(item[0] | 0x20) - 'a'] = directory;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  *out = map;
  return true;
}

}  // namespace ardvex::platform
