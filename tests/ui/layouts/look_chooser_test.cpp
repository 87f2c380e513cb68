// The look chooser over the Hud's layout cache: without layout files the kit
// picture decides between kit and classic, on a desktop screen as on a touch
// screen; a layout asked for is looked up once and then kept as missing.
#include <gtest/gtest.h>

#include "tests/ui/kit/hud_fixture.h"
#include "ui/layouts/look_chooser.h"

namespace {

class LookChoice : public r6test::HudTest {};

TEST_F(LookChoice, KitPictureDecidesWhileNoLayoutExists) {
  files["ui/hud/login_panel.png"] = r6test::SolidPng(8, 8);
  struct Case {
    float desktopPoint;
    const char* kitPicture;
    r6m::Look look;
  };
  const Case cases[] = {
      {0, "ui/hud/login_panel", r6m::Look::Kit},
      {1, "ui/hud/login_panel", r6m::Look::Kit},
      {1, "ui/hud/missing_panel", r6m::Look::Classic},
      {0, "", r6m::Look::Classic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kitPicture) + " at desktop point " + std::to_string(c.desktopPoint));
    r6m::gDesktopPoint = c.desktopPoint;
    Create();
    EXPECT_EQ(r6m::ChooseLook(hud, {"loginwindow"}, c.kitPicture), c.look);
    EXPECT_EQ(r6m::ChooseLook(hud, {}, c.kitPicture), c.look);
  }
}

TEST_F(LookChoice, MissingLayoutsAreKeptAsMissing) {
  r6m::gDesktopPoint = 1;
  Create();
  EXPECT_EQ(r6m::FindLayout(hud, "systemdialog"), nullptr);
  EXPECT_EQ(r6m::FindLayout(hud, "systemdialog"), nullptr);
  ASSERT_EQ(hud.layouts.size(), 1u);
  EXPECT_TRUE(hud.layouts.begin()->second.empty());
  // A new Hud reads its layouts again.
  Create();
  EXPECT_TRUE(hud.layouts.empty());
}

// The classic look on a touch screen is drawn 1.25 times larger in the
// larger client font for the guard's life, and only when asked.
TEST_F(LookChoice, TouchEnlargementRestoresScaleAndFont) {
  Create();
  const float scale = hud.uiScale;
  const r6m::Hud::FontId font = hud.clientFont;
  {
    const r6m::TouchEnlargement enlarge(hud, true);
    EXPECT_FLOAT_EQ(hud.uiScale, scale * 1.25f);
    EXPECT_EQ(hud.clientFont, 13);
  }
  EXPECT_FLOAT_EQ(hud.uiScale, scale);
  EXPECT_EQ(hud.clientFont, font);
  {
    const r6m::TouchEnlargement asIs(hud, false);
    EXPECT_FLOAT_EQ(hud.uiScale, scale);
    EXPECT_EQ(hud.clientFont, font);
  }
}

}  // namespace
