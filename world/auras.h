#pragma once
// The persistent effects a character wears: affect effects, weapon glow,
// stone smoke, the effects its race always carries, the target glow, title
// and empire marks and aura items, each under its key in one map.
#include <cstdint>
#include <string>

#include "net/world_records.h"
#include "world/actor.h"
#include "world/race_assets.h"

namespace r6m {

// Where each kind of aura keeps its keys.
inline constexpr int kSmokeAuras = 1000, kTitleAuras = 1000, kAttachedAuras = 2000,
                     kTargetGlowAura = 2900, kWeaponAuras = 3000, kEmpireAuras = 6000,
                     kAuraItemBase = 44900;
inline constexpr uint32_t kScaledAuraItems = 49001;  // aura items from here on scale by race

// What the auras read of the world beside the character.
struct AuraScene {
  float origin[2] = {0, 0};  // the render origin (the player's place)
  bool own = false;
  uint32_t targetVid = 0;
  const EffectData* targetGlow = nullptr;
  uint8_t ownEmpire = 0;
  uint64_t ownAffects = 0;
  int titleRow = 0;        // the aura row of the title shown; 0 none
  uint32_t auraItem = 0;   // the aura item shown; 0 none
  std::string stance;      // of the character's look
};

// The key of aura item `item`.
inline int AuraItemKey(uint32_t item) { return int(item) - kAuraItemBase; }
// The stone smoke level of an entity: -1 for kinds other than 2.
int SmokeLevel(const r6net::Entity& entity);
// The scale of a scaled aura item on a race: its group's row, else 0.8 on every axis.
std::array<float, 3> AuraScale(const RaceAssets& assets, uint32_t item, int race);

// Keeps the character's persistent effects on or off for this frame, then
// places, runs and draws them. `matrix` is the model's matrix, `base` that of
// its place on the ground (both relative to the render origin), `height`
// that of its head above the floor.
void UpdateAuras(RaceAssets& assets, const r6net::Entity& entity, const Model& model,
                 Actor& actor, const float* matrix, const float* base, float height,
                 const AuraScene& scene);
// The same outside the world (studio, figures): nothing around.
void UpdateAuras(RaceAssets& assets, const r6net::Entity& entity, const Model& model,
                 Actor& actor, const float* matrix, const float* base, float height);

}  // namespace r6m
