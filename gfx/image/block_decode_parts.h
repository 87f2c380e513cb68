#pragma once
// Internal to the block decoder: one 4 x 4 block of each family to RGBA8
// texels, row by row.
#include <cstdint>

namespace r6m {

void DecodeBc7Block(const uint8_t* block, uint8_t texels[16][4]);
// ETC1 (etc2 false) or ETC2 colour; punchThrough for the one-bit-alpha form.
void DecodeEtcBlock(const uint8_t* block, bool etc2, bool punchThrough, uint8_t texels[16][4]);
// Writes only the alpha of the texels.
void DecodeEacAlpha(const uint8_t* block, uint8_t texels[16][4]);

}  // namespace r6m
