/*
 * Makes a keystream from key and file position and XORs it over a buffer in three stages: odd
 * leading bytes, whole words, then the tail. Each word depends only on the key and its word
 * number, so any range of a file can be processed alone.
 */
#include "data/pack_scramble.h"

#include <bit>
#include <cstring>

namespace r6m {
namespace {

constexpr uint64_t kIncrement = 0x9E3779B97F4A7C15ull;

inline uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

inline void XorWord(uint8_t* at, uint64_t word) {
  // The low byte of the word must meet the lowest address, as it does in the byte loops.
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  uint64_t v;
  std::memcpy(&v, at, 8);
  v ^= word;
  std::memcpy(at, &v, 8);
}

}  // namespace

void PackScramble(uint64_t key, uint64_t position, uint8_t* bytes, size_t length) {
  if (length == 0) return;
  uint64_t k = position >> 3;
  // Position 13 gives k = 1 and lane = 5, so three bytes use shifts 40, 48 and 56.
  unsigned lane = static_cast<unsigned>(position & 7);
  uint64_t state = key + k * kIncrement;

  // Leading bytes up to the next 8-byte file boundary.
  if (lane != 0) {
    uint64_t w = Mix(state);
    while (lane < 8 && length > 0) {
      *bytes++ ^= static_cast<uint8_t>(w >> (8 * lane));
      ++lane;
      --length;
    }
    state += kIncrement;
  }

  // Whole words; four at a time so the multiplies of independent words overlap.
  while (length >= 32) {
    uint64_t w0 = Mix(state);
    uint64_t w1 = Mix(state + kIncrement);
    uint64_t w2 = Mix(state + 2 * kIncrement);
    uint64_t w3 = Mix(state + 3 * kIncrement);
    XorWord(bytes, w0);
    XorWord(bytes + 8, w1);
    XorWord(bytes + 16, w2);
    XorWord(bytes + 24, w3);
    state += 4 * kIncrement;
    bytes += 32;
    length -= 32;
  }
  while (length >= 8) {
    XorWord(bytes, Mix(state));
    state += kIncrement;
    bytes += 8;
    length -= 8;
  }

  if (length > 0) {
    uint64_t w = Mix(state);
    for (size_t i = 0; i < length; ++i) bytes[i] ^= static_cast<uint8_t>(w >> (8 * i));
  }
}

}  // namespace r6m
