// Stand-in; replaced by the symbol table.
#include "core/symtab.h"
namespace ardvex::core {
void symtab_init() {}
Symbol* sym_lookup(std::string_view, uint16_t, const Symbol*) { return nullptr; }
Symbol* sym_next(uint16_t, const Symbol*) { return nullptr; }
Symbol* sym_insert(std::string_view, uint16_t) { return nullptr; }
Symbol* sym_find_or_insert(std::string_view, uint16_t) { return nullptr; }
Symbol* sym_set_string(std::string_view, std::string_view, uint16_t) { return nullptr; }
void sym_set_word(std::string_view, uint16_t, uint16_t) {}
void sym_add_pattern(std::string_view, std::string_view, uint16_t, bool) {}
void sym_delete(Symbol*) {}
uint64_t attribute_generation() { return 0; }
}  // namespace ardvex::core
