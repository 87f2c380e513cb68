#pragma once
// Reader of KTX (version 1) picture files: one 2D image with its mip levels,
// block-compressed or 8-bit uncompressed. Every size in the file is checked
// against the file's length and the image limits before it is used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace r6m {

struct KtxImage {
  r6gfx::TextureFormat format = r6gfx::TextureFormat::RGBA8;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t mips = 1;  // 1, or the whole chain down to 1 x 1
  // Every level from the largest, tightly packed; uncompressed pixels come
  // out as RGBA8 whatever channels the file stored.
  std::vector<uint8_t> data;
};

bool IsKtx(const uint8_t* data, size_t size);

// False with a short reason when the file is not a KTX picture this reader
// takes: not 2D, a format it does not know, or sizes that do not add up.
// A partial mip chain keeps only its first level.
bool ReadKtx(const uint8_t* data, size_t size, KtxImage& image, std::string& error);

}  // namespace r6m
