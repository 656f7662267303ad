// Logical lines of description files: physical lines joined by continuations, carriage
// returns removed, comments stripped, macros expanded; %-lines handed to the filter.
// One line state serves a run (nested reads share it).
#pragma once

#include <optional>
#include <string>

#include "core/macro.h"
#include "describe/stream.h"
#include "platform/style.h"

namespace ardvex::describe {

struct DescribeState;

// Where the reading of lines stands.
struct LineState {
  size_t default_index = 0;              // next line of the built-in table; only grows
  std::optional<std::string> held_back;  // line read by the section-body reader, unused
  bool came_back = false;                // the line just delivered is the held-back line
};

// The next logical line, post-processed, or none at the end of the input. stream null:
// the built-in configuration table. collapse: blank runs collapsed by the expansion;
// strip_comments: "#" starts a comment ("\#" is a literal "#") and stops continuation.
// st: the style whose table and line rules apply.
std::optional<std::string> read_logical_line(LineState& reader, const core::ExpansionState& expansion,
                                             const platform::StyleTraits& st, InputStream* stream,
                                             bool collapse, bool strip_comments);
// The next line that is not a %-line and not in an inactive region, or none at the end.
// %-lines go to the filter. Under diagnostic mask bit 0x4 the line is echoed to standard
// output, once (not again when it comes back as the held-back line).
std::optional<std::string> next_active_line(DescribeState& d, InputStream* stream, bool collapse,
                                            bool strip_comments);
// Makes line the next line read_logical_line returns (already free of carriage
// returns, newline and comment; it is expanded when it comes back).
void hold_back_line(LineState& reader, std::string line);

}  // namespace ardvex::describe
