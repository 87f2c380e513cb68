#pragma once
// The clip a character's events call for (damage, knock-down, stand-up,
// death, fishing) with its start and speed.
#include <string>

namespace r6m {
class Model;
}
namespace r6net {
struct Entity;
}

namespace r6app {

// -1 while no event calls for a clip: the idle or moving choice stands.
// Fills `start` (seconds) and `speed` for an event clip.
int EventClip(const r6m::Model& model, const r6net::Entity& entity, bool own,
              const std::string& stance, double now, double& start, float& speed);

}  // namespace r6app
