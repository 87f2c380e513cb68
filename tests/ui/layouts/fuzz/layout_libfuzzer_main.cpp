// libFuzzer entry of the desktop layouts.
#include "tests/ui/layouts/fuzz/layout_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunLayoutInput(data, size);
  return 0;
}
