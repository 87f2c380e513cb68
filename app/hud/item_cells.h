#pragma once
// Questions every item window asks about its grid of cells: which cell is
// the top cell of a taller item, which cell lies under the desktop pointer,
// whether an item may go to the second equipment page, and whether the
// pointer carries something picked up.
#include <cstdint>
#include <functional>
#include <map>

#include "app/hud/touch_controls.h"
#include "ui/kit/draw_types.h"

namespace r6net {
struct InventoryItem;
}  // namespace r6net

namespace r6m {

struct GameTables;
struct ItemInfo;

// Items stand in one column and reach downward: one of height h at cell c
// also covers c + columns and, for h = 3, c + 2 × columns, never past the
// end of its page. The top cell of the item covering `cell`, or −1.
// `sizeAt(cell)` is 0 for an empty cell, else the item's height in cells.
template <typename SizeAt>
int CoveringCell(int cell, int columns, int pageCells, SizeAt&& sizeAt) {
  if (cell < 0) return -1;
  if (sizeAt(cell) > 0) return cell;
  const auto page = [pageCells](int c) { return pageCells > 0 ? c / pageCells : 0; };
  const int up = cell - columns;
  if (up < 0 || page(up) != page(cell)) return -1;
  if (const int size = sizeAt(up); size > 0) return size > 1 ? up : -1;
  const int up2 = cell - 2 * columns;
  if (up2 < 0 || page(up2) != page(cell)) return -1;
  return sizeAt(up2) > 2 ? up2 : -1;
}

using Inventory = std::map<int32_t, r6net::InventoryItem>;

struct WindowContext;
// The item in `cell` of the frame's inventory; null for an empty cell.
const r6net::InventoryItem* CellItem(const WindowContext& c, int32_t cell);
// The number of bag cells of the server build (its layout's, 90 without tables).
int BagCellCount(const WindowContext& c);

// The height of the bag item at `cell`: 0 when empty, else its size limited
// to 1 … 3 (1 when the item table has no record of it).
int BagItemSize(GameTables& tables, const Inventory& inventory, int cell);
// The top cell of the bag item covering `cell`; `cell` itself when none
// does or when it is no bag cell.
int ItemCellAt(GameTables& tables, const Inventory& inventory, int cell);
// The crafting grid's top cell over `cell` (8 columns, 24 cells a page);
// `grid` maps a crafting cell to the bag cell it holds, whose item gives the
// height (1 when that bag cell is empty or its record unknown).
int CubeItemCell(GameTables& tables, const Inventory& inventory,
                 const std::map<int32_t, int32_t>& grid, int cell);

// A window point in backbuffer pixels, by the window's and backbuffer's sizes.
struct PointScale {
  float windowWidth = 0, windowHeight = 0;
  float backWidth = 0, backHeight = 0;
};
TouchControls::Point ToBackbufferPoint(TouchControls::Point p, const PointScale& s);
// Whether a backbuffer point lies in a box; a box without width is never hit.
bool InCellBox(const Box& box, TouchControls::Point p);

// The cell under the pointer (window pixels) among `count` boxes of a
// five-column grid that is one page, or −1 (the storage windows' hover).
int HoverCell(const Box* boxes, int count, const std::function<int(int)>& sizeAt,
              TouchControls::Point pointer, const PointScale& scale);

// Whether the item may go to the second equipment page: weapons but
// arrows, armour, belts, rings and costumes. False for null.
bool EquipPageHolds(const ItemInfo* info);

// The seven things the desktop pointer may carry, each −1 when nothing is
// picked, and the split dialog's count. A window that does not exist yet
// leaves its pointer null: an absent pick counts as −1.
struct DesktopPicks {
  int32_t* inventorySelected = nullptr;
  int32_t* shopPick = nullptr;
  int32_t* specialStoragePick = nullptr;
  int32_t* storagePick = nullptr;
  int32_t* mallStoragePick = nullptr;
  int32_t* pickedSkill = nullptr;
  int32_t* pickedQuickSlot = nullptr;
  int32_t* splitCount = nullptr;
};
bool AnyDesktopPick(const DesktopPicks& picks);
// Every pick dropped (−1) and the split count 0.
void ClearDesktopPicks(const DesktopPicks& picks);

}  // namespace r6m
