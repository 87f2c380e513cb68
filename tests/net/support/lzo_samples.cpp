/*
 * Produces repeatable sample bytes from a seed and compresses them with liblzo2. MarkImage paints
 * a picture cell by cell, MarkBlock cuts rectangles out of it, and MixedData strings such blocks
 * together with other kinds of data until the wanted size is reached. LzoCompress works on any
 * byte vector and reports failure as an empty result.
 */
#include "tests/net/support/lzo_samples.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace r6test {

std::vector<uint8_t> MarkImage(uint32_t seed, int filledPercent) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> image(size_t(kMarkImageWidth) * kMarkImageHeight * 4, 0);
  auto pixel = [&](int x, int y) { return &image[(size_t(y) * kMarkImageWidth + size_t(x)) * 4]; };
  // The forced top byte also guarantees that a painted cell is never all zero, so it can be told
  // from an unfilled one.
  auto colour = [&] { return uint32_t(rng()) | 0xFF000000u; };  // opaque
  for (int cell = 0; cell < 1280; ++cell) {
    // The remainder runs from 0 to 99, so 0 percent fills no cell and 100 percent fills them all.
    if (int(rng() % 100) >= filledPercent) continue;
    // Cells run 32 to a row and 40 rows down, 1280 in all; cell 33 starts at pixel (16, 12).
    const int left = 16 * (cell % 32), top = 12 * (cell / 32);
    const uint32_t background = colour(), border = colour(), shape = colour();
    // The ranges keep the shape inside the one-pixel border: x1 is at most 7 + 3 + 4 = 14 and y1
    // at most 5 + 2 + 3 = 10.
    const int x0 = 2 + int(rng() % 6), y0 = 2 + int(rng() % 4), x1 = x0 + 3 + int(rng() % 5),
              y1 = y0 + 2 + int(rng() % 4);
    const bool round = rng() % 2;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        uint32_t c = background;
        if (x == 0 || y == 0 || x == 15 || y == 11) {
          c = border;
        } else if (x >= x0 && x <= x1 && y >= y0 && y <= y1) {
          // Distances from the centre are doubled so that the ellipse test stays in whole numbers.
          // With x 2 to 6 and y 2 to 4, rx is 5 and ry is 3: pixel (2, 2) gives 16 * 9 + 4 * 25 =
          // 244, above 225, and stays background, while (3, 2) gives 136 and is painted.
          const int dx = 2 * x - x0 - x1, dy = 2 * y - y0 - y1, rx = x1 - x0 + 1, ry = y1 - y0 + 1;
          if (!round || dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) c = shape;
        }
        std::memcpy(pixel(left + x, top + y), &c, 4);
      }
  }
  return image;
}

std::vector<uint8_t> MarkBlock(const std::vector<uint8_t>& image, int position) {
  std::vector<uint8_t> block;
  block.reserve(kMarkBlockBytes);
  // Eight blocks make a row, so position 9 starts at pixel (64, 48).
  const int left = kMarkBlockWidth * (position % 8), top = kMarkBlockHeight * (position / 8);
  for (int y = 0; y < kMarkBlockHeight; ++y) {
    const auto* row = &image[(size_t(top + y) * kMarkImageWidth + size_t(left)) * 4];
    block.insert(block.end(), row, row + kMarkBlockWidth * 4);
  }
  return block;
}

std::vector<uint8_t> MixedData(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  const auto image = MarkImage(seed, 60);
  std::vector<uint8_t> data;
  data.reserve(size + 65536);
  while (data.size() < size) {
    const size_t piece = 1024 + rng() % 65536;
    std::vector<uint8_t> bytes;
    switch (rng() % 5) {
      case 0:
        bytes.assign(piece, 0);
        break;
      case 1:
        bytes = TextBytes(piece, uint32_t(rng()));
        break;
      case 2:
        bytes = RandomBytes(piece, uint32_t(rng()));
        break;
      case 3:
        // Whole blocks are appended, so this kind rounds up: a piece of 20,000 bytes becomes two
        // blocks, 24,576 bytes.
        for (size_t n = 0; n < piece; n += kMarkBlockBytes) {
          const auto block = MarkBlock(image, int(rng() % kMarkBlocks));
          bytes.insert(bytes.end(), block.begin(), block.end());
        }
        break;
      default:  // records of a counter and a few flags, as tables are stored
        for (uint32_t id = uint32_t(rng() % 100000); bytes.size() < piece; ++id) {
          const uint8_t record[8] = {uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), 0, 1, 0,
                                     uint8_t(rng() % 4), 0};
          bytes.insert(bytes.end(), record, record + 8);
        }
    }
    data.insert(data.end(), bytes.begin(), bytes.end());
  }
  // The last piece usually overshoots, and is cut here to give exactly the requested size.
  data.resize(size);
  return data;
}

std::vector<uint8_t> LzoCompress(const std::vector<uint8_t>& data, LzoLevel level) {
  // The library is initialised once, on the first call, and the outcome is kept for later calls.
  static const bool ready = lzo_init() == LZO_E_OK;
  if (!ready) return {};
  // Incompressible input grows, so the buffer allows a sixteenth more plus 67 bytes; 1,600 bytes
  // of input get 1,767.
  std::vector<uint8_t> out(data.size() + data.size() / 16 + 64 + 3);
  std::vector<uint8_t> work(level == LzoLevel::Best ? LZO1X_999_MEM_COMPRESS : LZO1X_1_MEM_COMPRESS);
  lzo_uint length = out.size();
  const int result = level == LzoLevel::Best
                         ? lzo1x_999_compress(data.data(), data.size(), out.data(), &length, work.data())
                         : lzo1x_1_compress(data.data(), data.size(), out.data(), &length, work.data());
  if (result != LZO_E_OK) return {};
  out.resize(length);
  return out;
}

}  // namespace r6test
