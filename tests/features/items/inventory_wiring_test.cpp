// The inventory walked through the real frame: picking, moving, splitting
// and sorting, the use-on target, and the picked item's use and destroy
// buttons on a touch screen.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/application/application.h"
#include "app/hud/question_box.h"
#include "features/items/inventory.h"
#include "features/items/items_state.h"
#include "tests/ui/hud/taskbar_art.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::Box;
using r6m::PressRow;
using r6test::PressStage;

// The use button uses the selected bag item and hides its tooltip.
TEST_F(PressStage, TheUseButtonUsesTheSelectedItem) {
  Enter(false);
  r6app::Application& a = *app;
  a.network.world->inventory[6].vnum = 27001;
  PickOnTouch(6);
  ASSERT_GT(a.items.inventory.actions[0].w, 0);
  Record(Group(PressRow::kItemActions).start);
  a.Frame();
  std::vector<uint32_t> used;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const auto& c : a.network.commands) {
      if (c.kind == r6m::ClientCommand::kUseItem) used.push_back(c.a);
    }
  }
  EXPECT_EQ(used, std::vector<uint32_t>{6});
  EXPECT_EQ(a.items.inventory.view.selected, -1);
  EXPECT_EQ(a.items.inventory.tooltipWidth, 0);
}

// The destroy button asks first, with the count of a stack; yes destroys only
// while the asked cell still holds the asked item.
TEST_F(PressStage, DestroyAsksAndDestroysOnlyTheAskedItem) {
  Enter(false);
  r6app::Application& a = *app;
  auto& inventory = a.network.world->inventory;
  PickOnTouch(-1);
  Sent();  // what opening the inventory asks the server
  const auto ask = [&](int32_t cell) {
    PickOnTouch(cell);
    Record(Group(PressRow::kItemActions).start + 8);
    a.Frame();
  };
  const auto answerYes = [&] {
    a.Frame();  // the box is drawn
    RecordOn(PressRow::kQuestion, a.hudState.question.buttons.yes);
    a.Frame();
  };
  struct Stack {
    int32_t cell;
    uint32_t count;
    bool marked;
  };
  for (const Stack& s : {Stack{3, 5, true}, Stack{4, 1, false}}) {
    inventory[s.cell] = r6net::InventoryItem{};
    inventory[s.cell].vnum = 27001;
    inventory[s.cell].count = s.count;
    ask(s.cell);
    ASSERT_TRUE(a.hudState.question.view.open) << s.cell;
    const std::u32string& text = a.hudState.question.view.text;
    EXPECT_EQ(text.rfind(U"¿Destruir ", 0), 0u);
    EXPECT_EQ(text.find(U" x5") != std::u32string::npos, s.marked);
    EXPECT_NE(text.find(U"? No se puede recuperar."), std::u32string::npos);
    EXPECT_EQ(a.items.inventory.view.selected, -1);
    EXPECT_TRUE(Sent().empty()) << "nothing before yes";
    answerYes();
    EXPECT_EQ(Sent(), std::vector<std::string>{"/destroy_item " + std::to_string(s.cell)});
  }
  // Another item moved into the cell while the box was open: yes destroys nothing.
  ask(3);
  inventory[3].vnum = 11299;
  a.Frame();
  answerYes();
  EXPECT_TRUE(Sent().empty());
  // An emptied cell neither.
  inventory[3].vnum = 27001;
  ask(3);
  inventory.erase(3);
  a.Frame();
  answerYes();
  EXPECT_TRUE(Sent().empty());
  // An empty cell asks nothing.
  ask(9);
  EXPECT_FALSE(a.hudState.question.view.open);
}

// On the desktop the bag cell under the pointer becomes the selected item's
// use-on target when the item can be used on it; the box of a tall item's
// lower cell names its top cell. Off the desktop there is none.
TEST_F(PressStage, TheUseOnTargetFollowsTheItemRules) {
  Enter();
  r6app::Application& a = *app;
  auto info = [&a](uint32_t vnum, const char* type, const char* subtype, int32_t size) {
    r6m::ItemInfo i;
    i.type = type;
    i.subtype = subtype;
    i.size = size;
    a.tables.itemTable.items[vnum] = i;
  };
  info(27001, "ITEM_SARNU", "", 1);
  info(150, "ITEM_WEAPON", "WEAPON_SWORD", 2);
  info(12010, "ITEM_ARMOR", "ARMOR_HEAD", 1);
  r6net::World& server = *a.network.world;
  server.inventory[0].vnum = 27001;
  server.inventory[5].vnum = 150;
  server.inventory[5].sockets = {0, 1, 0};
  server.inventory[3].vnum = 12010;
  server.inventory[3].sockets = {1, 1, 1};
  // The bag's boxes as its drawing lays them out: five columns.
  for (size_t i = 0; i < 45; ++i) {
    a.items.inventory.buttons.cells[i] = {100 + 40 * float(i % 5), 100 + 40 * float(i / 5), 38, 38};
  }
  a.items.inventory.view.open = true;
  a.items.inventory.view.selected = 0;
  const float kx = float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  const float ky = float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  struct Case {
    const char* what;
    size_t box;
    int32_t target;
  };
  const Case cases[] = {
      {"the weapon's top cell", 5, 5},
      {"the weapon's lower cell", 10, 5},
      {"a helmet", 3, -1},
      {"an empty cell", 20, -1},
      {"the stone itself", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const r6m::Box& b = a.items.inventory.buttons.cells[c.box];
    a.hudState.pointer.lastPointer = {(b.x + 19) * kx, (b.y + 19) * ky};
    a.Frame();
    EXPECT_EQ(a.items.inventory.useOnTarget, c.target);
  }
  a.hudState.touchControls.desktop = false;
  const r6m::Box& b = a.items.inventory.buttons.cells[5];
  a.hudState.pointer.lastPointer = {(b.x + 19) * kx, (b.y + 19) * ky};
  a.Frame();
  EXPECT_EQ(a.items.inventory.useOnTarget, -1);
}

// The inventory through the real frame: "I" opens it, its drawing gives the
// bag cells boxes, a press on a cell reaches the window and picks its item,
// a second press lets go, and "I" closes it again.
TEST_F(PressStage, TheInventoryPicksACellThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  GiveBagItem(3, 27001);
  a.tables.itemTable.items[27001].icon = "potion";
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  ASSERT_TRUE(a.items.inventory.view.open);
  const r6app::InventoryButtons& b = a.items.inventory.buttons;
  ASSERT_GT(b.panel.w, 0);
  ASSERT_GT(b.cells[3].w, 0);
  EXPECT_EQ(a.items.inventory.view.slots.count(3), 1u);
  for (int32_t expected : {3, -1}) {
    RecordOn(PressRow::kInventory, b.cells[3]);
    a.Frame();
    EXPECT_EQ(a.items.inventory.view.selected, expected);
  }
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  EXPECT_FALSE(a.items.inventory.view.open);
  EXPECT_EQ(b.panel.w, 0);
}

// A picked item pressed onto a free bag cell moves there through the frame,
// and the selected item's split button reaches the split dialog.
TEST_F(PressStage, TheInventoryMovesAndSplitsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  GiveBagItem(3, 27001, 5);
  a.tables.itemTable.items[27001].icon = "potion";
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  const r6app::InventoryButtons& b = a.items.inventory.buttons;
  ASSERT_GT(b.cells[8].w, 0);
  ClearCommands();
  for (size_t cell : {3, 8}) {
    RecordOn(PressRow::kInventory, b.cells[cell]);
    a.Frame();
  }
  bool moved = false;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      moved |= command.kind == r6m::ClientCommand::kMoveItem && command.a == 3 && command.b == 8 &&
               command.count == 0;
    }
  }
  EXPECT_TRUE(moved);
  a.Route({r6app::kRequestSplitStack, "3"});
  EXPECT_TRUE(a.hudState.textInput.view.open);
  EXPECT_NE(a.hudState.textInput.view.title.find(U"(1-4)"), std::u32string::npos);
}

// The sort button asks first; yes announces the sort to the server, and the
// frame's sort step then moves one item at a time as the server carries the
// moves out, until it says the bag is sorted.
TEST_F(PressStage, TheSortButtonSortsTheBagThroughTheFrame) {
  // The new art's title bar carries the sort button.
  const r6test::Bytes png = r6test::SolidPng(8, 8);
  world.platform.packed["ui/pc/sprites.txt"] = r6test::SpriteSheet(
      {{"rework_inv/new_equipment_bg", 156, 180}, {"game/inventory/refresh_small_button_01", 19, 19}});
  world.platform.packed["ui/client/taskbar.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].type = "ITEM_USE";
  a.tables.itemTable.items[19].icon = "sword";
  a.tables.itemTable.items[19].type = "ITEM_WEAPON";
  GiveBagItem(0, 27001, 5);
  GiveBagItem(10, 19);
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  const r6app::InventoryButtons& b = a.items.inventory.buttons;
  ASSERT_GT(b.sort.w, 0);
  Sent();
  RecordOn(PressRow::kInventory, b.sort);
  a.Frame();
  ASSERT_TRUE(a.hudState.question.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{}) << "nothing before the answer";
  AnswerYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/click_sort_items"});
  // The server carries each move out; the next step follows its confirmation.
  std::vector<std::pair<uint32_t, uint32_t>> moves;
  for (int frame = 0; frame < 60 && a.items.inventory.view.sorting; ++frame) {
    now += 0.05;
    a.Frame();
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      if (command.kind != r6m::ClientCommand::kMoveItem) continue;
      moves.push_back({command.a, command.b});
      auto& bag = a.network.world->inventory;
      bag[int32_t(command.b)] = bag[int32_t(command.a)];
      bag.erase(int32_t(command.a));
    }
    a.network.commands.clear();
  }
  EXPECT_EQ(moves, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {10, 0}}));
  EXPECT_FALSE(a.items.inventory.view.sorting);
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), U"Inventario ordenado.");
}

}  // namespace
