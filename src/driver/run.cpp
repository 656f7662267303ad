// Stand-in; replaced by the start-up and run phases.
#include "driver/run.h"
namespace ardvex::driver {
int run(int, char**) { return 0; }
}  // namespace ardvex::driver
