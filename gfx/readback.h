#pragma once
// Reading rendered pixels back, after frame(): for tests and screenshots.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace r6gfx {

// The back buffer as RGBA8, top row first. Only on the GL backend.
bool readBackBuffer(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height,
                    std::string& error);
// One level of layer 0 in the texture's own format, rows in texture order
// (v = 0 first; on a bottom-left-origin renderer a render target's bottom row).
bool readTexture(TextureHandle handle, uint8_t mip, std::vector<uint8_t>& data,
                 std::string& error);

}  // namespace r6gfx
