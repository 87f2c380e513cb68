/*
 * Turns an attack press into one request to the server. FishingPress decides whether the press
 * counts, and CastOrPull whether it pulls the line in or casts toward water. The fishing state is
 * only read here; it changes when the server's event reaches OnFishing.
 */
#include "app/world/fishing_cast.h"

#include <cmath>

#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/fishing.h"
#include "app/world/later_steps.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

void CastOrPull(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                double now) {
  if (SelfFishing(w, self.vid, now)) {
    if (c.network) c.network->Fishing(0);
    return;
  }
  // A throw still playing, or a pulled-in line whose state lingers, also refuses a new cast.
  if (HasFishingState(w, self.vid) || w.swing.swinging || OwnActorDown(w, self, now)) return;
  // Each step tries the right of the facing before the left.
  for (int k = 0; k <= 180; k += 10) {
    // Facing 90, the tries go 90, 100, 80, 110, 70 and so on around the circle, so the nearest
    // water to the facing wins.
    for (const int side : {1, -1}) {
      const float r = w.playerRotation + float(side * k);
      const float radians = r * 3.14159265f / 180.0f;
      if (!w.terrain.Water(w.playerX + 600 * std::sin(radians),
                           w.playerY + 600 * std::cos(radians))) {
        continue;
      }
      // Adding 360 first keeps the angle from being negative: -80 is sent as 280.
      if (c.network) c.network->Fishing(int(std::fmod(r + 360.0f, 360.0f)));
      return;
    }
  }
  r6m::PushNotice(c, r6m::GameString(c, "FISHING_WRONG_PLACE", 0), 0xFFC8C8, now);
}

void FishingPress(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  double now) {
  w.attackTarget = false;
  const r6m::TouchControls* t = c.touch;
  const bool held = (t && t->attackFinger != -1) || w.combat.keepAttacking;
  // A touch that begins now always counts; a press merely held counts only while the flag is
  // clear, so one hold does not cast and then pull.
  const bool due = (t && t->attackStarted) || (!w.errands.fishPressHeld && held);
  if (!due) return;
  w.errands.fishPressHeld = held;
  if (!self.dead) CastOrPull(w, c, self, now);
}

}  // namespace r6app
