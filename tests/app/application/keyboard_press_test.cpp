// The on-screen keyboard in the application: real touches through the frame
// loop's press dispatch type into the real typing line, a tap between two
// frames and a press held over frames each once; desktops get no keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/hud/press.h"
#include "app/world/world_frame.h"
#include "base/input_events.h"
#include "features/progression/progression_state.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "ui/hud/main_hud_state.h"

namespace {

using r6m::Box;

class KeyboardInTheWorld : public r6test::LoginFlow {
 protected:
  void Enter(float desktopPoint) {
    world.platform.desktopPoint = desktopPoint;
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    EnterWorld(player, true);
    app->OpenChat();
    app->Frame();
  }
  // A touch at a HUD point, in the window's pixels where touches arrive.
  void Touch(int phase, const Box& box) {
    r6m::TouchEvent e;
    e.phase = phase;
    const float sx = float(app->gfx.windowWidth) / float(app->gfx.hudWidth);
    const float sy = float(app->gfx.windowHeight) / float(app->gfx.hudHeight);
    e.touches = {{1, (box.x + box.w / 2) * sx, (box.y + box.h / 2) * sy}};
    app->OnTouch(e);
  }
  Box KeyOf(int32_t code) {
    const r6m::KeyboardButtons& b = app->mainHud.keyboard;
    const auto at = std::find(b.codes.begin(), b.codes.end(), code);
    EXPECT_NE(at, b.codes.end()) << code;
    return at == b.codes.end() ? Box{} : b.keys[size_t(at - b.codes.begin())];
  }

  r6net::Entity player;
};

TEST_F(KeyboardInTheWorld, TouchesTypeEachKeyOnce) {
  Enter(0);
  r6app::Application& a = *app;
  ASSERT_TRUE(a.hudState.typing.open);
  ASSERT_EQ(a.mainHud.keyboard.keys.size(), 35u);
  EXPECT_EQ(a.presses.groups[size_t(r6m::PressRow::kKeyboard)].count, 35u);
  EXPECT_GT(a.mainHud.keyboardPanel.w, 0);
  // Down and up between two frames.
  Touch(0, KeyOf(U'h'));
  Touch(3, KeyOf(U'h'));
  a.Frame();
  a.Frame();
  EXPECT_EQ(a.hudState.typing.text, U"h");
  // Held over frames: drawn pressed, typed once when the finger lifts.
  Touch(0, KeyOf(U'o'));
  a.Frame();
  a.Frame();
  EXPECT_EQ(a.hudState.typing.keyboard.highlight, a.hudState.typing.keyboard.heldKey);
  EXPECT_GE(a.hudState.typing.keyboard.heldKey, 0);
  EXPECT_EQ(a.hudState.typing.text, U"h");
  Touch(3, KeyOf(U'o'));
  a.Frame();
  a.Frame();
  EXPECT_EQ(a.hudState.typing.text, U"ho");
  // Shift then a letter: upper case, and shift is off again.
  Touch(0, KeyOf(r6m::kKeyShift));
  Touch(3, KeyOf(r6m::kKeyShift));
  a.Frame();
  a.Frame();
  Touch(0, KeyOf(U'L'));
  Touch(3, KeyOf(U'L'));
  a.Frame();
  a.Frame();
  EXPECT_EQ(a.hudState.typing.text, U"hoL");
  EXPECT_EQ(a.hudState.typing.keyboard.shift, 0);
  // Closing the line hides it: no key boxes, nothing pressable.
  a.CloseChat();
  a.Frame();
  EXPECT_TRUE(a.mainHud.keyboard.keys.empty());
  EXPECT_EQ(a.presses.groups[size_t(r6m::PressRow::kKeyboard)].count, 0u);
  EXPECT_EQ(a.mainHud.keyboardOpen, 0);
}

// The report window's text stays above the keyboard drawn last frame.
TEST_F(KeyboardInTheWorld, TheReportWindowStaysAboveTheKeyboard) {
  Enter(0);
  r6app::Application& a = *app;
  a.CloseChat();
  a.hudState.typing.target = r6m::Purpose("report");
  a.OpenChat();
  a.Frame();
  a.Frame();
  ASSERT_TRUE(a.progression.report.view.editing);
  ASSERT_GT(a.mainHud.keyboard.panel.h, 0);
  EXPECT_FLOAT_EQ(a.progression.report.view.freeHeight, a.mainHud.keyboard.panel.y);
  a.CloseChat();
  a.Frame();
  EXPECT_EQ(a.progression.report.view.freeHeight, 0);
}

TEST_F(KeyboardInTheWorld, ADesktopShowsNoKeyboard) {
  Enter(1);
  ASSERT_TRUE(app->hudState.typing.open);
  EXPECT_FALSE(app->hudState.typing.keyboard.visible);
  EXPECT_TRUE(app->mainHud.keyboard.keys.empty());
  EXPECT_EQ(app->mainHud.keyboardPanel.w, 0);
}

}  // namespace
