#pragma once
// Block-compressed pixels to RGBA8 on the CPU, for renderers that cannot
// sample a picture's stored format.
#include <cstdint>
#include <vector>

#include "gfx/gfx.h"

namespace r6m {

// True for the formats DecodeBlocks handles: BC1, BC2 and BC3.
bool CanDecodeBlocks(r6gfx::TextureFormat format);

// One level of width x height texels stored as 4 x 4 blocks to tightly
// packed RGBA8. The input holds exactly the level's whole blocks.
std::vector<uint8_t> DecodeBlocks(r6gfx::TextureFormat format, const uint8_t* blocks,
                                  uint32_t width, uint32_t height);

}  // namespace r6m
