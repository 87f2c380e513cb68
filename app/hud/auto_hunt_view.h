#pragma once
// What the automatic hunt is told: the settings window's view (switches, the
// monsters it takes on, its range and stop level, every slot's value) and the
// slots' skill and item numbers beside it. The HUD's hunt button switches
// `hunting`, the settings window fills the rest, and the world frame's hunt
// reads it all through the context and clears `hunting` when it stops.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

struct GameTables;
struct SkillInfo;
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
    ScreenImage image;     // the skill's picture (skill slots)
    std::string icon;      // the item's picture (item slots)
    // Seconds between uses of a skill or timed item; a potion's life or mana
    // percent below which it is drunk. 0 for an empty slot.
    int32_t value = 0;
    bool potion = false;
    int32_t count = 0;  // how many the bag holds (item slots)
  };
  // One entry of the picker: a skill's picture or an item's, and its name.
  struct Choice {
    ScreenImage image;
    std::string icon;
    std::u32string label;
  };
  bool open = false;
  bool premium = false;
  bool hunting = false;
  std::u32string premiumLeft;
  std::array<Cell, kAutoHuntSlots> cells{};
  bool toggles[7] = {true, false, true, true, true, false, true};
  // The slot whose value editor is open (0-11 skills, 100-111 items), -1 none.
  int32_t editSlot = -1;
  std::u32string editName;
  int32_t pickSlot = -1;  // the empty slot whose picker is open, -1 none
  std::vector<Choice> choices;
  std::u32string message;
  int32_t openPanel = 0;  // 0 none, 1 targets, 2 range
  // Monster ranks 0-4, 5 and above, stones.
  bool ranks[7] = {true, true, true, true, true, true, false};
  int32_t levelsBelow = 120, levelsAbove = 120;
  int32_t range = 40;  // hundreds of units around the start
  // What the open sub-panel edits; its confirm commits them.
  bool editRanks[7] = {true, true, true, true, true, true, false};
  int32_t editBelow = 120, editAbove = 120, editRange = 40;
  int32_t stopLevel = 0;  // 0: never
  int32_t editStopLevel = 0;
};

// The view and the members the application keeps beside it.
struct AutoHunt {
  AutoHuntView view;
  std::array<uint32_t, kAutoHuntSlots> slots{};  // skill or item number; 0 empty
  // The main character and its place when the hunt was started.
  uint32_t startId = 0;
  float startX = 0, startY = 0;
  std::string name;  // the character whose settings are loaded; empty before the first load
  std::vector<uint32_t> choiceNumbers;  // the skill or item of each picker entry
  std::string refusedName;  // the last name not written, so it is logged once
};

// The death screen's automatic restart where the player fell: the hunt
// runs with its revive switch on.
inline bool AutoHuntRestartsHere(const AutoHunt& a) {
  return a.view.hunting && a.view.toggles[kHuntRevive];
}
// The context's hunt is running.
bool Hunting(const WindowContext& c);
// What the hunt may do with an item: 0 nothing, 1 life or mana potion, 2
// timed item, 3 cape, 4 affect item.
int32_t AutoHuntPotionKind(GameTables& tables, uint32_t item);
// Brings the view's premium state, cells and bag counts up to date from the
// frame's snapshot and the tables.
void RefreshAutoHunt(const WindowContext& c, double now);
// A skill's picture for the settings: its atlas cut-out by the player's
// grade, the large picture over it, the classic one over all on a desktop.
ScreenImage AutoHuntSkillIcon(const WindowContext& c, const SkillInfo& skill);

}  // namespace r6m
