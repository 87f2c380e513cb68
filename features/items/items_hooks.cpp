/*
 * Gives the rest of the application access to the items record through free functions, so that
 * callers need only its forward declaration. Most of them pick the right sub-window out of the
 * record and forward to that window's own function. Others hand out references or pointers into
 * the record, so a write through them changes the live window state, and they must not be kept
 * longer than the record. The hover and pick fillers run the other way and copy flags and
 * addresses into structures the caller owns.
 */
#include "features/items/items_hooks.h"

#include "app/hud/hover_tips.h"
#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "app/world/picking.h"
#include "features/items/inventory_cells.h"
#include "features/items/item_actions.h"
#include "features/items/item_windows.h"
#include "features/items/items_commands.h"
#include "features/items/items_state.h"

namespace r6app {

ItemsStateHolder MakeItemsState() {
  // The deleter is created here, where ItemsState is complete. The holder carries it as a plain
  // function pointer, so code that destroys the holder does not need the full type.
  return ItemsStateHolder(new ItemsState(), [](ItemsState* s) { delete s; });
}

void ItemsFolderCommand(ItemsState& items, const r6m::WindowContext& c, const std::string& word,
                        std::istream& in) {
  ItemsCommand(items.itemLooks, items.openStorageCells, c, word, in);
}

bool CloseItemWindowByKey(ItemsState& items, const std::string& key, r6m::NetworkClient& network) {
  // Only the storage chest is passed on, not the mall chest. The four arguments select the
  // overload that does the work.
  return CloseItemWindowByKey(items.safebox.storage, items.switchbot, key, network);
}

// A closed window's fields in the inputs are left untouched, not reset, so the caller has to pass
// inputs that start out empty.
void FillItemHoverCells(const ItemsState& items, const r6m::WindowContext& c, r6m::HoverInputs& in,
                        ItemHoverCells& held) {
  if (items.exchange.view.open) {
    const auto trade = ExchangeCellBoxes(items.exchange);
    // The boxes are copied into the caller's holder because the local result ends with this block.
    // The pointer set next stays good until the holder is refilled or destroyed.
    held.trade.assign(trade.begin(), trade.end());
    in.tradeBoxes = held.trade.data();
  }
  // An open cube whose first cell still has no width is skipped, as there are no laid-out boxes to
  // point at.
  if (items.cube.view.open && items.cube.buttons.cells[0].w > 0) {
    const CubeHoverCells cube = CubeHoverCellsOf(items.cube, c);
    held.cubeCovering.assign(cube.covering.begin(), cube.covering.end());
    held.cubeBagCells.assign(cube.bagCells.begin(), cube.bagCells.end());
    in.cubeBoxes = items.cube.buttons.cells.data();
    in.cubeCovering = held.cubeCovering.data();
    in.cubeBagCells = held.cubeBagCells.data();
  }
}

// The open flags are copied as they stand now, but the picked cell is passed by address, so
// picking can change the inventory's selection directly.
void FillItemPicks(ItemsState& items, const r6m::WindowContext& c, PickWindows& picks) {
  picks.inventoryOpen = items.inventory.view.open;
  picks.pickedCell = &items.inventory.view.selected;
  picks.tradeOpen = items.exchange.view.open;
  picks.offerToTrade = [c](int32_t cell, const r6net::InventoryItem& item) {
    OfferToTrade(c, cell, item);
  };
}

bool& InventoryOpen(ItemsState& items) { return items.inventory.view.open; }

int32_t& InventorySelection(ItemsState& items) { return items.inventory.view.selected; }

int32_t& InventorySplitCount(ItemsState& items) { return items.inventory.pickCount; }

// Null means the chest is closed, so callers must test the pointer before they read or write the
// picked cell.
int32_t* StoragePick(ItemsState& items) {
  return items.safebox.storage.view.open ? &items.safebox.storage.cell : nullptr;
}

int32_t* MallStoragePick(ItemsState& items) {
  return items.safebox.mall.view.open ? &items.safebox.mall.cell : nullptr;
}

bool CraftingOpen(const ItemsState& items) { return items.crafting.view.open; }

bool WheelCraftingOf(ItemsState& items, const std::function<bool(const r6m::Box&)>& over,
                     float& carry, float delta) {
  return WheelCrafting(items.crafting, over(items.crafting.buttons.list), carry, delta);
}

bool TradeGoldOpen(const ItemsState& items) { return TradeOn(items); }

bool EscapeDragonSoul(ItemsState& items, const r6m::WindowContext& c, r6m::QuestionBox& question) {
  // The open test has to come first, because the call below is the same toggle the fixed button
  // uses and is meant here only to close.
  if (!items.dragonSoul.view.open) return false;
  ToggleDragonSoul(items.dragonSoul, c, question);
  return true;
}

bool CarriedBagItemOf(const ItemsState& items, const r6m::WindowContext& c, int32_t cellDragSource,
                      bool& ends, std::string& icon, int32_t& cells) {
  return CarriedBagItem(items.inventory, c, cellDragSource, ends, icon, cells);
}

bool CarriedChestItemOf(const ItemsState& items, const r6m::WindowContext& c, bool& ends,
                        std::string& icon, int32_t& cells) {
  return CarriedChestItem(items.safebox, c, ends, icon, cells);
}

void CubeWords(ItemsState& items, const r6m::WindowContext& c, float px, float py,
               std::istream& in) {
  CubeCommand(items.cube, items.inventory.view, c, px, py, in);
}

InventoryWindow& BagWindowOf(ItemsState& items) { return items.inventory; }

void ToggleInventoryOf(ItemsState& items) { ToggleInventory(items.inventory); }

void ToggleDragonSoulOf(ItemsState& items, const r6m::WindowContext& c, r6m::QuestionBox& question) {
  ToggleDragonSoul(items.dragonSoul, c, question);
}

const std::array<r6m::Box, 9>& ItemActionBoxes(const ItemsState& items) {
  return items.inventory.actions;
}

void PressItemActionOf(ItemsState& items, r6m::HudState& hud, const r6m::WindowContext& c,
                       const r6m::NameTags& names, size_t position) {
  // The takers are built anew for each press, so they match the windows open at that moment.
  PressItemAction(items.inventory, WindowTakers(TakingWindowsOf(items), c, hud.question),
                  hud.question, hud, c, names, position);
}

void AskSplitAmount(ItemsState& items, r6m::HudState& hud, const r6m::WindowContext& c,
                    int32_t cell, int32_t count) {
  OpenAmountDialog(items.inventory, hud, c, cell, count);
}

void SetPetOfficialTake(ItemsState& items,
                        std::function<bool(int32_t cell, const r6m::WindowContext& c)> take) {
  // An empty function switches this off, since WindowTakers adds the pet taker only when one is
  // set.
  items.petOfficialTake = std::move(take);
}

std::array<float, 2>& DraggedItemPoint(ItemsState& items) { return items.inventory.view.dragPoint; }

// This reads the trade's active value, not the window's open flag, which is what FillItemPicks
// passes on.
bool TradeOn(const ItemsState& items) { return items.exchange.active != 0; }

const r6m::Box* ChestCardBox(const ItemsState& items) { return &items.safebox.tooltip; }

}  // namespace r6app
