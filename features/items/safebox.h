#pragma once
// The storage and the item-mall storage: one window kind, two records,
// refilled every frame from the snapshot's chests; the boxes its drawing
// lays out; its presses, the item put in and the password change.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "app/hud/touch_controls.h"
#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6net {
struct Entity;
struct InventoryItem;
}  // namespace r6net

namespace r6m {
struct WindowContext;
struct DesktopKeys;
struct QuestionBox;
struct Typing;
struct DesktopPicks;
}  // namespace r6m

namespace r6app {

struct SafeboxView {
  bool open = false;
  bool mall = false;     // the item-mall storage: one page, no password button
  float x = -1, y = -1;  // negative: the default place
  int32_t page = 0;
  int32_t pages = 1;
  std::array<InventoryView::Slot, 45> cells{};  // the page shown
  std::array<bool, 45> present{};
  int32_t selected = -1;  // chest position page × 45 + cell; −1 none
};

// Cleared by every drawing; a box not drawn stays zero.
struct SafeboxButtons {
  r6m::Box panel, titleStrip, titleClose;
  std::array<r6m::Box, 45> cells;
  std::array<r6m::Box, 3> pageTabs;
  r6m::Box changePassword, close;
};

// What the windows remember of the snapshot and of the player between frames.
struct SafeboxMemory {
  int32_t wrongPasswords = 0, storageGeneration = 0, mallGeneration = 0;
  std::array<float, 2> storageStart{}, mallStart{};
};

// One chest: its view and boxes, the table's open flag and the position it
// has picked (server words, sales and the bag's presses write both), and
// the cell of the page shown under the desktop pointer (−1 none).
struct SafeboxChest {
  SafeboxView view;
  SafeboxButtons buttons;
  bool open = false;
  int32_t cell = -1;
  int32_t hover = -1;
};

// The storage and the item-mall storage: one memory and one tooltip, the
// chest item's shown, for both; its drawn box.
struct SafeboxWindow {
  SafeboxChest storage, mall;
  SafeboxMemory memory;
  r6m::TooltipLines tooltipLines;
  r6m::Box tooltip;
};

// How far the player may walk from where a chest opened, on either axis.
inline constexpr float kChestReach = 1000;
// The chests' tooltip width.
inline constexpr float kChestTooltipWidth = 190;

// What the chests read beyond the context: on the desktop the pointer
// (window pixels) picks the cell whose tooltip shows, elsewhere the
// selected one; the tooltip lines of an item, widening the width.
struct SafeboxInputs {
  bool desktop = false;
  r6m::TouchControls::Point pointer{-1, -1};
  std::function<void(const r6net::InventoryItem&, r6m::TooltipLines&, float&)> tooltip;
};

// The chest's pages for a granted size in rows of five: 9 rows a page, at most 3.
int32_t ChestPages(int32_t rows);
// The top cell of the item covering chest cell `i` of the page shown.
int32_t ChestItemCell(const SafeboxView& v, int32_t i);

// The refresh of both chests, every frame, open or not, with the cell
// under the pointer and the tooltip of the chest item it shows. A chest
// that opens opens the bag. A wrong password is told through `question`;
// a chest that opens closes the password dialog (`typing`'s).
void UpdateSafebox(SafeboxWindow& w, InventoryView& bag, const r6m::WindowContext& c,
                   r6m::QuestionBox& question, const r6m::Typing& typing,
                   const r6net::Entity& player, const SafeboxInputs& in);
// Both windows; nothing for a closed one.
void DrawSafebox(SafeboxWindow& w, const r6m::WindowContext& c);
// The chest item's tooltip beside its cell (beside the panel when its cell
// is not drawn); its box becomes `tooltip`, zero when none is drawn.
void DrawSafeboxTooltip(SafeboxWindow& w, const r6m::WindowContext& c, bool desktop);
// The chest item the desktop pointer carries, the storage's first: its icon
// and height in cells; false when neither chest has one picked. A picked
// storage item the table does not know carries nothing and ends the search.
bool CarriedChestItem(const SafeboxWindow& w, const r6m::WindowContext& c, bool& ends,
                      std::string& icon, int32_t& cells);
// A desktop drag out of a chest cell that holds an item picks that item
// (every other pick dropped); false for any other box.
bool StartChestDrag(SafeboxWindow& w, const r6m::WindowContext& c, const r6m::Box* held,
                    const r6m::DesktopPicks& picks);
// A press held on a chest's title strip moves that chest; false for any
// other box.
bool DragSafebox(SafeboxWindow& w, r6m::WindowDrag& drag, const r6m::Box* held, int32_t press,
                 r6m::HeldPoint finger, r6m::HeldPoint start);
std::vector<const r6m::Box*> SafeboxPressBoxes(const SafeboxWindow& w);
// A press on one of the chests' boxes; false when it is none of theirs. An
// empty storage cell takes the bag's selected item.
// A cell pressed with Shift and X held (`keys`, on the desktop) opens its
// item's look preview through `openLook` (false without a look). The
// password change asks through `typing`'s dialog and `question`.
bool PressSafebox(SafeboxWindow& w, InventoryView& bag, const r6m::WindowContext& c,
                  r6m::QuestionBox& question, const r6m::Typing& typing,
                  const r6m::DesktopKeys& keys, const r6m::Box& box,
                  const std::function<bool(uint32_t vnum)>& openLook = {});
// Tells the server the storage closed and closes its window.
void CloseSafebox(SafeboxWindow& w, const r6m::WindowContext& c);
// The chests' closing words from the server, "CloseSafebox" and
// "CloseMall"; any other word does nothing.
void SafeboxCommand(SafeboxWindow& w, const std::string& word);

inline constexpr char kWindowMallStorage[] = "mallstorage";

}  // namespace r6app
