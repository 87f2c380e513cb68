#pragma once
// The player's own blows: the victims the running swing's hit shapes touch,
// a skill's projectile targets, the skills that carry the player to the
// victim, and what a blow does to its victim on this side.
#include <cstdint>

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct BlowState;
struct WorldFrame;
struct WorldServices;

// Traces the swing from where the last frame left it; false when the race
// has no hit shapes for the swing's clip (the blow then goes at the hit time).
bool TraceBlows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const r6net::Entity& self, double now);
// At a skill swing's hit time: the fly targets around the target, then the shot.
void SkillHits(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               const r6net::Entity& self, double now);
// Carries the player to 270 units short of the skill's target at the clip's
// warp time.
void WarpToVictim(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& self, double now);
// The local effects of the player's blow: retargeting, the hit effect, the
// just-struck mark and the victim's flinch or fall.
void HitVictim(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               uint32_t victim, double now, int kind, float push);
// The entity was just struck: no blow strikes it again yet.
bool Invisible(const WorldFrame& w, uint32_t vid, double now);
// The player or the victim stands on a safe zone of the loaded map.
bool InSafeFight(const WorldFrame& w, const r6net::Entity& victim);
// Drops the just-struck marks whose time has come.
void ForgetStruckMarks(BlowState& blows, double now);

}  // namespace r6app
