#pragma once
// The inventory window's record: its view, boxes and look, the bag sort,
// the belt pouch, the picked item's card with its action buttons, the
// second set's pinned card, and what the window keeps between frames.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "features/items/inventory.h"
#include "features/items/inventory_sort.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/tooltip_line.h"

namespace r6app {

// The second set's card a press pinned: a copy of the item as pressed, the
// box it stands beside and its lines, rebuilt by each refresh while it shows.
struct PinnedCard {
  bool shown = false;
  r6m::Box anchor;
  r6net::InventoryItem item;
  r6m::TooltipLines lines;
  float width = 190;
};

struct InventoryWindow {
  InventoryView view;
  InventoryButtons buttons;
  InventoryLook look;
  SortState sort;  // the bag or special-storage sort
  BeltPouchView pouch;
  BeltPouchButtons pouchButtons;
  std::vector<int32_t> pouchCells;           // the inventory cell of each pouch slot
  std::map<int32_t, int32_t> seenHighlight;  // cell -> highlight value already hovered
  double lastSecondSetAsk = -1e9;            // monotonic seconds of the last "/change_equip_wa 0"
  r6m::Box cellHitBox;    // the box of the last cell DesktopCellAt found
  r6m::Box hoverCellBox;  // the hovered cell's box while it holds an item, else zero
  int32_t useOnTarget = -1;  // the bag cell the selected item would be used on
  // The four menu shortcuts; a switched-off one is emptied.
  std::array<std::string, 4> menuShortcuts = {"menu_storage", "menu_switchbot", "menu_safebox",
                                              "menu_wiki"};
  // The picked item's card: its width, its box and its action buttons (use,
  // drop, sell, link, split, take, put, aura, destroy).
  float tooltipWidth = 0;
  r6m::Box tooltip;
  std::array<r6m::Box, 9> actions{};
  // When the selection was made by a press (a second press on the cell
  // within 0.4 s uses it), and how many of the selected stack the next move
  // carries (0: the whole stack).
  double selectTime = 0;
  int32_t pickCount = 0;
  // The second set's wear index whose card a press pinned, −1 none; the
  // card's take button sends it.
  int32_t equipChangeSlot = -1;
  PinnedCard pinned;
  // What the server's words set: the second set's page shown, and the
  // costume kinds hidden.
  bool secondEquipPage = false;
  std::array<bool, 7> costumeHide{};
};

// The second set's card goes, and its wear index with it.
inline void UnpinCard(InventoryWindow& w) {
  w.pinned.shown = false;
  w.pinned.lines.clear();
  w.equipChangeSlot = -1;
}

}  // namespace r6app
