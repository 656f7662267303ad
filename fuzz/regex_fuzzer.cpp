// libFuzzer entry of the regex target (fuzz/targets/regex_target.h).
#include "targets/regex_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ardvex::fuzz::fuzz_regex(data, size);
}
