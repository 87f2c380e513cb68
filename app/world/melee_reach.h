#pragma once
// How near the player must stand to strike a target in melee.
namespace r6net {
struct Entity;
}

namespace r6app {

// Until the bodies table is read every pair reaches 200 units.
float MeleeReach(const r6net::Entity& self, const r6net::Entity& target);

}  // namespace r6app
