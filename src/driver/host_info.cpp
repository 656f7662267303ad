/*
 * Answers questions about the host through platform::Services, with results that depend on whether
 * native style is in force. Nothing is cached, so each call reflects the state of the system at
 * that moment.
 */
#include "driver/host_info.h"

#include "driver/identity.h"
#include "platform/services.h"
#include "platform/text.h"

namespace ardvex::driver {

using platform::is_separator;
using platform::is_letter;

std::string current_directory_text(platform::Services& os) {
  std::optional<std::string> directory = os.current_directory(0);
  if (!directory) return std::string();
  int drive = os.current_drive();
  if (native_style(os)) {
    // On Windows the drive comes first: "C:/src".
    if (drive < 0) return "/" + *directory;
    return std::string(1, static_cast<char>('A' + drive)) + ":/" + *directory;
  }
  // Drive 0 is A, so an unknown (negative) drive becomes 2, the letter C. Drive 3 with directory
  // "SRC" gives "D:\SRC".
  std::string text(1, static_cast<char>('A' + (drive < 0 ? 2 : drive)));
  text += ":\\";
  text += *directory;
  return text;
}

std::string system_version_text(platform::Services& os) {
  auto [major, minor] = os.version();
  std::string text = std::to_string(major) + ".";
  // Pads a single digit only: minor 0 becomes "00", while 10 stays "10".
  if (minor >= 0 && minor < 10) text += "0";
  text += std::to_string(minor);
  return text;
}

bool names_directory(platform::Services& os, std::string_view value) {
  if (value.empty()) return false;
  bool drive = !native_style(os) && value.size() >= 2 && is_letter(value[0]) && value[1] == ':';
  if (drive && value.size() == 2) return true;
  // With the drive removed, "C:\" leaves just "\" and passes as a root without asking the system.
  std::string_view rest = drive ? value.substr(2) : value;
  if (rest.size() == 1 && is_separator(rest[0])) return true;
  std::optional<unsigned> attributes = os.get_attributes(value);
  return attributes && (*attributes & platform::ATTR_DIRECTORY);
}

}  // namespace ardvex::driver
