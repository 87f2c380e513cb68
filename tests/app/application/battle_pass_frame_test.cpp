// The two battle passes through the real frame: the menu key's request
// opens the extended pass, its boxes join their press row, a claim press
// passes the dispatch, a finger drag on its rows scrolls them through the
// held presses and swallows the release; the simple pass's claim sends its
// packet for the mission's place; an opening shop closes both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application/command_router.h"
#include "app/hud/game_menu.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/progression_state.h"
#include "tests/app/application/press_stage_fixture.h"

namespace {

using r6m::PressRow;

class PassFrame : public r6test::PressStage {
 protected:
  std::vector<std::string> Lines() {
    return TakeCommands(r6m::ClientCommand::kChat,
                        [](const r6m::ClientCommand& c) { return c.text; });
  }
  void Word(const std::string& line) { ASSERT_GT(r6app::HandleCommandLine(*app, line), 0) << line; }
  r6app::ProgressionState& P() { return app->progression; }
};

TEST_F(PassFrame, MenuRequestOpensAndAClaimPassesTheDispatch) {
  Enter();
  for (int i = 0; i < 3; ++i) {
    Word("BattlePassAppendMission " + std::to_string(7 + i) + " Empty 5 5 0 " + std::to_string(i));
  }
  Word("BattlePassSetStatus 1 3600 Empty");
  app->Route({r6app::kRequestOpenBattlePassEx, ""});
  EXPECT_EQ(Lines(), std::vector<std::string>{"/battle_pass info"});
  app->Route({r6app::kRequestOpenBattlePassEx, ""});
  DrawFrames(2);
  EXPECT_TRUE(Lines().empty()) << "asked once a run";
  ASSERT_TRUE(P().passEx.view.open);
  ASSERT_GT(Group(PressRow::kBattlePassEx).count, 0u);
  RecordOn(PressRow::kBattlePassEx, P().passEx.buttons.passTab);
  app->Frame();
  EXPECT_EQ(P().passEx.tab, 1);
  app->Frame();
  ASSERT_TRUE(P().passEx.view.claimable);
  RecordOn(PressRow::kBattlePassEx, P().passEx.buttons.claim);
  app->Frame();
  EXPECT_EQ(Lines(), std::vector<std::string>{"/battle_pass reward"});
  ExpectClosesBy(PressRow::kBattlePassEx, P().passEx.buttons.close, P().passEx.view.open);
}

TEST_F(PassFrame, ARowDragScrollsAndSwallowsTheRelease) {
  Enter(false);
  for (int i = 0; i < 9; ++i) Word("BattlePassAppendMission 7 Empty 0 5 0 " + std::to_string(i));
  app->Route({r6app::kRequestOpenBattlePassEx, ""});
  P().passEx.noticeClosed = true;
  P().passEx.scroll = 3;
  DrawFrames(2);
  const r6m::Box row = P().passEx.buttons.rows[1];
  const float pitch = P().passEx.buttons.rowPitch;
  ASSERT_GT(pitch, 0);
  const int index = IndexIn(PressRow::kBattlePassEx, P().passEx.buttons.rows[1]);
  ASSERT_GE(index, 0);
  r6m::TouchControls& t = app->hudState.touchControls;
  const float x = row.x + 10, y = row.y + 10;
  t.pressStart = {x, y};
  t.pressFinger = 1;
  t.pressIndex = index;
  t.pressPoint = {x, y};
  app->Frame();
  EXPECT_TRUE(P().passEx.dragging);
  t.pressPoint = {x, y + 2.1f * pitch};  // down two rows: earlier missions
  app->Frame();
  EXPECT_TRUE(P().passEx.dragMoved);
  EXPECT_EQ(P().passEx.scroll, 1);
  // Let go on a row: the press that ends the drag selects nothing.
  t.pressFinger = -1;
  t.pressIndex = -1;
  const int32_t selected = P().passEx.selected;
  RecordOn(PressRow::kBattlePassEx, P().passEx.buttons.rows[0]);
  app->Frame();
  EXPECT_EQ(P().passEx.selected, selected);
  EXPECT_FALSE(P().passEx.dragMoved);
}

// A drag let go off every box makes no press: its mark goes with its hold,
// so neither a later tap on a row nor a hold that starts at once on another
// box is swallowed.
TEST_F(PassFrame, ADragLetGoWithoutAPressSwallowsNoLaterTap) {
  Enter(false);
  for (int i = 0; i < 9; ++i) Word("BattlePassAppendMission 7 Empty 0 5 0 " + std::to_string(i));
  app->Route({r6app::kRequestOpenBattlePassEx, ""});
  P().passEx.noticeClosed = true;
  DrawFrames(2);
  const r6app::BattlePassExButtons& b = P().passEx.buttons;
  r6m::TouchControls& t = app->hudState.touchControls;
  const auto hold = [&](const r6m::Box& box, float dy) {
    t.pressStart = t.pressPoint = {box.x + 10, box.y + 10};
    t.pressFinger = 1;
    t.pressIndex = IndexIn(PressRow::kBattlePassEx, box);
    app->Frame();
    t.pressPoint.y += dy;
    app->Frame();
  };
  // The finger lifted, with the press its release makes on `pressed` (none: far off).
  const auto letGo = [&](const r6m::Box* pressed) {
    t.pressFinger = -1;
    t.pressIndex = -1;
    if (pressed) RecordOn(PressRow::kBattlePassEx, *pressed);
    app->Frame();
  };
  struct Case {
    const char* name;
    bool atOnce;  // the next hold starts in the frame after the release
  };
  for (const Case c : {Case{"a row tapped later", false}, Case{"the next hold on the tab", true}}) {
    P().passEx.scroll = 3;
    P().passEx.selected = -1;
    P().passEx.tab = 0;
    DrawFrames(2);
    hold(b.rows[1], 2.1f * b.rowPitch);
    ASSERT_TRUE(P().passEx.dragMoved) << c.name;
    letGo(nullptr);
    if (c.atOnce) {
      hold(b.passTab, 0);
      letGo(&b.passTab);
      EXPECT_EQ(P().passEx.tab, 1) << c.name;
    } else {
      DrawFrames(2);
      RecordOn(PressRow::kBattlePassEx, b.rows[0]);
      app->Frame();
      EXPECT_EQ(P().passEx.selected, P().passEx.scroll) << c.name;
    }
  }
}

TEST_F(PassFrame, SimplePassClaimSendsThePlaceAndAShopClosesBoth) {
  Enter();
  ChangeWorld([](r6net::World& w) {
    w.battlePassMissions.assign(8, {});
    for (auto& m : w.battlePassMissions) {
      m.m0 = 1;
      m.m2 = 3;
    }
    w.battlePassMissions[7].m3 = 3;
  });
  P().pass.view.open = true;
  P().pass.openedAt = app->clock();
  P().pass.view.page = 1;
  DrawFrames(2);
  RecordOn(PressRow::kBattlePass, P().pass.buttons.rows[1]);
  app->Frame();
  EXPECT_EQ(P().pass.view.selected, 1);
  app->Frame();
  ClearCommands();
  RecordOn(PressRow::kBattlePass, P().pass.buttons.claim);
  app->Frame();
  const auto sent = TakeCommands(r6m::ClientCommand::kBattlePass, [](const r6m::ClientCommand& c) {
    return std::pair<int, uint32_t>(c.c, c.a);
  });
  EXPECT_EQ(sent, (std::vector<std::pair<int, uint32_t>>{{5, 8}}));
  app->Route({r6app::kRequestOpenBattlePassEx, ""});
  ASSERT_TRUE(P().passEx.view.open);
  ServerOpens([](r6net::World& w) {
    w.shop.open = true;
  });
  EXPECT_FALSE(P().passEx.view.open);
  EXPECT_FALSE(P().pass.view.open);
}

}  // namespace
