#pragma once
// The events of a character's clip as its time passes: for now its sounds.
#include "world/actor.h"
#include "world/race_assets.h"

namespace r6m {

// Fires the clip's events the clip time passed since the last call.
void PlayMotionEvents(RaceAssets& assets, int race, Model& model, Actor& actor, float time,
                      float distance, const float* matrix);
// The race's sounds of the clip timed in (from, to].
void PlayMotionSounds(RaceAssets& assets, int race, int clip, float from, float to, float distance);

}  // namespace r6m
