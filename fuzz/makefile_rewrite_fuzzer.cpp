// libFuzzer entry of the makefile_rewrite target (fuzz/targets/makefile_rewrite_target.h).
#include "targets/makefile_rewrite_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ardvex::fuzz::fuzz_makefile_rewrite(data, size);
}
