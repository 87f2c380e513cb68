// libFuzzer entry of the server command router.
#include "tests/net/fuzz/command_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunCommandInput(data, size);
  return 0;
}
