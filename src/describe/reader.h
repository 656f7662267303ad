// The description file reader: opens a description file (or standard input, or the
// built-in configuration) and acts on its lines as they are read: directives,
// definitions, section headers with their bodies, and lists of file specifications.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "describe/state.h"
#include "describe/stream.h"

namespace ardvex::describe {

// Reads one description file to its end. kind: "configuration", "file" or "include file";
// name: a path, "-" for standard input, none for the built-in configuration. Failures are fatal.
void read_description_file(DescribeState& d, const char* kind,
                           const std::optional<std::string>& name);

// The loop that fetches, classifies and acts on the lines of one input (stream null: the
// built-in configuration). name is the name used in messages.
void process_description_lines(DescribeState& d, InputStream* stream, std::string_view name);

// Acts on one active, expanded description line (not a %-line).
void process_description_line(DescribeState& d, InputStream* stream, std::string& line);

// Position of the colon that makes line a rule line, or none. A "::" separating pair
// has its first colon replaced by a blank in line.
std::optional<size_t> find_rule_colon(std::string& line);

}  // namespace ardvex::describe
