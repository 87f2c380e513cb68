// The inline whole-pixel rounding against the library's std::round.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ui/kit/whole_pixel.h"

namespace {

// Bit patterns are compared because == would let -0.0f pass for 0.0f. Any NaN matches any other,
// whatever its sign or payload.
bool SameFloat(float a, float b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST(WholePixel, RoundsAsTheLibraryDoesForEveryKindOfFloat) {
  const float inf = std::numeric_limits<float>::infinity();
  // 0.49999997f is the largest float below one half, where adding 0.5 and cutting the fraction
  // would give 1. From 8388608 up there are no fractions left.
  for (const float v : {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f, 0.49999997f,
                        -0.49999997f, 0.4f, -0.4f, 8388607.5f, -8388607.5f, 8388608.0f,
                        16777217.0f, 3e38f, -3e38f, 1e-45f, -1e-45f, inf, -inf,
                        std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(SameFloat(r6m::WholePixel(v), std::round(v))) << v;
  }
  // A spread over every sign, exponent and fraction.
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 997) {
    // A 32-bit counter could not pass the loop's limit, so the counter has 64 bits and is narrowed
    // here.
    const float v = std::bit_cast<float>(uint32_t(bits));
    ASSERT_TRUE(SameFloat(r6m::WholePixel(v), std::round(v))) << std::hex << bits;
  }
}

}  // namespace
