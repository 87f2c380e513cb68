/*
 * Turns a picture of compressed blocks into tightly packed RGBA8 rows. ASTC formats go whole to
 * DecodeAstc, while the others are walked as 4x4 blocks, each decoded into a 16-texel scratch
 * array and then copied to its place. The BC1 to BC5 decoders here are built from shared halves: a
 * colour part that writes all four channels and alpha parts that overwrite one, so colour has to
 * run first. An empty result means the format is not handled or ASTC decoding failed.
 */
#include "gfx/image/block_decode.h"

#include <cstring>

#include "gfx/image/block_decode_parts.h"

namespace r6m {

namespace {

using r6gfx::TextureFormat;

// Repeats the high bits in the low ones so that full scale maps to 255: red 31 gives 248 | 7,
// green 63 gives 252 | 3.
void Expand565(uint16_t c, uint8_t* rgb) {
  const uint32_t r = c >> 11 & 31, g = c >> 5 & 63, b = c & 31;
  rgb[0] = uint8_t(r << 3 | r >> 2);
  rgb[1] = uint8_t(g << 2 | g >> 4);
  rgb[2] = uint8_t(b << 3 | b >> 2);
}

// The colour half of a block: 16 RGBA texels. Alone (BC1) a block whose first
// colour is not above the second has three colours and transparent black.
void ColourBlock(const uint8_t* block, bool alone, uint8_t texels[16][4]) {
  const uint16_t c0 = uint16_t(block[0] | block[1] << 8), c1 = uint16_t(block[2] | block[3] << 8);
  uint8_t palette[4][4] = {};
  Expand565(c0, palette[0]);
  Expand565(c1, palette[1]);
  palette[0][3] = palette[1][3] = palette[2][3] = palette[3][3] = 255;
  // The order of the two packed colours selects the palette, and equal ones count as three-colour.
  // BC2 and BC3 carry their own alpha, so for them the order is ignored.
  const bool fourColours = c0 > c1 || !alone;
  for (int k = 0; k < 3; ++k) {
    if (fourColours) {
      palette[2][k] = uint8_t((2 * palette[0][k] + palette[1][k]) / 3);
      palette[3][k] = uint8_t((palette[0][k] + 2 * palette[1][k]) / 3);
    } else {
      palette[2][k] = uint8_t((palette[0][k] + palette[1][k]) / 2);
      palette[3][k] = 0;
    }
  }
  if (!fourColours) palette[3][3] = 0;
  // Two bits per texel, texel 0 in the lowest. The casts keep the shift by 24 out of signed int.
  const uint32_t indices = uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 |
                           uint32_t(block[7]) << 24;
  for (int i = 0; i < 16; ++i) std::memcpy(texels[i], palette[indices >> (2 * i) & 3], 4);
}

// Four bits per texel, low nibble first. Multiplying by 17 spreads 0..15 over 0..255, so 8 becomes
// 136.
void ExplicitAlpha(const uint8_t* block, uint8_t texels[16][4]) {
  for (int i = 0; i < 16; ++i) {
    const uint8_t nibble = (block[i / 2] >> (4 * (i % 2))) & 15;
    texels[i][3] = uint8_t(nibble * 17);
  }
}

void InterpolatedAlpha(const uint8_t* block, uint8_t texels[16][4]) {
  const uint32_t a0 = block[0], a1 = block[1];
  uint8_t palette[8] = {uint8_t(a0), uint8_t(a1)};
  // The endpoint order picks the palette: descending gives six steps between, otherwise four steps
  // plus exact 0 and 255. For 200 and 60 entry 2 is (6 * 200 + 60) / 7 = 180.
  if (a0 > a1) {
    for (int k = 1; k < 7; ++k) palette[k + 1] = uint8_t(((7 - k) * a0 + k * a1) / 7);
  } else {
    for (int k = 1; k < 5; ++k) palette[k + 1] = uint8_t(((5 - k) * a0 + k * a1) / 5);
    palette[6] = 0;
    palette[7] = 255;
  }
  // The 3-bit indices cross byte boundaries, so all 48 bits are gathered before any is extracted.
  uint64_t indices = 0;
  for (int k = 0; k < 6; ++k) indices |= uint64_t(block[2 + k]) << (8 * k);
  for (int i = 0; i < 16; ++i) texels[i][3] = palette[indices >> (3 * i) & 7];
}

// One BC4 channel: the interpolated-alpha scheme into channel `c`.
void SingleChannel(const uint8_t* block, uint8_t texels[16][4], int c) {
  uint8_t alpha[16][4];
  InterpolatedAlpha(block, alpha);
  for (int i = 0; i < 16; ++i) texels[i][c] = alpha[i][3];
}

}  // namespace

// Depends on declaration order in TextureFormat: a format placed before ASTC12x12 counts as
// decodable and, without a case of its own, lands in the default branch of DecodeBlocks.
bool CanDecodeBlocks(TextureFormat format) {
  return format <= TextureFormat::ASTC12x12;
}

std::vector<uint8_t> DecodeBlocks(TextureFormat format, const uint8_t* blocks, uint32_t width,
                                  uint32_t height) {
  std::vector<uint8_t> rgba;
  if (format >= TextureFormat::ASTC4x4 && format <= TextureFormat::ASTC12x12) {
    // DecodeAstc sizes the buffer before it decompresses, so a failure is cleared to keep empty as
    // the failure result.
    if (!DecodeAstc(format, blocks, width, height, rgba)) rgba.clear();
    return rgba;
  }
  if (!CanDecodeBlocks(format)) return rgba;
  rgba.assign(size_t(width) * height * 4, 0);
  const bool small = format == TextureFormat::BC1 || format == TextureFormat::BC4 ||
                     format == TextureFormat::ETC1 || format == TextureFormat::ETC2 ||
                     format == TextureFormat::ETC2A1;
  const uint32_t blockBytes = small ? 8 : 16;
  // Partial blocks at the edges are stored whole: a width of 5 needs 2 blocks across.
  const uint32_t across = (width + 3) / 4, down = (height + 3) / 4;
  for (uint32_t by = 0; by < down; ++by) {
    for (uint32_t bx = 0; bx < across; ++bx) {
      const uint8_t* block = blocks + (size_t(by) * across + bx) * blockBytes;
      uint8_t texels[16][4];
      switch (format) {
        case TextureFormat::BC1:
          ColourBlock(block, true, texels);
          break;
        case TextureFormat::BC2:
          ColourBlock(block + 8, false, texels);
          ExplicitAlpha(block, texels);
          break;
        case TextureFormat::BC3:
          ColourBlock(block + 8, false, texels);
          InterpolatedAlpha(block, texels);
          break;
        case TextureFormat::BC4:
        case TextureFormat::BC5:
          // SingleChannel writes one channel only, so the rest need defaults first.
          for (auto& t : texels) t[0] = t[1] = t[2] = 0, t[3] = 255;
          SingleChannel(block, texels, 0);
          if (format == TextureFormat::BC5) SingleChannel(block + 8, texels, 1);
          break;
        case TextureFormat::BC7:
          DecodeBc7Block(block, texels);
          break;
        case TextureFormat::ETC1:  // as its superset, the way GPUs read it
        case TextureFormat::ETC2:
          DecodeEtcBlock(block, true, false, texels);
          break;
        case TextureFormat::ETC2A1:
          DecodeEtcBlock(block, true, true, texels);
          break;
        default:  // ETC2 with an EAC alpha block first
          DecodeEtcBlock(block + 8, true, false, texels);
          DecodeEacAlpha(block, texels);
          break;
      }
      for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
        // Drops the padding texels of edge blocks, which would otherwise spill into the next row
        // or past the buffer.
        if (x < width && y < height) std::memcpy(&rgba[(size_t(y) * width + x) * 4], texels[i], 4);
      }
    }
  }
  return rgba;
}

}  // namespace r6m
