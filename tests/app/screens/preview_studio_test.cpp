// The one-time preview jump and the studio's staged sample, through the
// application's frames on the recording renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "features/pets_games/pets_games_state.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "features/items/items_state.h"
#include "features/items/switchbot.h"
#include "features/shops/shops_state.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/support/run_process.h"
#include "ui/hud/main_hud_state.h"
#include "world/race_assets.h"

namespace {

using r6test::ScopedEnv;

class Preview : public r6test::LoginFlow {};

TEST_F(Preview, CreateEmpireOtherOnceAndNeverOverThePatchScreen) {
  const struct {
    const char* value;
    bool create, empire;
  } cases[] = {{"create", true, false}, {"empire", false, true}, {"x", false, false}};
  for (const auto& c : cases) {
    ScopedEnv preview("R6M_PREVIEW", c.value);
    Start("server=First 127.0.0.1 1\nchannel=CH1 2\n");
    r6app::Application& a = *app;
    a.screens.createView.name = U"Viejo";
    a.screens.patchScreen = true;
    a.Frame();
    EXPECT_FALSE(a.screens.previewApplied) << c.value;
    EXPECT_FALSE(a.screens.selectScreen) << c.value;
    a.screens.patchScreen = false;
    a.Frame();
    EXPECT_TRUE(a.screens.previewApplied) << c.value;
    EXPECT_TRUE(a.screens.selectScreen) << c.value;
    EXPECT_FALSE(a.screens.serverScreen) << c.value;
    EXPECT_FALSE(a.screens.loginScreen) << c.value;
    EXPECT_EQ(a.screens.createScreen, c.create) << c.value;
    if (c.create) {
      EXPECT_TRUE(a.screens.createView.name.empty());
    }
    EXPECT_EQ(a.screens.empireScreen, c.empire) << c.value;
    if (c.empire) {
      EXPECT_FALSE(a.screens.empireFromSelection);
    }
    EXPECT_FALSE(a.network.Started()) << c.value;
    EXPECT_TRUE(r6test::Logged(std::string("preview: ") + c.value)) << c.value;
    // Once per run, even back on the login screen.
    a.screens.selectScreen = a.screens.createScreen = a.screens.empireScreen = false;
    a.screens.loginScreen = true;
    a.Frame();
    EXPECT_TRUE(a.screens.loginScreen) << c.value;
    EXPECT_FALSE(a.screens.selectScreen) << c.value;
    TearDown();
  }
}

class Studio : public r6test::LoginFlow {};

TEST_F(Studio, ShopSearchSampleTakesTheComboNumber) {
  const struct {
    const char* combo;
    int32_t value;
  } cases[] = {{nullptr, 0}, {"12", 12}, {" 7 ", 7}, {"-3", -3}, {"x", 0}, {"99999999999", 0}};
  for (const auto& c : cases) {
    ScopedEnv studio("R6M_STUDIO", "0");
    ScopedEnv window("R6M_STUDIO_WINDOW", "shopsearch");
    ScopedEnv combo("R6M_STUDIO_COMBO", c.combo);
    Start("");
    r6app::Application& a = *app;
    ASSERT_TRUE(a.screens.studioMode);
    a.Frame();
    const r6app::ShopSearchView& v = a.shops.search.view;
    EXPECT_TRUE(v.open);
    EXPECT_EQ(v.openCombo, c.value) << (c.combo ? c.combo : "unset");
    ASSERT_EQ(v.rows.size(), 7u);
    EXPECT_EQ(v.rows[1].name, U"Espada de luna llena+7");
    EXPECT_EQ(v.rows[6].seller, U"Lia");
    EXPECT_TRUE(v.rows[4].affordable);
    EXPECT_FALSE(v.rows[5].affordable);
    EXPECT_EQ(v.selectedRow, 2);
    EXPECT_EQ(v.pageCount, 3);
    EXPECT_EQ(v.filters[1], U"75");
    EXPECT_EQ(v.markHint, U"27 objetos");
    EXPECT_EQ(v.statusText, U"27 objetos");
    // The window's own lists, not the empty stand-ins.
    EXPECT_EQ(v.categories.size(), 8u);
    EXPECT_EQ(v.subCategories.size(), 7u);
    EXPECT_EQ(a.screens.studio.startTime, -1);  // no figure staged
    TearDown();
  }
}

// The figure's clip starts three seconds after its first frame and holds at
// the scene's moment: its sounds play once each as the clip passes them,
// none before the start and none timed past the hold.
TEST_F(Studio, FigureClipSoundsPlayFromItsStartAndStopAtTheHold) {
  const std::string file = world.dir / "race.glb";
  ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/../../world/race_model.py",
                              {file, "STUDIO/SWING:3"})
                .exitCode,
            0);
  world.platform.packed["races/0/model.glb"] = r6test::ReadWholeFile(file);
  ScopedEnv studio("R6M_STUDIO", "0 0 0 0 STUDIO/SWING 2");
  ScopedEnv window("R6M_STUDIO_WINDOW", nullptr);
  Start("");
  r6app::Application& a = *app;
  a.Frame();
  r6m::Model* model = r6m::RaceModel(a.raceAssets, 0);
  ASSERT_NE(model, nullptr);
  const int clip = model->FindAnimation("STUDIO/SWING");
  ASSERT_GE(clip, 0);
  const auto early = std::make_shared<const std::vector<int16_t>>(1, int16_t(1));
  const auto late = std::make_shared<const std::vector<int16_t>>(1, int16_t(2));
  a.raceAssets.motionSounds[0][clip] = {{0.5f, early}, {2.5f, late}};
  std::vector<r6m::SoundSamples> played;
  a.raceAssets.playSound = [&](const r6m::SoundSamples& samples, float) {
    played.push_back(samples);
  };
  const double start = a.screens.studio.startTime;
  ASSERT_GE(start, now);
  const struct {
    double at;  // seconds after the clip's start
    size_t played;
  } steps[] = {{-2.5, 0}, {-0.1, 0}, {0.2, 0}, {0.6, 1}, {1.5, 1}, {2.2, 1}, {4, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at);
    now = start + step.at;
    a.Frame();
    EXPECT_EQ(played.size(), step.played);
  }
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played[0], early);
  // The figure stands in for the showcase, whose model is never asked for.
  EXPECT_FALSE(r6test::Logged("showcase")) << r6test::LogDump();
  EXPECT_FALSE(r6test::Logged("asset  not found")) << r6test::LogDump();
}

// The minimap lives above the studio's folder: the application draws it
// over the staged figure, in the classic look without its art.
TEST_F(Studio, TheMinimapIsDrawnOverTheFigure) {
  const std::string file = world.dir / "race.glb";
  ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/../../world/race_model.py",
                              {file, "STUDIO/SWING:3"})
                .exitCode,
            0);
  world.platform.packed["races/0/model.glb"] = r6test::ReadWholeFile(file);
  ScopedEnv studio("R6M_STUDIO", "0 0 0 0 STUDIO/SWING 2");
  ScopedEnv window("R6M_STUDIO_WINDOW", "minimap");
  Start("");
  r6app::Application& a = *app;
  for (int i = 0; i < 3; ++i) a.Frame();
  ASSERT_NE(r6m::RaceModel(a.raceAssets, 0), nullptr);
  EXPECT_GT(a.mainHud.minimap.buttons.frame.w, 0);
  EXPECT_EQ(a.mainHud.minimap.buttons.zoomIn.w, 0);  // no minimap sprites: no buttons
}

// The skill-group choice lives above the studio's folder: the studio stages
// its player of the scene's race and the application opens and draws it.
TEST_F(Studio, TheSkillGroupChoiceIsDrawnForTheScenesRace) {
  const std::string file = world.dir / "race.glb";
  ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/../../world/race_model.py",
                              {file, "STUDIO/SWING:3"})
                .exitCode,
            0);
  world.platform.packed["races/6/model.glb"] = r6test::ReadWholeFile(file);
  ScopedEnv studio("R6M_STUDIO", "6 0 0 0 STUDIO/SWING 2");
  ScopedEnv window("R6M_STUDIO_WINDOW", "autoskill");
  Start("");
  r6app::Application& a = *app;
  for (int i = 0; i < 3; ++i) a.Frame();
  ASSERT_NE(r6m::RaceModel(a.raceAssets, 6), nullptr);
  const r6app::SkillGroupChoice& s = a.petsGames.autoSkill;
  EXPECT_TRUE(s.view.open);
  EXPECT_EQ(s.view.pictures[0], "ui/autoskill/vael_1");
  EXPECT_GT(s.buttons.choose[1].w, 0);
}

// The switchbot lives above the studio's folder too: the application stages
// it alone on the frame's (empty) data.
TEST_F(Studio, TheSwitchbotIsStagedAlone) {
  ScopedEnv studio("R6M_STUDIO", "0");
  ScopedEnv window("R6M_STUDIO_WINDOW", "switchbot");
  Start("");
  r6app::Application& a = *app;
  a.Frame();
  const r6app::SwitchbotState& s = a.items.switchbot;
  EXPECT_TRUE(s.view.open);
  EXPECT_GT(s.buttons.panel.w, 0);
  EXPECT_GT(s.buttons.names[4].w, 0);
  EXPECT_EQ(s.view.hint, U"Toca la ranura para elegir objeto");
  EXPECT_EQ(a.screens.studio.startTime, -1);  // no figure staged
}

TEST_F(Studio, WithoutARaceModelNoWindowGoesOverThePicture) {
  for (const char* name : {"minimap", "autoskill"}) {
    ScopedEnv studio("R6M_STUDIO", "4321");
    ScopedEnv window("R6M_STUDIO_WINDOW", name);
    Start("");
    r6app::Application& a = *app;
    for (int i = 0; i < 3; ++i) a.Frame();
    EXPECT_EQ(a.mainHud.minimap.buttons.frame.w, 0) << name;  // no minimap drawn
    EXPECT_FALSE(a.petsGames.autoSkill.view.open) << name;
    EXPECT_EQ(a.snapshot.mainVid, 0u) << name;
    EXPECT_EQ(a.screens.studio.startTime, -1) << name;
    TearDown();
  }
}

}  // namespace
