// The dragon-soul window and its refine window walked through the real
// frame: opened, a stone equipped by a double press and yes, the refine
// window beside the stones closed by its cross.
#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/question_box.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::PressRow;
using r6test::PressStage;
using r6m::Box;

// The inventory's dragon-soul button opens the window through the frame; a
// stone pressed twice within 0.4 s by the frame clock asks, and yes moves it
// from window 5 into its deck slot.
TEST_F(PressStage, TheDragonSoulEquipsAStoneThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  double fake = 500;
  a.clock = [&fake] { return fake; };
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->timedAffects[{r6app::kDragonSoulQualified, 0}] = {};
    auto& stone = a.network.world->dragonSoulInventory[4];
    stone.vnum = 110003;
    stone.count = 1;
    stone.sockets[0] = 100;
    a.network.commands.clear();
  }
  a.tables.itemTable.items[110003].subtype = "DS_SLOT3";
  a.tables.itemTable.items[110003].icon = "potion";
  a.hud.classicSprites["dragonsoul/dss_inventory_button_01"] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 30, 20};
  a.Route({r6m::kRequestToggleInventory, ""});
  a.Frame();
  const r6app::InventoryButtons& inventory = a.items.inventory.buttons;
  ASSERT_GT(inventory.dragonSoul.w, 0);
  RecordOn(PressRow::kInventory, inventory.dragonSoul);
  DrawFrames(2);
  ASSERT_TRUE(a.items.dragonSoul.view.open);
  const r6app::DragonSoulButtons& b = a.items.dragonSoul.buttons;
  ASSERT_GT(b.pageCells[4].w, 0);
  for (const double at : {501.0, 501.3}) {
    fake = at;
    RecordOn(PressRow::kDragonSoul, b.pageCells[4]);
    a.Frame();
  }
  ASSERT_TRUE(a.hudState.question.view.open);
  AnswerYes();
  const int32_t slot = r6app::DragonSoulDeckCell(a.Context(r6app::kViewHud, fake), 0, 2);
  bool moved = false;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    for (const r6m::ClientCommand& command : a.network.commands) {
      moved |= command.kind == r6m::ClientCommand::kMoveItem && command.a == uint32_t(5 * 65536 + 4) &&
               command.b == uint32_t(slot);
    }
  }
  EXPECT_TRUE(moved);
}

// The server's refine event opens the refine window beside the dragon-soul
// window through the frame; its close button tells the server.
TEST_F(PressStage, TheSoulRefineOpensBesideTheStonesAndClosesThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->soulRefineEvents.push_back({0, 0});
    a.network.commands.clear();
  }
  DrawFrames(2);
  ASSERT_TRUE(a.items.soulRefine.view.open);
  ASSERT_TRUE(a.items.dragonSoul.view.open);
  const r6app::DragonSoulRefineButtons& b = a.items.soulRefine.buttons;
  const Box soul = a.items.dragonSoul.buttons.panel;
  ASSERT_GT(b.panel.w, 0);
  ASSERT_GT(soul.w, 0);
  EXPECT_NEAR(b.panel.x + b.panel.w, soul.x, 0.5f);  // beside the stones' panel
  RecordOn(PressRow::kSoulRefine, b.close);
  a.Frame();
  EXPECT_FALSE(a.items.soulRefine.view.open);
  bool closed = CountCommands([&](const r6m::ClientCommand& command) {
                  return command.kind == r6m::ClientCommand::kSoulRefine && command.c == 1;
                }) > 0;
  EXPECT_TRUE(closed);
}

}  // namespace
