/*
 * Holds one constant table of rules for each file-name style and picks the table from the style
 * and, for native, the host's Windows naming. The methods answer questions about names from the
 * chosen table, which lives as long as the program, so references to it may be kept.
 */
#include "platform/style.h"

#include "platform/names.h"
#include "platform/text.h"

namespace ardvex::platform {

namespace {

// Values go by position in the field order of StyleTraits; swapping two neighbouring bools there
// would still compile.
const StyleTraits kDos = {
    Style::dos, true, '\\', "\r\n", true, true, true, true, ';', true, dos_name_match,
    false, false, false, false, false, false, 90,
};

const StyleTraits kNative = {
    Style::native, false, '/', "\n", false, false, false, false, ':', false, glob_match,
    true, true, true, true, true, true, 64 * 1024,
};

// Native style where names follow Windows: drives, case ignored as the file system does,
// ";" in PATH; long names and their case kept, "/" written.
const StyleTraits kNativeWindows = {
    Style::native, true, '/', "\n", false, false, true, false, ';', false, glob_match_ignoring_case,
    true, true, true, true, true, true, 64 * 1024,
};

}  // namespace

bool StyleTraits::has_drive(std::string_view name) const {
  if (!drives || name.size() < 2 || name[1] != ':') return false;
  return is_letter(name[0]);
}

bool StyleTraits::is_rooted(std::string_view name) const {
  return name.empty() || is_separator(name[0]) || has_drive(name);
}

bool StyleTraits::names_equal(std::string_view a, std::string_view b) const {
  return ignore_case ? equal_ignoring_case(a, b) : a == b;
}

std::string StyleTraits::cut_component(std::string_view component) const {
  return cut_names ? cut_83(component) : std::string(component);
}

const StyleTraits& traits_for(Style style, bool windows_names) {
  if (style == Style::dos) return kDos;
  return windows_names ? kNativeWindows : kNative;
}

const StyleTraits& style_traits(Services& os) {
  return traits_for(os.style(), os.windows_names());
}

bool is_directory_name(Services& os, std::string_view name) {
  // The root test starts after a drive: "C:" and "C:\" in DOS style and "\" alone return true
  // here, while "C:\SRC" and an empty name go to get_attributes.
  size_t start = style_traits(os).has_drive(name) ? 2 : 0;
  if (start == 2 && name.size() == 2) return true;
  if (name.size() == start + 1 && is_separator(name[start])) return true;
  std::optional<unsigned> attributes = os.get_attributes(name);
  return attributes && (*attributes & ATTR_DIRECTORY);
}

}  // namespace ardvex::platform
