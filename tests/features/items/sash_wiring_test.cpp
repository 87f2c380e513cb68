// The sash window walked through the real frame: opened by the server's
// packet beside the inventory, a bag cell registered, Escape.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "features/items/sash.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::PressRow;
using r6test::PressStage;

// The server's sash packet opens the window beside the inventory; a bag
// cell picked, then the window's main cell pressed, registers it with the
// server; the server's answer fills the cell; Escape closes the window and
// tells the server.
TEST_F(PressStage, TheSashRegistersAndClosesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  GiveBagItem(3, 27001);
  a.tables.itemTable.items[27001].icon = "potion";
  ServerOpens([](r6net::World& w) {
    r6net::WorldRecords::SashEvent open;
    open.subheader = 0;
    open.flag = true;
    w.sashEvents.push_back(open);
  });
  ASSERT_TRUE(a.items.sash.view.open);
  ASSERT_TRUE(a.items.inventory.view.open);
  const r6app::SashButtons& b = a.items.sash.buttons;
  const r6app::InventoryButtons& inventory = a.items.inventory.buttons;
  ASSERT_GT(b.panel.w, 0);
  EXPECT_LE(b.panel.x + b.panel.w, inventory.panel.x);  // left of the inventory
  RecordOn(PressRow::kInventory, inventory.cells[3]);
  a.Frame();
  ASSERT_EQ(a.items.inventory.view.selected, 3);
  RecordOn(PressRow::kSash, b.slots[0]);
  a.Frame();
  const auto sash = [this] {
    return TakeCommands(r6m::ClientCommand::kSash, [](const r6m::ClientCommand& command) {
      return std::array<int, 3>{int(command.c), int(command.b), int(command.a)};
    });
  };
  EXPECT_EQ(sash(), (std::vector<std::array<int, 3>>{{1, 0, 3}}));
  ChangeWorld([](r6net::World& w) {
    r6net::WorldRecords::SashEvent registered;
    registered.subheader = 2;
    registered.byte7 = 0;
    registered.word9 = 3;
    w.sashEvents.push_back(registered);
  });
  a.Frame();
  EXPECT_TRUE(a.items.sash.view.filled[0]);
  Key(r6m::KeyEvent::Physical::Escape);
  DrawFrames(2);
  EXPECT_FALSE(a.items.sash.view.open);
  EXPECT_EQ(sash(), (std::vector<std::array<int, 3>>{{0, 0, 0}}));
}

}  // namespace
