#pragma once
// The events of a character's clip as its time passes (sounds, effects at
// bones, fishing and to-target bursts, flights) and the motion effects they
// leave running on the character.
#include <cstdint>
#include <vector>

#include "world/actor.h"
#include "world/race_assets.h"

namespace r6m {

// What the events need of the world around the character, and what they ask
// of the owner's burst and projectile lists. Positions are world units.
struct MotionScene {
  float origin[2] = {0, 0};  // the player's place: the render origin
  bool hasTarget = false;    // the aimed-at character is in view
  uint32_t targetVid = 0;
  float target[2] = {0, 0};
  float targetFloor = 0;
  bool hasFisher = false;  // the character's float is out
  float fisherFloat[3] = {0, 0, 0};
  size_t bursts = 0;       // running in the owner's list
  size_t projectiles = 0;  // flying in the owner's list
  struct Burst {
    const EffectData* effect = nullptr;
    float matrix[16];
    uint32_t follow = 0;  // 0: stays
    float height = 0;
    bool fishing = false;  // takes over as the character's fishing effect
  };
  struct Launch {
    const FlyData* fly = nullptr;
    float from[3], to[3];  // world units, height in the middle
    uint32_t target = 0;
  };
  std::vector<Burst> newBursts;
  std::vector<Launch> launches;
};

inline constexpr size_t kMotionBursts = 64;       // fishing and to-target bursts
inline constexpr size_t kMotionProjectiles = 32;  // flights

// Whether an event at `at` in a clip of `length` fires in the window (u, w]
// the clip time crossed: some pass i from floor(max(u, 0) / length) to
// (looping ? trunc(w / length) : 0) has u < i * length + at <= w. Decided in
// closed form, so a clip of microseconds costs no more than a long one.
bool EventFires(float at, float u, float w, float length, bool loop);

// Fires the clip's events that the clip time `time` passed since the last
// call and runs the character's motion effects. `matrix` is the model's
// world matrix and `base` that of its place on the ground, both relative to
// the render origin; `distance` is to the player (0 for the own character).
void PlayMotionEvents(RaceAssets& assets, int race, Model& model, Actor& actor, float time,
                      float distance, const float* matrix, const float* base,
                      MotionScene& scene);
// The same outside the world (studio, figures): nothing around, matrix as base.
void PlayMotionEvents(RaceAssets& assets, int race, Model& model, Actor& actor, float time,
                      float distance, const float* matrix);
// Plays a started effect's own sounds, heard from `distance`.
void PlayEffectSounds(RaceAssets& assets, const EffectData* effect, float distance);
// Places a motion effect: its local matrix then the bone's world matrix, or
// then `base` without a bone; `matrix` and `base` are relative to `origin`.
void PlaceMotionEffect(Actor::MotionEffect& fx, const float* matrix, const float* base,
                       const float* origin);

}  // namespace r6m
