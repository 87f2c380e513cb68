// A shooting skill's targets go to the server at the hit time: the target
// first, then the characters around it up to the skill's target count, and
// the shot that carries them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/hud/window_context.h"
#include "app/world/own_blows.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "world/race_assets.h"

namespace r6app {
namespace {

// This skill shoots whatever its clip; it gathers round the player.
constexpr uint32_t kAroundSelf = 93;
constexpr float kAroundSelfReach = 500;

bool ShootingClip(const WorldServices& g, int race, int clip) {
  if (!g.assets) return false;
  const auto r = g.assets->flyEvents.find(race);
  if (r == g.assets->flyEvents.end()) return false;
  const auto k = r->second.find(clip);
  return k != r->second.end() && !k->second.empty();
}

float Distance(const r6net::Entity& e, float x, float y) {
  return std::hypot(e.position[0] - x, e.position[1] - y);
}

}  // namespace

void SkillHits(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               const r6net::Entity& self, double now) {
  const SkillSwing& s = w.swing;
  const r6m::SkillInfo* skill = c.tables ? c.tables->skillBook.Find(s.swingSkill) : nullptr;
  if (!skill || !skill->attackSkill || !c.snapshot) return;
  if (!ShootingClip(g, self.race, s.swingClip) && s.swingSkill != kAroundSelf) return;
  if (BowWorn(c) && !HasArrows(c)) return SayNoArrows(w, c, now);

  const r6net::Entity* target = LastEntity(c, s.swingTarget, true);
  if (target && s.swingSkill == kAroundSelf &&
      Distance(*target, w.playerX, w.playerY) > std::max(skill->area, kAroundSelfReach)) {
    target = nullptr;
  }
  float centre[2] = {w.playerX, w.playerY};
  if (target && s.swingSkill != kAroundSelf) {
    centre[0] = target->position[0], centre[1] = target->position[1];
  }
  const size_t count = size_t(std::max(skill->targets, 1));
  const float splash = std::max(skill->area, 0.0f);
  std::vector<const r6net::Entity*> list;
  if (target) list.push_back(target);
  for (const r6net::Entity& e : c.snapshot->entities) {
    if (list.size() >= count) break;
    if (e.vid == s.swingTarget || e.dead || !Attackable(c, e)) continue;
    if (Distance(e, centre[0], centre[1]) <= splash) list.push_back(&e);
  }
  if (!c.network) return;
  for (size_t i = 0; i < list.size(); ++i) {
    c.network->FlyTarget(list[i]->vid, list[i]->position[0], list[i]->position[1], i > 0);
  }
  c.network->Shoot(s.swingSkill);
}

}  // namespace r6app
