// Where a source's object lies in native style: beside the source, or under the object
// directory (.OBJECT_DIR) at the source's place in the tree below the current directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "deps/engine.h"

namespace ardvex::deps {

// The object of source with the extension (no dot), in the form the path mode gives: the
// absolute form in absolute mode, else the normal form. With an object directory set, a
// source below the current directory has its object at the same place below that
// directory (src/b/x.c gives obj/src/b/x.o); a source elsewhere keeps its object beside
// it, since a mirrored name would leave the object directory.
std::string object_of_source(const Engine& engine, const std::string& source,
                             std::string_view extension);
// The other way: where the source of an object in the object directory lies, given the
// candidate source name beside the object (obj/src/b/x.c gives src/b/x.c); none without an
// object directory or for a candidate outside it.
std::optional<std::string> source_outside_object_directory(const Engine& engine,
                                                            const std::string& candidate);

}  // namespace ardvex::deps
