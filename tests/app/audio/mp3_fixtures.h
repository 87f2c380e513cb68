#pragma once
// MP3 files made at test time with the lame encoder, and their decoding by
// the mpg123 program as the reference.
#include <cstdint>
#include <string>
#include <vector>

namespace r6test {

class TempDir;

// Empty when the program is missing; otherwise its path.
std::string ToolPath(const std::string& program);

struct Tone {
  int rate = 44100;
  int channels = 2;
  double seconds = 0.5;
  std::vector<std::string> lameArgs;  // extra encoder options
};

// Encodes a tone (a different pitch per channel, with a slow sweep) into
// dir/name. Empty when encoding failed.
std::vector<uint8_t> EncodeTone(const TempDir& dir, const std::string& name, const Tone& tone);

// The file decoded by the mpg123 program, without gapless trimming, as
// interleaved 16-bit values.
std::vector<int16_t> ReferenceDecode(const std::string& file);

std::vector<uint8_t> BytesOf(const std::string& text);

}  // namespace r6test
