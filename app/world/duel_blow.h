#pragma once
// Another player's blow on the player: the player flinches, or falls when
// the blow knocks down, as the attacker's swing is seen.
namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// False, changing nothing, while no attacking player stands near.
bool DuelBlowLands(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   const r6net::Entity& self, double now);

}  // namespace r6app
