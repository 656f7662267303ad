// Path forms: base names and extension keys, the normal form, the absolute form, file-name
// building and the wildcard test of one name component, in the file-name style each is given (its traits, or the services whose current
// directory it also reads).
//
// DOS style: drives ("C:"), "\" written where a separator is added, components cut to 8.3,
// and one letter case for the whole path (that of its first letter after the drive).
// Native style: no drive syntax, "/" written and every separator made "/", names and their
// letter case kept as written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ardvex::platform {

class Services;
struct StyleTraits;

// Offset in name where its base name starts (after the last "\", "/" or, in DOS style
// only, a drive colon as the second character of a name without separators).
size_t base_name_offset(const StyleTraits& st, std::string_view name);
// The extension key of name: from the first "." of its base name; "." when there is none.
// The result views name (or a static ".").
std::string_view extension_key(const StyleTraits& st, std::string_view name);

// Changes text in place into its normal form: "." and empty components dropped, ".."
// resolved (kept at the front of a relative path), components cut to 8.3 in DOS style.
// A path that climbs above its root becomes empty; one reduced to nothing (or, in DOS style,
// to a bare drive) gets a "." appended. Never longer than the input except for that ".".
void normalize_path(const StyleTraits& st, std::string& text);
// Changes text in place. DOS style: drive letter upper case, every separator made equal to
// the first one, one letter case (that of the first letter). Native style: separators "/".
void fix_case_and_separators(const StyleTraits& st, std::string& text);
// The absolute form (drive and current directory added, normal form). DOS style: a drive
// with no current directory (not mapped) is taken at its root. None only in native style,
// when the host reports no working directory for a relative name.
std::optional<std::string> absolute_path(Services& os, std::string_view text);
// directory (or, when none, the directory part of path) + the name of path without its
// extension + "." extension (or, when none, the old extension), in normal form. Never none
// (an allocation failure ends the run).
std::optional<std::string> build_file_name(const StyleTraits& st,
                                           const std::optional<std::string>& directory,
                                           std::string_view path,
                                           const std::optional<std::string>& extension);
// The wildcard test of one name component. DOS style: the MS-DOS rule for one 8-character
// name or 3-character extension ("*" matches at once, "?" one character, letters ignoring
// case when ignore_case). Native style: the glob over a whole component ("*" any run, "?"
// one character), letters compared exactly whatever ignore_case says.
bool wildcard_component_match(const StyleTraits& st, std::string_view pattern,
                              std::string_view text, bool ignore_case);

}  // namespace ardvex::platform
