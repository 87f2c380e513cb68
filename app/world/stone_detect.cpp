// The stone detector's compass effects.
#include "app/world/stone_detect.h"

#include <cmath>

namespace r6app {

const char* StoneDetectEffect(int kind) {
  static const char* const kEffects[4] = {"find_out", "compass_small", "compass_middle",
                                          "compass_large"};
  return kind >= 0 && kind < 4 ? kEffects[kind] : nullptr;
}

// fmod keeps the sign of its first operand: angle 0 gives 180 and 200 gives 340, but 600 gives
// -60, not 300.
float StoneDetectRotation(int angle) {
  return std::fmod(540.0f - static_cast<float>(angle), 360.0f);
}

}  // namespace r6app
