#pragma once
// An effect played once at a world point.
#include <string>

namespace r6app {

struct WorldFrame;
struct WorldServices;

void PlayEffectAt(WorldFrame& w, const WorldServices& g, const std::string& name, float x,
                  float y, float z, float yaw, float pitch);

}  // namespace r6app
