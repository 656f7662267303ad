// The .LOGFILE directive: NAME(PATH) and NAME(PATH-MODE) entries recorded for the
// version-control integration.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/symtab.h"

namespace ardvex::describe {

struct LogEntry {
  std::string path;
  std::string mode;  // "r" when none was given
};

// Records the entries of text (what follows the directive word). line is the whole line,
// shown by the syntax error (fatal, status 5); entries before a faulty one stay recorded.
void process_logfile_entries(core::SymbolTable& symbols, std::string_view text, const std::string& line);
// The entry recorded under name (names ignore letter case), or none.
std::optional<LogEntry> logfile_entry(core::SymbolTable& symbols, std::string_view name);

}  // namespace ardvex::describe
