#pragma once
// The wheel deltas a broken device or driver may send, run through one list's
// wheel: a huge turn goes to the list's end, one that is not a finite number
// turns nothing, and after either a plain notch still moves the list a row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace r6test {

struct HostileTurn {
  const char* name;
  float delta;
};

inline constexpr HostileTurn kHostileTurns[] = {
    {"huge up", 1e30f},
    {"huge down", -1e30f},
    {"infinite up", std::numeric_limits<float>::infinity()},
    {"infinite down", -std::numeric_limits<float>::infinity()},
    {"not a number", std::numeric_limits<float>::quiet_NaN()},
};

// A list whose first row runs from 0 to `last`, put at `middle` with no
// fraction carried by `put` before each turn; `turn` passes a delta to its
// wheel (true: taken) and `first` reads the first row. Up (a positive delta)
// lowers the first row.
inline void CheckHostileTurns(int32_t middle, int32_t last, const std::function<void(int32_t)>& put,
                              const std::function<bool(float)>& turn,
                              const std::function<int32_t()>& first) {
  for (const HostileTurn& t : kHostileTurns) {
    SCOPED_TRACE(t.name);
    put(middle);
    EXPECT_TRUE(turn(t.delta));
    const int32_t after = !std::isfinite(t.delta) ? middle : t.delta > 0 ? 0 : last;
    EXPECT_EQ(first(), after);
    // The wheel is not dead: a notch back toward the middle moves one row.
    const bool down = after == 0;
    EXPECT_TRUE(turn(down ? -1.0f : 1.0f));
    EXPECT_EQ(first(), down ? 1 : after - 1);
  }
}

}  // namespace r6test
