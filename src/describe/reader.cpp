// Stand-in; replaced by the description file reader.
#include "describe/reader.h"
namespace ardvex::describe {
void read_description_file(const char*, const std::optional<std::string>&) {}
}  // namespace ardvex::describe
