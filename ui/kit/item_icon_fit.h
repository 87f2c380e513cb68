#pragma once
// Where an item's picture goes in its frame: item pictures come in square,
// tall and wide shapes, and each keeps its own aspect.
#include <algorithm>
#include <cmath>

#include "ui/kit/draw_types.h"

namespace r6m {

// The box of an icon of `size` pixels in `box`, by the picture's aspect, centred;
// a tall one takes the box's height less 2 × scale. A picture without a size
// counts as square.
inline Box FitItemIcon(const ScreenImage& image, const Box& box, float size, float scale) {
  // A missing picture has no size: 0 ÷ 0 would make the box NaN.
  float a = image.aspect;
  if (image.texture == kNoPicture || !std::isfinite(a) || !(a > 0)) a = 1;
  float w = size, h = size;
  if (a < 0.9f) {
    h = std::max(size, box.h - 2 * scale);
    w = a * h;
  } else if (a > 1.1f) {
    h = size / a;
  }
  return Box{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

}  // namespace r6m
