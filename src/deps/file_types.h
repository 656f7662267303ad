// File types and the per-extension attribute lookups (whole name, extension key, fallbacks).
// Pure functions over the symbol table: no file system access, no messages. Names compare
// ignoring ASCII letter case in both styles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/symtab.h"
#include "platform/path_forms.h"
#include "platform/style.h"

namespace ardvex::core {
struct Symbol;
}

namespace ardvex::deps {

constexpr uint16_t TYPE_DMY = 0, TYPE_EXE = 1, TYPE_LIB = 2, TYPE_OBJ = 3, TYPE_SRC = 4,
                   TYPE_HDR = 5, TYPE_RQS = 6;

// Base names and extension keys are path forms (platform/path_forms.h).
using platform::base_name_offset;
using platform::extension_key;

// The KIND_FILE_TYPE code for name (whole name, extension key); TYPE_SRC when untyped.
uint16_t file_type(core::SymbolTable& symbols, const platform::StyleTraits& st, std::string_view name);
// The KIND_SEARCH_PATH entry for name (whole name, extension key, ".SOURCE"), or null.
const core::Symbol* search_list(core::SymbolTable& symbols, const platform::StyleTraits& st, std::string_view name);
// The entry of kind (KIND_HDR_PATTERN, KIND_SYS_PATTERN, KIND_BUILD_EXT) for name, or null.
const core::Symbol* find_attribute(core::SymbolTable& symbols, const platform::StyleTraits& st, std::string_view name, uint16_t kind);
// The .PROCESS. section for name's extension, or null (also for a section with no commands).
const core::Symbol* process_section(core::SymbolTable& symbols, const platform::StyleTraits& st, std::string_view name);
// "DMY" ... "RQS"; "???" for a code outside the table.
const char* type_name(uint16_t code);
// The KIND_FILE_TYPE entries in definition order: the first (after = null) or the one
// following after; null at the end.
const core::Symbol* next_file_type_entry(core::SymbolTable& symbols, const core::Symbol* after = nullptr);

}  // namespace ardvex::deps
