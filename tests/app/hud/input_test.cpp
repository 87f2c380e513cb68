// The input the HUD follows outside the windows: Escape however the shell
// names it, the pointer's button from touches, and the pointer and the
// control under it in HUD pixels.
#include <gtest/gtest.h>

#include "app/hud/input.h"
#include "base/input_events.h"
#include "ui/kit/hud.h"

namespace {

TEST(HudInput, EscapeByPhysicalKeyOrSpecialKey) {
  using P = r6m::KeyEvent::Physical;
  struct Case {
    P physical;
    int special;
    bool escape;
  } cases[] = {
      {P::Escape, 0, true},
      {P::None, r6m::KeyEvent::kEscape, true},
      {P::Return, r6m::KeyEvent::kEscape, false},  // a named key is taken as named
      {P::None, r6m::KeyEvent::kEnter, false},
  };
  for (const Case& c : cases) {
    r6m::KeyEvent e;
    e.physical = c.physical;
    e.special = c.special;
    EXPECT_EQ(r6app::IsEscape(e), c.escape) << int(c.physical) << " " << c.special;
  }
}

TEST(HudInput, TouchesMoveThePointersButton) {
  r6app::Pointer pointer;
  r6m::TouchControls touch;
  touch.Layout(1000, 500);
  for (const auto& [phase, down] : std::vector<std::pair<int, bool>>{{0, true}, {2, true}, {3, false},
                                                                      {1, true}, {5, false}}) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches.push_back({1, 10, 10});
    r6app::TrackTouch(pointer, touch, e, 0);
    EXPECT_EQ(pointer.down, down) << "phase " << phase;
  }
  r6m::PointerEvent moved;
  moved.x = 40;
  moved.y = 30;
  r6app::TrackPointer(pointer, touch, r6app::kRightDragsCamera, moved);
  EXPECT_EQ(pointer.lastPointer.x, 40);
  EXPECT_EQ(pointer.lastPointer.y, 30);
}

TEST(HudInput, PointerAndHotBoxInHudPixels) {
  r6m::Hud hud;
  r6m::TouchControls touch;
  touch.Layout(2000, 1000);
  touch.desktop = true;
  touch.buttons = {{100, 100, 50, 50}};
  r6app::Pointer pointer;
  pointer.lastPointer = {120, 110};
  pointer.down = true;
  r6app::PointHud(hud, touch, pointer, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(hud.pointerX, 60);
  EXPECT_FLOAT_EQ(hud.pointerY, 55);
  EXPECT_TRUE(hud.pointerDown);
  EXPECT_FLOAT_EQ(hud.hotBox.x, 50);
  EXPECT_FLOAT_EQ(hud.hotBox.w, 25);
  pointer.lastPointer = {400, 400};
  pointer.down = false;
  r6app::PointHud(hud, touch, pointer, 0.5f, 0.5f);
  EXPECT_EQ(hud.hotBox.w, 0);  // over no control
  pointer = {};
  r6app::PointHud(hud, touch, pointer, 0.5f, 0.5f);
  EXPECT_EQ(hud.pointerX, -1);  // not known yet
}

}  // namespace
