#pragma once
// A render compared with a reviewed picture: every channel within 3, and at
// most 0.2 % of the pixels further off (rasteriser rounding on edges). A
// missing picture is written from the render and the test fails until it is
// reviewed and kept; a failing render is written beside the build as `actual`.
#include <cstdint>
#include <string>
#include <vector>

namespace r6test {

void ExpectLikeGolden(const std::string& golden, const std::string& actual, const std::vector<uint8_t>& rgba,
                      int width, int height);

// Read-back rows in bottom-first order turned top first, as pictures store them.
void RowsTopFirst(std::vector<uint8_t>& rgba, int width, int height);

}  // namespace r6test
