#pragma once
// Byte reading shared by the texture-file readers (DDS and KTX).
#include <cstdint>

namespace r6m {

inline uint32_t TextureFileLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A side of mip level `mip`: halved per level, never below one texel.
inline uint32_t TextureLevelSide(uint32_t side, uint32_t mip) { return side >> mip ? side >> mip : 1; }

}  // namespace r6m
