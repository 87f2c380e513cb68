/*
 * Tests one character's planned step against the body circles of the other entities and stops at
 * the first that blocks it.
 */
#include "app/world/others_step.h"

#include <cmath>

#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

bool OthersStepBlocked(const WorldFrame& w, const std::vector<r6net::Entity>& entities,
                       const r6net::Entity& who, float dx, float dy) {
  const float r0 = BodyRadius(w.bodyTable, who);
  if (!(r0 > 0)) return false;
  const float x = who.position[0], y = who.position[1];
  for (const r6net::Entity& e : entities) {
    if (e.vid == who.vid || e.dead || (e.race >= 30000 && e.race <= 30020)) continue;
    const float r = BodyRadius(w.bodyTable, e);
    if (!(r > 0)) continue;
    const bool player = w.movement.positionKnown && e.vid == w.movement.playerVid;
    const float ex = player ? w.playerX : e.position[0];
    const float ey = player ? w.playerY : e.position[1];
    const float after = std::hypot(x + dx - ex, y + dy - ey);
    // Overlapping bodies may still part: with radii summing to 100, a step from distance 80 to 85
    // passes, while one that stays at 80 is blocked.
    if (after < r0 + r && after <= std::hypot(x - ex, y - ey)) return true;
  }
  return false;
}

}  // namespace r6app
