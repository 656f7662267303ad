// The decision points where the two file-name styles differ, in one place. The engine asks
// these instead of testing the style itself:
//   const platform::StyleTraits& st = system.traits();  (or platform::style_traits(os))
//   if (st.is_rooted(name)) ...; text += st.separator; line += st.line_end;
//   if (st.fold_case) name = platform::lower_ascii(name);
//   if (st.component_match(pattern, name)) ...
#pragma once

#include <string>
#include <string_view>

#include "platform/services.h"

namespace ardvex::platform {

struct StyleTraits {
  Style style;
  bool drives;               // a letter and ":" at the start of a name is a drive
  char separator;            // the separator written ('\\' or '/'); both are read in either style
  std::string_view line_end; // written at the end of each line of the files Ardvex writes
  bool fold_case;            // found and resolved names (and expanded specs) become lower case
  bool cut_names;            // the normal form cuts components to 8.3
  bool ignore_case;          // file names compare ignoring ASCII letter case
  bool length_cuts;          // the fixed name-length limits (79 characters and the like) apply
  char path_list_separator;  // between the entries of PATH (';' or ':')
  // Programs start as MS-DOS programs: COMSPEC must be set, a command's program name is
  // split from its tail, and the tail has the MS-DOS length limit.
  bool dos_programs;
  // The wildcard test of one component: DOS, name and extension apart by the MS-DOS rule,
  // ignoring case (dos_name_match); native, the glob over the whole component, exact case
  // (ignoring case on Windows).
  bool (*component_match)(std::string_view pattern, std::string_view name);
  // What a modern C and C++ tree needs of the engine (native style only):
  bool last_dot_extension;     // a name's extension starts at the last "." of its base name
  bool wide_include_names;     // blanks , [ ] : ( ) + and bytes above 127 in include names
  bool drop_unresolved;        // include names that resolve to no file are not written
  bool object_beside_source;   // a source's target is its object in the source's directory
  bool keep_makefile_line_end; // the block takes the line ends of the makefile's first line
  bool paging_in_temp_dir;     // the virtual file's paging file goes to TMPDIR, else /tmp
  int pool_blocks;             // virtual file blocks (of 1 KB) held in memory at most

  // A letter followed by ":" at the start (where the style has drives: DOS style, and the
  // native style on Windows).
  bool has_drive(std::string_view name) const;
  // Empty, or starting with "\" or "/", or with a drive (where the style has drives).
  bool is_rooted(std::string_view name) const;
  // Two file names equal by the style's letter-case rule.
  bool names_equal(std::string_view a, std::string_view b) const;
  // One component as the normal form writes it: cut to 8.3 in DOS style, unchanged in native.
  std::string cut_component(std::string_view component) const;
};

// The traits of a style, and of the style of a services object.
// windows_names: the host's names follow Windows (Services::windows_names), which changes
// the native style's traits only.
const StyleTraits& traits_for(Style style, bool windows_names = false);
const StyleTraits& style_traits(Services& os);

// Whether name is an existing directory; a drive alone or a root alone counts as one
// without asking.
bool is_directory_name(Services& os, std::string_view name);

}  // namespace ardvex::platform
