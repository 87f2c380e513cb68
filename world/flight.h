#pragma once
// Projectile flights: fly scripts, their cache, and one flight's start,
// motion, homing, hit test and placement.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/effect_data.h"

namespace r6m {

struct FlyData {
  float initialVelocity = 0;
  float forwardAcceleration = 0;
  float verticalAcceleration = 0;
  float gravity = 0;
  bool homing = false;
  float homingStart = 0;
  float homingTurn = 0;
  float coneAngle = 0;
  float rollAngle = 0;
  float range = 10000;
  float hitRadius = 50;
  std::string hitEffect;
  std::vector<std::string> attachedEffects;
  bool trail = false;
  bool trailRect = false;
  uint32_t trailColour = 0;
  float trailLength = 0;
  float trailSize = 0;

  // True when the script had an InitialVelocity line.
  bool Parse(const std::string& text);
};

class FlyLibrary {
 public:
  const FlyData* Find(const std::string& name);
  void Clear() { cache.clear(); }

  AssetLoader reader;
  std::map<std::string, std::unique_ptr<FlyData>> cache;  // null: missing
};

class Flight {
 public:
  void Start(const FlyData& fly, const float* from, const float* to);
  // True when the flight hit the target point during this step.
  bool Update(float dt, const float* target);
  void Placement(float* matrix) const;

  const FlyData* data = nullptr;
  float position[3] = {0, 0, 0};
  float previous[3] = {0, 0, 0};
  float velocity[3] = {0, 0, 0};
  float acceleration[3] = {0, 0, 0};
  float distance = 0;
  float time = 0;
};

}  // namespace r6m
