// The desktop backdrop of the select screens: drawn only on a desktop
// screen with both select layouts and the empire's picture, covering the
// screen; otherwise nothing, so the stage draws its own background.
#include "ui/layouts/backdrop.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"

namespace {

class Backdrop : public r6test::HudTest {};

TEST_F(Backdrop, DrawsTheEmpirePictureOnlyWithEverythingInPlace) {
  struct Case {
    const char* what;
    float desktop;
    bool selectLayout, createLayout;
    int empire;
    const char* picture;  // drawn; null: nothing drawn
  };
  const Case cases[] = {
      {"empire 1", 1, true, true, 1, "select/empire/background/empire_valkosa"},
      {"empire 2", 1, true, true, 2, "select/empire/background/empire_derrin"},
      {"empire 3", 1, true, true, 3, "select/empire/background/empire_ortel"},
      {"empire 0 counts as 1", 1, true, true, 0, "select/empire/background/empire_valkosa"},
      {"empire 9 counts as 3", 1, true, true, 9, "select/empire/background/empire_ortel"},
      {"touch screen", 0, true, true, 2, nullptr},
      {"no create layout", 1, true, false, 2, nullptr},
      {"no select layout", 1, false, true, 2, nullptr},
      {"no picture", 1, true, true, 4, nullptr},  // only the ortel picture is left out below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"selectcharacterwindow", "createcharacterwindow"}) {
      files.erase("ui/pc/layouts/" + std::string(name) + ".txt");
    }
    files["icons/select/empire/background/empire_valkosa.png"] = r6test::SolidPng(16, 8);
    files["icons/select/empire/background/empire_derrin.png"] = r6test::SolidPng(16, 8);
    files["icons/select/empire/background/empire_ortel.png"] = r6test::SolidPng(16, 8);
    if (std::string(c.what) == "no picture") {
      files.erase("icons/select/empire/background/empire_ortel.png");
    }
    const std::string layout = "0\tboard\tboard\t0 0 10 10\n";
    if (c.selectLayout) files["ui/pc/layouts/selectcharacterwindow.txt"] = r6test::Text(layout);
    if (c.createLayout) files["ui/pc/layouts/createcharacterwindow.txt"] = r6test::Text(layout);
    r6m::gDesktopPoint = c.desktop;
    Create();
    const bool drew = r6m::DrawPcBackdrop(hud, 0, shaders, c.empire, 640, 400);
    const auto quads = r6test::QuadsOf(EndFrame(), hud, shaders);
    EXPECT_EQ(drew, c.picture != nullptr);
    if (!c.picture) {
      EXPECT_TRUE(quads.empty());
    } else {
      ASSERT_EQ(quads.size(), 1u);
      EXPECT_EQ(quads[0].picture, c.picture);
      EXPECT_TRUE(r6test::BoxNear(quads[0].box, r6m::Box{0, 0, 640, 400}));
      // Wider than the screen: the sides are cut evenly.
      EXPECT_NEAR(quads[0].uv[0], 0.1f, 1e-4f);
      EXPECT_NEAR(quads[0].uv[2], 0.9f, 1e-4f);
    }
  }
}

}  // namespace
