/*
 * Turns one damage report into short-lived effects standing over the victim. ShowDamage drops
 * reports about anyone but the player or the current target, has DamageNames split the amount into
 * effect names, then places one burst per name on top of the victim's model and hands it to
 * `w.flights.bursts`. The digit set alternates through `w.blows.damageAlt`, which lives in the
 * frame between calls.
 */
#include "app/world/show_damage.h"

#include <cmath>
#include <memory>

#include "app/hud/window_context.h"
#include "app/world/later_steps.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "world/race_assets.h"
#include "world/race_tables.h"

namespace r6app {
namespace {

constexpr float kDigitGap = 30;
constexpr float kNoModelHeight = 180;

// The height of the model the number stands on: the mount's when riding.
float ModelHeight(const WorldServices& g, const r6net::Entity& e) {
  const r6m::Model* model =
      g.assets ? r6m::RaceModel(*g.assets, int(e.mount != 0 ? e.mount : e.race)) : nullptr;
  if (!model) return kNoModelHeight;
  // Bounds whose lowest y lies above the highest describe no volume, so the height is then 0.
  const float top = model->bounds[4];
  return model->bounds[1] <= top ? top : 0.0f;
}

}  // namespace

std::vector<std::string> DamageNames(bool onPlayer, bool dodged, int32_t amount,
                                     bool& damageAlt) {
  if (dodged) return {onPlayer ? "miss" : "target_miss"};
  std::string prefix = "target_";
  if (onPlayer) {
    prefix = damageAlt ? "damage_1_" : "damage_";
    damageAlt = !damageAlt;
  }
  std::vector<std::string> names;
  // 120 gives the digits 0, 2, 1 in that order; zero or a negative amount gives no name at all.
  for (int64_t n = amount; n > 0 && names.size() < kDamageDigits; n /= 10) {
    names.push_back(prefix + char('0' + n % 10));
  }
  return names;
}

void ShowDamage(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const r6net::Entity& self, const r6net::Damage& report, bool dodged) {
  const bool onPlayer = report.vid == self.vid;
  if (!onPlayer && (report.vid == 0 || report.vid != w.targetVid)) return;
  const r6net::Entity* victim = LastEntity(c, report.vid);
  if (!victim) return;
  const std::vector<std::string> names =
      DamageNames(onPlayer, dodged, report.damage, w.blows.damageAlt);

  const float x = onPlayer ? w.playerX : victim->position[0];
  const float y = onPlayer ? w.playerY : victim->position[1];
  const float height = FloorAt(w, x, y) + ModelHeight(g, *victim);
  if (!g.assets || names.empty()) return;
  // The screen's horizontal direction on the ground.
  const float* right = g.assets->effectCamera.right;
  const float length = std::hypot(right[0], right[2]);
  // Written as a negated test so that a NaN length returns as well, before the division.
  if (!(length >= 0.0001f)) return;
  const float rx = right[0] / length, rz = right[2] / length;
  // The effect's axes turned to face the screen: first along r, second
  // along (r.z, 0, -r.x), third up.
  const float basis[16] = {rx, 0, rz, 0, rz, 0, -rx, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  for (size_t i = 0; i < names.size(); ++i) {
    const r6m::EffectData* effect =
        r6m::FindEffect(*g.assets, "effects/damage/" + names[i] + ".mse");
    if (!effect) continue;
    auto burst = std::make_unique<Burst>();
    burst->instance.Start(effect);
    // Higher digits step against the camera's right vector: for 120 the 0 stands at the victim,
    // the 2 is 30 units off and the 1 is 60.
    const float step = kDigitGap * float(i);
    float to[16];
    r6gfx::mtxTranslate(to, x - step * rx, height, y - step * rz);
    r6gfx::mtxMul(burst->matrix, basis, to);
    w.flights.bursts.push_back(std::move(burst));
  }
}

}  // namespace r6app
