/*
 * Turns two body radii into a plain attack's reach; the bow is tested first, so a rider with a bow
 * worn gets the bow's reach.
 */
#include "app/world/melee_reach.h"

#include <algorithm>

#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

float MeleeReach(const WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                 const r6net::Entity& target) {
  const float own = BodyRadius(w.bodyTable, self), other = BodyRadius(w.bodyTable, target);
  if (BowWorn(c)) return other + 2200;
  // With radii 50 and 100 a rider gets max(250, 200, 195) = 250.
  if (self.mount != 0) return std::max(std::max(other + 150, 200.0f), own + other + 45);
  return std::max(own + other + 30, 200.0f);
}

}  // namespace r6app
