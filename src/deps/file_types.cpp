// Stand-in; replaced by the file types module.
#include "deps/file_types.h"
namespace ardvex::deps {
size_t base_name_offset(std::string_view) { return 0; }
std::string_view extension_key(std::string_view) { return "."; }
uint16_t file_type(std::string_view) { return TYPE_SRC; }
const core::Symbol* search_list(std::string_view) { return nullptr; }
const core::Symbol* find_attribute(std::string_view, uint16_t) { return nullptr; }
const core::Symbol* process_section(std::string_view) { return nullptr; }
const char* type_name(uint16_t) { return "SRC"; }
}  // namespace ardvex::deps
