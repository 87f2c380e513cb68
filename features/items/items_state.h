#pragma once
// What the HUD frame reads and writes of the item windows (inventory,
// exchange) until they are built: each member stays at its closed or none
// value, so the rows and labels that read them do nothing.
#include <array>
#include <cstdint>
#include <string>

#include "ui/kit/draw_types.h"

namespace r6m {

// The inventory's item actions, in the order their labels are offered.
enum class ItemAction : uint8_t {
  kUse, kDrop, kSell, kSplit, kToChat, kToSecondSet, kAura, kDestroy, kCount
};

struct ItemsState {
  int32_t inventoryOpen = 0;
  int32_t selectedCell = -1;
  int32_t page = 0;
  bool twoPages = false;  // two bag pages side by side
  std::array<Box, 90> bagCells{};
  int32_t useOnTarget = -1;
  // The inventory's four menu shortcuts; a switched-off one is emptied.
  std::array<std::string, 4> menuShortcuts = {"menu_storage", "menu_switchbot", "menu_safebox",
                                              "menu_wiki"};
  // The tooltip's action boxes, by action; zero for an action not offered.
  std::array<Box, size_t(ItemAction::kCount)> actionBoxes{};
  int32_t exchangeOpen = 0;
};

}  // namespace r6m
