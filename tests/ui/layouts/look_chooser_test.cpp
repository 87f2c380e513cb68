// The look chooser over the Hud's layout cache: without layout files the kit
// picture decides between kit and classic, on a desktop screen as on a touch
// screen; a layout asked for is looked up once and then kept as missing.
// A window's own art picks among classic sprite, art pages and touch kit in
// that order; a window's scale stops at the interface scale on a desktop.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/window_place.h"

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

TEST_F(LookChoice, WindowArtIsTriedClassicThenArtThenTouchKit) {
  r6test::AddClassicArt(files);
  files["ui/hud/win_panel.png"] = r6test::SolidPng(8, 8);
  files["ui/window/bg.png"] = r6test::SolidPng(8, 8);
  files["ui/hud/window_touch.png"] = r6test::SolidPng(8, 8);
  const char* sprite = "pattern/board_line_top";
  struct Case {
    const char* what;
    bool desktop, newLook;
    const char *classicSprite, *art, *touchKit;
    r6m::Look look;
  };
  const Case cases[] = {
      {"classic sprite on a desktop", true, false, sprite, "ui/window/bg", "ui/hud/window_touch",
       r6m::Look::Classic},
      {"the new look passes the classic art over", true, true, sprite, "ui/window/bg", "",
       r6m::Look::Art},
      {"no classic sprite", true, false, "missing/sprite", "ui/window/bg", "", r6m::Look::Art},
      {"the touch kit is not a desktop look", true, false, "", "", "ui/hud/window_touch",
       r6m::Look::Touch},
      {"neither classic nor art off the desktop", false, false, sprite, "ui/window/bg",
       "ui/hud/window_touch", r6m::Look::Kit},
      {"no touch kit picture", false, false, "", "", "ui/hud/missing", r6m::Look::Touch},
      {"nothing named", false, false, "", "", "", r6m::Look::Touch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r6m::gDesktopPoint = c.desktop ? 1 : 0;
    r6m::gNewLook = c.newLook;
    Create();
    r6m::LookArt art;
    art.classicSprite = c.classicSprite;
    art.art = c.art;
    art.touchKit = c.touchKit;
    art.otherwise = r6m::Look::Touch;
    EXPECT_EQ(r6m::ChooseLook(hud, art), c.look);
  }
}

// A window with its own desktop and touch looks goes by the screen alone; a
// window without a desktop look keeps its other look on a desktop.
TEST_F(LookChoice, DesktopOrTouchGoesByTheScreenAlone) {
  struct Case {
    bool desktop, hasDesktopLook;
    r6m::Look look;
  };
  const Case cases[] = {{true, true, r6m::Look::Desktop},
                        {false, true, r6m::Look::Touch},
                        {true, false, r6m::Look::Touch}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.desktop ? "desktop" : "touch") +
                 (c.hasDesktopLook ? ", desktop look" : ", no desktop look"));
    r6m::gDesktopPoint = c.desktop ? 1 : 0;
    Create();
    r6m::LookArt art = r6m::DesktopOrTouch();
    art.desktopCode = c.hasDesktopLook;
    EXPECT_EQ(r6m::ChooseLook(hud, art), c.look);
  }
}

// A window with one look: drawn in code on a desktop screen and classic on
// any other, or the same look everywhere, whatever pictures exist.
TEST_F(LookChoice, OneLookWindowsGoByTheScreenAlone) {
  r6test::AddClassicArt(files);
  files["ui/hud/win_panel.png"] = r6test::SolidPng(8, 8);
  struct Case {
    const char* what;
    r6m::LookArt art;
    bool desktop;
    r6m::Look look;
  };
  const Case cases[] = {
      {"desktop code on a desktop", r6m::DesktopCodeOrClassic(), true, r6m::Look::Desktop},
      {"desktop code off the desktop", r6m::DesktopCodeOrClassic(), false, r6m::Look::Classic},
      {"only classic on a desktop", r6m::OnlyLook(r6m::Look::Classic), true, r6m::Look::Classic},
      {"only kit on a desktop", r6m::OnlyLook(r6m::Look::Kit), true, r6m::Look::Kit},
      {"only kit off the desktop", r6m::OnlyLook(r6m::Look::Kit), false, r6m::Look::Kit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r6m::gDesktopPoint = c.desktop ? 1 : 0;
    r6m::gNewLook = true;
    Create();
    EXPECT_EQ(r6m::ChooseLook(hud, c.art), c.look);
  }
}

// A desktop look drawn in code comes before every picture on a desktop
// screen, on all of them or only where its sprite exists; off the desktop
// the pictures choose as before.
TEST_F(LookChoice, DesktopCodeLookGoesFirstOnADesktop) {
  r6test::AddClassicArt(files);
  files["ui/hud/window_touch.png"] = r6test::SolidPng(8, 8);
  const char* sprite = "pattern/board_line_top";
  struct Case {
    const char* what;
    bool desktop;
    const char* desktopSprite;
    r6m::Look look;
  };
  const Case cases[] = {
      {"every desktop screen", true, "", r6m::Look::Desktop},
      {"its sprite exists", true, sprite, r6m::Look::Desktop},
      {"its sprite is missing", true, "missing/sprite", r6m::Look::Classic},
      {"off the desktop", false, "", r6m::Look::Kit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r6m::gDesktopPoint = c.desktop ? 1 : 0;
    r6m::gNewLook = false;
    Create();
    r6m::LookArt art;
    art.desktopCode = true;
    art.desktopSprite = c.desktopSprite;
    art.classicSprite = sprite;
    art.touchKit = "ui/hud/window_touch";
    EXPECT_EQ(r6m::ChooseLook(hud, art), c.look);
  }
}

TEST_F(LookChoice, WindowScaleStopsAtTheInterfaceScaleOnADesktop) {
  struct Case {
    bool desktop;
    float fit, scale;
  };
  const Case cases[] = {{false, 1.3f, 2.6f}, {true, 1.3f, 2}, {true, 0.5f, 1}, {false, 0.5f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fit) + (c.desktop ? " on a desktop" : " on a touch screen"));
    r6m::gDesktopPoint = c.desktop ? 1 : 0;
    EXPECT_EQ(r6m::DesktopScreen(), c.desktop);
    EXPECT_FLOAT_EQ(r6m::WindowScale(2, c.fit), c.scale);
  }
}

// A window beside the bag's column stands on the bottom bar and stays on the
// screen; one larger than the screen keeps its corner at 0.
TEST(WindowPlace, BesideTheColumnOnTheBarAndKeptOnScreen) {
  EXPECT_FLOAT_EQ(r6m::BesideColumn(1000, 200, 300, 4, 2), 1000 - 200 - 608);
  EXPECT_FLOAT_EQ(r6m::AboveBottom(800, 74, 224, 2), 800 - 74 - 448);
  struct Case {
    float at, screen, length, kept;
  };
  const Case cases[] = {{-30, 800, 200, 0}, {100, 800, 200, 100}, {700, 800, 200, 600},
                        {50, 300, 400, 0}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(r6m::KeptOnScreen(c.at, c.screen, c.length), c.kept)
        << c.at << " on " << c.screen;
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
