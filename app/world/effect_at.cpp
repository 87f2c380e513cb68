/*
 * Starts a character effect as a Burst with its own matrix and hands it to w.flights.bursts, which
 * owns it from then on. ShowEmoticon is a caller of PlayEffectAt that picks the name, place and
 * height. Without assets both do nothing, and an unknown effect name is passed over without a
 * sound.
 */
#include "app/world/effect_at.h"

#include <cmath>
#include <memory>

#include "app/world/later_steps.h"
#include "app/world/world_frame.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "world/motion_events.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {

namespace {

constexpr float kNoModelHeight = 180;

}  // namespace

void PlayEffectAt(WorldFrame& w, const WorldServices& g, const std::string& name, float x,
                  float y, uint32_t follow, float angle, float height) {
  if (!g.assets) return;
  const r6m::EffectData* effect = CharacterEffect(w.characterEffects, *g.assets, name);
  if (!effect) return;
  // The sounds get the distance between the effect and the player.
  r6m::PlayEffectSounds(*g.assets, effect, std::hypot(x - w.playerX, y - w.playerY));
  auto burst = std::make_unique<Burst>();
  burst->instance.Start(effect);
  burst->followVid = follow;
  burst->height = height;
  // The turn is about the effect's own up axis, before its axes become the world's.
  float turn[16], turned[16], to[16];
  r6gfx::mtxRotateZ(turn, -angle * r6m::kRadiansPerDegree);
  r6gfx::mtxMul(turned, turn, kEffectBasis);
  // The middle axis is up here: point (100, 200) on a floor of 30 with height 180 goes to (100,
  // 210, 200).
  r6gfx::mtxTranslate(to, x, FloorAt(w, x, y) + height, y);
  r6gfx::mtxMul(burst->matrix, turned, to);
  w.flights.bursts.push_back(std::move(burst));
}

void ShowEmoticon(WorldFrame& w, const WorldServices& g, const r6net::Entity& entity,
                  uint32_t ownVid, int n) {
  if (!g.assets) return;
  // The own character is placed where the frame has the player, which can differ from the
  // snapshot's position.
  const bool own = entity.vid == ownVid;
  const float x = own ? w.playerX : entity.position[0];
  const float y = own ? w.playerY : entity.position[1];
  float height = kNoModelHeight;
  if (const r6m::Model* model = r6m::RaceModel(*g.assets, entity.race)) {
    // A model without vertices has no height.
    height = model->bounds[1] <= model->bounds[4] ? model->bounds[4] : 0.0f;
  }
  PlayEffectAt(w, g, "emoticon_" + std::to_string(n), x, y, entity.vid, 0, height);
}

}  // namespace r6app
