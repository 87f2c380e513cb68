#include "ui/kit/draw_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gfx/gfx.h"

namespace r6m {

namespace {

bool gClipped = false;
uint16_t gClip[4] = {0, 0, 0, 0};

uint16_t Pixel(float v) { return uint16_t(std::clamp(v, 0.0f, 65535.0f)); }

}  // namespace

void SetDrawClip(const Box& box) {
  // Whole pixels the box touches; a box that is not a number clips everything away.
  const float x0 = std::floor(box.x), y0 = std::floor(box.y);
  const float x1 = std::ceil(box.x + box.w), y1 = std::ceil(box.y + box.h);
  const bool sound = x1 > x0 && y1 > y0;
  gClip[0] = sound ? Pixel(x0) : 0;
  gClip[1] = sound ? Pixel(y0) : 0;
  gClip[2] = sound ? uint16_t(Pixel(x1) - gClip[0]) : 0;
  gClip[3] = sound ? uint16_t(Pixel(y1) - gClip[1]) : 0;
  gClipped = true;
}

void ClearDrawClip() { gClipped = false; }

void ApplyDrawClip() {
  if (gClipped) r6gfx::setScissor(gClip[0], gClip[1], gClip[2], gClip[3]);
}

}  // namespace r6m
