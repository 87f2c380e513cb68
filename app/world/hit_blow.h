#pragma once
// The "hit" effect on a struck character, for everyone's blows and the
// damage reports.
#include <cstdint>

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// Where the hit shows: the player's moved place for the own vid, else the
// snapshot's place of the vid (its last entry); false when not in view.
bool HitBlowPoint(const WorldFrame& w, const r6m::WindowContext& c, uint32_t vid, float& x,
                  float& y);
void PlayHitBlow(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 uint32_t vid);

}  // namespace r6app
