#pragma once
// What the items folder keeps between frames: the inventory window's records
// and the cell the pointer found last. The one record the application holds
// for this folder.
#include <cstdint>

#include "features/items/inventory.h"
#include "ui/kit/draw_types.h"

namespace r6app {

struct ItemsState {
  r6m::InventoryView inventory;
  r6m::InventoryButtons inventoryButtons;
  r6m::Box cellHitBox;    // the box of the last cell DesktopCellAt found
  r6m::Box hoverCellBox;  // the hovered cell's box while it holds an item, else zero
  int32_t cellDragSource = -1;  // the cell being dragged, −1 none
};

}  // namespace r6app
