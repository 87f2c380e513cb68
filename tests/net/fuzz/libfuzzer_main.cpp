// libFuzzer entry of the profile parser and the framing of received bytes.
#include "tests/net/fuzz/net_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunNetInput(data, size);
  return 0;
}
