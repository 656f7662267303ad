// libFuzzer entry of the arguments target (fuzz/targets/arguments_target.h).
#include "targets/arguments_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ardvex::fuzz::fuzz_arguments(data, size);
}
