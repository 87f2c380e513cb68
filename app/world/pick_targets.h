#pragma once
// The picking's frame step: every press on the world queued since the last
// frame targets, fights, walks, picks up, talks, gives or asks, and the
// desktop pointer's hover is found.
#include <cstdint>

#include "app/world/picking.h"

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// Press kinds: a touch tap, a desktop right click, a world press held, let
// go, or in its first frame.
enum PressKind { kTapPress = 0, kRightClick = 1, kPressHeld = 2, kPressReleased = 3,
                 kPressFirst = 4 };

// Empties the three press queues and handles each press once, in order.
void PickTargets(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 const float* viewProjection);
// A press on the own body drops the target, telling the server, when one is set.
void ClickOwnBody(WorldFrame& w, const r6m::WindowContext& c);
// The effect shown on the current target; its file is read on the first call only.
const Picking::Glow& TargetGlow(WorldFrame& w, const WorldServices& g);

}  // namespace r6app
