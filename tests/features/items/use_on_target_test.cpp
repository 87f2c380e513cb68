// The inventory's use-on target: the first bag box under the pointer, the
// page base of the large bag, the cells the selected item refuses, and the
// rule whether one bag item can be used on another.
#include "features/items/use_on_target.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/tables/item_table.h"

namespace {

// Boxes 3 and 7 cover the same 32 by 32 square, so a pointer at 110,110 lies in both. The callback
// notes each pair it is asked about, and the list compared at the end proves that box 7 is not
// tried even after box 3's cell was refused.
TEST(UseOnTarget, IsTheFirstBagBoxUnderThePointer) {
  r6app::InventoryWindow bag;
  bag.buttons.cells[3] = {100, 100, 32, 32};
  bag.buttons.cells[7] = {100, 100, 32, 32};  // the same place, later: never tried
  // On the small bag a page holds 45 cells, so box 3 of page 1 is cell 45 + 3 = 48, the one cell
  // the callback refuses.
  bag.view.page = 1;
  const auto cell = [](int32_t c) { return c; };
  std::vector<std::pair<int32_t, int32_t>> asked;
  // The pair is noted before the answer is given, so refused questions are counted too.
  const auto can = [&](int32_t from, int32_t to) {
    asked.push_back({from, to});
    return to != 48;
  };
  EXPECT_EQ(r6app::UseOnTarget(bag, 110, 110, cell, can), -1) << "closed";
  bag.view.open = true;
  EXPECT_EQ(r6app::UseOnTarget(bag, 110, 110, cell, can), -1) << "nothing selected";
  // Neither a closed bag nor a missing selection may reach the callback, which has no valid source
  // cell to be asked about then.
  EXPECT_TRUE(asked.empty());
  bag.view.selected = 2;
  EXPECT_EQ(r6app::UseOnTarget(bag, 110, 110, cell, can), -1) << "cell 48 refuses";
  bag.view.largeBag = true;
  bag.view.page = 2;  // the pair of pages 2 and 3 starts at cell 90
  EXPECT_EQ(r6app::UseOnTarget(bag, 110, 110, cell, can), 93);
  // The pointer at 99 is one unit left of the box's edge at 100. The list below stays at two
  // pairs, so a miss asks nothing.
  EXPECT_EQ(r6app::UseOnTarget(bag, 99, 110, cell, can), -1);
  EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{2, 48}, {2, 93}}));
}

// The rule whether one bag item can be used on another, first match wins.
TEST(UseOnTarget, WhichItemsAreUsedOnWhich) {
  // Vnum 16 is left without a record on purpose: it has a name further down and is the target of
  // the last case.
  r6m::ItemTable table;
  auto info = [&table](uint32_t vnum, const char* type, const char* subtype) {
    r6m::ItemInfo i;
    i.type = type;
    i.subtype = subtype;
    table.items[vnum] = i;
  };
  info(10, "ITEM_WEAPON", "WEAPON_SWORD");
  info(11, "ITEM_ARMOR", "ARMOR_BODY");
  info(12, "ITEM_ARMOR", "ARMOR_HEAD");
  info(13, "ITEM_USE", "USE_POTION");
  info(14, "ITEM_TREASURE_BOX", "");
  info(15, "ITEM_PET", "PET_LEVELABLE");
  info(20, "ITEM_USE", "USE_TUNING");
  info(21, "ITEM_SARNU", "");
  info(22, "ITEM_PET", "PET_FOOD");
  info(23, "ITEM_USE", "USE_DETACHMENT");
  info(24, "ITEM_TREASURE_KEY", "");
  info(25, "ITEM_USE", "USE_CHANGE_ATTRIBUTE");
  info(6882, "ITEM_USE", "USE_SPECIAL");
  std::map<int32_t, r6net::InventoryItem> bag;
  // Writing to a filled cell replaces its item. Sockets and flags are zero unless given, so a case
  // shows just the values it depends on.
  auto put = [&bag](int32_t cell, uint32_t vnum, std::array<int32_t, 3> sockets = {},
                    uint32_t flags = 0) {
    r6net::InventoryItem item;
    item.vnum = vnum;
    item.count = 1;
    item.flags = flags;
    for (size_t i = 0; i < 3; ++i) item.sockets[i] = sockets[i];
    bag[cell] = item;
  };
  // The tuning cases read the grade from the name's end: +8 may be raised, +9 may not, and a plus
  // without digits is refused.
  std::map<uint32_t, std::u32string> names = {{10, U"Espada+8"}, {11, U"Armadura+9"},
                                              {12, U"Casco+"}, {16, U"Arco"}};
  r6app::UseOnItems items;
  items.inventory = &bag;
  items.table = &table;
  // The map's index operator adds an empty name for a vnum it lacks, such as 13, so the lookup
  // cannot fail.
  items.name = [&names](uint32_t vnum) { return names[vnum]; };
  items.bagCells = 90;
  struct Case {
    const char* what;
    uint32_t user;
    std::array<int32_t, 3> userSockets;
    uint32_t userFlags;
    uint32_t target;
    std::array<int32_t, 3> sockets;
    bool can;
  };
  // Rows come in pairs that differ in one thing, so a wrong answer points to its rule. A stone
  // needs a socket holding 1, detachment needs one above 2, and item 13 is accepted on equipment
  // with the flag but refused without it.
  const Case cases[] = {
      {"tuning on +8 equipment", 20, {}, 0, 10, {}, true},
      {"tuning on +9", 20, {}, 0, 11, {}, false},
      {"tuning on a bare plus", 20, {}, 0, 12, {}, false},
      {"tuning on no equipment", 20, {}, 0, 13, {}, false},
      {"stone on a weapon with an empty socket", 21, {}, 0, 10, {0, 1, 0}, true},
      {"stone on a weapon without one", 21, {}, 0, 10, {0, 0, 0}, false},
      {"stone on body armour", 21, {}, 0, 11, {1, 0, 0}, true},
      {"stone on a helmet", 21, {}, 0, 12, {1, 1, 1}, false},
      {"pet on a levelable pet", 22, {}, 0, 15, {}, true},
      {"detachment on sockets above 2", 23, {}, 0, 12, {0, 0, 3}, true},
      {"detachment on sockets of 2", 23, {}, 0, 12, {2, 2, 2}, false},
      {"key on a treasure box", 24, {}, 0, 14, {}, true},
      {"key on a weapon", 24, {}, 0, 10, {}, false},
      {"the flag on equipment", 13, {}, 0x4000, 12, {}, true},
      {"the flag on a potion", 13, {}, 0x4000, 13, {}, false},
      {"a listed number on equipment", 6882, {}, 0, 11, {}, true},
      {"a listed subtype on equipment", 25, {}, 0, 10, {}, true},
      {"a potion on equipment", 13, {}, 0, 10, {}, false},
      {"an item without a record", 13, {}, 0, 16, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the bag keeps one case's items out of the next. The user always lies in cell 4 and
    // the target in cell 7, in the order of the call's arguments.
    bag.clear();
    put(4, c.user, c.userSockets, c.userFlags);
    put(7, c.target, c.sockets);
    EXPECT_EQ(r6app::CanUseItemOn(items, 4, 7), c.can);
  }
  // Cells: the same cell, an empty or negative one, one past the bag.
  put(4, 25);
  // Item 25 on item 10 was accepted in the cases above, so the refusals below can come from the
  // cell numbers alone.
  put(7, 10);
  put(90, 10);
  EXPECT_TRUE(r6app::CanUseItemOn(items, 4, 7));
  EXPECT_FALSE(r6app::CanUseItemOn(items, 4, 4));
  EXPECT_FALSE(r6app::CanUseItemOn(items, 4, 8));
  EXPECT_FALSE(r6app::CanUseItemOn(items, -1, 7));
  // Cell 90 holds the same weapon as cell 7. With 90 bag cells the last valid one is 89, so the
  // limit refuses it, not the item.
  EXPECT_FALSE(r6app::CanUseItemOn(items, 4, 90));
}

}  // namespace
