#pragma once
// The automatic hunt as the player's combat reads it: the settings the
// application copies in every frame from the hunt's settings window, and the
// runtime the hunting steps keep.
#include <cstdint>
#include <deque>
#include <map>
#include <utility>

namespace r6app {

// Off until the application fills it.
struct AutoHuntSettings {
  bool running = false;
  bool stayInArea = false;
  float areaRadius = 0;  // hundreds of units
  float areaCentre[2] = {0, 0};
  bool pickUp = false;
  bool hitStones = false;
  bool rankFlags[6] = {false, false, false, false, false, false};  // monster ranks 0-5
  int levelsBelow = 0, levelsAbove = 0;
};

struct AutoHuntRuntime {
  double recoverStart = -1;  // resting after a death since; negative: not resting
  double recoverHitTime = -1;
  std::deque<std::pair<double, int64_t>> recentDamage;  // {time, amount} while hunting
  std::map<uint32_t, double> skipUntil;                 // vid: not chosen before then
  std::map<uint32_t, double> pickAsked;                 // item: when its pick-up was asked
  uint32_t chaseVid = 0;
  uint32_t stoneVid = 0;  // a stone left for the monsters around it, returned to later
  double idleLogAt = -1e9;
};

}  // namespace r6app
