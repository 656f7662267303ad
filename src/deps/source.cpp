// Stand-in; replaced by source file processing.
#include "deps/source.h"
namespace ardvex::deps {
int process_file_spec(std::string_view) { return 0; }
}  // namespace ardvex::deps
