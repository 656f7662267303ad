#include "platform/memory.h"

#include <cstdlib>  // tells which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ardvex::platform {

void set_memory_use() {
#if defined(__GLIBC__)
  constexpr int kFromTheSystem = 128 * 1024;  // the C library's own first bound
  mallopt(M_MMAP_THRESHOLD, kFromTheSystem);
#endif
}

}  // namespace ardvex::platform
