// The crafting window walked through the real frame: the recipe packets,
// a row, the amount, the craft and the touch card of the result.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "features/items/cube_renewal.h"
#include "features/social/chat.h"
#include "features/social/social_state.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::PressRow;
using r6test::PressStage;

// The crafting window through the real frame: the server's packets open it,
// a recipe row, "+" twice and OK reach the server as one craft of three.
TEST_F(PressStage, TheCraftingWindowCraftsThreeThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  ServerOpens([](r6net::World& w) {
    r6net::WorldRecords::CubeRecipeEvent e;
    w.cubeEvents.push_back(e);
    e.subheader = 1;
    w.cubeEvents.push_back(e);
    e.subheader = 2;
    e.resultVnum = 27001;
    e.resultCount = 1;
    e.flag = true;
    e.category = "SASH";
    w.cubeEvents.push_back(e);
  });
  const r6app::CubeRenewalButtons& b = a.items.crafting.buttons;
  ASSERT_TRUE(a.items.crafting.view.open);
  ASSERT_GT(b.rows[1].w, 0);
  RecordOn(PressRow::kCubeRenewal, b.rows[1]);
  a.Frame();
  EXPECT_EQ(a.items.crafting.view.selected, 0);
  a.Frame();
  for (int i = 0; i < 2; ++i) {
    RecordOn(PressRow::kCubeRenewal, b.plus);
    a.Frame();
  }
  RecordOn(PressRow::kCubeRenewal, b.make);
  a.Frame();
  const std::vector<std::array<int64_t, 3>> crafts =
      CommandsOf(r6m::ClientCommand::kCubeRenewal, [](const r6m::ClientCommand& command) {
        return std::array<int64_t, 3>{int64_t(command.c), command.b, command.a};
      });
  EXPECT_EQ(crafts, (std::vector<std::array<int64_t, 3>>{{4, 0, 3}}));

  // On a touch screen the result shows its item's card at the pressed box;
  // the next press elsewhere lets it go.
  world.platform.desktopPoint = 0;
  DrawFrames(2);
  ASSERT_EQ(r6m::gDesktopPoint, 0.0f);
  ASSERT_GT(b.result.w, 0);
  RecordOn(PressRow::kCubeRenewal, b.result);
  a.Frame();
  const r6app::ChatItemPopup& card = a.social.chatPanel.popup;
  EXPECT_TRUE(card.shown);
  EXPECT_EQ(card.item.vnum, 27001u);
  EXPECT_EQ(card.item.count, 1u);
  EXPECT_EQ(card.anchor.x, b.result.x);
  a.Frame();
  EXPECT_TRUE(a.social.chatPanel.popup.shown) << "kept while the crafting window shows";
  RecordOn(PressRow::kCubeRenewal, b.plus);
  a.Frame();
  EXPECT_FALSE(a.social.chatPanel.popup.shown);
}

}  // namespace
