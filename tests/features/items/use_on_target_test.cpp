// The inventory's use-on target: the first bag box under the pointer, the
// page base of the large bag, and the cells the selected item refuses.
#include "features/items/use_on_target.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(UseOnTarget, IsTheFirstBagBoxUnderThePointer) {
  r6app::ItemsState items;
  items.inventoryButtons.cells[3] = {100, 100, 32, 32};
  items.inventoryButtons.cells[7] = {100, 100, 32, 32};  // the same place, later: never tried
  items.inventory.page = 1;
  const auto cell = [](int32_t c) { return c; };
  std::vector<std::pair<int32_t, int32_t>> asked;
  const auto can = [&](int32_t from, int32_t to) {
    asked.push_back({from, to});
    return to != 48;
  };
  EXPECT_EQ(r6app::UseOnTarget(items, 110, 110, cell, can), -1) << "closed";
  items.inventory.open = true;
  EXPECT_EQ(r6app::UseOnTarget(items, 110, 110, cell, can), -1) << "nothing selected";
  EXPECT_TRUE(asked.empty());
  items.inventory.selected = 2;
  EXPECT_EQ(r6app::UseOnTarget(items, 110, 110, cell, can), -1) << "cell 48 refuses";
  items.inventory.largeBag = true;
  items.inventory.page = 2;  // the pair of pages 2 and 3 starts at cell 90
  EXPECT_EQ(r6app::UseOnTarget(items, 110, 110, cell, can), 93);
  EXPECT_EQ(r6app::UseOnTarget(items, 99, 110, cell, can), -1);
  EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{2, 48}, {2, 93}}));
}

}  // namespace
