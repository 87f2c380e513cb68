#pragma once
// The switchbot: up to five bag items in server-side slots, each rerolled by
// the server until one of two wanted bonus combinations is reached. The
// player picks the wanted bonuses with their minimums, starts and stops a
// slot; the server reports the slots' items, which run or have finished and
// the largest value each bonus can take.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/text_input.h"
#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
struct HudShaders;
class Hud;
class NameTags;
}  // namespace r6m

namespace r6app {

// Opens the switchbot (its game-menu row posts it).
inline constexpr char kRequestOpenSwitchbot[] = "OpenSwitchbot";

inline constexpr int kSwitchbotSlots = 5;

struct SwitchbotView {
  struct Entry {
    bool filled = false, running = false, finished = false;
    InventoryView::Slot item;
  };
  struct Line {
    std::u32string text;
    uint32_t colour = 0;
  };
  struct Row {
    std::u32string name, value;
  };
  bool open = false;
  int32_t selectedSlot = 0;
  int32_t alternative = 0;
  std::array<Entry, kSwitchbotSlots> entries;
  std::u32string itemName;
  std::vector<Line> lines;
  std::array<Row, 5> rows;
  bool running = false, canStart = false, editable = true;
  std::u32string countText, hint;
  int32_t bonusChooser = -1, itemChooser = -1;
  std::vector<std::u32string> choices;
  std::vector<InventoryView::Slot> choiceIcons;
  int32_t page = 0, pages = 1;
};

// All zeroed by every drawing; a box not drawn stays zero.
struct SwitchbotButtons {
  r6m::Box panel, close;
  std::array<r6m::Box, kSwitchbotSlots> slots{};
  std::array<r6m::Box, 2> tabs{};
  std::array<r6m::Box, 5> names{}, values{}, less{}, more{}, clear{};
  r6m::Box start, stop, chooser, chooserClose, previous, next;
  std::vector<r6m::Box> choices;
};

struct SwitchWanted {
  int32_t type = 0;   // 0: empty
  int32_t value = 0;  // the minimum
};
// Per slot, two alternatives of five wanted bonuses.
using SwitchWantedTable = std::array<std::array<std::array<SwitchWanted, 5>, 2>, kSwitchbotSlots>;

struct SwitchbotState {
  SwitchbotView view;
  SwitchbotButtons buttons;
  SwitchWantedTable wanted{};     // lives for the run, never saved
  std::vector<int32_t> chooser;   // bag cells (item chooser) or bonus types
  double lastSlotPress = -1e9;    // frame-clock seconds
};

// Item subtypes of armour and costumes and their attribute sets.
struct SwitchSet {
  const char* subtype;
  int set;
};
extern const std::array<SwitchSet, 8> kSets;

inline constexpr int kSwitchChangeItem = 71084, kSwitchChangeItemToo = 39028;
inline constexpr uint32_t kSwitchLit = 0x7CFC7C, kSwitchPlain = 0x8AB98E, kSwitchGrey = 0x9A9A9A;
// Two presses on the selected filled slot this close take its item out.
inline constexpr double kSwitchDoublePress = 0.45;

// The switchbot's window number from the profile's "SWITCHBOT" constant.
inline int32_t SwitchbotWindow(int32_t profileConst) { return profileConst < 1 ? 11 : profileConst; }
// The item's attribute set, -1 when it may not enter the switchbot.
int SwitchAttributeSet(const r6m::WindowContext& c, uint32_t vnum);
// The largest value of a bonus type for the item in `slot`; 0 when unknown.
int SwitchMaxValue(const r6m::WindowContext& c, int slot, int type);
// The bonus with its value as the tooltips say it; empty for an unknown type.
std::u32string SwitchBonusText(const r6m::WindowContext& c, int type, int value);

// The game menu's entry: shows the window with both choosers closed.
void OpenSwitchbot(SwitchbotState& s);
// The hint reads whether the inventory has a bag cell selected.
void UpdateSwitchbot(SwitchbotState& s, const InventoryView& inventory, const r6m::WindowContext& c,
                     const r6m::NameTags& names);
void OpenSwitchChooser(SwitchbotState& s, const r6m::WindowContext& c, int row, double now);
std::vector<const r6m::Box*> SwitchbotPressBoxes(const SwitchbotButtons& b);
// `window`: the switchbot's window number. A slot pressed takes the
// inventory's selected bag item; a row's value asks for its minimum.
void PressSwitchbot(SwitchbotState& s, InventoryView& inventory, const r6m::WindowContext& c,
                    const r6m::AskAmount& askAmount, const r6m::Box& box, double now, int32_t window);
void DrawSwitchbot(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const SwitchbotView& v, SwitchbotButtons& b);
// The studio's staging: the window opened on the frame's data and drawn.
void DrawStudioSwitchbot(SwitchbotState& s, const InventoryView& inventory,
                         const r6m::WindowContext& c, const r6m::NameTags& names);

}  // namespace r6app
