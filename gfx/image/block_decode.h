#pragma once
// Block-compressed pixels to RGBA8 on the CPU, for renderers that cannot
// sample a picture's stored format.
#include <cstdint>
#include <vector>

#include "gfx/gfx.h"

namespace r6m {

// True for the formats DecodeBlocks handles: every block-compressed one.
bool CanDecodeBlocks(r6gfx::TextureFormat format);

// One level of width x height texels stored as blocks to tightly packed
// RGBA8, the way a GPU samples them (one-channel BC4 as red, BC5 as red and
// green, blue 0 and alpha 1). The input holds exactly the level's whole
// blocks. Empty when the blocks cannot be decoded.
std::vector<uint8_t> DecodeBlocks(r6gfx::TextureFormat format, const uint8_t* blocks,
                                  uint32_t width, uint32_t height);

// ASTC through the reference codec (LDR).
bool DecodeAstc(r6gfx::TextureFormat format, const uint8_t* blocks, uint32_t width,
                uint32_t height, std::vector<uint8_t>& rgba);

}  // namespace r6m
