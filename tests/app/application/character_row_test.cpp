// The character window's place in the HUD frame: its update runs every frame
// before the hover tips, open or asked for by the tips' flag of the last
// frame, with the player, the combo setting and the profile handed down.
#include <gtest/gtest.h>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/world/world_frame.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "ui/hud/character.h"
#include "ui/hud/main_hud_state.h"

namespace {

class CharacterRow : public r6test::LoginFlow {
 protected:
  void SetUp() override {
    LoginFlow::SetUp();
    world.platform.desktopPoint = 1;
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    player.race = 1;
    player.name = "Kael";
    EnterWorld(player, false, false);
    app->Frame();  // the snapshot says the character is in the game
  }
  r6net::Entity player;
};

TEST_F(CharacterRow, TheFrameRefillsTheWindowWhileOpenOrWhileTheTipsAsk) {
  r6app::Application& a = *app;
  r6m::CharacterWindow& w = a.mainHud.character;
  a.DrawHud(player, now);
  EXPECT_TRUE(w.view.name.empty()) << "closed and nobody asked";
  EXPECT_TRUE(w.state.skillVariables.empty());

  // The hover tips of the last frame asked for the values: the update runs
  // with the window closed, before the tips take their flag back (no quick
  // cell lies under the pointer).
  a.hudState.skillValuesWanted = true;
  a.DrawHud(player, now);
  EXPECT_EQ(w.view.name, U"Kael");
  EXPECT_EQ(w.state.skillVariables.at("lv"), 30.0f);
  EXPECT_FALSE(a.hudState.skillValuesWanted);

  w = r6m::CharacterWindow{};
  w.view.open = true;
  a.world.combos.comboLevel = 1;
  a.DrawHud(player, now);
  EXPECT_EQ(w.view.face, "ui/faces/assassin_w");
  EXPECT_EQ(w.view.level, 30);
  ASSERT_FALSE(w.view.supports.empty());
  EXPECT_TRUE(w.view.supports[0].active);  // the combo cell
  EXPECT_FALSE(w.state.skillVariables.empty());
}

}  // namespace
