#pragma once
// The drawing state of one character: its clip with the cross-fade from the
// previous one, the clip events already fired, and the effects it carries.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "world/effect_instance.h"
#include "world/model.h"

namespace r6m {

struct Actor {
  struct MotionEffect {
    EffectInstance instance;
    int node = -1;  // the bone's node in `model`; -1: stays where placed
    std::string bone;
    const Model* model = nullptr;
    float local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float age = 0;  // seconds
  };
  static constexpr size_t kMotionEffects = 8;  // running at once, per character
  static constexpr int kSlots = 9;

  int64_t lastWeapon = -1;  // the weapon part seen last; negative: none yet
  uint32_t mount = 0;       // the mount number the clip state belongs to
  Model* model = nullptr;
  int32_t clip = -1;
  double clipStart = 0;
  bool loop = true;
  float speed = 1;
  // Where the character stood at the last clip change, how far an attack
  // clip has carried it since, and whether its skill's jump was made.
  float clipPosition[2] = {0, 0};
  float attackTravel = 0;
  bool warped = false;
  int32_t previousClip = -2;  // -2: never drawn
  double previousStart = 0;
  bool previousLoop = true;
  float previousSpeed = 1;
  Model* previousModel = nullptr;
  Model::Blend blend;
  double blendStart = 0;
  int32_t eventClip = -1;
  double eventStart = 0;
  float eventTime = 0;
  std::vector<std::unique_ptr<MotionEffect>> motionEffects;
  std::vector<std::unique_ptr<MotionEffect>> followingEffects;
  // Effects to attach at the next motion events: {effect, bone name}.
  std::vector<std::pair<const EffectData*, std::string>> attachQueue;
  std::map<int, std::unique_ptr<MotionEffect>> keyedEffects;  // auras by key
  std::vector<std::unique_ptr<MotionEffect>> fadingAuras;       // emit no more
  std::vector<std::pair<std::string, std::unique_ptr<MotionEffect>>> namedEffects;
  // 0 right refine glow, 1 left refine glow, 2 armour refine glow, 3 right
  // shining, 4 left shining, 5 and 6 body shining, 7 and 8 armour extra glows.
  std::array<EffectInstance, kSlots> slots;
  uint32_t effectGeneration = 0;  // the race assets', when last drawn
};

}  // namespace r6m
