// Stand-in; replaced by the linker file reader.
#include "describe/linker.h"
namespace ardvex::describe {
void read_linker_file(const std::optional<std::string>&) {}
}  // namespace ardvex::describe
