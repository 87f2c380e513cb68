#pragma once
// What the items folder keeps between frames: the inventory window's records,
// the cell the pointer found last, and what the HUD frame reads of the item
// windows until they are built (each at its closed or none value). The one
// record the application holds for this folder.
#include <array>
#include <cstdint>
#include <string>

#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"

namespace r6m {

// The inventory's item actions, in the order their labels are offered.
enum class ItemAction : uint8_t {
  kUse, kDrop, kSell, kSplit, kToChat, kToSecondSet, kAura, kDestroy, kCount
};

}  // namespace r6m

namespace r6app {

struct ItemsState {
  r6m::InventoryView inventory;
  r6m::InventoryButtons inventoryButtons;
  r6m::Box cellHitBox;    // the box of the last cell DesktopCellAt found
  r6m::Box hoverCellBox;  // the hovered cell's box while it holds an item, else zero
  int32_t useOnTarget = -1;     // the bag cell the selected item would be used on
  // The inventory's four menu shortcuts; a switched-off one is emptied.
  std::array<std::string, 4> menuShortcuts = {"menu_storage", "menu_switchbot", "menu_safebox",
                                              "menu_wiki"};
  int32_t exchangeOpen = 0;
  // The inventory tooltip, its action buttons and the picked stack; the
  // storage, trade, dragon-soul and switchbot windows' shares the press
  // stage reads.
  float tooltipWidth = 0;
  int32_t pickedCell = -1, pickedCount = 0, pickSecond = 0;
  int32_t equipChangeSlot = -1;
  std::array<r6m::Box, 9> actions{};  // use, drop, sell, link, split, take, put, aura, destroy
  r6m::Box inventoryTooltip;
  bool safeboxOpen = false, mallStorageOpen = false;
  int32_t safeboxCell = -1, mallStorageCell = -1;
  r6m::Box storageTooltip;
  int32_t exchangeCell = -1;
  r6m::Box exchangeTooltip;
  std::array<int32_t, 2> dragonSoulShown{-1, -1};
  r6m::Box dragonSoulTooltip;
  bool switchbotOpen = false;
};

}  // namespace r6app
