#pragma once
// The automatic hunt's range marker around the player; nothing is shown
// until automatic hunting is built.
namespace r6app {

struct WorldFrame;

void UpdateAutoHuntRange(WorldFrame& w, const float origin[3]);

}  // namespace r6app
