#pragma once
// Rounding to whole pixels as std::round does it (halves away from zero),
// inline: text placement rounds twice per queued text, and the library call
// costs more than the arithmetic.
#include <cmath>
#include <cstdint>

namespace r6m {

inline float WholePixel(float v) {
  // From 2^23 up every float is whole; NaN and the infinities stay as they are.
  if (!(std::fabs(v) < 8388608.0f)) return v;
  const float whole = float(int32_t(v));  // toward zero, exact in this range
  // v - whole is the exact fraction.
  const float rounded = std::fabs(v - whole) >= 0.5f ? whole + std::copysign(1.0f, v) : whole;
  return std::copysign(rounded, v);  // -0.4 gives -0 as std::round does
}

}  // namespace r6m
