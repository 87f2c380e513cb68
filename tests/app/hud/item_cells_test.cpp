// Item grids: the covering rule against a model that paints every item over
// the cells it covers, the bag's and the crafting grid's heights, the
// storage windows' hover, the second equipment page and the desktop picks.
#include "app/hud/item_cells.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "net/world_trade_records.h"
#include "ui/tables/game_tables.h"

namespace {

using r6m::Box;
using r6m::CoveringCell;

// An independent statement of the rule: every item paints its own number
// onto the cells it covers (its height, at most three rows, inside its page);
// a cell's top cell is what was painted there.
std::vector<int> Painted(const std::vector<int>& sizes, int columns, int pageCells) {
  std::vector<int> top(sizes.size(), -1);
  const int cells = int(sizes.size());
  for (int c = 0; c < cells; ++c) {
    const int rows = std::min(sizes[c], 3);
    const int pageEnd = pageCells > 0 ? (c / pageCells + 1) * pageCells : cells;
    for (int r = 0; r < rows; ++r) {
      const int covered = c + r * columns;
      if (covered < std::min(pageEnd, cells)) top[covered] = c;
    }
  }
  return top;
}

// Items dropped at random where every cell they cover is free: a grid as the
// server keeps it, items never overlapping.
std::vector<int> RandomGrid(std::mt19937& rng, int cells, int columns, int pageCells) {
  std::vector<int> sizes(cells, 0);
  std::vector<bool> taken(cells, false);
  std::uniform_int_distribution<int> cellOf(0, cells - 1), sizeOf(1, 3);
  const int tries = cells / 2;
  for (int t = 0; t < tries; ++t) {
    const int c = cellOf(rng), h = sizeOf(rng);
    const int pageEnd = pageCells > 0 ? (c / pageCells + 1) * pageCells : cells;
    std::vector<int> covered;
    for (int r = 0; r < h && c + r * columns < std::min(pageEnd, cells); ++r) {
      covered.push_back(c + r * columns);
    }
    bool free = true;
    for (int k : covered) free = free && !taken[k];
    if (!free) continue;
    for (int k : covered) taken[k] = true;
    sizes[c] = h;
  }
  return sizes;
}

TEST(ItemCells, CoveringCellAgreesWithPaintingOnRandomGrids) {
  struct Shape {
    int columns, pageCells, cells;
  } shapes[] = {
      {5, 45, 90},   // the bag: two pages
      {8, 24, 72},   // the crafting grid
      {5, 0, 40},    // one page without a page size
      {5, 15, 45},   // short pages whose bottom rows end items early
      {3, 7, 28},    // pages that do not end on a row
      {1, 4, 16},    // one column
  };
  for (const Shape& s : shapes) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      std::mt19937 rng(seed * 7919u + unsigned(s.columns));
      const std::vector<int> sizes = RandomGrid(rng, s.cells, s.columns, s.pageCells);
      const std::vector<int> want = Painted(sizes, s.columns, s.pageCells);
      const auto sizeAt = [&](int c) { return c < s.cells ? sizes[c] : 0; };
      for (int c = 0; c < s.cells; ++c) {
        ASSERT_EQ(CoveringCell(c, s.columns, s.pageCells, sizeAt), want[c])
            << "columns " << s.columns << " page " << s.pageCells << " seed " << seed
            << " cell " << c;
      }
      EXPECT_EQ(CoveringCell(-1, s.columns, s.pageCells, sizeAt), -1);
    }
  }
}

class BagCells : public ::testing::Test {
 protected:
  void Put(int cell, uint32_t vnum) { inventory[cell].vnum = vnum; }
  void Record(uint32_t vnum, int size) { tables.itemTable.items[vnum].size = size; }
  int At(int cell) { return r6m::ItemCellAt(tables, inventory, cell); }

  r6m::GameTables tables;
  r6m::Inventory inventory;
};

TEST_F(BagCells, ItemCellAtFindsTheTopCellWithinThePage) {
  Record(1, 3);
  Record(2, 2);
  Record(3, 1);
  Record(5, 5);  // a record taller than three rows still covers three
  Record(6, 0);  // no size given: one row
  Put(0, 1);     // three rows at the top of page 0
  Put(40, 2);    // two rows on the bottom row of page 0
  Put(2, 1);     // three rows at 2: covers 7 and 12, but 7 holds its own item
  Put(7, 3);
  Put(20, 5);
  Put(64, 6);
  Put(72, 99);  // no record: one row
  Put(80, 0);   // a cell whose item number is 0 holds nothing
  struct Row {
    int cell, top;
  } rows[] = {
      {0, 0},   {5, 0},   {10, 0},  {15, 15},  // the fourth row is not covered
      {40, 40}, {45, 45}, {41, 41},            // 45 is on the next page: not covered
      {12, 12},                                // below a one-row item: nothing covers it
      {7, 7},   {2, 2},
      {25, 20}, {30, 20}, {35, 35},            // height 5 reaches two rows down only
      {69, 69}, {77, 77}, {85, 85},            // one-row items cover nothing below
      {-1, -1}, {90, 90}, {200, 200},          // no bag cell: unchanged
  };
  for (const Row& r : rows) EXPECT_EQ(At(r.cell), r.top) << "cell " << r.cell;
  EXPECT_EQ(r6m::BagItemSize(tables, inventory, 80), 0);
  EXPECT_EQ(r6m::BagItemSize(tables, inventory, 72), 1);
  EXPECT_EQ(r6m::BagItemSize(tables, inventory, 20), 3);
}

TEST_F(BagCells, CubeItemCellTakesTheHeightOfTheBagItemItHolds) {
  Record(1, 3);
  Record(2, 2);
  Put(10, 1);
  Put(11, 2);
  // Crafting cell -> bag cell: 3 holds the three-row item, 20 the two-row
  // one on the last row of page 0, 40 an empty bag cell, 41 an unknown one.
  const std::map<int32_t, int32_t> grid = {{3, 10}, {20, 11}, {40, 30}, {41, 77}};
  inventory[77].vnum = 555;
  struct Row {
    int cell, top;
  } rows[] = {
      {3, 3}, {11, 3}, {19, 3}, {27, -1},  // three rows of eight columns
      {20, 20}, {28, -1},                  // 28 lies on page 1 (24 cells a page)
      {40, 40}, {48, -1},                  // an empty bag cell still counts one row
      {41, 41}, {49, -1}, {0, -1}, {-5, -1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r6m::CubeItemCell(tables, inventory, grid, r.cell), r.top) << "cell " << r.cell;
  }
}

TEST(ItemCells, HoverCellConvertsThePointAndCoversTallItems) {
  // Ten boxes of 10 x 10 backbuffer pixels in five columns; the window has
  // half the backbuffer's size.
  std::vector<Box> boxes;
  for (int i = 0; i < 10; ++i) boxes.push_back({float(i % 5) * 10, float(i / 5) * 10, 10, 10});
  boxes[9].w = 0;  // not drawn: never hit
  const std::vector<int> sizes = {2, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::function<int(int)> sizeAt = [&](int c) { return sizes[c]; };
  const r6m::PointScale half{320, 240, 640, 480};
  struct Row {
    float x, y;
    int cell;
  } rows[] = {
      {1, 1, 0},     // backbuffer (2, 2): the two-row item's top
      {1, 6, 0},     // (2, 12): the cell below it
      {11, 1, 2},    // (22, 2): a one-row item
      {11, 6, -1},   // (22, 12): under a one-row item, empty
      {6, 1, -1},    // an empty cell with nothing above
      {24.9f, 9.9f, -1},  // the box without width
      {25, 1, -1},   // right of the grid
      {-1, 1, -1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(r6m::HoverCell(boxes.data(), 10, sizeAt, {r.x, r.y}, half), r.cell)
        << r.x << "," << r.y;
  }
  // Boxes past the count are not tried.
  EXPECT_EQ(r6m::HoverCell(boxes.data(), 5, sizeAt, {1, 6}, half), -1);
  EXPECT_EQ(r6m::HoverCell(boxes.data(), 0, sizeAt, {1, 1}, half), -1);
  EXPECT_EQ(r6m::HoverCell(boxes.data(), 10, nullptr, {1, 1}, half), -1);
  // A window of no size divides by one instead of by zero.
  const r6m::PointScale none{0, 0, 1, 1};
  EXPECT_EQ(r6m::HoverCell(boxes.data(), 10, sizeAt, {2, 2}, none), 0);
}

TEST(ItemCells, EquipPageHoldsWeaponsButArrowsAndWornKinds) {
  struct Row {
    const char* type;
    const char* subtype;
    bool holds;
  } rows[] = {
      {"ITEM_WEAPON", "WEAPON_SWORD", true}, {"ITEM_WEAPON", "WEAPON_BOW", true},
      {"ITEM_WEAPON", "WEAPON_ARROW", false}, {"ITEM_ARMOR", "ARMOR_BODY", true},
      {"ITEM_BELT", "", true},                {"ITEM_RING", "", true},
      {"ITEM_NEW_RINGS", "", true},           {"ITEM_COSTUME", "COSTUME_BODY", true},
      {"ITEM_USE", "USE_POTION", false},      {"ITEM_PET", "PET_EGG", false},
      {"", "", false},
  };
  for (const Row& r : rows) {
    r6m::ItemInfo info;
    info.type = r.type;
    info.subtype = r.subtype;
    EXPECT_EQ(r6m::EquipPageHolds(&info), r.holds) << r.type << " " << r.subtype;
  }
  EXPECT_FALSE(r6m::EquipPageHolds(nullptr));
}

TEST(ItemCells, DesktopPicksCountEachPresentPickAndClearAll) {
  int32_t values[7];
  int32_t split = 3;
  r6m::DesktopPicks picks;
  int32_t* r6m::DesktopPicks::*members[] = {
      &r6m::DesktopPicks::inventorySelected,  &r6m::DesktopPicks::shopPick,
      &r6m::DesktopPicks::specialStoragePick, &r6m::DesktopPicks::storagePick,
      &r6m::DesktopPicks::mallStoragePick,    &r6m::DesktopPicks::pickedSkill,
      &r6m::DesktopPicks::pickedQuickSlot,
  };
  EXPECT_FALSE(r6m::AnyDesktopPick(picks));  // every window absent
  r6m::ClearDesktopPicks(picks);             // and nothing to clear
  for (int i = 0; i < 7; ++i) picks.*members[i] = &values[i];
  picks.splitCount = &split;
  for (int i = 0; i < 7; ++i) {
    std::fill(std::begin(values), std::end(values), -1);
    EXPECT_FALSE(r6m::AnyDesktopPick(picks));
    values[i] = 0;  // cell 0 is a pick
    EXPECT_TRUE(r6m::AnyDesktopPick(picks)) << "pick " << i;
    r6m::ClearDesktopPicks(picks);
    EXPECT_FALSE(r6m::AnyDesktopPick(picks));
    for (int32_t v : values) EXPECT_EQ(v, -1);
    EXPECT_EQ(split, 0);
    split = 3;
  }
  // A pick whose window is absent does not hide the others.
  picks.shopPick = nullptr;
  values[6] = 4;
  EXPECT_TRUE(r6m::AnyDesktopPick(picks));
}

}  // namespace
