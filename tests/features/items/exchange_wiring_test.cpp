// The trade window walked through the real frame: opened by the server's
// trade beside the bag, its accept, tips, drag, offers and Escape.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "app/application/application.h"
#include "features/items/exchange.h"
#include "gfx/recording.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::Box;
using r6m::PressRow;
using r6test::PressStage;
using r6test::DragBy;

// The server's trade opens the trade window beside the inventory through
// the frame, and its accept button reaches the server as an accept.
TEST_F(PressStage, TheTradeAcceptsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  ServerOpens([](r6net::World& w) { w.exchange.open = true; }, 1);
  ASSERT_TRUE(a.items.exchange.view.open);
  EXPECT_TRUE(a.items.inventory.view.open);
  const r6app::ExchangeButtons& b = a.items.exchange.buttons;
  ASSERT_GT(b.accept.w, 0);
  RecordOn(PressRow::kExchange, b.accept);
  a.Frame();
  bool accepted = CountCommands([&](const r6m::ClientCommand& command) {
                    return command.kind == r6m::ClientCommand::kExchange && command.c == 4;
                  }) > 0;
  EXPECT_TRUE(accepted);
}

// The trade through the frame on the desktop: the pointer over an offered
// item shows its tip, the title bar moves the window, a bag item dropped on
// a player goes into the open trade, and Escape cancels the trade.
TEST_F(PressStage, TheTradeShowsTipsMovesAndCancelsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  NamePotion();
  ServerOpens([](r6net::World& w) {
    w.exchange.open = true;
    w.exchange.mine.items[0].vnum = 27001;
    w.exchange.mine.items[0].count = 1;
  });
  ASSERT_TRUE(a.items.exchange.view.open);
  EXPECT_TRUE(a.items.inventory.view.trading) << "the inventory knows: no selling mode";
  const r6app::ExchangeButtons& b = a.items.exchange.buttons;
  ASSERT_GT(b.mine[0].w, 0);
  const auto hudDraws = [&](const Box& box) {
    PointAt(box);
    return r6gfx::rec::lastFrame()->drawsIn(r6app::kViewHud).size();
  };
  const size_t off = hudDraws(b.mine[5]);
  EXPECT_GT(hudDraws(b.mine[0]), off) << "the offered item's tip";
  EXPECT_EQ(hudDraws(b.theirs[0]), off);

  const Box panel = b.panel;
  DragBy(a, {b.header.x + 10, b.header.y + b.header.h / 2}, 40, 30);
  EXPECT_NEAR(b.panel.x, panel.x + 40, 0.5f);
  EXPECT_NEAR(b.panel.y, panel.y + 30, 0.5f);

  // The world's drop on a player reaches the open trade's first free place.
  ASSERT_TRUE(a.world.picking.windows.tradeOpen);
  ASSERT_TRUE(a.world.picking.windows.offerToTrade);
  ClearCommands();
  r6net::InventoryItem held;
  held.vnum = 27001;
  held.count = 1;
  a.world.picking.windows.offerToTrade(7, held);
  const auto trades = [this] {
    return TakeCommands(r6m::ClientCommand::kExchange, [](const r6m::ClientCommand& command) {
      return std::array<int64_t, 3>{command.c, int64_t(command.b), int64_t(command.x)};
    });
  };
  EXPECT_EQ(trades(), (std::vector<std::array<int64_t, 3>>{{1, 1, 7}}));

  Key(r6m::KeyEvent::Physical::Escape);
  DrawFrames(2);
  EXPECT_EQ(trades(), (std::vector<std::array<int64_t, 3>>{{5, 0, 0}}));
  ChangeWorld([](r6net::World& w) { w.exchange.open = false; });
  // The world's picking runs before the HUD closes the window: a frame later.
  DrawFrames(2);
  EXPECT_FALSE(a.world.picking.windows.tradeOpen);
}

}  // namespace
