/*
 * Checks a render against a stored PNG inside a GoogleTest test, and turns bottom-first rows over.
 * stb reads and writes the pictures. Both functions work on tightly packed RGBA8, four bytes a
 * pixel with no padding between rows.
 */
#include "tests/support/golden_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace r6test {

void ExpectLikeGolden(const std::string& golden, const std::string& actual, const std::vector<uint8_t>& rgba,
                      int width, int height) {
  // A failed ASSERT or FAIL leaves only this function; the calling test runs on. This check keeps
  // the loop below inside `rgba`.
  ASSERT_EQ(rgba.size(), size_t(width) * size_t(height) * 4);
  if (!std::filesystem::exists(golden)) {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    stbi_write_png(golden.c_str(), width, height, 4, rgba.data(), width * 4);
    FAIL() << "wrote " << golden << ": review it by eye and keep it";
  }
  int w = 0, h = 0, channels = 0;
  // The last argument makes stb deliver four channels even when the file holds fewer, so both
  // buffers index alike.
  stbi_uc* expected = stbi_load(golden.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(expected, nullptr) << golden;
  ASSERT_EQ(w, width);
  ASSERT_EQ(h, height);
  int off = 0, worst = 0;
  for (size_t p = 0; p < size_t(w) * size_t(h); ++p) {
    int d = 0;
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(rgba[p * 4 + c]) - int(expected[p * 4 + c])));
    worst = std::max(worst, d);
    if (d > 3) ++off;
  }
  stbi_image_free(expected);
  // Integer division rounds down: 1280 x 720 allows 1843 pixels off, while a picture under 500
  // pixels allows none.
  if (off > w * h / 500) {
    stbi_write_png(actual.c_str(), width, height, 4, rgba.data(), width * 4);
    FAIL() << off << " pixels differ from " << golden << " (worst by " << worst << "); the render is in "
           << actual;
  }
}

void RowsTopFirst(std::vector<uint8_t>& rgba, int width, int height) {
  const size_t row = size_t(width) * 4;
  // With an odd height the middle row stays put: for 5 rows, 0 swaps with 4 and 1 with 3.
  for (size_t y = 0; y < size_t(height) / 2; ++y) {
    std::swap_ranges(rgba.begin() + long(y * row), rgba.begin() + long((y + 1) * row),
                     rgba.begin() + long((size_t(height) - 1 - y) * row));
  }
}

}  // namespace r6test
