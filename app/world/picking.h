#pragma once
// What a press on the world leaves for the player's combat and errands: the
// target's hold, the single blow of a desktop press, the NPC to click and the
// walk to a point. The picking fills it; the combat reads and ends it.
#include <cstdint>

namespace r6app {

// What the current desktop world press began on.
struct PressStart {
  uint32_t entityVid = 0;
  uint32_t itemVid = 0;
  bool emptyGround = false;
  bool ownBody = false;
};

struct Picking {
  double targetHoldUntil = 0;  // the target is not changed by a hit before then
  bool singleBlow = false;     // stop after one swing unless the press is still held
  bool swungOnce = false;      // that swing was made
  PressStart pressStart;
  bool pressHeld = false;  // a desktop world press is still held
  uint32_t npcToClick = 0;
  // The walk to a ground point.
  bool walkActive = false;
  float walkDestination[2] = {0, 0};
  float walkDistance = 0;
  double walkStartTime = 0;
};

}  // namespace r6app
