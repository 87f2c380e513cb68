#pragma once
// The floor height every step of the frame asks.

namespace r6app {

struct WorldFrame;

// The floor height at a world point: the loaded map's, else 0.
float FloorAt(const WorldFrame& w, float x, float y);

}  // namespace r6app
