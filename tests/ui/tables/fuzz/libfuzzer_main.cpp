// libFuzzer entry of the formula evaluator and the item and skill tables.
#include "tests/ui/tables/fuzz/kit_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6fuzz::RunKitInput(data, size);
  return 0;
}
