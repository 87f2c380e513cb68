// libFuzzer entry of the LZO decoder, differential against liblzo2.
#include "tests/net/fuzz/lzo_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunLzoInput(data, size);
  return 0;
}
