#pragma once
// GPU textures from picture files: PNG, JPEG and KTX. Pictures come from game
// data and the network, so sizes are bounded (ui/kit/image_limits.h) and
// damaged or cut-off files are refused. Main thread only (rendering thread).
#include <cstdint>
#include <vector>

namespace r6m {

// A 2D texture of the picture with the renderer's default sampling, its mip
// levels included when a KTX file has the whole chain. Block-compressed KTX
// pictures go to the GPU as they are when the renderer samples their format,
// else as RGBA8 when they can be decoded here (BC1 to BC3); every other
// picture becomes RGBA8. 0xFFFF for empty bytes and for anything refused;
// width and height are written (when not null) only on success.
uint16_t CreateTexture(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height);

}  // namespace r6m
