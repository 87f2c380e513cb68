#pragma once
// The automatic hunt's range ring around the player, shown while the hunt's
// settings window shows its range panel.
#include <cstdint>

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// Where the ring stands: scaled by range / 100 in the script's two ground
// axes, then placed at the player on the ground like a map effect.
void AutoHuntRangeMatrix(const WorldFrame& w, int32_t range, float out[16]);
// `origin` is the render origin {playerX, 0, playerY}.
void UpdateAutoHuntRange(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                         const float origin[3]);

}  // namespace r6app
