// A fuzz entry with a planted fault: any input holding the byte 0x80 aborts. Its seed has
// none, so only the replay's mutations can reach the fault, and its run must fail.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0x80) {
      std::fprintf(stderr, "planted fault reached\n");
      std::abort();
    }
  }
  return 0;
}
