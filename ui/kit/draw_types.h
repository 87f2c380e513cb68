#pragma once
// Plain values shared by every 2D drawing primitive of the kit.
#include <cstdint>

namespace r6m {

// A rectangle in screen pixels, y downward; empty when w or h is 0 or less.
struct Box {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
};

// The texture handle of no picture, which every primitive silently skips.
inline constexpr uint16_t kNoPicture = 0xFFFF;

// Plain white, the colour of most text.
inline constexpr uint32_t kWhite = 0xFFFFFF;

// The texture rectangle of a whole picture: left, top, right, bottom.
inline constexpr float kWholePicture[4] = {0, 0, 1, 1};

// A drawable picture: part of a texture, or kNoPicture.
struct ScreenImage {
  uint16_t texture = kNoPicture;
  float uMin = 0;
  float vMin = 0;
  float uMax = 1;
  float vMax = 1;
  float aspect = 4.0f / 3.0f;  // width / height
};

// The colour of a vector shape: 0xRRGGBB and an alpha 0..1.
struct Paint {
  uint32_t color = 0xFFFFFF;
  float alpha = 1;
};

// Whether a drawn box (width above 0) holds the point; the far edges are outside.
inline bool BoxHolds(const Box& b, float x, float y) {
  return b.w > 0 && b.x <= x && x < b.x + b.w && b.y <= y && y < b.y + b.h;
}

// `b` grown by left, right, up and down, each times `scale`; a box not drawn stays empty.
inline Box GrownBox(const Box& b, float left, float right, float up, float down, float scale) {
  if (!(b.w > 0)) return {};
  return Box{b.x - left * scale, b.y - up * scale, b.w + (left + right) * scale, b.h + (up + down) * scale};
}

// The same control: a shown box at the same place.
inline bool SameBox(const Box& a, const Box& b) {
  return a.w > 0 && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace r6m
