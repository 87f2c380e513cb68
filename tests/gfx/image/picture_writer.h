#pragma once
// Picture files written by the tests: KTX 1 and DDS containers and BC1 blocks.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#include <stb/stb_dxt.h>

namespace r6test {

// A KTX 1 file of one 2D picture; levels as stored (rows already padded).
inline std::vector<uint8_t> Ktx(uint32_t glType, uint32_t glFormat, uint32_t internalFormat,
                                uint32_t width, uint32_t height,
                                const std::vector<std::vector<uint8_t>>& levels,
                                const std::string& keyValues = "") {
  std::vector<uint8_t> out = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
  auto put = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  const uint32_t fields[13] = {0x04030201,
                               glType,
                               glType ? 1u : 0u,
                               glFormat,
                               internalFormat,
                               glFormat,
                               width,
                               height,
                               0,
                               0,
                               1,
                               uint32_t(levels.size()),
                               uint32_t(keyValues.size())};
  for (uint32_t f : fields) put(f);
  out.insert(out.end(), keyValues.begin(), keyValues.end());
  for (const auto& level : levels) {
    put(uint32_t(level.size()));
    out.insert(out.end(), level.begin(), level.end());
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}

// A DDS file: the header, then the levels as stored. A fourCC of "DX10" adds the extended
// header with `dxgi`; `rgba32` describes 32-bit pixels by channel masks instead (red in the
// low byte, else blue; alpha in the high byte unless `alpha` is false).
inline std::vector<uint8_t> Dds(uint32_t fourCc, uint32_t dxgi, uint32_t width, uint32_t height,
                                const std::vector<std::vector<uint8_t>>& levels,
                                bool rgba32 = false, bool redLow = true, bool alpha = true) {
  std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
  uint32_t h[31] = {};
  h[0] = 124;
  h[1] = 0x1 | 0x2 | 0x4 | 0x1000 | (levels.size() > 1 ? 0x20000 : 0);
  h[2] = height;
  h[3] = width;
  h[6] = uint32_t(levels.size());
  h[18] = 32;  // pixel format
  if (rgba32) {
    h[19] = 0x40 | (alpha ? 0x1 : 0);
    h[21] = 32;
    h[22] = redLow ? 0xFF : 0xFF0000, h[23] = 0xFF00, h[24] = redLow ? 0xFF0000 : 0xFF;
    h[25] = alpha ? 0xFF000000 : 0;
  } else {
    h[19] = 0x4;
    h[20] = fourCc;
  }
  h[26] = 0x1000;
  for (uint32_t v : h) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  }
  if (fourCc == 0x30315844) {  // "DX10"
    const uint32_t x[5] = {dxgi, 3, 0, 1, 0};
    for (uint32_t v : x) {
      for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
  }
  for (const auto& l : levels) out.insert(out.end(), l.begin(), l.end());
  return out;
}

constexpr uint32_t kGlUnsignedByte = 0x1401, kGlRgba = 0x1908, kGlRgb = 0x1907, kGlRgba8 = 0x8058,
                   kGlRgb8 = 0x8051, kGlBc1 = 0x83F1, kGlEtc2 = 0x9274;

// RGBA8 pixels to BC1 blocks (edge texels repeat into partial blocks).
inline std::vector<uint8_t> CompressBc1(const std::vector<uint8_t>& rgba, uint32_t w, uint32_t h) {
  std::vector<uint8_t> out;
  for (uint32_t by = 0; by < (h + 3) / 4; ++by) {
    for (uint32_t bx = 0; bx < (w + 3) / 4; ++bx) {
      uint8_t block[64], packed[8];
      for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t x = std::min(bx * 4 + i % 4, w - 1), y = std::min(by * 4 + i / 4, h - 1);
        std::memcpy(block + 4 * i, &rgba[(size_t(y) * w + x) * 4], 4);
      }
      stb_compress_dxt_block(packed, block, 0, STB_DXT_HIGHQUAL);
      out.insert(out.end(), packed, packed + 8);
    }
  }
  return out;
}

}  // namespace r6test
