// The persistent effects a character wears, kept on or off by key each frame.
#include "world/auras.h"

#include <algorithm>
#include <map>

#include "gfx/math.h"
#include "world/dressed_model_draw.h"
#include "world/motion_events.h"

namespace r6m {

namespace {

constexpr float kTitleLift = 60;  // above the head

struct Want {
  bool on = false;
  const EffectAttachment* row = nullptr;
};

// A bit outside 0 to 63 reads as off: the keys of the affect table come here unchecked, and
// shifting by 64 or more is undefined.
bool Bit(uint64_t flags, int b) { return b >= 0 && b < 64 && ((flags >> b) & 1) != 0; }

// Each rule sets its rows' keys; a later rule's word on a shared key stands.
void Rows(std::map<int, Want>& wants, const std::map<int, EffectAttachment>& table, int base,
          int chosen) {
  // The rows not chosen are entered too, as off; that is how UpdateAuras learns to fade the row
  // chosen a frame earlier. A `chosen` of -1 turns off every row with a key from 0 up.
  for (const auto& [k, row] : table) wants[base + k] = {k == chosen, &row};
}

void StartAura(Actor& actor, int key, const EffectAttachment& row, const Model& model) {
  auto fx = std::make_unique<Actor::MotionEffect>();
  fx->instance.Start(row.effect);
  fx->bone = row.bone;
  fx->node = row.bone.empty() ? -1 : model.FindNode(row.bone);
  fx->model = &model;
  std::copy(kEffectBasis, kEffectBasis + 16, fx->local);
  actor.keyedEffects[key] = std::move(fx);
}

// Places the effect, moves it on by the frame's step and draws it. Suppressed effects still
// advance, so they are at the right point when drawing resumes.
void Run(RaceAssets& assets, Actor::MotionEffect& fx, const float* matrix, const float* base,
         const float* origin) {
  PlaceMotionEffect(fx, matrix, base, origin);
  fx.instance.Update(assets.frameStep, fx.world);
  if (assets.suppressEffects) return;
  // `origin` holds x and z; the height of the render origin is 0.
  const float renderOrigin[3] = {origin[0], 0, origin[1]};
  fx.instance.Render(assets.effectRenderer, fx.world, assets.effectCamera, renderOrigin);
}

}  // namespace

int SmokeLevel(const r6net::Entity& e) {
  if (e.type != 2) return -1;
  const uint64_t f = e.affectFlags;
  // The highest level wins when several bits are set: bits 1 and 7 together give 3.
  if (Bit(f, 7)) return 3;
  if (Bit(f, 4) || Bit(f, 5) || Bit(f, 6)) return 2;
  if (Bit(f, 1) || Bit(f, 2) || Bit(f, 3)) return 1;
  return 0;
}

std::array<float, 3> AuraScale(const RaceAssets& assets, uint32_t item, int race) {
  if (item < kScaledAuraItems) return {0.8f, 0.8f, 0.8f};
  // Groups are ten items wide and named by their first item: 49013 is 12 past 49001, 12 / 10 is 1,
  // so its group is 49011. The check above keeps the unsigned subtraction from wrapping.
  const int group = int(kScaledAuraItems + 10 * ((item - kScaledAuraItems) / 10));
  auto it = assets.auraScales.find({group, race});
  return it == assets.auraScales.end() ? std::array<float, 3>{0.8f, 0.8f, 0.8f} : it->second;
}

// Works in two steps: the rules first write what should be on into `wants`, then that is compared
// with the effects running under the same keys. Rules only decide; starting and fading happen in
// one place further down.
void UpdateAuras(RaceAssets& assets, const r6net::Entity& e, const Model& model, Actor& actor,
                 const float* matrix, const float* base, float height, const AuraScene& scene) {
  const uint64_t flags = e.affectFlags;
  const bool alive = !e.dead;
  std::map<int, Want> wants;

  // Affects.
  for (const auto& [b, row] : assets.affectEffects) wants[b] = {Bit(flags, b), &row};
  // Weapon glow: the two-handed variant for player races holding one.
  if (!assets.weaponEffects.empty()) {
    const int variant = Bit(flags, 15) && e.race <= 7 && scene.stance == "TWOHAND_SWORD" ? 2 : 1;
    Rows(wants, assets.weaponEffects, kWeaponAuras, Bit(flags, 15) ? variant : -1);
  }
  // Stone smoke by damage level.
  auto smoke = assets.smokeEffects.find(e.race);
  if (smoke != assets.smokeEffects.end())
    Rows(wants, smoke->second, kSmokeAuras, SmokeLevel(e));
  // What the race always carries.
  auto attached = assets.attachedEffects.find(e.race);
  if (attached != assets.attachedEffects.end()) {
    for (size_t i = 0; i < attached->second.size(); ++i)
      wants[kAttachedAuras + int(i)] = {alive, &attached->second[i]};
  }
  // The selected target's glow.
  EffectAttachment glow;
  if (scene.targetGlow) {
    glow.effect = scene.targetGlow;
    // `wants` keeps a pointer to `glow`, which is why it is declared outside this block: it must
    // live until the loop that starts effects.
    wants[kTargetGlowAura] = {
        e.vid == scene.targetVid && alive && !scene.own && e.type != 4, &glow};
  }
  // Titles.
  if (height > 0 && !assets.titleEffects.empty())
    Rows(wants, assets.titleEffects, kTitleAuras, scene.titleRow);
  // Empire marks on other players.
  bool empireShown = false;
  if (e.type == 6 && !scene.own && e.empire >= 1 && scene.ownEmpire >= 1) {
    // With affect bit 0 on either side, the mark depends only on the other character lacking that
    // bit, so it can show on one's own empire too. Otherwise it needs a different empire and bit
    // 18 unset.
    empireShown = Bit(scene.ownAffects, 0) || Bit(flags, 0)
                      ? !Bit(flags, 0)
                      : e.empire != scene.ownEmpire && !Bit(flags, 18);
  }
  Rows(wants, assets.empireEffects, kEmpireAuras, empireShown ? e.empire : -1);
  // Aura items.
  const uint32_t item = e.type == 6 && e.race <= 8 ? scene.auraItem : 0;
  for (const auto& [v, row] : assets.auraEffects)
    wants[AuraItemKey(uint32_t(v))] = {alive && uint32_t(v) == item, &row};

  // On starts, off fades.
  for (const auto& [key, want] : wants) {
    auto have = actor.keyedEffects.find(key);
    // An aura already running under a wanted key is left alone, so it does not restart every
    // frame.
    if (want.on && have == actor.keyedEffects.end()) {
      if (want.row && want.row->effect) StartAura(actor, key, *want.row, model);
    } else if (!want.on && have != actor.keyedEffects.end()) {
      // What was already emitted plays out in `fadingAuras`. The key becomes free at once, so the
      // aura can start afresh while the old one fades. The pointer has to be moved out before the
      // entry is erased.
      have->second->instance.StopEmitting();
      actor.fadingAuras.push_back(std::move(have->second));
      actor.keyedEffects.erase(have);
    }
  }

  // A title high enough sits over the head; scaled aura items by race.
  if (scene.titleRow >= 3000) {
    auto title = actor.keyedEffects.find(kTitleAuras + scene.titleRow);
    if (title != actor.keyedEffects.end()) {
      float lift[16];
      r6gfx::mtxTranslate(lift, 0, height + kTitleLift, 0);
      // Rebuilt from kEffectBasis each frame, so the lift follows the height and does not add up.
      // It is applied after the basis, the item scale below before it, on the effect's own axes.
      r6gfx::mtxMul(title->second->local, kEffectBasis, lift);
    }
  }
  if (item >= kScaledAuraItems) {
    auto aura = actor.keyedEffects.find(AuraItemKey(item));
    if (aura != actor.keyedEffects.end()) {
      const std::array<float, 3> s = AuraScale(assets, item, e.race);
      float scale[16];
      r6gfx::mtxScale(scale, s[0], s[1], s[2]);
      r6gfx::mtxMul(aura->second->local, scale, kEffectBasis);
    }
  }

  // Auras loop; a bone found on another model is found again on this one.
  for (auto& [key, fx] : actor.keyedEffects) {
    // Restarted before Run, so a looping aura is updated again in the same frame. Fading auras get
    // no such restart, which lets them end.
    if (fx->instance.Finished()) fx->instance.Start(fx->instance.effect);
    if (fx->model != &model) {
      fx->model = &model;
      fx->node = fx->bone.empty() ? -1 : model.FindNode(fx->bone);
    }
    Run(assets, *fx, matrix, base, scene.origin);
  }
  for (auto& fx : actor.fadingAuras) Run(assets, *fx, matrix, base, scene.origin);
  std::erase_if(actor.fadingAuras, [](const auto& fx) { return fx->instance.Finished(); });
}

void UpdateAuras(RaceAssets& assets, const r6net::Entity& entity, const Model& model,
                 Actor& actor, const float* matrix, const float* base, float height) {
  // The default scene has no target glow, aura item or own empire, so those effects stay off, and
  // its empty stance gives the weapon glow variant 1.
  UpdateAuras(assets, entity, model, actor, matrix, base, height, AuraScene{});
}

}  // namespace r6m
