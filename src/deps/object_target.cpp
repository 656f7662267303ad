// Objects beside their sources, or in a tree of their own that mirrors the sources. Two
// sources of one base name in different directories get two objects, and no object found
// elsewhere can take a source's list.
#include "deps/object_target.h"

#include <optional>

#include "platform/path_forms.h"
#include "diag/reporter.h"

namespace ardvex::deps {

using platform::absolute_path;
using platform::build_file_name;

namespace {

// The part of path below directory, or none when path is not below it.
std::optional<std::string> below(platform::Services& os, const std::string& path,
                                 const std::string& directory) {
  std::optional<std::string> absolute = absolute_path(os, path);
  std::optional<std::string> top = absolute_path(os, directory);
  if (!absolute || !top) return std::nullopt;
  std::string prefix = *top;
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  if (absolute->size() <= prefix.size() || absolute->compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  return absolute->substr(prefix.size());
}

}  // namespace

std::string object_of_source(const Engine& engine, const std::string& source,
                             std::string_view extension) {
  platform::Services& os = engine.system.services();
  const platform::StyleTraits& st = engine.system.traits();
  const std::optional<std::string> new_extension{std::string(extension)};
  std::string object = build_file_name(st, std::nullopt, source, new_extension).value_or(source);
  const std::optional<std::string>& directory = engine.object_directory;
  if (directory && !directory->empty()) {
    if (std::optional<std::string> place = below(os, source, "")) {
      std::string mirrored = *directory + "/" + *place;
      object = build_file_name(st, std::nullopt, mirrored, new_extension).value_or(mirrored);
    }
  }
  if (engine.scan.path_mode == PATH_ABSOLUTE) {
    if (std::optional<std::string> absolute = absolute_path(os, object)) return *absolute;
  }
  return object;
}

std::optional<std::string> source_outside_object_directory(const Engine& engine,
                                                            const std::string& candidate) {
  const std::optional<std::string>& directory = engine.object_directory;
  if (!directory || directory->empty()) return std::nullopt;
  platform::Services& os = engine.system.services();
  std::optional<std::string> place = below(os, candidate, *directory);
  if (!place || engine.scan.path_mode != PATH_ABSOLUTE) return place;
  return absolute_path(os, *place);
}

}  // namespace ardvex::deps
