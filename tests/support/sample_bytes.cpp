/*
 * Builds repeatable test content: both generators seed their own mt19937_64, so equal size and
 * seed give equal bytes.
 */
#include "tests/support/sample_bytes.h"

#include <random>

namespace r6test {

Bytes RandomBytes(size_t size, uint64_t seed) {
  std::mt19937_64 rng(seed);
  Bytes out(size);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

Bytes TextBytes(size_t size, uint64_t seed) {
  static const char* words[] = {"sword ", "shield ", "potion ", "dragon ", "village ", "quest ", "\n", "gold "};
  std::mt19937_64 rng(seed);
  Bytes out;
  out.reserve(size);
  while (out.size() < size) {
    // The last word is cut where the size is reached.
    const char* w = words[rng() % 8];
    while (*w && out.size() < size) out.push_back(static_cast<uint8_t>(*w++));
  }
  return out;
}

}  // namespace r6test
