// The pre-game screens without a desktop look of their own: with their
// layouts present on a desktop screen they draw the kit or classic look they
// draw without them (not an empty screen with empty boxes). Selection's stage covers the
// screen with the empire's desktop backdrop when both select layouts exist.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/screens/create_screen.h"
#include "app/screens/empire_screen.h"
#include "app/screens/login_screen.h"
#include "app/screens/select_screen.h"
#include "app/screens/server_screen.h"
#include "gfx/recording.h"
#include "tests/app/screens/screen_draw_fixture.h"
#include "tests/app/screens/select_screen_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/layouts/layout_file.h"

namespace {

using Boxes = std::vector<r6m::Box>;

class DesktopLayouts : public r6test::ScreenDraw {
 protected:
  struct Screen {
    const char* layout;
    std::function<Boxes(r6m::Hud&, const r6m::HudShaders&)> draw;
  };

  static std::vector<Screen> Screens() {
    constexpr float w = 1280, h = 720;
    constexpr uint16_t view = r6app::kViewScreen;
    return {
        {"selectempirewindow",
         [](r6m::Hud& hud, const r6m::HudShaders& s) {
           r6m::EmpireButtons b;
           r6m::DrawEmpire(hud, view, s, w, h, r6m::EmpireView(), b);
           return Boxes{b.empires[0], b.previousEmpire, b.nextEmpire, b.choose, b.back};
         }},
    };
  }

  // The screen's boxes, and how many draws it submitted.
  std::pair<Boxes, size_t> DrawOne(const Screen& screen) {
    Create(720, 1);
    Boxes boxes = screen.draw(hud, shaders);
    return {boxes, EndFrame().draws.size()};
  }
};

TEST_F(DesktopLayouts, ScreensKeepTheirKitOrClassicLookWithTheirLayoutPresent) {
  r6test::AddClassicArt(files);
  for (const bool kit : {true, false}) {
    if (kit) {
      AddPicture("ui/hud/login_panel.png");
    } else {
      files.erase("ui/hud/login_panel.png");
    }
    for (const Screen& screen : Screens()) {
      SCOPED_TRACE(std::string(screen.layout) + (kit ? " kit" : " classic"));
      files.erase("ui/pc/layouts/" + std::string(screen.layout) + ".txt");
      const auto [without, drawsWithout] = DrawOne(screen);
      files["ui/pc/layouts/" + std::string(screen.layout) + ".txt"] =
          r6test::Text("0\tboard\tboard_with_titlebar\t0 0 400 300\n1\tok\tbutton\t10 10 60 20\n");
      const auto [with, drawsWith] = DrawOne(screen);
      ASSERT_NE(r6m::FindLayout(hud, screen.layout), nullptr);
      bool any = false;
      ASSERT_EQ(with.size(), without.size());
      for (size_t i = 0; i < with.size(); ++i) {
        EXPECT_TRUE(r6test::BoxNear(with[i], without[i])) << "box " << i;
        any = any || with[i].w > 0;
      }
      EXPECT_EQ(drawsWith, drawsWithout);
      EXPECT_GT(drawsWith, 0u);
      // The kit's art is all there, so its controls have boxes; the classic
      // look's buttons need sprites these tests leave out.
      if (kit) {
        EXPECT_TRUE(any) << "the look drew no control";
      }
    }
  }
}

class SelectBackdrop : public r6test::SelectFlow {
 protected:
  // The quads of the last frame on the stage's backdrop view.
  std::vector<r6test::Quad> BackdropQuads() {
    r6gfx::rec::Frame backdrop = *r6gfx::rec::lastFrame();
    std::erase_if(backdrop.draws,
                  [](const r6gfx::rec::Draw& d) { return d.view != r6app::kViewSceneBackdrop; });
    return r6test::QuadsOf(backdrop, app->hud, app->gfx.hud);
  }
};

TEST_F(SelectBackdrop, TheStageCoversTheScreenWithTheEmpiresBackdrop) {
  struct Case {
    bool createLayout;
    size_t backdrops;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.createLayout ? "both layouts" : "no create layout");
    const std::string layout = "0\tboard\tboard\t0 0 10 10\n";
    world.platform.packed["ui/pc/layouts/selectcharacterwindow.txt"] = layout;
    if (c.createLayout) {
      world.platform.packed["ui/pc/layouts/createcharacterwindow.txt"] = layout;
    } else {
      world.platform.packed.erase("ui/pc/layouts/createcharacterwindow.txt");
    }
    const r6test::Bytes png = r6test::SolidPng(32, 16);
    world.platform.packed["icons/select/empire/background/empire_derrin.png"] =
        std::string(png.begin(), png.end());
    OpenSelection({Character(0, "Alda", 0)}, 2, true, 1);
    const auto quads = r6test::QuadsWith(BackdropQuads(), "select/empire/background/empire_derrin");
    ASSERT_EQ(quads.size(), c.backdrops);
    if (c.backdrops) {
      EXPECT_EQ(quads[0].box.x, 0);
      EXPECT_EQ(quads[0].box.y, 0);
      EXPECT_GT(quads[0].box.w, 0);
    }
    TearDown();
  }
}

}  // namespace
