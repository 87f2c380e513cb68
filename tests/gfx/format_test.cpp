// Sizes of texture levels in every kind of format.
#include <gtest/gtest.h>

#include "gfx/texture_format.h"

namespace {

using r6gfx::TextureFormat;

// Checks the arithmetic that turns a format, a size and a mip number into bytes, against sizes
// worked out by hand. The first test takes single levels; the second goes on to mip counts, whole
// textures and offsets, where the mips of one layer are stored together before the next layer
// begins.
TEST(TextureFormats, LevelSizesCountWholeBlocks) {
  struct Case {
    TextureFormat format;
    uint32_t width, height;
    uint8_t mip;
    uint32_t bytes;
  };
  const Case cases[] = {
      {TextureFormat::RGBA8, 512, 512, 0, 512 * 512 * 4},
      {TextureFormat::RGBA8, 512, 512, 9, 4},
      {TextureFormat::RGBA32F, 1024, 256, 0, 1024 * 256 * 16},
      {TextureFormat::RG8, 3, 5, 0, 30},
      {TextureFormat::BC1, 8, 8, 0, 32},
      {TextureFormat::BC1, 8, 8, 1, 8},
      {TextureFormat::BC1, 8, 8, 3, 8},  // a 1x1 level still takes a block
      {TextureFormat::BC7, 6, 6, 0, 64},
      {TextureFormat::ASTC6x6, 13, 7, 0, 3 * 2 * 16},
      {TextureFormat::ASTC12x12, 12, 12, 0, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r6gfx::levelSize(c.format, c.width, c.height, c.mip), c.bytes)
        << r6gfx::formatName(c.format) << " " << c.width << "x" << c.height << " mip " << int(c.mip);
  }
}

TEST(TextureFormats, LayersFollowOneAnotherWithTheirMips) {
  EXPECT_EQ(r6gfx::mipCount(512, 512), 10);
  EXPECT_EQ(r6gfx::mipCount(1024, 1), 11);
  EXPECT_EQ(r6gfx::mipCount(1, 1), 1);
  // 4x4 RGBA8 with mips: 64 + 16 + 4 bytes a layer.
  EXPECT_EQ(r6gfx::textureSize(TextureFormat::RGBA8, 4, 4, 3, 16), 84u * 16);
  // Layer 2 starts after two layers of 84 bytes, and its mip 1 after the 64 bytes of its mip 0:
  // 168 + 64 = 232.
  EXPECT_EQ(r6gfx::levelOffset(TextureFormat::RGBA8, 4, 4, 3, 2, 1), 84u * 2 + 64);
}

}  // namespace
