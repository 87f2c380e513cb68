#pragma once
// How near the player must stand to strike a target with a plain attack.
namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;

// A bow reaches 2200 past the target's body; a rider at least 200 and his
// mount's body; on foot both bodies and 30, at least 200. Without the bodies
// file every body is 0.
float MeleeReach(const WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                 const r6net::Entity& target);

}  // namespace r6app
