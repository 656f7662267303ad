// File types and attribute lookups. Every lookup tries the whole name first, so one file
// can carry its own attributes, then the extension key, then the lookup's own fallback.
#include "deps/file_types.h"

#include <string>

#include "core/symtab.h"
#include "platform/style.h"

namespace ardvex::deps {

namespace {

// Indexed by the TYPE_ codes, so the order must follow their values: TYPE_DMY (0) gives "DMY" and
// TYPE_RQS (6) gives "RQS".
const char* const kTypeNames[] = {"DMY", "EXE", "LIB", "OBJ", "SRC", "HDR", "RQS"};

const core::Symbol* whole_or_key(core::SymbolTable& symbols, const platform::StyleTraits& st,
                                 std::string_view name, uint16_t kind) {
  // An entry under the whole name hides the one for its extension; the two are never merged.
  if (const core::Symbol* entry = core::sym_lookup(symbols, name, kind)) return entry;
  return core::sym_lookup(symbols, extension_key(st, name), kind);
}

}  // namespace

uint16_t file_type(core::SymbolTable& symbols, const platform::StyleTraits& st, std::string_view name) {
  const core::Symbol* entry = whole_or_key(symbols, st, name, core::KIND_FILE_TYPE);
  // An entry's number is returned as it stands, without a range check; type_name() copes with
  // codes past its table.
  return entry ? entry->number : TYPE_SRC;
}

const core::Symbol* search_list(core::SymbolTable& symbols, const platform::StyleTraits& st, std::string_view name) {
  if (const core::Symbol* entry = whole_or_key(symbols, st, name, core::KIND_SEARCH_PATH)) return entry;
  // Reached only when neither the name nor its extension has a list, so ".SOURCE" adds nothing to
  // a list already found.
  return core::sym_lookup(symbols, ".SOURCE", core::KIND_SEARCH_PATH);
}

const core::Symbol* find_attribute(core::SymbolTable& symbols, const platform::StyleTraits& st, std::string_view name, uint16_t kind) {
  return whole_or_key(symbols, st, name, kind);
}

const core::Symbol* process_section(core::SymbolTable& symbols, const platform::StyleTraits& st, std::string_view name) {
  // Only the base name is searched for a dot, so that one in a directory name does not count as an
  // extension.
  std::string_view base = name.substr(base_name_offset(st, name));
  if (base.find('.') == std::string_view::npos) return nullptr;
  // The prefix already ends in a dot, so the key's first character is dropped: ".c" gives
  // ".PROCESS.c".
  std::string key = ".PROCESS." + std::string(extension_key(st, name).substr(1));
  const core::Symbol* section = core::sym_lookup(symbols, key, core::KIND_SECTION);
  if (!section || section->commands.empty()) return nullptr;
  return section;
}

const char* type_name(uint16_t code) {
  return code < sizeof(kTypeNames) / sizeof(kTypeNames[0]) ? kTypeNames[code] : "???";
}

const core::Symbol* next_file_type_entry(core::SymbolTable& symbols, const core::Symbol* after) {
  return core::sym_next(symbols, core::KIND_FILE_TYPE, after);
}

}  // namespace ardvex::deps
