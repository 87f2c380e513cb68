// The phone icon shown before players who play on a phone, painted from six
// rounded rectangles rather than read from game data.
#include <algorithm>
#include <cmath>

#include "world/name_tags.h"

namespace r6m {

namespace {

struct RoundedRect {
  double left, top, right, bottom, radius;
  double r, g, b, a;
};

// A dark frame, a light and a gold body, a dark screen, an earpiece and a
// home button.
constexpr RoundedRect kPhone[6] = {
    {0, 0, 30, 48, 7.2, 20, 10, 4, 230},
    {3, 3, 27, 45, 5.76, 255, 232, 160, 255},
    {4.6, 4.6, 25.4, 43.4, 4.8, 232, 190, 96, 255},
    {6.84, 8.88, 23.16, 36.6, 1.44, 40, 24, 10, 255},
    {11.64, 5.31, 18.36, 6.99, 0.84, 40, 24, 10, 255},
    {12.84, 38.7, 17.16, 43.02, 2.16, 40, 24, 10, 255},
};

bool Inside(const RoundedRect& k, double x, double y) {
  if (x < k.left || x > k.right || y < k.top || y > k.bottom) return false;
  const double nx = std::clamp(x, k.left + k.radius, k.right - k.radius);
  const double ny = std::clamp(y, k.top + k.radius, k.bottom - k.radius);
  return (x - nx) * (x - nx) + (y - ny) * (y - ny) <= k.radius * k.radius;
}

}  // namespace

std::vector<uint8_t> PhoneIconPixels() {
  constexpr int kWidth = 30, kHeight = 48;
  std::vector<uint8_t> out(size_t(kWidth) * kHeight * 4, 0);
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      double colour[3] = {0, 0, 0}, alpha = 0;
      for (const RoundedRect& k : kPhone) {
        int hits = 0;
        for (int i = 0; i < 4; ++i) {
          for (int j = 0; j < 4; ++j) {
            hits += Inside(k, px + (i + 0.5) / 4, py + (j + 0.5) / 4) ? 1 : 0;
          }
        }
        const double a = hits / 16.0 * k.a / 255;
        colour[0] = colour[0] * (1 - a) + k.r / 255 * a;
        colour[1] = colour[1] * (1 - a) + k.g / 255 * a;
        colour[2] = colour[2] * (1 - a) + k.b / 255 * a;
        alpha = alpha * (1 - a) + a;
      }
      if (alpha <= 0) continue;
      uint8_t* p = &out[(size_t(py) * kWidth + size_t(px)) * 4];
      for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::round(std::min(colour[c] / alpha, 1.0) * 255));
      p[3] = uint8_t(std::round(alpha * 255));
    }
  }
  return out;
}

}  // namespace r6m
