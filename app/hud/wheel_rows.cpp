#include "app/hud/wheel_rows.h"

#include "app/hud/held_presses.h"

#include <algorithm>
#include <cmath>

namespace r6m {

namespace {

// A whole count of notches as a row step; a wheel cannot turn further than
// any list is long, so the step saturates instead of overflowing.
int32_t Saturate(double notches) {
  return int32_t(std::clamp(notches, -1e9, 1e9));
}

}  // namespace

int32_t TakeWholeNotches(float& carry, float delta) {
  if (!std::isfinite(delta)) return 0;
  carry += delta;
  if (!std::isfinite(carry)) {
    carry = 0;
    return 0;
  }
  const float whole = std::trunc(carry);
  carry -= whole;
  return Saturate(whole);
}

int32_t ScrollRows(int32_t first, float& carry, float delta, int32_t last) {
  const int64_t moved = int64_t(first) - TakeWholeNotches(carry, delta);
  return int32_t(std::clamp<int64_t>(moved, 0, std::max(last, 0)));
}

int32_t RoundNotches(float delta) {
  return std::isfinite(delta) ? r6m::RoundHalfAway(delta) : 0;
}

int32_t LastFirstRow(int32_t rows, int32_t visible) {
  return int32_t(std::max<int64_t>(int64_t(rows) - visible, 0));
}

}  // namespace r6m
