// Source file processing: file specifications, sources and objects, the target chain.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deps/engine.h"

namespace ardvex::deps {

// Processes the files one file specification names, now. Returns the exit status (0).
int process_file_spec(Engine& engine, std::string_view spec);

// The files a file specification names: its "+" items looked for (inclusions in order), those
// that an exclusion ("^" item) matches removed; possibly empty.
std::vector<std::string> expand_file_spec(const Engine& engine, std::string_view spec);
// Processes one file by its type: a source is scanned for its object, an object has its
// source found and scanned; other types are only reported.
void process_file(Engine& engine, const std::string& path);
// Runs the .PROCESS. section of path's extension; returns the name of the file to scan
// instead of path, or none when path has no such section.
std::optional<std::string> preprocess_source(Engine& engine, const std::string& path);
// True when the exclusion pattern removes path from an expansion.
bool exclusion_matches(platform::Services& os, core::SymbolTable& symbols, std::string_view pattern,
                       std::string_view path);

}  // namespace ardvex::deps
