#pragma once
// What a press on the world leaves for the player's combat and errands: the
// target's hold, the single blow of a desktop press, the NPC to click and the
// walk to a point. The picking fills it; the combat reads and ends it.
#include <cstdint>
#include <vector>

namespace r6app {

// A press on open ground for the picking: input units.
struct SmartTap {
  float x = 0, y = 0;
  bool released = false;  // the press ended; the point is its last one
  bool first = false;     // the first record of its press
};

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
  uint32_t npcToClick = 0;
  // The walk to a ground point.
  bool walkActive = false;
  float walkDestination[2] = {0, 0};
  float walkDistance = 0;
  double walkStartTime = 0;
  // The presses on open ground queued for the picking, and whether they
  // attack by themselves.
  std::vector<SmartTap> worldPresses;
  bool autoAttackMode = false;
};

}  // namespace r6app
