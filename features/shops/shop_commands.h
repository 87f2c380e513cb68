#pragma once
// The item mall's roulette result, least until the roulette is built.

namespace r6app {

inline void WheelResult(int /*prize*/, double /*now*/) {}

}  // namespace r6app
