#pragma once
// What the automatic hunt keeps between frames; its settings come through
// the context (app/hud/auto_hunt_view.h).
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace r6m {
class EffectInstance;
}

namespace r6app {

struct AutoHuntRuntime {
  std::array<double, 12> skillNextUse{};  // earliest next use of each skill slot
  std::array<double, 12> itemNextUse{};   // and of each item slot
  std::deque<double> huntDeaths;          // when the player died, the last 3 minutes
  bool wasDead = false;
  double recoverStart = -1;  // resting after a death since; negative: not resting
  int recoverBest = 0;       // the best life percent of the rest
  double recoverHitTime = -1;
  bool underAttack = false;
  std::deque<std::pair<double, int64_t>> recentDamage;  // {time, amount} while hunting
  std::map<uint32_t, double> skipUntil;                 // vid: not chosen before then
  std::map<uint32_t, double> pickAsked;                 // item: when its pick-up was asked
  // The chase of the target: the best distance reached and when, the way's
  // progress and the side step round what blocks the straight line.
  uint32_t chaseVid = 0;
  float chaseBest = 0;
  double chaseBestTime = 0;
  double lastSideStep = -100;
  double progressTime = 0;
  float progressX = 0, progressY = 0;
  double sideStepUntil = 0;
  float sideStepDir[2] = {0, 0};
  bool sideStepLeft = false;
  uint32_t stoneVid = 0;  // a stone left for the monsters around it, returned to later
  double idleLogAt = -1e9;
  // The range ring the settings window shows; shared: the type stays incomplete here.
  std::shared_ptr<r6m::EffectInstance> rangeEffect;
};

}  // namespace r6app
