// Skills whose clip leaps at the victim carry the player there at the clip's
// warp time: 270 units short of it, unless that point is blocked.
#include <cmath>

#include "app/hud/window_context.h"
#include "app/world/own_blows.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {
namespace {

constexpr float kShortOfVictim = 270;

const float* WarpTime(const WorldServices& g, int race, int clip) {
  if (!g.assets) return nullptr;
  const auto r = g.assets->warpTimes.find(race);
  if (r == g.assets->warpTimes.end()) return nullptr;
  const auto k = r->second.find(clip);
  return k == r->second.end() ? nullptr : &k->second;
}

}  // namespace

void WarpToVictim(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& self, double now) {
  SkillSwing& s = w.swing;
  if (s.swingSkill == 0 || s.swingTarget == 0 || s.warped) return;
  const float* warpAt = WarpTime(g, self.race, s.swingClip);
  if (!warpAt) return;
  if (!s.warpAimed) {
    s.warpAimed = true;
    if (c.snapshot && c.network) {
      for (const r6net::Entity& e : c.snapshot->entities) {
        if (e.vid == s.swingTarget) {
          c.network->FlyTarget(e.vid, e.position[0], e.position[1], false);
        }
      }
    }
  }
  if ((now - s.swingStart) * s.swingSpeed < *warpAt) return;
  s.warped = true;
  const r6net::Entity* target = LastEntity(c, s.swingTarget, true);
  if (!target) return;
  const float dx = target->position[0] - w.playerX, dy = target->position[1] - w.playerY;
  const float d = std::hypot(dx, dy);
  if (d < 1) return;
  // A target nearer than the distance puts the point behind the player.
  const float x = target->position[0] - kShortOfVictim * dx / d;
  const float y = target->position[1] - kShortOfVictim * dy / d;
  if (w.terrain.sectors.empty() || !w.terrain.Blocked(x, y)) w.playerX = x, w.playerY = y;
  const float degrees = std::atan2(dx, dy) * 180 / r6m::kPi;
  w.playerRotation = std::fmod(degrees + 360, 360.0f);
  if (c.network) c.network->ReportMovement(false, w.playerRotation, w.playerX, w.playerY);
}

}  // namespace r6app
