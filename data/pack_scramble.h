#pragma once
#include <cstddef>
#include <cstdint>

namespace r6m {

// XORs `length` bytes in place with the pack keystream, the first byte
// sitting at absolute file position `position`. Applying it twice restores
// the input. The keystream byte at p is byte (p mod 8), least significant
// first, of the SplitMix64 output mixed from key + (p div 8) * increment.
void PackScramble(uint64_t key, uint64_t position, uint8_t* bytes, size_t length);

}  // namespace r6m
