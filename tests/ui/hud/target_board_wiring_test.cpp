// The target board walked through the real frame loop on the recording
// renderer: its whisper line stays open frame after frame, and the exchange
// and the atlas hide it with every box of its press row.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/world/world_frame.h"
#include "features/items/items_state.h"
#include "features/atlas/atlas_state.h"
#include "net/world.h"
#include "ui/hud/main_hud_state.h"
#include "tests/app/application/press_stage_fixture.h"
#include "ui/hud/target_board.h"

namespace {

using r6m::PressRow;
using r6test::PressStage;

// A player of the own empire as the target, with the board's menu drawn.
void TargetAPlayer(r6app::Application& a, const r6net::Entity& self) {
  r6net::Entity other;
  other.vid = 88;
  other.type = 6;
  other.name = "Ana";
  other.empire = self.empire;
  other.hpPercent = 100;
  a.network.world->entities[other.vid] = other;
  a.world.targetVid = other.vid;
  a.Frame();
}

// The whisper line that the target board's whisper button opens stays open,
// frame after frame, until the player closes it.
TEST_F(PressStage, TheTargetBoardsWhisperLineStaysOpen) {
  Enter();
  r6app::Application& a = *app;
  TargetAPlayer(a, player);
  const r6m::TargetBoard& board = a.targetBoard;
  ASSERT_TRUE(board.view.open);
  ASSERT_FALSE(board.keys.empty());
  ASSERT_EQ(board.keys[0], "TARGET_BUTTON_WHISPER");
  ASSERT_FALSE(board.buttons.actions.empty());
  const int index = IndexIn(PressRow::kTargetBoard, board.buttons.actions[0]);
  ASSERT_GE(index, 0);
  Record(size_t(index));
  a.Frame();
  ASSERT_TRUE(a.hudState.typing.open);
  EXPECT_EQ(a.hudState.typing.target, "Ana");
  for (int frame = 0; frame < 10; ++frame) a.Frame();
  EXPECT_TRUE(a.hudState.typing.open);
  EXPECT_EQ(a.hudState.typing.target, "Ana");
  EXPECT_FALSE(r6test::Logged("typing line of a closed window let go"));
  a.CloseChat();
  a.Frame();
  EXPECT_FALSE(a.hudState.typing.open);
}

// While the exchange or the atlas is open the board is not drawn and no
// stale box of it can be pressed; it comes back when they close.
TEST_F(PressStage, TheExchangeAndTheAtlasHideTheTargetBoard) {
  Enter();
  r6app::Application& a = *app;
  TargetAPlayer(a, player);
  const r6m::TargetBoard& board = a.targetBoard;
  ASSERT_FALSE(board.buttons.actions.empty());
  // The atlas opens on a map with a picture: one sector without GPU objects.
  a.world.terrain.sectors.resize(1);
  a.world.terrain.sectorsX = a.world.terrain.sectorsY = 1;
  a.world.terrain.mapName = "board_map";
  world.platform.packed["ui/atlas/atlas.txt"] = "board_map 256 256";
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "exchange" : "atlas");
    const auto trade = [&a](bool open) {
      std::lock_guard<std::mutex> lock(a.network.mutex);
      a.network.world->exchange.open = open;
    };
    if (which == 0) trade(true);
    if (which == 1) a.Route({"ToggleAtlas", ""});
    a.Frame();
    EXPECT_TRUE(board.buttons.actions.empty());
    EXPECT_EQ(board.buttons.board.w, 0);
    EXPECT_EQ(board.buttons.close.w, 0);
    for (size_t i = Group(PressRow::kTargetBoard).start;
         i < Group(PressRow::kTargetBoard).start + Group(PressRow::kTargetBoard).count; ++i) {
      EXPECT_EQ(a.hudState.touchControls.buttons[i].w, 0) << i;
    }
    if (which == 0) trade(false);
    if (which == 1) a.Route({"ToggleAtlas", ""});
    a.Frame();
    EXPECT_FALSE(board.buttons.actions.empty());
  }
}

}  // namespace
