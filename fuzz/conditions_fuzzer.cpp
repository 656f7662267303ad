// libFuzzer entry of the conditions target (fuzz/targets/conditions_target.h).
#include "targets/conditions_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ardvex::fuzz::fuzz_conditions(data, size);
}
