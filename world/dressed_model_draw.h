#pragma once
// Dressed characters: the race model posed with a short cross-fade between
// clips, body and hair skinned onto it, weapons and sash on its bones, the
// equipment's glows running on the actor's nine effect slots; and the same
// character inside a HUD window with its own camera.
#include <cstdint>

#include "world/actor.h"
#include "world/posed.h"
#include "world/race_assets.h"
#include "world/wardrobe.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {

// effect space (z up) to world space (y up): (x, y, z) -> (x, z, -y).
inline constexpr float kEffectBasis[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};

// `time` is the clip's time; the caller sets the actor's clip, start, loop
// and speed before.
void DrawDressedModel(RaceAssets& assets, ModelDraw& draw, Model& raceModel, const Outfit& look,
                      const float* matrix, Actor& actor, float time);
// The race's character in the HUD box (pixels of a HUD `hudWidth` ×
// `hudHeight`), dressed as `entity` (none: bare, idling), turned `angle`
// degrees (NaN: 20 degrees a second).
void DrawWindowModel(RaceAssets& assets, ModelDraw& draw, int race, const float* box,
                     uint32_t hudWidth, uint32_t hudHeight, Actor& actor, double now,
                     const r6net::Entity* entity, float angle);
// Starts the slot's effect when it changed, then updates and renders it at
// the node's matrix (none: not placed).
void UpdateSlot(RaceAssets& assets, EffectInstance& slot, const EffectData* effect,
                const float* node, const float* matrix);

}  // namespace r6m
