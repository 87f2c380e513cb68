#pragma once
// PNG files made in memory, for pictures a test serves as game data.
#include <cstdint>
#include <string>
#include <vector>

namespace r6test {

using Bytes = std::vector<uint8_t>;

// A text file's bytes.
inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A PNG of the given RGBA8 pixels.
Bytes Png(int width, int height, const std::vector<uint8_t>& rgba);
// A PNG of one colour (0xRRGGBBAA), for pictures whose content does not matter.
Bytes SolidPng(int width, int height, uint32_t rgba = 0xFFFFFFFF);

}  // namespace r6test
