// libFuzzer entry of the program's own files.
#include "tests/app/files/fuzz/local_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunLocalInput(data, size);
  return 0;
}
