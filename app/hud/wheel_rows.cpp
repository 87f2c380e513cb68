/*
 * Turns wheel deltas into row steps, offsets and zoom factors, computing in wider types and
 * clamping before narrowing. ScrollRows goes through TakeWholeNotches, whose fraction lives in a
 * carry owned by the caller; the other functions keep nothing between events.
 */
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
  // Finite deltas can still add up to infinity, which would stick in the carry, so it starts over.
  if (!std::isfinite(carry)) {
    carry = 0;
    return 0;
  }
  const float whole = std::trunc(carry);
  // A carry of 0.6 and a delta of 0.7 return 1 and leave 0.3 for the next event.
  carry -= whole;
  return Saturate(whole);
}

int32_t ScrollRows(int32_t first, float& carry, float delta, int32_t last) {
  // Done in 64 bits, since a row minus a saturated step can leave the 32-bit range.
  const int64_t moved = int64_t(first) - TakeWholeNotches(carry, delta);
  return int32_t(std::clamp<int64_t>(moved, 0, std::max(last, 0)));
}

int32_t RoundNotches(float delta) {
  return std::isfinite(delta) ? r6m::RoundHalfAway(delta) : 0;
}

int32_t RowPerEvent(float delta) {
  if (!std::isfinite(delta)) return 0;
  return delta > 0 ? -1 : 1;
}

float ScrollPixels(float offset, float delta, float perNotch, float most) {
  const double top = std::isfinite(most) ? std::max(double(most), 0.0) : 0.0;
  const double from = std::isfinite(offset) ? std::clamp(double(offset), 0.0, top) : 0.0;
  const double turn = std::isfinite(delta) ? std::clamp(double(delta), -1e9, 1e9) : 0.0;
  return float(std::clamp(from - turn * perNotch, 0.0, top));
}

float ZoomByNotches(float zoom, float delta, float perNotch) {
  const double turn = std::isfinite(delta) ? std::clamp(double(delta), -1e3, 1e3) : 0.0;
  const double from = std::isfinite(zoom) ? double(zoom) : 1.0;
  // At 1.1 a notch, two notches up multiply by 1.21 and two down divide by it.
  return float(std::clamp(from * std::pow(double(perNotch), turn), 1e-6, 1e6));
}

int32_t LastFirstRow(int32_t rows, int32_t visible) {
  // 20 rows with 8 visible give 12; a list that fits gives 0.
  return int32_t(std::max<int64_t>(int64_t(rows) - visible, 0));
}

}  // namespace r6m
