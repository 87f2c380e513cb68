#pragma once
// Reader of DDS picture files: one 2D image with its mip levels, BC1 to BC5,
// BC7, or 32-bit RGBA/BGRA. Every size in the file is checked against the
// file's length and the image limits before it is used.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/image/ktx_file.h"

namespace r6m {

bool IsDds(const uint8_t* data, size_t size);

// False with a short reason for anything else (cube maps, volumes, arrays,
// other pixel formats, sizes that do not add up). Uncompressed pixels come
// out as RGBA8; a partial mip chain keeps only its first level.
bool ReadDds(const uint8_t* data, size_t size, KtxImage& image, std::string& error);

}  // namespace r6m
