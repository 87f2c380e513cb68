// ETC1 and ETC2 blocks to RGBA8: individual and differential colours, the
// T, H and planar modes, punch-through alpha and EAC alpha blocks.
#include <algorithm>
#include <cstring>

#include "gfx/image/block_decode_parts.h"

namespace r6m {

namespace {

// The row is the block half's three-bit table number, the column a texel's two-bit index.
constexpr int kModifiers[8][4] = {{2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},
                                  {13, 42, -13, -42}, {18, 60, -18, -60}, {24, 80, -24, -80},
                                  {33, 106, -33, -106}, {47, 183, -47, -183}};
// Colour offsets of the T and H modes, picked by a three-bit number.
constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// The row is the block's four-bit table number, the column a texel's three-bit index.
constexpr int kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// The first byte lands in bits 63..56, so the bit positions used below count down from the start
// of the block.
uint64_t BigEndian64(const uint8_t* b) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = v << 8 | b[i];
  return v;
}

// Both ends are included: Field(v, 63, 59) shifts by 59 and masks with 31. The range must be
// shorter than 64 bits.
uint32_t Field(uint64_t v, int high, int low) {
  return uint32_t(v >> low & ((uint64_t(1) << (high - low + 1)) - 1));
}

uint8_t Clamp(int v) { return uint8_t(std::clamp(v, 0, 255)); }
// The Extend functions repeat the top bits in the freed low ones, so 0 stays 0 and the largest
// value becomes 255. Extend5(16) is 128 | 4 = 132, where a bare shift would turn 31 into 248.
int Extend4(uint32_t c) { return int(c << 4 | c); }
int Extend5(uint32_t c) { return int(c << 3 | c >> 2); }
int Extend6(uint32_t c) { return int(c << 2 | c >> 4); }
int Extend7(uint32_t c) { return int(c << 1 | c >> 6); }

// The two-bit index of texel (x, y): most significant bit in bits 16..31.
uint32_t PixelIndex(uint64_t v, uint32_t x, uint32_t y) {
  // Indices run down the columns while texels are stored by rows: texel (2, 1) has bit 9, so its
  // index comes from bits 25 and 9.
  const uint32_t bit = x * 4 + y;
  return (uint32_t(v >> (16 + bit)) & 1) << 1 | (uint32_t(v >> bit) & 1);
}

// Shared by the T and H modes, whose four colours are picked directly by index. The caller passes
// punchThrough only for blocks not marked opaque; index 2 is then transparent black.
void Paint(uint64_t v, const int paint[4][3], bool punchThrough, uint8_t texels[16][4]) {
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 4; ++x) {
      const uint32_t i = PixelIndex(v, x, y);
      uint8_t* t = texels[y * 4 + x];
      if (punchThrough && i == 2) {
        std::memset(t, 0, 4);
        continue;
      }
      for (int c = 0; c < 3; ++c) t[c] = Clamp(paint[i][c]);
      t[3] = 255;
    }
  }
}

}  // namespace

// The mode is not stored as such: ETC2 signals it by a second base colour outside 0..31, tested in
// red, green, blue order for T, H and planar. The order matters, since a T block's green and blue
// bits may overflow too. With etc2 false these tests are skipped.
void DecodeEtcBlock(const uint8_t* block, bool etc2, bool punchThrough, uint8_t texels[16][4]) {
  const uint64_t v = BigEndian64(block);
  // Punch-through blocks have no individual mode: the bit says "opaque".
  const bool differential = punchThrough || Field(v, 33, 33);
  const bool transparentIndex = punchThrough && !Field(v, 33, 33);
  int base[2][3];
  if (differential) {
    const int r = int(Field(v, 63, 59)), g = int(Field(v, 55, 51)), b = int(Field(v, 47, 43));
    // Three-bit two's complement: 3 stays 3, 5 becomes -3.
    auto delta = [](uint32_t d) { return d >= 4 ? int(d) - 8 : int(d); };
    const int r2 = r + delta(Field(v, 58, 56)), g2 = g + delta(Field(v, 50, 48)),
              b2 = b + delta(Field(v, 42, 40));
    // A red of 30 with a delta of 3 gives 33, which selects this mode.
    if (etc2 && (r2 < 0 || r2 > 31)) {  // T mode
      // Red is split around bit 58, which together with bits 63..61 is left free to force the
      // overflow.
      const int c1[3] = {Extend4(Field(v, 60, 59) << 2 | Field(v, 57, 56)), Extend4(Field(v, 55, 52)),
                         Extend4(Field(v, 51, 48))};
      const int c2[3] = {Extend4(Field(v, 47, 44)), Extend4(Field(v, 43, 40)),
                         Extend4(Field(v, 39, 36))};
      // Bit 33 is stepped over because it is the differential or opaque flag. Bits 35..34 of 2 and
      // bit 32 of 1 give entry 5, a distance of 32.
      const int d = kDistances[Field(v, 35, 34) << 1 | Field(v, 32, 32)];
      int paint[4][3];
      for (int c = 0; c < 3; ++c) {
        paint[0][c] = c1[c];
        paint[1][c] = c2[c] + d;
        paint[2][c] = c2[c];
        paint[3][c] = c2[c] - d;
      }
      Paint(v, paint, transparentIndex, texels);
      return;
    }
    if (etc2 && (g2 < 0 || g2 > 31)) {  // H mode
      const uint32_t r1 = Field(v, 62, 59), g1 = Field(v, 58, 56) << 1 | Field(v, 52, 52),
                     b1 = Field(v, 51, 51) << 3 | Field(v, 49, 47);
      const uint32_t rr2 = Field(v, 46, 43), gg2 = Field(v, 42, 39), bb2 = Field(v, 38, 35);
      // Only two distance bits are stored; the lowest comes from the order of the two colours,
      // compared as 12-bit numbers. Equal colours count as 1.
      const uint32_t first = r1 << 8 | g1 << 4 | b1, second = rr2 << 8 | gg2 << 4 | bb2;
      const int d = kDistances[Field(v, 34, 34) << 2 | Field(v, 32, 32) << 1 | (first >= second ? 1 : 0)];
      const int c1[3] = {Extend4(r1), Extend4(g1), Extend4(b1)};
      const int c2[3] = {Extend4(rr2), Extend4(gg2), Extend4(bb2)};
      int paint[4][3];
      for (int c = 0; c < 3; ++c) {
        paint[0][c] = c1[c] + d;
        paint[1][c] = c1[c] - d;
        paint[2][c] = c2[c] + d;
        paint[3][c] = c2[c] - d;
      }
      Paint(v, paint, transparentIndex, texels);
      return;
    }
    if (etc2 && (b2 < 0 || b2 > 31)) {  // planar, always opaque
      // Colours at three corners of a plane: o at texel (0, 0), h at x = 4 and vv at y = 4, the
      // last two just outside the block. Green has 7 bits, red and blue 6.
      const int o[3] = {Extend6(Field(v, 62, 57)), Extend7(Field(v, 56, 56) << 6 | Field(v, 54, 49)),
                        Extend6(Field(v, 48, 48) << 5 | Field(v, 44, 43) << 3 | Field(v, 41, 39))};
      const int h[3] = {Extend6(Field(v, 38, 34) << 1 | Field(v, 32, 32)), Extend7(Field(v, 31, 25)),
                        Extend6(Field(v, 24, 19))};
      const int vv[3] = {Extend6(Field(v, 18, 13)), Extend7(Field(v, 12, 6)), Extend6(Field(v, 5, 0))};
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
          uint8_t* t = texels[y * 4 + x];
          for (int c = 0; c < 3; ++c) {
            // The 2 rounds before the division by 4: o = 100, h = 200, vv = 100 at (1, 0) gives
            // 502 >> 2 = 125. Far texels can leave 0..255, hence the clamp.
            t[c] = Clamp((x * (h[c] - o[c]) + y * (vv[c] - o[c]) + 4 * o[c] + 2) >> 2);
          }
          t[3] = 255;
        }
      }
      return;
    }
    base[0][0] = Extend5(uint32_t(r));
    base[0][1] = Extend5(uint32_t(g));
    base[0][2] = Extend5(uint32_t(b));
    base[1][0] = Extend5(uint32_t(r2));
    base[1][1] = Extend5(uint32_t(g2));
    base[1][2] = Extend5(uint32_t(b2));
  } else {
    base[0][0] = Extend4(Field(v, 63, 60));
    base[1][0] = Extend4(Field(v, 59, 56));
    base[0][1] = Extend4(Field(v, 55, 52));
    base[1][1] = Extend4(Field(v, 51, 48));
    base[0][2] = Extend4(Field(v, 47, 44));
    base[1][2] = Extend4(Field(v, 43, 40));
  }
  const uint32_t table[2] = {Field(v, 39, 37), Field(v, 36, 34)};
  const bool flip = Field(v, 32, 32);
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 4; ++x) {
      // Flip splits the block into top and bottom halves, otherwise left and right. Each half has
      // its own base colour and table.
      const uint32_t sub = flip ? (y >= 2) : (x >= 2);
      const uint32_t i = PixelIndex(v, x, y);
      uint8_t* t = texels[y * 4 + x];
      if (transparentIndex && i == 2) {
        std::memset(t, 0, 4);
        continue;
      }
      // Index order: +a, +b, -a, -b; without opacity the small step is 0.
      const int m = transparentIndex && i == 0 ? 0 : kModifiers[table[sub]][i];
      for (int c = 0; c < 3; ++c) t[c] = Clamp(base[sub][c] + m);
      t[3] = 255;
    }
  }
}

// Call it after DecodeEtcBlock when both fill the same texels, because the colour decoder writes
// alpha as well.
void DecodeEacAlpha(const uint8_t* block, uint8_t texels[16][4]) {
  const uint64_t v = BigEndian64(block);
  const int base = int(Field(v, 63, 56)), multiplier = int(Field(v, 55, 52));
  const int* modifiers = kAlphaModifiers[Field(v, 51, 48)];
  for (uint32_t x = 0; x < 4; ++x) {
    for (uint32_t y = 0; y < 4; ++y) {
      // Three-bit indices run down the columns from bit 47: texel (1, 2) is the seventh, at bits
      // 29..27.
      const uint32_t at = 45 - 3 * (x * 4 + y);
      // Base 128, multiplier 2 and table 0 with index 7 give 128 + 14 * 2 = 156.
      texels[y * 4 + x][3] = Clamp(base + modifiers[Field(v, int(at + 2), int(at))] * multiplier);
    }
  }
}

}  // namespace r6m
