#pragma once
// The player-side world events of the frame's snapshot, steps of the
// player's combat: dig motions, the experience-blocking switch, effect
// events at characters, and the server's pushes of the player.
#include <cstdint>

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// Each digger plays "DIG" its repeat count of times; the player faces what
// it digs.
void ApplyDigEvents(WorldFrame& w, const r6m::WindowContext& c, double now);
// The server's experience-blocking value, when one came, becomes the switch
// the HUD shows (WorldFrame::antiExp).
void ApplyAntiExp(WorldFrame& w, const r6m::WindowContext& c);
// Effects by number: some at a bone of the character, others on the ground
// under it; potions drunk by the player are heard.
void ApplyEffectEvents(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);
// The server moved the player: slid, and thrown when far and no skill plays.
void ApplyPushes(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                 double now);

}  // namespace r6app
