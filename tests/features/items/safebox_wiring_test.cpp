// Both chests walked through the real frame: opened by the server, an item
// put in, tips under the pointer, drags, carried items and Escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/item_cells.h"
#include "features/items/safebox.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::Box;
using r6m::PressRow;
using r6test::PressStage;
using r6test::DragBy;
using r6test::FreePointOf;

// A chest the server grants: nine cells, a potion in `cell` when one is named.
void GrantChest(r6net::WorldRecords::StorageState& chest, int cell = -1) {
  chest.size = 9;
  chest.generation += 1;
  if (cell < 0) return;
  chest.items[cell].vnum = 27001;
  chest.items[cell].count = 1;
}

// The storage the server grants opens beside the inventory through the
// frame, and a bag item pressed onto one of its free cells is put in.
TEST_F(PressStage, TheStoragePutsAnItemInThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  GiveBagItem(3, 27001);
  ChangeWorld([](r6net::World& w) { GrantChest(w.safebox); });
  a.tables.itemTable.items[27001].icon = "potion";
  a.Frame();
  ASSERT_TRUE(a.items.safebox.storage.view.open);
  ASSERT_TRUE(a.items.inventory.view.open);
  a.Frame();
  const r6app::SafeboxButtons& b = a.items.safebox.storage.buttons;
  ASSERT_GT(b.cells[6].w, 0);
  a.items.inventory.view.selected = 3;
  ClearCommands();
  RecordOn(PressRow::kStorageGroup, b.cells[6]);
  a.Frame();
  bool putIn =
      CountCommands([&](const r6m::ClientCommand& command) {
        return command.kind == r6m::ClientCommand::kSafeboxIn && command.a == 3 && command.b == 6;
      }) > 0;
  EXPECT_TRUE(putIn);
  EXPECT_EQ(a.items.inventory.view.selected, -1);
}

// The storage through the frame on the desktop: the pointer over an item
// shows its tooltip, the title strip and the panel's free part move the
// window, a picked item rides on the pointer, and Escape closes it.
TEST_F(PressStage, TheStorageShowsTipsMovesAndClosesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  NamePotion();
  ServerOpens([](r6net::World& w) { GrantChest(w.safebox, 2); });
  ASSERT_TRUE(a.items.safebox.storage.view.open);
  const r6app::SafeboxButtons& b = a.items.safebox.storage.buttons;
  ASSERT_GT(b.cells[2].w, 0);
  PointAt(b.cells[2]);
  EXPECT_EQ(a.items.safebox.storage.hover, 2);
  EXPECT_FALSE(a.items.safebox.tooltipLines.empty());
  EXPECT_GT(a.items.safebox.tooltip.w, 0);
  PointAt(b.cells[3]);
  EXPECT_EQ(a.items.safebox.tooltip.w, 0);

  // The title strip, then the free part of the panel.
  const Box panel = b.panel;
  DragBy(a, {b.titleStrip.x + 10, b.titleStrip.y + b.titleStrip.h / 2}, 40, 30);
  EXPECT_NEAR(b.panel.x, panel.x + 40, 0.5f);
  EXPECT_NEAR(b.panel.y, panel.y + 30, 0.5f);
  EXPECT_TRUE(a.items.safebox.storage.view.open) << "the strip's press does nothing else";
  const r6m::TouchControls::Point free = FreePointOf(a, b.panel);
  ASSERT_GE(free.x, 0) << "no free point on the panel";
  DragBy(a, free, -20, 10, true);
  EXPECT_NEAR(b.panel.x, panel.x + 20, 0.5f);
  EXPECT_NEAR(b.panel.y, panel.y + 40, 0.5f);

  // A picked chest item is carried and keeps the world's presses off.
  a.items.safebox.storage.cell = 2;
  a.Frame();
  EXPECT_TRUE(r6m::AnyDesktopPick(a.Picks()));
  r6m::ClearDesktopPicks(a.Picks());
  a.Frame();
  EXPECT_EQ(a.items.safebox.storage.view.selected, -1);

  Sent();
  Key(r6m::KeyEvent::Physical::Escape);
  DrawFrames(2);
  EXPECT_FALSE(a.items.safebox.storage.view.open);
  const std::vector<std::string> sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "/safebox_close"), 1);
}

// The item-mall storage through the frame on the desktop: its item's
// tooltip under the pointer, its title strip moves it, Escape closes it
// before the storage.
TEST_F(PressStage, TheMallStorageShowsTipsMovesAndClosesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  NamePotion();
  ServerOpens([](r6net::World& w) {
    GrantChest(w.mall, 0);
    GrantChest(w.safebox);
  });
  ASSERT_TRUE(a.items.safebox.mall.view.open);
  ASSERT_TRUE(a.items.safebox.storage.view.open);
  const r6app::SafeboxButtons& b = a.items.safebox.mall.buttons;
  ASSERT_GT(b.cells[0].w, 0);
  r6m::PointerEvent e;
  e.kind = r6m::PointerEvent::kMoved;
  e.x = (b.cells[0].x + 5) * float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  e.y = (b.cells[0].y + 5) * float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  a.OnPointer(e);
  a.Frame();
  EXPECT_EQ(a.items.safebox.mall.hover, 0);
  EXPECT_GT(a.items.safebox.tooltip.w, 0);

  const Box panel = b.panel;
  DragBy(a, {b.titleStrip.x + 10, b.titleStrip.y + b.titleStrip.h / 2}, -40, 30);
  EXPECT_NEAR(b.panel.x, panel.x - 40, 0.5f);
  EXPECT_NEAR(b.panel.y, panel.y + 30, 0.5f);

  Sent();
  Key(r6m::KeyEvent::Physical::Escape);
  DrawFrames(2);
  EXPECT_FALSE(a.items.safebox.mall.view.open);
  EXPECT_TRUE(a.items.safebox.storage.view.open);
  const std::vector<std::string> sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "/mall_close"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "/safebox_close"), 0);
}

}  // namespace
