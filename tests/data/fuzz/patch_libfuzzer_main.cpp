// libFuzzer entry of the patcher's and the packs' readers.
#include "tests/data/fuzz/patch_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunPatchInput(data, size);
  return 0;
}
