#pragma once
// What the automatic hunt is told: the settings window's view (switches, the
// monsters it takes on, its range and stop level, every slot's value) and the
// slots' skill and item numbers beside it. The HUD's hunt button switches
// `hunting`, the settings window fills the rest, and the world frame's hunt
// reads it all through the context and clears `hunting` when it stops.
#include <array>
#include <cstdint>
#include <string>

namespace r6m {

struct GameTables;
struct WindowContext;

constexpr int kAutoHuntSlots = 24;  // 0-11 skills, 12-23 items
constexpr int kAutoHuntItemSlot = 12;

// The switches, by their index in `toggles`.
enum AutoHuntToggle : int {
  kHuntAttack = 0,
  kHuntKeepRange = 1,
  kHuntPotions = 2,
  kHuntSkills = 3,
  kHuntRevive = 4,
  kHuntStones = 5,
  kHuntPickUp = 6,
};

struct AutoHuntView {
  struct Cell {
    bool present = false;  // the tables know the slot's skill or item
    std::string icon;      // the item's picture (item slots)
    // Seconds between uses of a skill or timed item; a potion's life or mana
    // percent below which it is drunk. 0 for an empty slot.
    int32_t value = 0;
    bool potion = false;
    int32_t count = 0;  // how many the bag holds (item slots)
  };
  bool open = false;
  bool premium = false;
  bool hunting = false;
  std::u32string premiumLeft;
  std::array<Cell, kAutoHuntSlots> cells{};
  bool toggles[7] = {true, false, true, true, true, false, true};
  int32_t openPanel = 0;  // 0 none, 1 targets, 2 range
  // Monster ranks 0-4, 5 and above, stones.
  bool ranks[7] = {true, true, true, true, true, true, false};
  int32_t levelsBelow = 120, levelsAbove = 120;
  int32_t range = 40;  // hundreds of units around the start
  int32_t stopLevel = 0;  // 0: never
};

// The view and the members the application keeps beside it.
struct AutoHunt {
  AutoHuntView view;
  std::array<uint32_t, kAutoHuntSlots> slots{};  // skill or item number; 0 empty
  // The main character and its place when the hunt was started.
  uint32_t startId = 0;
  float startX = 0, startY = 0;
};

// The context's hunt is running.
bool Hunting(const WindowContext& c);
// What the hunt may do with an item: 0 nothing, 1 life or mana potion, 2
// timed item, 3 cape, 4 affect item.
int32_t AutoHuntPotionKind(GameTables& tables, uint32_t item);
// Brings the view's premium time, cells and counts up to date while the
// window is open; the window comes later, so nothing is shown to refresh.
void RefreshAutoHunt(const WindowContext& c, double now);

}  // namespace r6m
