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
    std::string bone;
    bool follow = false;
    float offset[3] = {0, 0, 0};
  };
  static constexpr int kSlots = 9;

  int32_t reserved1 = -1, reserved2 = -1;
  Model* model = nullptr;
  int32_t clip = -1;
  double clipStart = 0;
  bool loop = true;
  float speed = 1;
  int64_t reserved3 = 0, reserved4 = 0;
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
  std::map<int, std::unique_ptr<MotionEffect>> keyedEffects;
  std::vector<std::pair<std::string, std::unique_ptr<MotionEffect>>> namedEffects;
  // 0 right refine glow, 1 left refine glow, 2 armour refine glow, 3 right
  // shining, 4 left shining, 5 and 6 body shining, 7 and 8 armour extra glows.
  std::array<EffectInstance, kSlots> slots;
  uint32_t effectGeneration = 0;  // the race assets', when last drawn
};

}  // namespace r6m
