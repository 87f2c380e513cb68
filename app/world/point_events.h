#pragma once
// The point changes the server reported since the last frame, made visible:
// the level-up and skill-up effects on the character that changed, and a
// chat line when the player picked up money.
#include <cstdint>

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// The protocol's point numbers the events are told apart by; -1: the
// profile has none, so no event is of that kind.
struct PointKinds {
  int32_t level = -1;
  int32_t gold = -1;
};
inline constexpr int32_t kPointSkillUp = 25;

void UpdatePointEvents(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                       const PointKinds& kinds, double now);

}  // namespace r6app
