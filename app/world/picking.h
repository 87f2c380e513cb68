#pragma once
// What a press on the world leaves for the player's combat and errands: the
// target's hold, the single blow of a desktop press, the NPC to click and the
// walk to a point. The picking fills it; the combat reads and ends it.
#include <cstdint>
#include <functional>
#include <vector>

namespace r6m {
struct EffectData;
}
namespace r6net {
struct InventoryItem;
}

namespace r6m {
struct QuestionBox;
}  // namespace r6m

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

// What the picking reaches of the windows above this folder; the application
// hands it in each frame. Null pointers: that window does not exist.
struct PickWindows {
  r6m::QuestionBox* question = nullptr;
  bool inventoryOpen = false;
  int32_t* pickedCell = nullptr;  // the inventory cell held on the pointer, -1 none
  bool tradeOpen = false;
  std::function<void(int32_t cell, const r6net::InventoryItem& item)> offerToTrade;
  // The desktop pointer, window pixels; negative: none yet.
  float pointerX = -1, pointerY = -1;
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
  // The character and the ground item under the desktop pointer this frame.
  uint32_t hoverVid = 0, hoverItemVid = 0;
  // The floor of the temple the player is on, 0 outside it: fallen players
  // there can be picked and revived.
  int32_t templeFloor = 0;
  // The effect shown on the current target; its file is read once.
  struct Glow {
    const r6m::EffectData* effect = nullptr;
    bool loaded = false;
  } glow;
  PickWindows windows;  // handed in by the application each frame
};

}  // namespace r6app
