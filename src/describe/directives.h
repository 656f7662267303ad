// The dot-directives of description files and the attribute definitions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/macro.h"

namespace ardvex::describe {

// Directive codes (the table's second column).
constexpr int DIR_DIR_REL = 0, DIR_DIR_ABS = 1, DIR_DIR_INC = 2, DIR_BUILD = 3, DIR_DIAG = 4,
              DIR_HDR = 5, DIR_INCLUDE = 6, DIR_LINKFILE = 7, DIR_NESTING = 8, DIR_NO_DIAG = 9,
              DIR_NO_NESTING = 10, DIR_NO_SHELL = 11, DIR_NO_SYSTEM = 12, DIR_NO_PREPROCESS = 13,
              DIR_OUTPUT = 14, DIR_PATH = 15, DIR_PREPROCESS = 16, DIR_SHELL = 18, DIR_SOURCE = 19,
              DIR_SYS = 20, DIR_SYSTEM = 21, DIR_TYPE = 22, DIR_PRECIOUS = 26, DIR_NOSHELL = 27,
              DIR_LOGFILE = 28, DIR_USE_MAKE = 29, DIR_NO_RQS = 30, DIR_RQSCFG = 31,
              DIR_PHONY_HEADERS = 32, DIR_NO_PHONY_HEADERS = 33, DIR_RECORD_UNRESOLVED = 34,
              DIR_NO_RECORD_UNRESOLVED = 35, DIR_OBJECT_DIR = 36, DIR_NEXT = 37,
              DIR_QUOTE_CHAIN = 38, DIR_NO_QUOTE_CHAIN = 39, DIR_SCAN_CACHE = 40;

// Carries out a directive line; false when the line is not a directive it consumed
// (no leading ".", no matching row, or a definition directive).
struct DescribeState;

bool process_directive(DescribeState& d, std::string& line);
// Registers a definition directive's attribute (.PATH.c=..., .TYPE.EXE=...); false for
// any other name.
bool define_attribute(const core::ExpansionState& expansion, const platform::StyleTraits& st,
                      std::string_view name,
                      std::string_view value, bool append);

// The code of the first table row whose name the text starts with (case matters); -1.
int directive_code(const platform::StyleTraits& st, std::string_view text);
// The code of a file type name ("DMY" ... "RQS", ignoring case); 0 when unknown.
uint16_t type_code(std::string_view name);
// A directory list split at ";", each piece trimmed; empty pieces kept; "" has none.
std::vector<std::string> split_directory_list(std::string_view value);
// Forgets that rqs.cfg was read and turns .PHONY_HEADERS off (a fresh run; used by tests).

}  // namespace ardvex::describe
