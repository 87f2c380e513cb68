/*
 * Computes where each mip level of a texture lies in tightly packed creation data. All sizes come
 * from one table of block dimensions and block bytes, looked up through formatInfo. levelSize
 * rounds a level up to whole blocks, levelOffset sums those sizes, and textureSize is a special
 * case of levelOffset.
 */
#include "gfx/texture_format.h"

#include <algorithm>

namespace r6gfx {
namespace {

// Indexed by TextureFormat, so the rows must follow the enum's order. The assertion below checks
// the number of rows, not their order.
constexpr FormatInfo kFormats[] = {
    {"BC1", 4, 4, 8, true, false},        {"BC2", 4, 4, 16, true, false},
    {"BC3", 4, 4, 16, true, false},       {"BC4", 4, 4, 8, true, false},
    {"BC5", 4, 4, 16, true, false},       {"BC7", 4, 4, 16, true, false},
    {"ETC1", 4, 4, 8, true, false},       {"ETC2", 4, 4, 8, true, false},
    {"ETC2A", 4, 4, 16, true, false},     {"ETC2A1", 4, 4, 8, true, false},
    {"ASTC4x4", 4, 4, 16, true, false},   {"ASTC5x4", 5, 4, 16, true, false},
    {"ASTC5x5", 5, 5, 16, true, false},   {"ASTC6x5", 6, 5, 16, true, false},
    {"ASTC6x6", 6, 6, 16, true, false},   {"ASTC8x5", 8, 5, 16, true, false},
    {"ASTC8x6", 8, 6, 16, true, false},   {"ASTC8x8", 8, 8, 16, true, false},
    {"ASTC10x5", 10, 5, 16, true, false}, {"ASTC10x6", 10, 6, 16, true, false},
    {"ASTC10x8", 10, 8, 16, true, false}, {"ASTC10x10", 10, 10, 16, true, false},
    {"ASTC12x10", 12, 10, 16, true, false}, {"ASTC12x12", 12, 12, 16, true, false},
    {"R8", 1, 1, 1, false, false},        {"RG8", 1, 1, 2, false, false},
    {"RGBA8", 1, 1, 4, false, false},     {"BGRA8", 1, 1, 4, false, false},
    {"RGBA32F", 1, 1, 16, false, false},  {"D16", 1, 1, 2, false, true},
    {"D24S8", 1, 1, 4, false, true},
};
static_assert(sizeof(kFormats) / sizeof(kFormats[0]) == size_t(TextureFormat::Count));

// Blocks of 1x1 keep the divisions in levelSize valid, and 0 bytes make every size of an unknown
// format 0.
constexpr FormatInfo kUnknown = {"unknown", 1, 1, 0, false, false};

}  // namespace

const FormatInfo& formatInfo(TextureFormat format) {
  return format < TextureFormat::Count ? kFormats[size_t(format)] : kUnknown;
}

const char* formatName(TextureFormat format) { return formatInfo(format).name; }

// Counts the halvings of the longer side down to 1: 256x64 gives 9 levels. A size of 0x0 still
// gives 1.
uint8_t mipCount(uint32_t width, uint32_t height) {
  uint32_t side = std::max(width, height);
  uint8_t n = 1;
  while (side > 1) {
    side >>= 1;
    ++n;
  }
  return n;
}

uint32_t levelSize(TextureFormat format, uint32_t width, uint32_t height, uint8_t mip) {
  const FormatInfo& f = formatInfo(format);
  // The shorter side reaches 0 before the longer one, so it is held at 1.
  const uint32_t w = std::max(1u, width >> mip);
  const uint32_t h = std::max(1u, height >> mip);
  // Rounds up to whole blocks: BC1 at 10x6 takes 3x2 blocks of 8 bytes, 48 in all.
  const uint32_t bw = (w + f.blockWidth - 1) / f.blockWidth;
  const uint32_t bh = (h + f.blockHeight - 1) / f.blockHeight;
  return bw * bh * f.blockBytes;
}

uint64_t levelOffset(TextureFormat format, uint32_t width, uint32_t height, uint8_t mips,
                     uint32_t layer, uint8_t mip) {
  // Data is ordered by layer, then by mip. RGBA8 at 4x4 with 3 mips has 64 + 16 + 4 = 84 bytes per
  // layer, so layer 1, mip 1 starts at 84 + 64 = 148.
  uint64_t layerBytes = 0;
  for (uint8_t m = 0; m < mips; ++m) layerBytes += levelSize(format, width, height, m);
  uint64_t offset = layerBytes * layer;
  for (uint8_t m = 0; m < mip; ++m) offset += levelSize(format, width, height, m);
  return offset;
}

uint64_t textureSize(TextureFormat format, uint32_t width, uint32_t height, uint8_t mips,
                     uint32_t layers) {
  // The offset of the layer just past the last one equals the total size.
  return levelOffset(format, width, height, mips, layers, 0);
}

}  // namespace r6gfx
