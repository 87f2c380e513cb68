// The pre-game screens hand over to their desktop look exactly when the
// screen is desktop-scaled and their layout exists; otherwise they keep the
// kit or classic look. Selection's stage covers the screen with the
// empire's desktop backdrop when both select layouts exist.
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
#include "app/world/world_frame.h"
#include "gfx/recording.h"
#include "tests/app/screens/screen_draw_fixture.h"
#include "tests/app/screens/select_screen_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/widget_art.h"
#include "ui/layouts/layout_file.h"

namespace {

using Boxes = std::vector<r6m::Box>;

// Draws the pre-game screens on a recording renderer and judges their look by where the exit
// control lands. Each table entry pairs a layout element with a function that draws its screen
// from a nearly default view and returns that control's box. The test writes a layout with a known
// box, rebuilds the HUD, and compares the returned box with the scaled one. A second fixture
// further down runs the selection flow in the application and looks for the empire's backdrop
// among the recorded quads.
class DesktopLayouts : public r6test::ScreenDraw {
 protected:
  // A screen, the element its layout gives its exit control, and that control's box.
  struct Screen {
    const char* layout;
    const char* element;
    std::function<r6m::Box(r6m::Hud&, const r6m::HudShaders&)> draw;
  };

  // The login and the server list read the same layout file under different element names, so
  // loginwindow appears twice.
  static std::vector<Screen> Screens() {
    // These are constexpr so that the lambdas below can use them without a capture.
    constexpr float w = 1280, h = 720;
    constexpr uint16_t view = r6app::kViewScreen;
    return {
        {"loginwindow", "LoginExitButton",
         [](r6m::Hud& hud, const r6m::HudShaders& s) {
           r6m::LoginButtons b;
           r6m::DrawLogin(hud, view, s, w, h, r6m::ScreenImage(), r6m::LoginView(), 0, b);
           return b.quit;
         }},
        {"loginwindow", "ServerExitButton",
         [](r6m::Hud& hud, const r6m::HudShaders& s) {
           r6m::ServerView v;
           v.servers = {U"Uno", U"Dos"};
           r6m::ServerButtons b;
           r6m::DrawServers(hud, view, s, w, h, r6m::ScreenImage(), v, b);
           return b.back;
         }},
        {"selectcharacterwindow", "exit_button",
         [](r6m::Hud& hud, const r6m::HudShaders& s) {
           r6m::SelectButtons b;
           r6m::DrawSelect(hud, view, s, w, h, r6m::SelectView(), b);
           return b.back;
         }},
        {"createcharacterwindow", "cancel_button",
         [](r6m::Hud& hud, const r6m::HudShaders& s) {
           r6m::CreateButtons b;
           r6m::DrawCreate(hud, view, s, w, h, r6m::CreateView(), 0, b);
           return b.cancel;
         }},
        {"selectempirewindow", "exit_button",
         [](r6m::Hud& hud, const r6m::HudShaders& s) {
           r6m::EmpireButtons b;
           r6m::DrawEmpire(hud, view, s, w, h, r6m::EmpireView(), b);
           return b.back;
         }},
    };
  }
};

TEST_F(DesktopLayouts, ScreensTakeTheirDesktopLookOnlyWithTheirLayoutOnADesktop) {
  // Art for the classic and the kit look is in place, so a screen that does not take its desktop
  // look still has something to draw.
  r6test::AddClassicArt(files);
  AddPicture("ui/hud/login_panel.png");
  for (const Screen& screen : Screens()) {
    SCOPED_TRACE(screen.element);
    const std::string file = "ui/pc/layouts/" + std::string(screen.layout) + ".txt";
    // The last four numbers are x, y, width and height in layout units; the expected box is each
    // of them times the HUD's scale.
    files[file] = r6test::Text(std::string("0\t") + screen.element +
                               "\tbutton\t1001 501 33 17\n");
    struct Case {
      float desktopPoint;
      bool layout, desktop;
    };
    for (const Case c : {Case{1, true, true}, Case{1, false, false}, Case{0, true, false}}) {
      // The HUD is rebuilt for each case, and the layout file is removed before Create so that the
      // new HUD starts without it.
      hud.Destroy();
      if (!c.layout) files.erase(file);
      Create(720, c.desktopPoint);
      const r6m::Box box = screen.draw(hud, shaders);
      // The scale is read after Create, since it belongs to the HUD just built.
      const float s = hud.uiScale;
      // Compares two truths: the control must sit on the layout's box when the desktop look is
      // expected, and must not sit there otherwise.
      EXPECT_EQ(r6test::BoxNear(box, r6m::Box{1001 * s, 501 * s, 33 * s, 17 * s}), c.desktop)
          << c.desktopPoint << " " << c.layout;
      if (!c.desktop) {
        EXPECT_FALSE(EndFrame().draws.empty());  // the other look's boards
      }
    }
  }
}

class SelectBackdrop : public r6test::SelectFlow {
 protected:
  // The quads of the last frame on the stage's backdrop view.
  std::vector<r6test::Quad> BackdropQuads() {
    // Works on a copy of the frame, since the draws of all other views are erased from it before
    // the rest are turned into quads.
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
    // One plain board is enough, as what differs between the cases is only whether the create
    // layout exists.
    const std::string layout = "0\tboard\tboard\t0 0 10 10\n";
    world.platform.packed["ui/pc/layouts/selectcharacterwindow.txt"] = layout;
    if (c.createLayout) {
      world.platform.packed["ui/pc/layouts/createcharacterwindow.txt"] = layout;
    } else {
      // Selection's own layout stays in place here, so the missing create layout alone must keep
      // the backdrop away.
      world.platform.packed.erase("ui/pc/layouts/createcharacterwindow.txt");
    }
    // The backdrop picture is supplied in both cases, so its absence from the second frame cannot
    // come from a missing file.
    const r6test::Bytes png = r6test::SolidPng(32, 16);
    world.platform.packed["icons/select/empire/background/empire_derrin.png"] =
        std::string(png.begin(), png.end());
    OpenSelection({Character(0, "Alda", 0)}, 2, true, 1);
    const auto quads = r6test::QuadsWith(BackdropQuads(), "select/empire/background/empire_derrin");
    // Asserted, not expected, because the first quad is indexed below.
    ASSERT_EQ(quads.size(), c.backdrops);
    if (c.backdrops) {
      EXPECT_EQ(quads[0].box.x, 0);
      EXPECT_EQ(quads[0].box.y, 0);
      EXPECT_GT(quads[0].box.w, 0);
    }
    // Ends this case's application so that the next one opens from a fresh start. GoogleTest calls
    // TearDown again after the test body, so the fixture's version must bear being run repeatedly.
    TearDown();
  }
}

}  // namespace
