#include "features/items/use_on_target.h"

namespace r6app {

int32_t UseOnTarget(const ItemsState& items, float px, float py,
                    const std::function<int32_t(int32_t)>& cellAt,
                    const std::function<bool(int32_t, int32_t)>& canUse) {
  const r6app::InventoryView& v = items.inventory;
  if (!v.open || v.selected < 0) return -1;
  const int32_t base = v.largeBag ? v.page / 2 * 90 : v.page * 45;
  const auto& cells = items.inventoryButtons.cells;
  for (size_t i = 0; i < cells.size(); ++i) {
    const r6m::Box& b = cells[i];
    if (b.w <= 0 || !r6m::BoxHolds(b, px, py)) continue;
    const int32_t cell = cellAt(base + int32_t(i));
    return canUse(v.selected, cell) ? cell : -1;
  }
  return -1;
}

void UpdateUseOnTarget(ItemsState& items, bool desktop, float px, float py) {
  items.useOnTarget = -1;
  if (!desktop) return;
  items.useOnTarget = UseOnTarget(
      items, px, py, [](int32_t cell) { return cell; }, [](int32_t, int32_t) { return false; });
}

}  // namespace r6app
