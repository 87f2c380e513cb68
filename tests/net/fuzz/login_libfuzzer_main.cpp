// libFuzzer entry of the login road, the channel status and the mark server.
#include "tests/net/fuzz/login_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunLoginInput(data, size);
  return 0;
}
