// The one-time preview jump and the studio's staged sample, through the
// application's frames on the recording renderer.
#include <gtest/gtest.h>

#include "app/application/application.h"
#include "tests/app/screens/login_flow_fixture.h"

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
    const r6m::ShopSearchView& v = a.screens.shopSearchView;
    EXPECT_TRUE(v.open);
    EXPECT_EQ(v.combo, c.value) << (c.combo ? c.combo : "unset");
    ASSERT_EQ(v.rows.size(), 7u);
    EXPECT_EQ(v.rows[1].name, U"Espada de luna llena+7");
    EXPECT_EQ(v.rows[6].seller, U"Lia");
    EXPECT_TRUE(v.rows[4].flag);
    EXPECT_FALSE(v.rows[5].flag);
    EXPECT_EQ(v.selectedRow, 2);
    EXPECT_EQ(v.pageCount, 3);
    EXPECT_EQ(v.ranges[1], U"75");
    EXPECT_EQ(v.status, U"27 objetos");
    EXPECT_EQ(a.screens.studio.startTime, -1);  // no figure staged
    TearDown();
  }
}

TEST_F(Studio, WithoutARaceModelNoWindowGoesOverThePicture) {
  for (const char* name : {"minimap", "autoskill"}) {
    ScopedEnv studio("R6M_STUDIO", "4321");
    ScopedEnv window("R6M_STUDIO_WINDOW", name);
    Start("");
    r6app::Application& a = *app;
    for (int i = 0; i < 3; ++i) a.Frame();
    EXPECT_FALSE(a.screens.minimapView.open) << name;
    EXPECT_FALSE(a.screens.autoSkillView.open) << name;
    EXPECT_EQ(a.snapshot.mainVid, 0u) << name;
    EXPECT_EQ(a.screens.studio.startTime, -1) << name;
    TearDown();
  }
}

}  // namespace
