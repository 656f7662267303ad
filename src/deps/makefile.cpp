// Stand-in; replaced by the makefile updater.
#include "deps/makefile.h"
namespace ardvex::deps {
void update_makefile() {}
}  // namespace ardvex::deps
