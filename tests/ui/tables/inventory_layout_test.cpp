// The inventory layout read from generated protocol profiles, and which
// belt-inventory cells a belt's grade opens.
#include "ui/tables/inventory_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/profile.h"
#include "tests/net/support/profile_gen.h"

namespace {

// A generated profile with `lines` added ("const NAME VALUE") and the
// generator's own constants of those names left out.
r6net::Profile ProfileWith(const std::vector<std::pair<std::string, std::string>>& consts) {
  r6test::ProfileOptions options;
  for (const auto& [name, value] : consts) {
    // The generator's own line is dropped first, so the profile does not hold the constant twice.
    options.omit.insert("const " + name);
    // An empty value adds nothing back, which is how a test gets a profile that lacks the
    // constant.
    if (!value.empty()) options.extraLines.push_back("const " + name + " " + value);
  }
  const r6test::GeneratedProfile generated(options);
  r6net::Profile profile;
  std::string error;
  // ASSERT cannot be used in a function that returns a value, so a failed parse is reported here
  // and the test goes on with the profile as it is.
  EXPECT_TRUE(profile.Parse(generated.Text(), error)) << error;
  return profile;
}

TEST(InventoryLayout, DefaultsOfAGeneratedProfile) {
  // The shop constant is removed, so offlineShops is false because it is absent.
  const r6m::InventoryLayout l =
      r6m::InventoryLayoutFrom(ProfileWith({{"SHOP_SUBHEADER_CG_BUTTON", ""}}));
  EXPECT_EQ(l.bagCells, 90);
  EXPECT_EQ(l.openBagCells, -1);
  EXPECT_FALSE(l.offlineShops);
  EXPECT_EQ(l.bagPages, 2);
  EXPECT_EQ(l.wornCells, 32);
  // Worn positions follow the 90 bag cells: the belt is 90 + 23, the costumes start at 90 + 19 and
  // the belt inventory at 90 + 62.
  EXPECT_EQ(l.beltCell, 113);
  EXPECT_EQ(l.costumeStart, 109);
  EXPECT_EQ(l.beltInventoryStart, 152);
  EXPECT_EQ(l.beltInventoryCells, 36);
}

TEST(InventoryLayout, ClampsPagesAndBeltCells) {
  struct Case {
    const char* name;
    const char* value;
    int pages, beltCells;
  } cases[] = {
      {"c_Inventory_Page_Count", "0", 1, 36},
      {"c_Inventory_Page_Count", "7", 4, 36},
      {"c_Belt_Inventory_Slot_Count", "40", 2, 36},
      {"c_Belt_Inventory_Slot_Count", "-3", 2, 0},
  };
  // Pages are held to 1 through 4 and belt cells to 0 through 36. Each row changes one constant,
  // and the other result must keep its default of 2 or 36.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value);
    const r6m::InventoryLayout l = r6m::InventoryLayoutFrom(ProfileWith({{c.name, c.value}}));
    EXPECT_EQ(l.bagPages, c.pages);
    EXPECT_EQ(l.beltInventoryCells, c.beltCells);
  }
}

TEST(InventoryLayout, OfflineShopsOnlyWithTheConstantAtZeroOrMore) {
  EXPECT_FALSE(r6m::InventoryLayoutFrom(ProfileWith({{"SHOP_SUBHEADER_CG_BUTTON", ""}}))
                   .offlineShops);
  // A negative value counts the same as an absent constant, while 0 is a valid one.
  EXPECT_FALSE(r6m::InventoryLayoutFrom(ProfileWith({{"SHOP_SUBHEADER_CG_BUTTON", "-1"}}))
                   .offlineShops);
  EXPECT_TRUE(r6m::InventoryLayoutFrom(ProfileWith({{"SHOP_SUBHEADER_CG_BUTTON", "0"}}))
                  .offlineShops);
}

TEST(InventoryLayout, LargerBagMovesTheWornCells) {
  const r6m::InventoryLayout l =
      r6m::InventoryLayoutFrom(ProfileWith({{"c_ItemSlot_Count", "180"}}));
  EXPECT_EQ(l.bagCells, 180);
  // The offsets stay fixed while the bag grows: 180 + 23, then 180 + 19 and 180 + 62.
  EXPECT_EQ(l.beltCell, 203);
  EXPECT_EQ(l.costumeStart, 199);
  EXPECT_EQ(l.beltInventoryStart, 242);
}

TEST(BeltCellOpen, GradesOpenRowsAndColumns) {
  const auto opened = [](int grade) {
    std::vector<int> open;
    // The range runs one cell past each end, so an open cell -1 or 36 would show up in the result.
    for (int i = -1; i <= 36; ++i) {
      if (r6m::BeltCellOpen(grade, i)) open.push_back(i);
    }
    return open;
  };
  EXPECT_TRUE(opened(-1).empty());
  EXPECT_TRUE(opened(0).empty());
  // Cells are numbered six to a row, so grade 4 opens the first three columns of the first two
  // rows.
  EXPECT_EQ(opened(4), (std::vector<int>{0, 1, 2, 6, 7, 8}));
  std::vector<int> all;
  for (int i = 0; i < 36; ++i) all.push_back(i);
  EXPECT_EQ(opened(11), all);
}

}  // namespace
