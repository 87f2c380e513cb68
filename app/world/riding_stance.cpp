/*
 * Picks the stance name for a rider's clips from the mount's number, and reads the horse level
 * with 0 for a missing one.
 */
#include "app/world/riding_stance.h"

#include "app/hud/window_context.h"
#include "net/world_records.h"

namespace r6app {

std::string RidingStance(const r6net::Entity& entity, const std::string& stance) {
  if (entity.mount == 0 || (entity.mount >= 40000 && entity.mount < 41000)) return stance;
  return stance.empty() ? std::string("HORSE") : "HORSE_" + stance;
}

int HorseLevel(const r6m::WindowContext& c) { return c.horseLevel ? *c.horseLevel : 0; }

}  // namespace r6app
