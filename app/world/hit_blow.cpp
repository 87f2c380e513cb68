/*
 * Shows the "hit" effect on a character: HitBlowPoint finds the place and PlayHitBlow starts the
 * effect there, or does nothing when no entity is found for the vid.
 */
#include "app/world/hit_blow.h"

#include <vector>

#include "app/hud/window_context.h"
#include "app/world/effect_at.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

bool HitBlowPoint(const WorldFrame& w, const r6m::WindowContext& c, uint32_t vid, float& x,
                  float& y) {
  const r6net::Entity* e = LastEntity(c, vid);
  // On false, x and y are left as they were, so test the result before using them.
  if (!e) return false;
  // The own character is drawn where the player's movement has it.
  const bool own = vid == c.snapshot->mainVid;
  x = own ? w.playerX : e->position[0];
  y = own ? w.playerY : e->position[1];
  return true;
}

void PlayHitBlow(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 uint32_t vid) {
  float x = 0, y = 0;
  if (HitBlowPoint(w, c, vid, x, y)) PlayEffectAt(w, g, "hit", x, y, 0, 0, 0);
}

}  // namespace r6app
