#pragma once
// Damage reports land: one on another character at once, one on the player
// when the attacker's swing is seen to hit (held until then). A landing blow
// shows the hit effect, starts the player's hurt clip and the damage number.
#include <cstdint>

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Damage;
struct Entity;
}  // namespace r6net

namespace r6app {

struct WorldFrame;
struct WorldServices;

// The flag bits of a report that count as dodged (a blocked blow included);
// a constant the protocol profile lacks adds no bit.
uint32_t DodgeBits(const r6m::WindowContext& c);
// One report of the snapshot: lands now, or joins the held blows.
void RouteDamage(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 const r6net::Entity& self, const r6net::Damage& report, double now);
// `play` false lands quietly: only the number is shown.
void LandDamage(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const r6net::Entity& self, const r6net::Damage& report, double now, bool play);
// The held blows whose time came or whose swing was cut short land, in order.
void LandHeldBlows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   const r6net::Entity& self, double now);

}  // namespace r6app
