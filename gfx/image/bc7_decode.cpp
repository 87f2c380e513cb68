// BC7 blocks to RGBA8: eight modes of partitioned endpoints with optional
// rotation and separate alpha indices.
#include <cstring>
#include <utility>

#include "gfx/image/block_decode_parts.h"

namespace r6m {

namespace {

// Reads a block as a little-endian bit stream: `at` counts bits from the lowest bit of byte 0, and
// the first bit taken becomes bit 0 of the result. Take(0) returns 0 without moving, so fields a
// mode lacks can be read unconditionally. There is no bounds check; the widths in kModes keep the
// reads inside 16 bytes.
struct Bits {
  const uint8_t* b;
  uint32_t at = 0;
  uint32_t Take(uint32_t n) {
    uint32_t v = 0;
    for (uint32_t i = 0; i < n; ++i, ++at) v |= uint32_t(b[at >> 3] >> (at & 7) & 1) << i;
    return v;
  }
};

// Field widths for one mode, where 0 means the field is absent. `colourBits` and `alphaBits` are
// per channel and per endpoint, before any P bit is appended.
struct Mode {
  uint8_t subsets, partitionBits, rotationBits, indexModeBits, colourBits, alphaBits;
  uint8_t endpointPBits, sharedPBits, indexBits, index2Bits;
};
// The row number is the mode number. Each row has to use up exactly 128 bits: mode 6 takes 7 mode
// bits, 2 * 4 * 7 = 56 endpoint bits, 2 P bits and 16 * 4 - 1 = 63 index bits.
constexpr Mode kModes[8] = {
    {3, 4, 0, 0, 4, 0, 1, 0, 3, 0}, {2, 6, 0, 0, 6, 0, 0, 1, 3, 0},
    {3, 6, 0, 0, 5, 0, 0, 0, 2, 0}, {2, 6, 0, 0, 7, 0, 1, 0, 2, 0},
    {1, 0, 2, 1, 5, 6, 0, 0, 2, 3}, {1, 0, 2, 0, 7, 8, 0, 0, 2, 2},
    {1, 0, 0, 0, 7, 7, 1, 0, 4, 0}, {2, 6, 0, 0, 5, 5, 1, 0, 2, 0}};

// Two-subset shapes, one bit per texel with texel 0 lowest. 0xCCCC puts the two right-hand columns
// of the 4x4 block in subset 1.
constexpr uint32_t kPartitions2[64] = {
    0xCCCC, 0x8888, 0xEEEE, 0xECC8, 0xC880, 0xFEEC, 0xFEC8, 0xEC80, 0xC800, 0xFFEC, 0xFE80,
    0xE800, 0xFFE8, 0xFF00, 0xFFF0, 0xF000, 0xF710, 0x008E, 0x7100, 0x08CE, 0x008C, 0x7310,
    0x3100, 0x8CCE, 0x088C, 0x3110, 0x6666, 0x366C, 0x17E8, 0x0FF0, 0x718E, 0x399C, 0xAAAA,
    0xF0F0, 0x5A5A, 0x33CC, 0x3C3C, 0x55AA, 0x9696, 0xA55A, 0x73CE, 0x13C8, 0x324C, 0x3BDC,
    0x6996, 0xC33C, 0x9966, 0x0660, 0x0272, 0x04E4, 0x4E40, 0x2720, 0xC936, 0x936C, 0x39C6,
    0x639C, 0x9336, 0x9CC6, 0x817E, 0xE718, 0xCCF0, 0x0FCC, 0x7744, 0xEE22};

// Three-subset shapes, the subset of each texel in row order. Mode 0 has only 4 partition bits, so
// it reaches just the first 16 rows.
constexpr uint8_t kPartitions3[64][16] = {
    {0, 0, 1, 1, 0, 0, 1, 1, 0, 2, 2, 1, 2, 2, 2, 2}, {0, 0, 0, 1, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 2, 1},
    {0, 0, 0, 0, 2, 0, 0, 1, 2, 2, 1, 1, 2, 2, 1, 1}, {0, 2, 2, 2, 0, 0, 2, 2, 0, 0, 1, 1, 0, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2}, {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 2, 2, 0, 0, 2, 2},
    {0, 0, 2, 2, 0, 0, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2},
    {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2},
    {0, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1, 2}, {0, 1, 2, 2, 0, 1, 2, 2, 0, 1, 2, 2, 0, 1, 2, 2},
    {0, 0, 1, 1, 0, 1, 1, 2, 1, 1, 2, 2, 1, 2, 2, 2}, {0, 0, 1, 1, 2, 0, 0, 1, 2, 2, 0, 0, 2, 2, 2, 0},
    {0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 2, 1, 1, 2, 2}, {0, 1, 1, 1, 0, 0, 1, 1, 2, 0, 0, 1, 2, 2, 0, 0},
    {0, 0, 0, 0, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2}, {0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 1, 1, 1, 1},
    {0, 1, 1, 1, 0, 1, 1, 1, 0, 2, 2, 2, 0, 2, 2, 2}, {0, 0, 0, 1, 0, 0, 0, 1, 2, 2, 2, 1, 2, 2, 2, 1},
    {0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 2, 2, 0, 1, 2, 2}, {0, 0, 0, 0, 1, 1, 0, 0, 2, 2, 1, 0, 2, 2, 1, 0},
    {0, 1, 2, 2, 0, 1, 2, 2, 0, 0, 1, 1, 0, 0, 0, 0}, {0, 0, 1, 2, 0, 0, 1, 2, 1, 1, 2, 2, 2, 2, 2, 2},
    {0, 1, 1, 0, 1, 2, 2, 1, 1, 2, 2, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 1, 1, 0, 1, 2, 2, 1, 1, 2, 2, 1},
    {0, 0, 2, 2, 1, 1, 0, 2, 1, 1, 0, 2, 0, 0, 2, 2}, {0, 1, 1, 0, 0, 1, 1, 0, 2, 0, 0, 2, 2, 2, 2, 2},
    {0, 0, 1, 1, 0, 1, 2, 2, 0, 1, 2, 2, 0, 0, 1, 1}, {0, 0, 0, 0, 2, 0, 0, 0, 2, 2, 1, 1, 2, 2, 2, 1},
    {0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 2, 2, 1, 2, 2, 2}, {0, 2, 2, 2, 0, 0, 2, 2, 0, 0, 1, 2, 0, 0, 1, 1},
    {0, 0, 1, 1, 0, 0, 1, 2, 0, 0, 2, 2, 0, 2, 2, 2}, {0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0},
    {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0},
    {0, 1, 2, 0, 2, 0, 1, 2, 1, 2, 0, 1, 0, 1, 2, 0}, {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1},
    {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 1, 1}, {0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2},
    {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1}, {0, 0, 2, 2, 1, 1, 2, 2, 0, 0, 2, 2, 1, 1, 2, 2},
    {0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 2, 2, 0, 0, 1, 1}, {0, 2, 2, 0, 1, 2, 2, 1, 0, 2, 2, 0, 1, 2, 2, 1},
    {0, 1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 0, 1, 0, 1}, {0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1},
    {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 2, 2, 2}, {0, 2, 2, 2, 0, 1, 1, 1, 0, 2, 2, 2, 0, 1, 1, 1},
    {0, 0, 0, 2, 1, 1, 1, 2, 0, 0, 0, 2, 1, 1, 1, 2}, {0, 0, 0, 0, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2},
    {0, 2, 2, 2, 0, 1, 1, 1, 0, 1, 1, 1, 0, 2, 2, 2}, {0, 0, 0, 2, 1, 1, 1, 2, 1, 1, 1, 2, 0, 0, 0, 2},
    {0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 2, 2, 1, 1, 2},
    {0, 1, 1, 0, 0, 1, 1, 0, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 2, 2},
    {0, 0, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 0, 0, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 2},
    {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1}, {0, 2, 2, 2, 1, 2, 2, 2, 0, 2, 2, 2, 1, 2, 2, 2},
    {0, 1, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {0, 1, 1, 1, 2, 0, 1, 1, 2, 2, 0, 1, 2, 2, 2, 0}};

// The texel of subset 1 whose index is stored one bit short, per two-subset shape. It must lie
// inside subset 1 of the same entry in kPartitions2, so the tables change together.
constexpr uint8_t kAnchor2[64] = {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
                                  15, 2,  8,  2,  2,  8,  8,  15, 2,  8,  2,  2,  8,  8,  2,  2,
                                  15, 15, 6,  8,  2,  8,  15, 15, 2,  8,  2,  2,  2,  15, 15, 6,
                                  6,  2,  6,  8,  15, 15, 2,  2,  15, 15, 15, 15, 15, 2,  2,  15};
// Three-subset shapes have two such texels besides texel 0: this table gives the one in subset 1,
// the next table the one in subset 2. For shape 0 they are texels 3 and 15.
constexpr uint8_t kAnchor3a[64] = {3,  3,  15, 15, 8,  3,  15, 15, 8,  8,  6,  6,  6,  5,  3,  3,
                                   3,  3,  8,  15, 3,  3,  6,  10, 5,  8,  8,  6,  8,  5,  15, 15,
                                   8,  15, 3,  5,  6,  10, 8,  15, 15, 3,  15, 5,  15, 15, 15, 15,
                                   3,  15, 5,  5,  5,  8,  5,  10, 5,  10, 8,  13, 15, 12, 3,  3};
constexpr uint8_t kAnchor3b[64] = {15, 8,  8,  3,  15, 15, 3,  8,  15, 15, 15, 15, 15, 15, 15, 8,
                                   15, 8,  15, 3,  15, 8,  15, 8,  3,  15, 6,  10, 15, 15, 10, 8,
                                   15, 3,  15, 10, 10, 8,  9,  10, 6,  15, 8,  15, 3,  6,  6,  8,
                                   15, 3,  15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 3,  15, 15, 8};

// Interpolation weights in 64ths for 2, 3 and 4 bit indices. The ends are exactly 0 and 64, so the
// first and last index reproduce the endpoints unchanged.
constexpr uint8_t kWeights2[4] = {0, 21, 43, 64};
constexpr uint8_t kWeights3[8] = {0, 9, 18, 27, 37, 46, 55, 64};
constexpr uint8_t kWeights4[16] = {0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64};

// Blends two 8-bit endpoints, with 32 added to round before dividing by 64. For 0 and 255 with a
// 4-bit index of 8 the weight is 34, giving (34 * 255 + 32) >> 6 = 135.
uint8_t Interpolate(uint32_t e0, uint32_t e1, uint32_t index, uint32_t bits) {
  const uint8_t* w = bits == 2 ? kWeights2 : bits == 3 ? kWeights3 : kWeights4;
  return uint8_t(((64 - w[index]) * e0 + w[index] * e1 + 32) >> 6);
}

// With a single subset `partition` is 0 and no table is consulted.
uint32_t Subset(const Mode& m, uint32_t partition, uint32_t texel) {
  if (m.subsets == 2) return kPartitions2[partition] >> texel & 1;
  if (m.subsets == 3) return kPartitions3[partition][texel];
  return 0;
}

// An anchor texel's index has an implied zero top bit that is not stored. Texel 0 is the anchor of
// subset 0 in every shape. A wrong answer here shifts all the indices that follow.
bool IsAnchor(const Mode& m, uint32_t partition, uint32_t texel) {
  if (texel == 0) return true;
  if (m.subsets == 2) return texel == kAnchor2[partition];
  if (m.subsets == 3) return texel == kAnchor3a[partition] || texel == kAnchor3b[partition];
  return false;
}

}  // namespace

// Decodes one 16-byte block into 16 RGBA texels in row order. Fields are taken strictly in stream
// order: partition, rotation, index mode, colours, alphas, P bits, then indices. Since each read
// starts where the last one ended, reordering any of them corrupts the rest.
void DecodeBc7Block(const uint8_t* block, uint8_t texels[16][4]) {
  uint32_t mode = 0;
  while (mode < 8 && !(block[0] >> mode & 1)) ++mode;
  if (mode == 8) {  // reserved: transparent black
    std::memset(texels, 0, 64);
    return;
  }
  const Mode& m = kModes[mode];
  // The mode is the number of zero bits before the first set bit, so the payload starts just past
  // that bit: a low byte of 0x40 is mode 6 and reading begins at bit 7.
  Bits bits{block, mode + 1};
  const uint32_t partition = bits.Take(m.partitionBits);
  const uint32_t rotation = bits.Take(m.rotationBits);
  const uint32_t indexMode = bits.Take(m.indexModeBits);
  uint32_t e[6][4] = {};  // endpoints: subset s uses 2s and 2s + 1
  const uint32_t endpoints = m.subsets * 2u;
  // Values are grouped by channel, not by endpoint: red of all endpoints, then green, then blue,
  // and alpha last.
  for (uint32_t c = 0; c < 3; ++c) {
    for (uint32_t i = 0; i < endpoints; ++i) e[i][c] = bits.Take(m.colourBits);
  }
  // Modes without alpha get a full 255 here, which the P bit and widening steps below leave alone
  // and interpolation returns as 255.
  for (uint32_t i = 0; i < endpoints; ++i) e[i][3] = m.alphaBits ? bits.Take(m.alphaBits) : 255;
  uint32_t colourBits = m.colourBits, alphaBits = m.alphaBits;
  // P bits follow all endpoint values in the stream, so they are collected first and appended as
  // the lowest bit afterwards.
  if (m.endpointPBits || m.sharedPBits) {
    uint32_t p[6];
    for (uint32_t i = 0; i < endpoints; ++i) {
      if (m.endpointPBits) {
        p[i] = bits.Take(1);
      } else if (i % 2 == 0) {
        // A shared bit serves both endpoints of a subset, so it is read at the even one and odd
        // ones consume nothing.
        p[i] = p[i + 1] = bits.Take(1);
      }
    }
    for (uint32_t i = 0; i < endpoints; ++i) {
      for (uint32_t c = 0; c < 3; ++c) e[i][c] = e[i][c] << 1 | p[i];
      if (m.alphaBits) e[i][3] = e[i][3] << 1 | p[i];
    }
    // The stored values are now one bit wider, and the widening below must use the new width.
    ++colourBits;
    if (m.alphaBits) ++alphaBits;
  }
  for (uint32_t i = 0; i < endpoints; ++i) {
    for (uint32_t c = 0; c < 3; ++c) {
      // Widens to 8 bits by moving the value to the top and repeating its high bits below. In mode
      // 0, 4 bits plus a P bit might give 19 of 31: 19 << 3 = 152, and 152 | 152 >> 5 = 156. Full
      // scale thus becomes 255, and values already 8 bits wide stay as they are.
      e[i][c] = e[i][c] << (8 - colourBits);
      e[i][c] |= e[i][c] >> colourBits;
    }
    if (m.alphaBits) {
      e[i][3] = e[i][3] << (8 - alphaBits);
      e[i][3] |= e[i][3] >> alphaBits;
    }
  }
  uint32_t index[16], index2[16];
  for (uint32_t t = 0; t < 16; ++t) {
    index[t] = bits.Take(m.indexBits - (IsAnchor(m, partition, t) ? 1 : 0));
  }
  if (m.index2Bits) {
    // Modes with a second index set have one subset, so only texel 0 is short.
    for (uint32_t t = 0; t < 16; ++t) index2[t] = bits.Take(m.index2Bits - (t == 0 ? 1 : 0));
  }
  for (uint32_t t = 0; t < 16; ++t) {
    const uint32_t s = Subset(m, partition, t);
    const uint32_t* a = e[2 * s];
    const uint32_t* b = e[2 * s + 1];
    uint8_t rgba[4];
    if (m.index2Bits) {
      // The index mode bit swaps which set drives colour and which alpha, and the widths must swap
      // with them. In mode 4 colour normally has 2-bit indices and alpha 3-bit ones.
      const uint32_t ci = indexMode ? index2[t] : index[t];
      const uint32_t ai = indexMode ? index[t] : index2[t];
      const uint32_t cb = indexMode ? m.index2Bits : m.indexBits;
      const uint32_t ab = indexMode ? m.indexBits : m.index2Bits;
      for (uint32_t c = 0; c < 3; ++c) rgba[c] = Interpolate(a[c], b[c], ci, cb);
      rgba[3] = Interpolate(a[3], b[3], ai, ab);
    } else {
      for (uint32_t c = 0; c < 4; ++c) rgba[c] = Interpolate(a[c], b[c], index[t], m.indexBits);
    }
    // Rotation 1, 2 or 3 exchanges alpha with red, green or blue. It has to come after
    // interpolation, because the separately indexed channel is still in the alpha slot until then.
    if (rotation) std::swap(rgba[3], rgba[rotation - 1]);
    std::memcpy(texels[t], rgba, 4);
  }
}

}  // namespace r6m
