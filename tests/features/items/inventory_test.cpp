// The inventory window's view: the sale price, the whole-item box, and the
// refresh from snapshots that the world state builds from item packets.
#include "features/items/inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/items/item_sale.h"
#include "features/items/item_windows.h"
#include "features/items/items_state.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/support/world_rig.h"
#include "tests/net/support/world_samples.h"

namespace {

using r6m::Box;

TEST(SellPrice, AFifthLessThreePercent) {
  r6m::ItemTable table;
  table.items[1].price = 1000;
  table.items[2].price = 10;
  table.items[3].price = 5;
  table.items[3].flags = "COUNT_PER_1GOLD";
  table.items[4].price = 0;
  table.items[4].flags = "ITEM_STACKABLE COUNT_PER_1GOLD";
  table.items[5].price = 4000000000u;
  struct Case {
    uint32_t vnum, count;
    uint64_t price;
  } cases[] = {
      {1, 1, 194}, {1, 0, 194},  // a count below 2 sells one
      {2, 200, 388}, {3, 100, 4},
      {4, 7, 1},                  // a price of 0 counts the items: 7 ÷ 5 = 1
      {5, 200, 155200000000u},    // 64 bits: 4e9 × 200 ÷ 5 less 3 %
      {9, 3, 0},                  // no record
  };
  for (const Case& c : cases) {
    r6net::InventoryItem item;
    item.vnum = c.vnum;
    item.count = c.count;
    EXPECT_EQ(r6app::SellPrice(table, item), c.price) << c.vnum << " x" << c.count;
  }
}

TEST(ItemCellBox, StretchesToTheItemsLowestDrawnCell) {
  std::vector<Box> boxes(55);
  for (int i = 0; i < 55; ++i) boxes[size_t(i)] = {float(i % 5) * 40, float(i / 5) * 40, 38, 38};
  const auto box = [&](int index, int height, int count = 55) {
    return r6app::ItemCellBox(boxes.data(), count, index, height);
  };
  EXPECT_EQ(box(40, 3).h, 118);   // cells 40, 45, 50
  EXPECT_EQ(box(40, 9).h, 118);   // height cut to 3
  EXPECT_EQ(box(40, 0).h, 38);    // raised to 1
  EXPECT_EQ(box(40, 3, 50).h, 38);  // no box of cell 50
  boxes[50].w = 0;
  EXPECT_EQ(box(40, 3).h, 38);    // a box without width is not drawn
  boxes[50] = {0, 0, 38, 38};
  EXPECT_EQ(box(40, 3).h, 38);    // nor one above the top box
  EXPECT_EQ(box(-1, 1).w, 0);
  EXPECT_EQ(box(55, 1).w, 0);
  boxes[7].w = 0;
  EXPECT_EQ(box(7, 1).w, 0);
}

class InventoryRefresh : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    tables.itemTable.items[1001].icon = "sword";
    tables.itemTable.items[1001].price = 1000;
    tables.itemTable.items[1001].type = "ITEM_WEAPON";
    tables.itemTable.items[1001].size = 3;
    tables.itemTable.items[2002].icon = "potion";
    tables.itemTable.items[2002].price = 10;
    tables.itemTable.items[2002].size = 1;
    tables.itemTable.items[3003].icon = "belt";
    tables.itemTable.items[3003].type = "ITEM_BELT";
    tables.itemTable.items[3003].values = {4, 0, 0, 0, 0, 0};
    items.inventory.view.open = true;
    items.inventory.secondEquipPage = true;
  }
  // An item packet of the main inventory through the world state.
  void Set(int cell, uint32_t vnum, uint32_t count = 1, int highlight = 0) {
    r6test::Fields fields = {{"Cell", r6test::ItemPosBytes(rig.gen, 1, cell)},
                             {"vnum", int64_t(vnum)},
                             {"count", int64_t(count)}};
    if (highlight != 0) fields.push_back({"highlight", int64_t(highlight)});
    ASSERT_TRUE(rig.Send(rig.Make(
        "HEADER_GC_ITEM_SET", r6test::OnlyPresent(rig.gen, "TPacketGCItemSet", fields))));
    snapshot.inventory = rig.world.inventory;
  }
  void Refresh(double clock = 0) {
    in.clock = clock;
    r6net::Entity player;
    r6app::UpdateInventoryView(items.inventory, Context(), in, player);
  }
  r6test::WorldRig rig;
  r6app::ItemsState items;
  r6app::InventoryInputs in;
};

TEST_F(InventoryRefresh, SlotsFromItemPackets) {
  Set(3, 1001);
  Set(4, 2002, 20);
  Set(5, 777);  // no record: not drawn
  Refresh();
  const auto& slots = items.inventory.view.slots;
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots.at(3).icon, "sword");
  EXPECT_EQ(slots.at(3).height, 3);
  EXPECT_EQ(slots.at(4).count, 20);
  // A picked cell that lost its item is let go.
  items.inventory.view.selected = 4;
  Set(4, 0, 0);
  Refresh();
  EXPECT_EQ(items.inventory.view.selected, -1);
}

TEST_F(InventoryRefresh, AMarkDropsWhenItsItemMoves) {
  Set(3, 1001);
  Set(4, 2002, 200);
  items.inventory.view.selling = true;
  items.inventory.view.marked = {{3, 1001}, {4, 2002}};
  Refresh();
  EXPECT_EQ(items.inventory.view.marked.size(), 2u);
  EXPECT_EQ(items.inventory.view.sellTotal.substr(0, 5), U"+ 582");  // 194 + 388
  Set(3, 0, 0);
  Set(8, 1001);
  Refresh();
  EXPECT_EQ(items.inventory.view.marked.size(), 1u);
  EXPECT_EQ(items.inventory.view.sellTotal.substr(0, 5), U"+ 388");
  // A trade ends sell mode and its marks.
  in.tradeOpen = true;
  Refresh();
  EXPECT_FALSE(items.inventory.view.selling);
  EXPECT_TRUE(items.inventory.view.marked.empty());
  // Closing the window drops them too.
  items.inventory.view.selling = true;
  items.inventory.view.marked = {{8, 1001}};
  items.inventory.view.open = false;
  Refresh();
  EXPECT_FALSE(items.inventory.view.selling);
  EXPECT_TRUE(items.inventory.view.marked.empty());
}

TEST_F(InventoryRefresh, TheSecondSetReplacesWornCells) {
  for (int wear : {0, 5, 7}) Set(90 + wear, 2002);
  snapshot.changeEquipItems[1].vnum = 1001;  // the second set's helmet
  items.inventory.view.secondSet = true;
  Refresh();
  const auto& slots = items.inventory.view.slots;
  EXPECT_EQ(slots.count(90), 0u);
  EXPECT_EQ(slots.count(95), 0u);
  EXPECT_EQ(slots.count(97), 1u) << "wear 7 stays while the second set has nothing there";
  EXPECT_EQ(slots.at(91).icon, "sword");
  // A trade shows the first set again.
  in.tradeOpen = true;
  Refresh();
  EXPECT_FALSE(items.inventory.view.secondSet);
  EXPECT_EQ(items.inventory.view.slots.count(90), 1u);
}

TEST_F(InventoryRefresh, AsksForTheSecondSetEveryTwentySeconds) {
  items.inventory.secondEquipPage = false;
  Refresh(100);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/change_equip_wa 0"});
  Refresh(119.9);
  EXPECT_TRUE(Sent().empty());
  Refresh(120.1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/change_equip_wa 0"});
  EXPECT_FALSE(items.inventory.view.secondSetAvailable);
}

TEST_F(InventoryRefresh, MoneyGroupsDigitsAndNeverGoesBelowZero) {
  snapshot.gold = 1234567;
  Refresh();
  EXPECT_EQ(items.inventory.view.money.substr(0, 10), U"1.234.567 ");
  snapshot.gold = -5;
  Refresh();
  EXPECT_EQ(items.inventory.view.money.substr(0, 2), U"0 ");
}

TEST_F(InventoryRefresh, AHighlightStopsOnceHovered) {
  Set(6, 2002, 1, 3);
  Refresh();
  EXPECT_TRUE(items.inventory.view.slots.at(6).active);
  int tooltips = 0;
  in.desktop = true;
  in.hoverCell = [] { return 6; };
  in.tooltip = [&tooltips](const r6net::InventoryItem&, r6m::TooltipLines& lines, float&) {
    ++tooltips;
    lines.push_back({});
  };
  Refresh();
  EXPECT_EQ(tooltips, 1);
  EXPECT_EQ(items.inventory.view.tooltip.size(), 1u);
  Refresh();
  EXPECT_FALSE(items.inventory.view.slots.at(6).active);
}

TEST_F(InventoryRefresh, TheBeltsGradeAndPanel) {
  items.inventory.view.beltOpen = true;
  Set(113, 3003);
  r6app::UpdateBeltPouch(items.inventory, Context());
  EXPECT_EQ(items.inventory.view.beltGrade, 4);
  EXPECT_TRUE(items.inventory.view.beltOpen);
  // Taken off while the window is closed: the panel closes at the next frame.
  items.inventory.view.open = false;
  Set(113, 0, 0);
  r6app::UpdateBeltPouch(items.inventory, Context());
  EXPECT_EQ(items.inventory.view.beltGrade, -1);
  EXPECT_FALSE(items.inventory.view.beltOpen);
  EXPECT_FALSE(items.inventory.pouch.shown);
  EXPECT_FALSE(items.inventory.pouch.open);
  EXPECT_TRUE(items.inventory.pouch.slots.empty());
}

}  // namespace

namespace {

// Closed by its key or the taskbar, the window lets go of its picked cell
// as its close box does; opened again, nothing is picked.
TEST_F(InventoryRefresh, ToggledClosedItLetsGoOfThePick) {
  items.inventory.view.open = true;
  items.inventory.view.selected = 7;
  r6app::ToggleInventory(items.inventory);
  EXPECT_FALSE(items.inventory.view.open);
  EXPECT_EQ(items.inventory.view.selected, -1);
  r6app::ToggleInventory(items.inventory);
  EXPECT_TRUE(items.inventory.view.open);
  EXPECT_EQ(items.inventory.view.selected, -1);
}

// The window's own presses: close, pages, fold (saved), the costume and
// belt panels, picking a cell and the special storage's button; the rest
// says it is not available yet.
TEST_F(InventoryRefresh, PressesOfTheLeastWindow) {
  Set(3, 2002);
  r6app::InventoryButtons& b = items.inventory.buttons;
  b.close = {10, 10, 20, 20};
  b.pageTabs[1] = {40, 10, 20, 20};
  b.fold = {70, 10, 20, 20};
  b.costume = {100, 10, 20, 20};
  b.beltToggle = {130, 10, 20, 20};
  b.cells[3] = {160, 10, 20, 20};
  b.specialStorage = {190, 10, 20, 20};
  b.header = {220, 10, 20, 20};
  const auto press = [&](const r6m::Box& box) { r6app::PressInventory(items.inventory, r6app::BagNeighboursOf(items), Context(), box, {}); };
  press(b.pageTabs[1]);
  EXPECT_EQ(items.inventory.view.page, 1);
  items.inventory.view.page = 0;
  press(b.cells[3]);
  EXPECT_EQ(items.inventory.view.selected, 3);
  press(b.cells[3]);
  EXPECT_EQ(items.inventory.view.selected, -1);
  press(b.costume);
  EXPECT_TRUE(items.inventory.view.costumeOpen);
  press(b.beltToggle);
  EXPECT_FALSE(items.inventory.view.beltOpen) << "no belt worn";
  items.inventory.view.beltGrade = 2;
  press(b.beltToggle);
  EXPECT_TRUE(items.inventory.view.beltOpen);
  press(b.fold);
  EXPECT_TRUE(settings.inventory_fold);
  EXPECT_NE(r6test::ReadWholeFile(settingsPath).find("inventory_fold"), std::string::npos);
  const size_t before = chatLog.lines.size();
  press(b.header);
  EXPECT_EQ(chatLog.lines.size(), before) << "the title bar only drags";
  // "Almacén especial" toggles the special storage, which lives above.
  press(b.specialStorage);
  EXPECT_EQ(chatLog.lines.size(), before);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, "ToggleSpecialStorage");
  // A box without an action says it is not available yet.
  b.unused = {280, 10, 20, 20};
  press(b.unused);
  ASSERT_EQ(chatLog.lines.size(), before + 1);
  EXPECT_EQ(chatLog.lines.back().second.text, U"Esta ventana aún no está disponible.");
  // A side-column button opens its game-menu entry.
  items.inventory.look.menuButtons = {{250, 10, 20, 20}};
  items.inventory.look.menuKeys = {"switchbot"};
  press(items.inventory.look.menuButtons[0]);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].name, "OpenMenuByKey");
  EXPECT_EQ(requests[1].argument, "switchbot");
  press(b.close);
  EXPECT_FALSE(items.inventory.view.open);
  // Its boxes join the press list while the window is drawn.
  EXPECT_TRUE(r6app::InventoryPressBoxes(items.inventory).empty()) << "no panel drawn";
  b.panel = {0, 0, 300, 400};
  const std::vector<const r6m::Box*> boxes = r6app::InventoryPressBoxes(items.inventory);
  EXPECT_EQ(boxes.back(), &items.inventory.look.menuButtons[0]);
}

}  // namespace
