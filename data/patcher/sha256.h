#pragma once
// SHA-256 (FIPS 180-4), fed piece by piece.
#include <cstddef>
#include <cstdint>

namespace r6m {

struct Sha256 {
  uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  uint8_t buffer[64] = {};
  size_t buffered = 0;
  uint64_t total = 0;  // bytes fed

  void Compress(const uint8_t* block);
  // Whole 64-byte blocks, with the CPU's SHA instructions when it has them.
  void Blocks(const uint8_t* data, size_t count);
  void Update(const uint8_t* data, size_t length);
  void Finish(uint8_t out[32]);
};

// Whether Blocks may use the CPU's SHA instructions (on by default); both
// paths give the same digests, tests compare them.
void AllowShaInstructions(bool allowed);
bool ShaInstructionsInUse();

}  // namespace r6m
