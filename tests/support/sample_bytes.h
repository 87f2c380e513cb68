#pragma once
// Test content generators: random bytes (no compressor can shrink them) and
// text-like bytes (any can).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace r6test {

using Bytes = std::vector<uint8_t>;

Bytes RandomBytes(size_t size, uint64_t seed);
Bytes TextBytes(size_t size, uint64_t seed);

}  // namespace r6test
