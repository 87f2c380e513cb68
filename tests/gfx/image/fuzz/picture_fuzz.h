#pragma once
// One fuzz input: the bytes of a picture file as game data holds it (PNG, JPEG, KTX or DDS).
#include <cstddef>
#include <cstdint>

namespace r6fuzz {

// Reads the picture, converts it to RGBA8 and makes a texture of it on the recording
// renderer (started on the first call) twice: once sampling its stored format, once
// sampling no block-compressed format. Traps on any broken invariant.
void RunPictureInput(const uint8_t* data, size_t size);

}  // namespace r6fuzz
