// libFuzzer entry of the describe target (fuzz/targets/describe_target.h).
#include "targets/describe_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ardvex::fuzz::fuzz_describe(data, size);
}
