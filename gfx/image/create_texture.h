#pragma once
// GPU textures from picture files: PNG, JPEG, KTX and DDS (gfx/image/picture_file.h).
// Main thread only (rendering thread).
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {

enum class PictureSource : uint8_t;  // gfx/image/picture_file.h

// A 2D texture of the picture with the renderer's default sampling, its mip
// levels included when a KTX or DDS file has the whole chain. Block-compressed
// pictures go to the GPU as they are when the renderer samples their format,
// else as RGBA8; every other picture becomes RGBA8. r6gfx::kInvalidHandle
// for empty bytes and for anything refused; width and height are written
// (when not null) only on success.
uint16_t CreateTexture(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height);
// The same within the pixel budget of `source` (game data when not given); a
// refused picture is logged with `name` and the reason, once per name.
uint16_t CreateTexture(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height,
                       const std::string& name, PictureSource source);
uint16_t CreateTexture(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height,
                       const std::string& name);
// The same from game data, also handing back the size and, for an RGBA8
// picture without mips, its pixels (left empty otherwise), for a caller that
// copies them elsewhere.
uint16_t CreateTexture(const std::vector<uint8_t>& bytes, const std::string& name, uint16_t& width,
                       uint16_t& height, std::vector<uint8_t>& rgba);

}  // namespace r6m
