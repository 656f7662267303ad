// The explain aid (diagnostic mask bit 0x1000): one line on standard output for every
// include that is resolved, saying where the name was found and through which directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "deps/resolve.h"
#include "diag/reporter.h"

namespace ardvex::deps {

// True when the explain lines are asked for.
inline bool explain_on(const diag::Reporter& reporter) { return reporter.diag_mask & DIAG_EXPLAIN; }

// Prints how name, included by including_file (as a system include when system), was
// resolved along chain: found (the resolved name) or not, and the name recorded.
void explain_include(platform::Services& os, core::SymbolTable& symbols, uint16_t path_mode, std::string_view including_file, std::string_view name, bool system,
                     const IncluderChain& chain, const std::optional<std::string>& found,
                     std::string_view recorded);

// Prints that name, included by including_file, was found nowhere and is not written.
void explain_unwritten(std::string_view including_file, std::string_view name, bool system);
// Prints that an include pattern of including_file matched but its capture (the text from
// the pattern's first mark) gives no file name.
void explain_no_name(std::string_view including_file, std::string_view capture);

}  // namespace ardvex::deps
