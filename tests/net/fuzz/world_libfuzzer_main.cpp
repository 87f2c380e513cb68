// libFuzzer entry of the world state.
#include "tests/net/fuzz/world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunWorldInput(data, size);
  return 0;
}
