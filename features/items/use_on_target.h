#pragma once
// The inventory's use-on target: the bag cell under the desktop pointer that
// the selected item would be used on, which the inventory's drawing marks.
#include <cstdint>
#include <functional>

#include "features/items/items_state.h"

namespace r6app {

// The bag cell under the pointer the selected item can be used on; -1 none.
// `cellAt` is the cell a bag box shows, `canUse` whether the selected cell's
// item can be used on another cell.
int32_t UseOnTarget(const ItemsState& items, float px, float py,
                    const std::function<int32_t(int32_t)>& cellAt,
                    const std::function<bool(int32_t, int32_t)>& canUse);

// The frame's target: none off the desktop. Until the item cells land a box
// shows its own cell and no item is usable on another.
void UpdateUseOnTarget(ItemsState& items, bool desktop, float px, float py);

}  // namespace r6app
