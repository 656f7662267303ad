// Section bodies of description files: the command records that follow a header line,
// inline-file commands with their local input scripts, and the sections they fill.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/symtab.h"
#include "describe/stream.h"

namespace ardvex::describe {

struct DescribeState;

// Reads the body after a header line, unexpanded: indented lines become command records;
// blank lines are skipped; the first line starting in column one ends the body and is
// held back for the reader.
std::vector<core::CommandRecord> read_section_body(DescribeState& d, InputStream* stream);
// Position of the first inline-file marker of line ("<", a character of at least 0x20 in
// its low seven bits, then "<" or ">"; the first "<" not preceded by "$"), or none.
std::optional<size_t> find_inline_marker(std::string_view line);
// Builds the inline-file command whose marker starts at marker; reads the script lines up
// to the one starting with "<". The end of the input there is fatal (status 5).
core::CommandRecord read_local_input_script(DescribeState& d, const std::string& line, size_t marker,
                                            InputStream* stream);
// Acts on a header line: every target naming a section (.PROCESS..., .INIT..., .DEINIT...)
// gets the body when it has no commands yet, and the first word of words is added to its
// word list.
void define_sections(core::SymbolTable& symbols, std::string_view targets, std::string_view words,
                     const std::vector<core::CommandRecord>& body);

}  // namespace ardvex::describe
