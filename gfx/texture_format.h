#pragma once
// Sizes and kinds of the texture formats, shared by both backends.
#include <cstdint>

#include "gfx/gfx.h"

namespace r6gfx {

struct FormatInfo {
  const char* name;
  uint8_t blockWidth;   // 1 for uncompressed formats
  uint8_t blockHeight;
  uint8_t blockBytes;   // bytes per block (per texel when uncompressed)
  bool compressed;
  bool depth;
};

const FormatInfo& formatInfo(TextureFormat format);
const char* formatName(TextureFormat format);

uint8_t mipCount(uint32_t width, uint32_t height);
// Bytes of one layer's level: whole blocks, tightly packed.
uint32_t levelSize(TextureFormat format, uint32_t width, uint32_t height, uint8_t mip);
// Bytes of all layers with their mips, in creation order.
uint64_t textureSize(TextureFormat format, uint32_t width, uint32_t height, uint8_t mips,
                     uint32_t layers);
// Offset of (layer, mip) in creation data.
uint64_t levelOffset(TextureFormat format, uint32_t width, uint32_t height, uint8_t mips,
                     uint32_t layer, uint8_t mip);

}  // namespace r6gfx
