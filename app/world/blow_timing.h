#pragma once
// When a damage report on the player is seen to land: at the hit time of the
// attacker's visible swing, at once when no swing explains it, quietly when
// the swing was cut short.
#include <cstdint>

namespace r6m {
struct RaceAssets;
struct WindowContext;
}  // namespace r6m
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// The clip a character attacks with: "NORMAL_ATTACK", or its monster skill's
// special clip; -1 without model or clip.
int AttackClipOf(r6m::RaceAssets& assets, const r6net::Entity& entity);
// A clip that launches shots (it has flight events).
bool ShootingClip(const r6m::RaceAssets& assets, int race, int clip);
// The landing time of a report on the player arriving now. `attacker` and
// `attackStart` name the swing it waits for (0 and -1 for none); `quiet`
// tells that the swing was cut short or had to wait, so no blow is shown.
double BlowLandsAt(const WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   const r6net::Entity& self, double now, uint32_t& attacker,
                   int64_t& attackStart, bool& quiet);
// The attacker's swing that began at `attackStart` (ms) no longer plays: the
// attacker left, died, turned to another action or was knocked down.
bool SwingCutShort(const WorldFrame& w, const r6m::WindowContext& c, uint32_t attacker,
                   int64_t attackStart);

}  // namespace r6app
