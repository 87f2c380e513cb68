#pragma once
// The inventory window's cells under the desktop pointer, and what using a
// bag item does: a few items go to a window or a dialog, the rest to the
// server.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/hud/touch_controls.h"

namespace r6net {
struct InventoryItem;
}  // namespace r6net

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6m {
struct DesktopKeys;
struct Typing;
}  // namespace r6m

namespace r6app {

struct InventoryWindow;

// The inventory cell under a window point, or −1: bag cells of the page
// shown (the top cell of a taller item), worn cells, belt cells, then the
// costume cells while that panel is open. Only on a desktop screen with the
// inventory open; the hit's box goes to `cellHitBox`.
int DesktopCellAt(InventoryWindow& w, const r6m::WindowContext& c, float x, float y);
// The cell under the pointer for the hover tooltip, or −1; `hoverCellBox`
// is its box while it holds an item. −1 while a cell is dragged
// (`cellDragSource` 0 or more).
int DesktopHoverCell(InventoryWindow& w, const r6m::WindowContext& c,
                     r6m::TouchControls::Point lastPointer, int32_t cellDragSource);

// The item in `cell` of `grid` as the desktop pointer carries it: its icon
// and height in cells (1 … 3); false for an empty cell or an item the
// table does not know.
bool CarriedGridItem(const std::map<int32_t, r6net::InventoryItem>& grid, int32_t cell,
                     const r6m::WindowContext& c, std::string& icon, int32_t& cells);
// The bag item the desktop pointer carries: the picked cell while the
// inventory is open and no finger drags a cell (`cellDragSource` −1). A pick
// ends the search (`ends`) even when its cell carries nothing.
bool CarriedBagItem(const InventoryWindow& w, const r6m::WindowContext& c, int32_t cellDragSource,
                    bool& ends, std::string& icon, int32_t& cells);

// The windows that may take a used item before the server sees its use.
// A hook left empty answers "not open" or "does not take".
struct ItemTakers {
  // The sixth/seventh-bonus window: open, and its request mark.
  std::function<bool()> bonusWindowOpen;
  std::function<void()> markBonusRequest;
  // True: the window took the item.
  std::function<bool(int32_t cell)> petOfficialTake;
  std::function<bool(int32_t cell)> sashTake;
  std::function<bool(int32_t cell)> attr67Take;
  // False: the window is not open.
  std::function<bool(int32_t position, uint32_t vnum)> soulRefineAdd;
  std::function<bool(int32_t cell, const r6net::InventoryItem& item)> offerToTrade;
};

// The bonus items that ask the server for their window while it is closed.
inline constexpr uint32_t kBonusItemFirst = 72347, kBonusItemLast = 72349;
// The pet egg's name costs more money than this.
inline constexpr uint64_t kPetNameMoney = 99999;

// Uses the bag item at `cell`: nothing for an empty cell. A pet egg asks
// its name through `typing`'s text dialog.
void UseInventoryCell(const r6m::Typing& typing, const r6m::WindowContext& c,
                      const ItemTakers& takers, int32_t cell);

// A desktop right press at window point (x, y) on a cell of the open bag:
// while the second set shows, a worn item of it comes off and a bag item it
// can wear goes onto it; Control on a gift box opens its wiki sheet; any
// other item is used. False when no item of a cell takes the press.
bool RightPressInventoryCell(InventoryWindow& w, const r6m::WindowContext& c,
                             const ItemTakers& takers, const r6m::Typing& typing,
                             const r6m::DesktopKeys& keys, float x, float y);

}  // namespace r6app
