/*
 * Answers cell questions for the item windows over grids numbered row by row. BagItemSize,
 * CubeItemCell and HoverCell all feed a height function to CoveringCell, which looks at the cell
 * itself and then up to two rows above it on the same page. The rest looks up items, scales
 * pointer positions, and reads or clears the desktop picks through the pointers in DesktopPicks.
 */
#include "app/hud/item_cells.h"

#include "app/hud/window_context.h"

#include <algorithm>
#include <array>

#include "net/world_trade_records.h"
#include "ui/tables/game_tables.h"

namespace r6m {

// The result points into the snapshot's inventory, so it is good only as long as that entry is. An
// entry with vnum 0 counts as an empty cell.
const r6net::InventoryItem* CellItem(const WindowContext& c, int32_t cell) {
  if (!c.snapshot) return nullptr;
  const auto it = c.snapshot->inventory.find(cell);
  return it == c.snapshot->inventory.end() || it->second.vnum == 0 ? nullptr : &it->second;
}

int BagCellCount(const WindowContext& c) {
  return c.tables ? c.tables->inventoryLayout.bagCells : 90;
}

namespace {

// A bag page: five columns of nine rows.
constexpr int kBagColumns = 5;
constexpr int kBagPageCells = 45;
constexpr int kCubeColumns = 8;
constexpr int kCubePageCells = 24;

int ItemSize(GameTables& tables, uint32_t vnum) {
  const ItemInfo* info = FindItemInfo(tables, vnum);
  return info ? std::clamp(info->size, 1, 3) : 1;
}

}  // namespace

int BagItemSize(GameTables& tables, const Inventory& inventory, int cell) {
  auto it = inventory.find(cell);
  if (it == inventory.end() || it->second.vnum == 0) return 0;
  return ItemSize(tables, it->second.vnum);
}

int ItemCellAt(GameTables& tables, const Inventory& inventory, int cell) {
  if (cell < 0 || cell >= tables.inventoryLayout.bagCells) return cell;
  // With an item of height 3 at cell 2, cell 12 finds 12 and 7 empty and then 2, whose height is
  // above 2, so the answer is 2. Cell 47 looks up to 42, which lies on the page before, and so
  // stays 47.
  const int top = CoveringCell(cell, kBagColumns, kBagPageCells,
                               [&](int c) { return BagItemSize(tables, inventory, c); });
  return top >= 0 ? top : cell;
}

int CubeItemCell(GameTables& tables, const Inventory& inventory,
                 const std::map<int32_t, int32_t>& grid, int cell) {
  const auto size = [&](int c) {
    auto it = grid.find(c);
    if (it == grid.end()) return 0;
    // An occupied grid cell must report at least 1, or CoveringCell would take it for empty and
    // look above it.
    return std::max(BagItemSize(tables, inventory, it->second), 1);
  };
  return CoveringCell(cell, kCubeColumns, kCubePageCells, size);
}

TouchControls::Point ToBackbufferPoint(TouchControls::Point p, const PointScale& s) {
  // A window side below 1 counts as 1, which keeps a window of no size from dividing by zero.
  return {p.x * s.backWidth / std::max(s.windowWidth, 1.0f),
          p.y * s.backHeight / std::max(s.windowHeight, 1.0f)};
}

bool InCellBox(const Box& box, TouchControls::Point p) {
  return BoxHolds(box, p.x, p.y);
}

int HoverCell(const Box* boxes, int count, const std::function<int(int)>& sizeAt,
              TouchControls::Point pointer, const PointScale& scale) {
  if (count < 1 || !boxes) return -1;
  const TouchControls::Point p = ToBackbufferPoint(pointer, scale);
  for (int i = 0; i < count; ++i) {
    if (!InCellBox(boxes[i], p)) continue;
    // Without a size function nothing is held: no cell to show.
    if (!sizeAt) return -1;
    // The count serves as the page length, so the whole grid is one page. An empty cell that no
    // item reaches gives -1.
    return CoveringCell(i, kBagColumns, count, sizeAt);
  }
  return -1;
}

bool EquipPageHolds(const ItemInfo* info) {
  if (!info) return false;
  const std::string& type = info->type;
  if (type == "ITEM_WEAPON") return info->subtype != "WEAPON_ARROW";
  return type == "ITEM_ARMOR" || type == "ITEM_BELT" || type == "ITEM_RING" ||
         type == "ITEM_NEW_RINGS" || type == "ITEM_COSTUME";
}

namespace {

// The split count is left out because it is an amount: its resting value is 0, which would read as
// a pick here.
std::array<int32_t*, 7> PickList(const DesktopPicks& p) {
  return {p.inventorySelected, p.shopPick,    p.specialStoragePick, p.storagePick,
          p.mallStoragePick,   p.pickedSkill, p.pickedQuickSlot};
}

}  // namespace

bool AnyDesktopPick(const DesktopPicks& picks) {
  for (const int32_t* pick : PickList(picks)) {
    if (pick && *pick >= 0) return true;
  }
  return false;
}

void ClearDesktopPicks(const DesktopPicks& picks) {
  for (int32_t* pick : PickList(picks)) {
    if (pick) *pick = -1;
  }
  if (picks.splitCount) *picks.splitCount = 0;
}

}  // namespace r6m
