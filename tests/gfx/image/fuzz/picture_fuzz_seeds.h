#pragma once
// Seed inputs of the picture fuzzing: KTX and DDS files of every format the readers take,
// with blocks from the encoders (BC1 from the DXT compressor, ASTC from the reference
// encoder), random blocks that reach every mode of BC7 and ETC, hand-made ETC2 blocks of
// each mode, every plain pixel layout, whole and partial mip chains, and headers that claim
// a 65,535 x 65,535 picture. PNG and JPEG seeds come from the Python picture oracle.
#include <cstdint>
#include <string>
#include <vector>

namespace r6fuzz {

struct PictureSeed {
  std::string name;  // file name
  std::vector<uint8_t> bytes;
};

std::vector<PictureSeed> PictureSeeds();

}  // namespace r6fuzz
