#pragma once
// The automatic hunt's runtime: each frame's step (stops, deaths and the rest
// after them, potions, capes and buff items, skills), the premium affect that
// allows it, the targets it skips, and the HUD's switch that starts it.
#include <cstdint>
#include <string>

namespace r6m {
struct AutoHunt;
struct GameTables;
struct WindowContext;
}  // namespace r6m
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// hp × 100 below percent × max, for points of any width.
bool BelowPercent(int64_t value, int64_t percent, int64_t max);

// One step; `target` is the current target or null, `steering` the player's
// own steering of the frame.
void StepAutoHunt(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& self, const r6net::Entity* target, bool steering,
                  double now);
// The entity is not chosen as a target before its skip time.
bool AutoHuntSkipped(const WorldFrame& w, uint32_t vid, double now);
// The player has the premium hunt affect (706) without end or ending after
// now; `remaining` gets the time left of an affect with an end, else empty.
bool AutoHuntPremium(const r6m::WindowContext& c, double now, std::u32string* remaining);
// An item's own duration in seconds: ability-ups' second value, affect
// items' fourth; 0 for anything else.
int AutoHuntPotionSeconds(r6m::GameTables& tables, uint32_t item);
// Picks up the loot near by (the player's own and the party's) or walks to
// the nearest further off; true when it did either this frame.
bool AutoHuntLoot(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  double now);
// While chasing the target: walks the way round what blocks the straight
// line, side-steps when the straight walk makes no progress, and gives the
// target up (targetVid 0) when neither helps. `dir` is the unit walking
// direction, in and out.
void UnstickChase(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& target,
                  float distance, float dir[2], double now);
// The HUD's switch: on, the hunt starts from the player's place as this
// character with every slot ready; off, it stops with the attack.
void SwitchAutoHunt(WorldFrame& w, r6m::AutoHunt& hunt, const r6net::Entity& self, bool on);

}  // namespace r6app
