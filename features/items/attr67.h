#pragma once
// The sixth-and-seventh-bonus window: an item handed to a character who
// works on it for a while, with a material by the item's kind, a number of
// material units and an optional support item that raises the chance; while
// the character keeps an item, its time left and the take-back button.
#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "features/items/inventory.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
struct QuestionBox;
class NameTags;
}  // namespace r6m

namespace r6app {

struct ItemTakers;

struct Attr67View {
  bool open = false;
  std::array<InventoryView::Slot, 3> slots;  // registered, material, support
  std::array<bool, 3> filled{};
  std::u32string materialCount, supportCount, chance;
  bool materialShort = false;
  bool help = false;
  bool kept = false, ready = false;
  InventoryView::Slot keptSlot;
  std::u32string keptName, timeLeft, waitText, speedHint, takeLabel;
};

// All zeroed by every drawing.
struct Attr67Buttons {
  r6m::Box panel, titleBar, close;
  std::array<r6m::Box, 3> slots{};
  r6m::Box materialLess, materialMore, supportLess, supportMore, add, take, helpMark;
};

// The workshop's state: what the window registers and what the character keeps.
struct Attr67State {
  uint32_t item = 0;      // kept by the character; 0 none
  double readyTime = 0;   // frame-clock seconds when the kept item is finished
  bool announce = false;  // a speed item was used: the next "Attr67Keep" tells the time left
  r6net::InventoryItem shown;  // the kept item as the server described it
  Attr67View view;
  Attr67Buttons buttons;
  int32_t registered = -1, support = -1;  // bag cells
  int32_t materialUnits = 0, supportUnits = 0;
  uint32_t material = 0;
  std::array<float, 2> start{};  // where the player stood when it opened
};

inline constexpr float kAttr67Reach = 500;  // world units on either axis
inline constexpr uint32_t kAttr67SupportFirst = 72064, kAttr67SupportLast = 72068;

// The material for an item whose first value column is `level`; 39070 for none.
uint32_t Attr67Material(const int32_t* level);
// "KAVRUNE_TIME_LEFT" with the hours and the minutes, rounded up to a minute.
std::u32string Attr67TimeLeft(const r6m::WindowContext& c, int seconds);
// Opens the window (and the inventory) when the frame's snapshot says the
// server opened it, then refreshes it; the player stands at (px, py).
void UpdateAttr67(Attr67State& s, InventoryView& inventory, const r6m::WindowContext& c,
                  const r6m::NameTags& names, float px, float py);
// `panelStyle`: the HUD's player-panel style (0: the bare panel); the window
// stands beside the inventory as `look` draws it.
void DrawAttr67(Attr67State& s, const InventoryLook& look, const r6m::WindowContext& c,
                int32_t panelStyle);
std::vector<const r6m::Box*> Attr67PressBoxes(const Attr67State& s);
// A slot pressed takes the inventory's selected bag item.
void PressAttr67(Attr67State& s, InventoryView& inventory, const r6m::WindowContext& c,
                 r6m::QuestionBox& question, const r6m::Box& box);
// A bag item used while the window is open: true when the window took it.
bool Attr67Take(Attr67State& s, const r6m::WindowContext& c, r6m::QuestionBox& question,
                int32_t cell);
// Tells the server when open, then closes and forgets the registered cells.
void CloseAttr67(Attr67State& s, const r6m::WindowContext& c);
// The window's hooks into the use of a bag item.
void AddAttr67Takers(Attr67State& s, const r6m::WindowContext& c, r6m::QuestionBox& question,
                     ItemTakers& takers);
// The workshop's server words ("Attr67Keep", "Attr67KeepItem", "Attr67Info",
// "Attr67Take", "Attr67Result") with the rest of their line; any other does nothing.
void Attr67Command(Attr67State& s, const r6m::WindowContext& c, const std::string& word,
                   std::istream& in);

inline constexpr char kWindowAttr67[] = "attr67";

}  // namespace r6app
