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

// The server's packets that open the crafting window with `recipes` rows of
// one sash recipe (`flag`: its result card is flagged).
void OpenCrafting(r6net::World& w, int recipes, bool flag) {
  r6net::WorldRecords::CubeRecipeEvent e;
  w.cubeEvents.push_back(e);
  e.subheader = 1;
  w.cubeEvents.push_back(e);
  e.subheader = 2;
  e.resultVnum = 27001;
  e.resultCount = 1;
  e.flag = flag;
  e.category = "SASH";
  for (int i = 0; i < recipes; ++i) w.cubeEvents.push_back(e);
}

// The crafting window through the real frame: the server's packets open it,
// a recipe row, "+" twice and OK reach the server as one craft of three.
TEST_F(PressStage, TheCraftingWindowCraftsThreeThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  ServerOpens([](r6net::World& w) { OpenCrafting(w, 1, true); });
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

// A finger that drags the recipe list and lets go on a row selects nothing;
// the next tap on a row selects it, and so does the release of a hold that
// moved less than the list's threshold.
TEST_F(PressStage, ADragOfTheRecipeListSelectsNoRowThroughTheFrame) {
  Enter(false);
  r6app::Application& a = *app;
  ServerOpens([](r6net::World& w) { OpenCrafting(w, 16, false); });
  const r6app::CubeRenewalState& crafting = a.items.crafting;
  const r6app::CubeRenewalButtons& b = crafting.buttons;
  ASSERT_TRUE(crafting.view.open);
  ASSERT_GT(b.rows[4].w, 0);
  const float row = b.list.h / 12;
  const r6m::TouchControls::Point middle{b.rows[4].x + b.rows[4].w / 2,
                                         b.rows[4].y + b.rows[4].h / 2};
  // Up a row and a fifth: near enough the row for the release to press it.
  r6test::DragBy(a, middle, 0, -1.2f * row);
  EXPECT_EQ(crafting.view.scroll, 1) << "the list follows the finger";
  EXPECT_EQ(crafting.view.selected, -1) << "the release picked a row";
  DrawFrames(2);
  r6test::DragBy(a, middle, 0, 0);
  EXPECT_EQ(crafting.view.selected, 4 + 1 - 1) << "a later tap was taken";
  RecordOn(PressRow::kCubeRenewal, b.rows[3]);
  a.Frame();
  ASSERT_EQ(crafting.view.selected, 3 + 1 - 1);
  r6test::DragBy(a, middle, 0, -0.2f * row);
  EXPECT_EQ(crafting.view.scroll, 1);
  EXPECT_EQ(crafting.view.selected, 4 + 1 - 1) << "a hold that moved nothing is a tap";
}

}  // namespace
