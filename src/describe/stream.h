// The input stream of a description file: a file read through the platform services or
// standard input, in pieces of at most kPieceLength characters with the MS-DOS text rules.
#pragma once

#include <memory>
#include <string_view>

#include "platform/services.h"
#include "platform/text_stream.h"

namespace ardvex::describe {

// Longest piece one read delivers, as a fixed 512-byte line buffer holds it.
constexpr size_t kPieceLength = 511;

using InputStream = platform::TextStream;

// Opens a file for reading through os; null when it cannot be opened (or names a directory).
std::unique_ptr<InputStream> open_input_file(platform::Services& os, std::string_view name);
// Standard input of os as a stream; null when it cannot be opened.
std::unique_ptr<InputStream> open_standard_input(platform::Services& os);

}  // namespace ardvex::describe
