#pragma once
// Small point and box tests the touch overlay's files share.
#include <algorithm>
#include <cmath>

#include "app/hud/touch_controls.h"

namespace r6m::touch {

// Distance from a point to a box; 0 inside.
inline float DistanceTo(const TouchControls::Area& b, float x, float y) {
  const float dx = std::max({b.x - x, x - (b.x + b.w), 0.0f});
  const float dy = std::max({b.y - y, y - (b.y + b.h), 0.0f});
  return std::hypot(dx, dy);
}

// Left and top edges in, right and bottom out.
inline bool Inside(const TouchControls::Area& b, float x, float y) {
  return x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h;
}

inline float Squared(TouchControls::Point a, float x, float y) {
  return (x - a.x) * (x - a.x) + (y - a.y) * (y - a.y);
}

inline bool Within(TouchControls::Point a, float x, float y, float r) {
  return Squared(a, x, y) <= r * r;
}

// Where the run lock sits above a joystick's origin.
inline TouchControls::Point LockSpot(TouchControls::Point origin) {
  return {origin.x, std::max(origin.y - 294.0f, 68.0f)};
}

}  // namespace r6m::touch
