/*
 * Draws the printable ASCII codes into the overlay's font bitmap. stb_easy_font turns each
 * character into quads, and buildDebugFont fills those rectangles into the character's cell,
 * clipped so that no glyph spills into a neighbour.
 */
#include "gfx/gl/debug_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace r6gfx::detail {

void buildDebugFont(uint8_t* pixels) {
  std::memset(pixels, 0, kDebugFontSize * kDebugFontSize);
  // Must keep stb_easy_font's 16-byte vertex layout, as the library writes straight into the
  // array.
  struct Vertex {
    float x, y, z;
    unsigned char color[4];
  };
  static Vertex quads[4 * 64];
  for (int code = 33; code < 127; ++code) {
    char text[2] = {char(code), 0};
    const int count = stb_easy_font_print(0, 0, text, nullptr, quads, sizeof quads);
    // 'A' (65) gets cellX 8 and cellY 64.
    const int cellX = (code % 16) * 8;
    const int cellY = (code / 16) * 16;
    for (int q = 0; q < count; ++q) {
      const Vertex* v = &quads[4 * q];
      // Glyphs are about 6 x 10 units with descenders below; one unit is one texel.
      const int x0 = int(std::lround(v[0].x)) + 1, y0 = int(std::lround(v[0].y)) + 3;
      const int x1 = int(std::lround(v[2].x)) + 1, y1 = int(std::lround(v[2].y)) + 3;
      for (int y = std::max(0, y0); y < std::min(16, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(8, x1); ++x) {
          pixels[(cellY + y) * kDebugFontSize + cellX + x] = 255;
        }
      }
    }
  }
}

}  // namespace r6gfx::detail
