// The classic cube walked through the real frame: the server's word, a
// grid cell and the buttons.
#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/command_router.h"
#include "features/items/cube.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::PressRow;
using r6test::PressStage;

// The cube through the real frame: the server's word opens it, the press
// stage hands a grid cell and the OK button to the window, the lines leave.
TEST_F(PressStage, TheCubeTakesABagItemAndCraftsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  a.tables.itemTable.items[27001].icon = "potion";
  a.tables.itemTable.items[27001].size = 1;
  GiveBagItem(3, 27001);
  EXPECT_EQ(r6app::HandleCommandLine(a, "cube open 20"), 86);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube r_info"});
  r6app::HandleCommandLine(a, "cube r_list 20 0 27001,1");
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube r_info 0 1"});
  DrawFrames(2);
  const r6app::CubeButtons& b = a.items.cube.buttons;
  ASSERT_TRUE(a.items.cube.view.open);
  ASSERT_GT(b.cells[0].w, 0);
  Sent();  // the inventory the cube opened asks for the second set
  a.items.inventory.view.selected = 3;
  RecordOn(PressRow::kCube, b.cells[0]);
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube add 0 3"});
  a.Frame();
  EXPECT_TRUE(a.items.cube.view.cellUsed[0]);
  RecordOn(PressRow::kCube, b.make);
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube make"});
  RecordOn(PressRow::kCube, b.cancel);
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cube close"});
  EXPECT_FALSE(a.items.cube.view.open);
}

}  // namespace
