// The mini-games through the real frame: the menu opens Catch the King, the
// world frame applies the server's events, a cell click reaches the game
// through the gathering and the dispatch; the Okey hand takes a right click;
// the fishing game's words open the pond and its time runs out once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/application/command_router.h"
#include "features/pets_games/pets_games_state.h"
#include "tests/app/application/press_stage_fixture.h"

namespace mini_games_stage_test {

using r6m::PressRow;
using r6test::PressStage;
using MiniGamesStage = PressStage;

TEST_F(MiniGamesStage, ACellClickReachesCatchTheKing) {
  Enter();
  r6app::Application& a = *app;
  r6app::CatchKingWindow& k = a.petsGames.catchKing;
  // The Catch the King requests queued for the server: (kind, value).
  const auto kingRequests = [this] {
    return TakeCommands(r6m::ClientCommand::kCatchKing,
                        [](const r6m::ClientCommand& c) { return std::make_pair(int(c.c), int(c.a)); });
  };
  const size_t entry = OpenGameMenuAt("catchking");
  ASSERT_LT(entry, a.hudState.gameMenu.indices.size());
  RecordOn(PressRow::kGameMenu, a.hudState.gameMenu.buttons.entries[entry]);
  a.Frame();
  ASSERT_TRUE(k.view.open);
  a.Frame();
  EXPECT_GT(k.buttons.start.w, 0) << "the setup page";
  EXPECT_EQ(Group(PressRow::kCatchKing).boxes, r6app::CatchKingPressList(k));
  ClearCommands();
  ChangeWorld([](r6net::World& w) {
    r6net::CatchKingEvent start;
    start.sub = 1;
    start.value = 40;
    r6net::CatchKingEvent card;
    card.sub = 2;
    card.c = 4;
    w.catchKingEvents = {start, card};
  });
  DrawFrames(2);
  EXPECT_TRUE(k.view.started);
  EXPECT_EQ(k.view.card, 4);
  EXPECT_EQ(kingRequests(), (std::vector<std::pair<int, int>>{{1, 0}}));
  RecordOn(PressRow::kCatchKing, k.buttons.cellBoxes[7]);
  a.Frame();
  EXPECT_EQ(kingRequests(), (std::vector<std::pair<int, int>>{{2, 7}}));
  EXPECT_GE(k.buttons.lockTime, 0);
  ExpectClosesBy(PressRow::kCatchKing, k.buttons.close, k.view.open);
  EXPECT_TRUE(k.view.started) << "closing keeps the game";
}

TEST_F(MiniGamesStage, ARightClickOnAnOkeyCardAsksBeforeTheDiscard) {
  Enter();
  r6app::Application& a = *app;
  r6app::OkeyWindow& o = a.petsGames.okey;
  r6app::HandleCommandLine(a, "cards open 1");
  r6app::HandleCommandLine(a, "cards info 1 2 2 5 3 8 0 0 0 0 10 0");
  DrawFrames(2);
  ASSERT_TRUE(o.view.playing);
  ASSERT_GT(o.buttons.hand[1].w, 0);
  RecordOn(PressRow::kOkey, o.buttons.hand[0]);
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cards a 0"});
  r6m::PointerEvent e;
  e.kind = r6m::PointerEvent::kSecondaryDown;
  e.x = (o.buttons.hand[1].x + 2) * float(a.gfx.windowWidth) / float(a.gfx.hudWidth);
  e.y = (o.buttons.hand[1].y + 2) * float(a.gfx.windowHeight) / float(a.gfx.hudHeight);
  a.OnPointer(e);
  ASSERT_TRUE(a.hudState.question.view.open);
  EXPECT_TRUE(Sent().empty());
  AnswerYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cards d 1"});
}

TEST_F(MiniGamesStage, TheServerOpensThePondAndItsTimeRunsOutOnce) {
  Enter();
  r6app::Application& a = *app;
  r6app::FishGameWindow& f = a.petsGames.fish;
  r6app::HandleCommandLine(a, "OpenFishGameWindow 12");
  ASSERT_TRUE(f.view.open);
  DrawFrames(2);
  EXPECT_EQ(Group(PressRow::kFishGame).boxes, r6app::FishGamePressList(f));
  RecordOn(PressRow::kFishGame, f.buttons.water);
  a.Frame();
  const std::vector<std::string> tap = Sent();
  ASSERT_EQ(tap.size(), 1u);
  EXPECT_EQ(tap[0].rfind("/fish_game 12 score ", 0), 0u);
  // As if the game had begun 15.5 s ago with its last step half a second
  // back: the next frame's steps pass the end and close it.
  f.endTime -= 15.5;
  f.stepTime -= 0.5;
  a.Frame();
  EXPECT_FALSE(f.view.open);
  a.Frame();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/fish_game 12 close"});
  EXPECT_EQ(Group(PressRow::kFishGame).count, 0u);
}

// Growth pets through the real frame: the server's word turns them on, the
// menu's pet entry opens their main window, a tab's press reaches it through
// the gathering and the dispatch; the word again turns them off.
TEST_F(MiniGamesStage, TheMenuOpensTheGrowthPetsAndATabTakesThePress) {
  Enter();
  r6app::Application& a = *app;
  r6app::PetOfficialState& s = a.petsGames.petOfficial;
  r6app::HandleCommandLine(a, "petsys 2");
  ASSERT_EQ(s.systemMode, 2);
  const size_t entry = OpenGameMenuAt("pet");
  ASSERT_LT(entry, a.hudState.gameMenu.indices.size());
  RecordOn(PressRow::kGameMenu, a.hudState.gameMenu.buttons.entries[entry]);
  a.Frame();
  ASSERT_TRUE(s.mainOpen);
  EXPECT_FALSE(a.petsGames.petView.open) << "not the level-up window";
  a.Frame();
  ASSERT_GT(s.buttons.tabs[2].w, 0);
  EXPECT_EQ(Group(PressRow::kPetOfficial).boxes, r6app::PetOfficialAreas(s));
  RecordOn(PressRow::kPetOfficial, s.buttons.tabs[2]);
  a.Frame();
  EXPECT_EQ(s.page, 2);
  DrawFrames(1);  // the page's boxes join the row
  ASSERT_GT(s.buttons.revive.w, 0);
  RecordOn(PressRow::kPetOfficial, s.buttons.revive);
  a.Frame();
  EXPECT_TRUE(Sent().empty()) << "no dead pet put in";
  r6app::HandleCommandLine(a, "petsys 1");
  DrawFrames(1);
  EXPECT_FALSE(s.mainOpen);
  EXPECT_TRUE(Group(PressRow::kPetOfficial).boxes.empty());
}

}  // namespace mini_games_stage_test
