#pragma once
// Sample data for the LZO decoder's tests and benchmark, and liblzo2 as the
// reference compressor (the program itself never links it).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/sample_bytes.h"

namespace r6test {

constexpr int kMarkImageWidth = 512, kMarkImageHeight = 480;
constexpr int kMarkBlockWidth = 64, kMarkBlockHeight = 48;
constexpr size_t kMarkBlockBytes = size_t(kMarkBlockWidth) * kMarkBlockHeight * 4;  // 12,288
constexpr int kMarkBlocks = 80;

// A 512 x 480 image of 4-byte pixels whose 16 x 12 cells hold small flat-coloured
// pictures, about `filledPercent` of them; the other cells stay zero.
std::vector<uint8_t> MarkImage(uint32_t seed, int filledPercent);
// Block `position` (0 to 79, 8 across) of a mark image: 64 x 48 pixels, row by row.
std::vector<uint8_t> MarkBlock(const std::vector<uint8_t>& image, int position);
// Pieces of zeros, text, random bytes, mark blocks and counting records
// (`RandomBytes` and `TextBytes` give the plain kinds).
std::vector<uint8_t> MixedData(size_t size, uint32_t seed);

enum class LzoLevel { Fast, Best };  // lzo1x_1_compress, lzo1x_999_compress
std::vector<uint8_t> LzoCompress(const std::vector<uint8_t>& data, LzoLevel level);

}  // namespace r6test
