// The switchbot walked through the real frame from the game menu: a bag
// item into a slot, a bonus chosen, start.
#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/game_menu.h"
#include "features/items/switchbot.h"
#include "net/world.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::PressRow;
using r6test::PressStage;

// The switchbot opened from the game menu: a selected bag item pressed into
// slot 1, a bonus chosen for the first row, start: the typed request.
TEST_F(PressStage, TheSwitchbotTakesABagItemAndStartsThroughTheFrame) {
  Enter();
  r6app::Application& a = *app;
  GiveBagWeapon(3, 11);
  ChangeWorld([](r6net::World& w) { w.switchbotAttributes[0] = {{1, 2000}}; });
  r6m::GameMenu& menu = a.hudState.gameMenu;
  const size_t entry = OpenGameMenuAt("switchbot");
  ASSERT_LT(entry, menu.buttons.entries.size());
  RecordOn(PressRow::kGameMenu, menu.buttons.entries[entry]);
  DrawFrames(2);
  const r6app::SwitchbotButtons& b = a.items.switchbot.buttons;
  ASSERT_TRUE(a.items.switchbot.view.open);
  ASSERT_GT(b.slots[0].w, 0);
  a.items.inventory.view.selected = 3;
  RecordOn(PressRow::kSwitchbot, b.slots[0]);
  a.Frame();
  const int32_t window = r6app::SwitchbotWindow(a.profile.Const("SWITCHBOT", -1));
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    int moves = 0;
    for (const r6m::ClientCommand& command : a.network.commands) {
      moves += command.kind == r6m::ClientCommand::kMoveItem && command.a == 3 &&
               command.b == uint32_t(window << 16);
    }
    EXPECT_EQ(moves, 1);
    // The server moves it.
    a.network.world->switchbotItems[0] = a.network.world->inventory[3];
    a.network.world->inventory.erase(3);
  }
  a.Frame();
  RecordOn(PressRow::kSwitchbot, b.names[0]);
  DrawFrames(2);
  ASSERT_EQ(a.items.switchbot.view.bonusChooser, 0);
  ASSERT_EQ(b.choices.size(), 1u);
  RecordOn(PressRow::kSwitchbot, b.choices[0]);
  DrawFrames(2);
  ASSERT_TRUE(a.items.switchbot.view.canStart);
  RecordOn(PressRow::kSwitchbot, b.start);
  a.Frame();
  std::lock_guard<std::mutex> lock(a.network.mutex);
  std::vector<int32_t> numbers;
  for (const r6m::ClientCommand& command : a.network.commands) {
    if (command.kind == r6m::ClientCommand::kSwitchbotStart && command.c == 0) numbers = command.numbers;
  }
  ASSERT_EQ(numbers.size(), 20u);
  EXPECT_EQ(numbers[0], 1);
  EXPECT_EQ(numbers[1], 2000);
}

}  // namespace
