#pragma once
// Picture files to pixels: PNG and JPEG, KTX and DDS. Pictures come from game
// data and the network, so sizes are bounded (gfx/image/image_limits.h) and
// damaged or cut-off files are refused. WebP, AVIF and other formats are not
// read: the game's pictures are PNG, JPEG, KTX and DDS.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace r6m {

struct Picture {
  r6gfx::TextureFormat format = r6gfx::TextureFormat::RGBA8;
  uint16_t width = 0, height = 0;
  uint8_t mips = 1;           // 1, or the whole chain down to 1 x 1
  std::vector<uint8_t> data;  // every level from the largest, tightly packed
};

// Where a picture comes from sets how many pixels it may have.
enum class PictureSource : uint8_t { kGameData, kDownload };
uint64_t PixelBudget(PictureSource source);

// The picture as stored: PNG and JPEG become RGBA8, KTX and DDS keep their
// blocks (uncompressed KTX and DDS pixels become RGBA8). Before decoding, the
// declared size is checked against the source's pixel budget and against the
// data present (a scan too short for its blocks is refused, not padded out);
// `reason` tells why a picture was refused. The shorter form reads game data.
bool ReadPicture(const std::vector<uint8_t>& bytes, PictureSource source, Picture& picture,
                 std::string& reason);
bool ReadPicture(const std::vector<uint8_t>& bytes, Picture& picture);
// Every level of a block-compressed picture to RGBA8; others stay as they are.
bool PictureToRgba8(Picture& picture);
// Picture bytes to RGBA8, all levels: ReadPicture, then PictureToRgba8.
bool DecodePictureRgba8(const std::vector<uint8_t>& bytes, Picture& picture);

}  // namespace r6m
