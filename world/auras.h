#pragma once
// The persistent effects a character wears: auras, weapon glow, the effects
// its race always carries.
#include "net/world_records.h"
#include "world/actor.h"
#include "world/race_assets.h"

namespace r6m {

// Keeps the character's persistent effects on or off for this frame.
// `matrix` is the model's matrix, `base` that of its place on the ground,
// `height` that of its head above the floor. For now a stand-in that keeps
// none: the effects come with the world's interaction, and the callers that
// must run it (the studio figure) already call it by this name.
void UpdateAuras(RaceAssets& assets, const r6net::Entity& entity, const Model& model, Actor& actor,
                 const float* matrix, const float* base, float height);

}  // namespace r6m
