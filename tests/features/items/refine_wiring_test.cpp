// The refine window walked through the real frame: the server's offer
// opens it, its cancel and Escape decline, its title moves it.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "app/application/application.h"
#include "features/items/refine.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::Box;
using r6m::PressRow;
using r6test::PressStage;
using r6test::DragBy;

// The server's offer to refine bag cell 3 into item 27001 at even odds.
void OfferRefine(r6net::World& w) {
  auto& offer = w.refineOffer;
  offer.sequence += 1;
  offer.cell = 3;
  offer.resultVnum = 27001;
  offer.probability = 50;
}

// The server's refine offer opens the refine window through the frame, and
// its cancel button declines the offer at the server.
TEST_F(PressStage, TheRefineOfferIsDeclinedThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  ChangeWorld(OfferRefine);
  ClearCommands();
  a.tables.itemTable.items[27001].icon = "potion";
  a.Frame();
  ASSERT_TRUE(a.items.refine.view.open);
  a.Frame();
  const r6app::RefineButtons& b = a.items.refine.buttons;
  ASSERT_GT(b.cancel.w, 0);
  RecordOn(PressRow::kStorageGroup, b.cancel);
  a.Frame();
  bool declined =
      CountCommands([&](const r6m::ClientCommand& command) {
        return command.kind == r6m::ClientCommand::kRefine && command.c == 255 && command.b == 255;
      }) > 0;
  EXPECT_TRUE(declined);
  EXPECT_FALSE(a.items.refine.view.open);
}

// The refine window: Escape presses its close cross, which declines the
// offer; its title strip is a desktop drag under the name "refine".
TEST_F(PressStage, TheRefineWindowClosesByEscapeAndMovesByItsTitle) {
  Enter();
  r6app::Application& a = *app;
  ChangeWorld(OfferRefine);
  a.tables.itemTable.items[27001].icon = "potion";
  DrawFrames(2);
  ASSERT_TRUE(a.items.refine.view.open);
  const Box panel = a.items.refine.buttons.panel;
  ASSERT_GT(panel.w, 0);
  DragBy(a, {panel.x + 20, panel.y + 10}, -30, 25);
  EXPECT_NEAR(a.items.refine.buttons.panel.x, panel.x - 30, 0.5f);
  EXPECT_NEAR(a.items.refine.buttons.panel.y, panel.y + 25, 0.5f);
  ClearCommands();
  Key(r6m::KeyEvent::Physical::Escape);
  DrawFrames(2);
  EXPECT_FALSE(a.items.refine.view.open);
  bool declined = CountCommands([&](const r6m::ClientCommand& command) {
                    return command.kind == r6m::ClientCommand::kRefine && command.c == 255;
                  }) > 0;
  EXPECT_TRUE(declined);
}

}  // namespace
