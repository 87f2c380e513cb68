#pragma once
// The selected item's actions: the labels its tooltip offers, a press on one
// of its action buttons, the destroy question and the amount dialog that
// takes part of a stack.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/items/inventory_cells.h"
#include "features/items/inventory_window.h"
#include "features/items/items_hooks.h"

namespace r6m {
class NameTags;
struct QuestionBox;
struct Typing;
struct WindowContext;
}  // namespace r6m

namespace r6app {


// What the selected item's tooltip offers outside desktop mode.
struct ItemActionCase {
  bool tooltipDrawn = false;
  bool holdsItem = false;
  bool bagCell = false;
  bool exchangeOpen = false;
  bool shopOpen = false;
  bool ownShop = false;  // the shop window shows the player's own shop
  int32_t count = 1;
  bool secondSetAvailable = false;
  bool secondSetHolds = false;  // the second equipment page takes the item
  std::u32string auraLabel;
};
std::vector<std::pair<r6app::ItemAction, std::u32string>> ItemActionLabels(const ItemActionCase& c);
// The room under a tooltip kept for its action buttons.
float ActionReserve(size_t labels);

// What the labels and the card read beyond the items folder.
struct ItemActionInputs {
  bool tradeOpen = false;
  bool shopOpen = false;
  bool ownShop = false;  // the shop window shows the player's own shop
  r6m::Box shopPanel;    // the shop window's panel as drawn; zero while closed
};
// The selected inventory item's case this frame; `tooltipDrawn` is what the
// caller knows of the card.
ItemActionCase ItemActionCaseOf(const InventoryWindow& w, const r6m::WindowContext& c,
                                const ItemActionInputs& in, bool tooltipDrawn);
// Where an action's box lies among `InventoryWindow::actions`, the press positions.
size_t ItemActionPosition(ItemAction action);
// The pinned second-set card's take button among `InventoryWindow::actions`.
inline constexpr size_t kTakeActionPosition = 5;
// The inventory's item tooltip over the windows: on the desktop beside the
// hovered cell; on a touch screen the picked item's card beside the panel
// with its action buttons under it; else the second set's pinned card
// beside its cell with its take button. Every action box is zeroed first,
// so an action not offered this frame cannot be pressed.
void DrawInventoryTooltip(InventoryWindow& w, const r6m::WindowContext& c,
                          const ItemActionInputs& in);

// A press on action button `position` of `w.actions` (use, drop, sell,
// link, split, take, put, aura, destroy) for the selected cell; nothing for
// a button not drawn. A used item goes to `takers` first; the destroy
// question asks through `question`, a pet egg's name through `typing`.
void PressItemAction(InventoryWindow& w, const ItemTakers& takers, r6m::QuestionBox& question,
                     const r6m::Typing& typing, const r6m::WindowContext& c,
                     const r6m::NameTags& names, size_t position);
// The destroy question for the item in `cell` (nothing when the cell is empty).
void AskDestroy(r6m::QuestionBox& question, const r6m::WindowContext& c,
                const r6m::NameTags& names, int32_t cell);

// The amount typed into the amount dialog, read as atoi reads it (leading
// blanks, a sign, the digits up to the first other character; 0 without
// digits) except that a number beyond int32 saturates instead of wrapping.
int32_t ReadAmount(const std::string& text);
// How many of a stack of `count` an amount takes: 0 (nothing) for a text
// that is not a number, for 0 and for negatives; at most the whole stack.
int32_t AmountTaken(const std::string& text, int32_t count);
// The amount dialog of a stack of `count` taken from `cell`: the amount
// typed becomes the picked stack.
void OpenAmountDialog(InventoryWindow& w, const r6m::Typing& typing, const r6m::WindowContext& c,
                      int32_t cell, int32_t count);

}  // namespace r6app
