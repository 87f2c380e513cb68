#pragma once
// A drawable picture: a texture and the part of it that holds the picture.

#include <cstdint>

namespace r6m {

struct ScreenImage {
  uint16_t texture = 0xFFFF;  // none: every primitive draws nothing for it
  float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
  float aspect = 4.0f / 3.0f;  // width / height
};

}  // namespace r6m
