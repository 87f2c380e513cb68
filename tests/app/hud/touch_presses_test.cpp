// Presses on the touch controls: which button a point is on, holding and
// letting go, and the queue the screens take each frame.
#include <gtest/gtest.h>

#include "app/hud/touch_controls.h"

namespace {

using r6m::TouchControls;
using r6m::TouchEvent;

TouchEvent Touch(int phase, float x, float y, int id = 0) {
  TouchEvent e;
  e.phase = phase;
  e.changed = 0;
  e.touches.push_back({id, x, y});
  return e;
}

// A touch screen of 1000 × 500 with its attack button far from the buttons.
TouchControls Screen(bool desktop) {
  TouchControls t;
  t.Layout(1000, 500);
  t.desktop = desktop;
  t.buttons = {{100, 100, 50, 50}, {120, 120, 50, 50}, {300, 100, 50, 50}};
  return t;
}

TEST(TouchButtons, NearbyTouchesCountOnlyOnTouchScreens) {
  struct Case {
    bool desktop;
    float x, y;
    int button;
  };
  const Case cases[] = {
      {false, 125, 125, 0},  // inside two: the first wins
      {false, 99, 110, 0},   // a pixel outside: within 3.5 % of the height
      {true, 99, 110, -1},   // not on a desktop
      {false, 100 - 17.4f, 110, 0},
      {false, 100 - 17.6f, 110, -1},
      {false, 360, 110, 2},  // 10 away from the third, 40 from... nothing nearer
      {false, 240, 60, -1},
  };
  for (const Case& c : cases) {
    const TouchControls t = Screen(c.desktop);
    EXPECT_EQ(t.ButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
  }
  // between two buttons the strictly nearer wins, the first of equals
  TouchControls t = Screen(false);
  t.buttons = {{100, 100, 10, 10}, {120, 100, 10, 10}};
  EXPECT_EQ(t.ButtonAt(115, 105), 0);
  EXPECT_EQ(t.ButtonAt(116, 105), 1);
}

TEST(TouchButtons, NearTheUncoveredAttackButtonOnlyADirectHitCounts) {
  TouchControls t = Screen(false);
  const float ax = t.attackCentre.x, ay = t.attackCentre.y;
  t.buttons = {{ax + 5, ay - 5, 10, 10}};
  EXPECT_EQ(t.ButtonAt(ax + 6, ay), 0) << "inside";
  EXPECT_EQ(t.ButtonAt(ax + 3, ay), -1) << "near, by tolerance only";
  t.windows = {{ax - 20, ay - 20, 40, 40}};  // a window over the attack button
  EXPECT_EQ(t.ButtonAt(ax + 3, ay), 0);
}

TEST(TouchButtons, HoldAndReleaseRecordPresses) {
  TouchControls t = Screen(false);
  t.OnEvent(Touch(0, 125, 110), 0);
  EXPECT_EQ(t.pressFinger, 0);
  EXPECT_EQ(t.pressIndex, 0);
  t.OnEvent(Touch(2, 140, 300), 0);
  EXPECT_FLOAT_EQ(t.pressPoint.y, 300);
  t.OnEvent(Touch(3, 140, 300), 0);  // far from the button: no press
  EXPECT_TRUE(t.presses.empty());
  EXPECT_EQ(t.pressFinger, -1);
  ASSERT_EQ(t.releases.size(), 1u);
  EXPECT_EQ(t.releases[0].pressed, 0);
  EXPECT_EQ(t.releases[0].under, -1);

  t.OnEvent(Touch(0, 310, 110), 0);
  t.OnEvent(Touch(3, 310, 150 + 29), 0);  // within 6 % of the height
  ASSERT_EQ(t.presses.size(), 1u);
  EXPECT_EQ(t.presses[0], 2);
  EXPECT_FLOAT_EQ(t.pressRects[0].x, 300);

  // a cancel ends the hold without a press
  t.OnEvent(Touch(0, 310, 110), 0);
  t.OnEvent(Touch(5, 0, 0), 0);
  t.OnEvent(Touch(3, 310, 110), 0);
  EXPECT_EQ(t.presses.size(), 1u);

  // a second finger on the held button; a new press completes the held one
  t.OnEvent(Touch(0, 110, 110, 1), 0);
  t.OnEvent(Touch(0, 112, 112, 2), 0);
  EXPECT_EQ(t.secondFinger, 2);
  t.chainPresses = true;
  t.OnEvent(Touch(0, 310, 110, 3), 0);
  EXPECT_EQ(t.presses.size(), 2u);
  EXPECT_EQ(t.pressIndex, 2);
  EXPECT_EQ(t.pressFinger, 3);

  // an event naming a touch that is not there is ignored
  TouchEvent bad = Touch(0, 125, 110, 7);
  bad.changed = 4;
  TouchControls fresh = Screen(false);
  fresh.OnEvent(bad, 0);
  EXPECT_EQ(fresh.pressFinger, -1);
}

TEST(TouchButtons, ReleasesKeepTheLastSeventeen) {
  TouchControls t = Screen(false);
  for (int i = 0; i < 30; ++i) {
    t.OnEvent(Touch(0, 125, 110), 0);
    t.OnEvent(Touch(3, 125, 110), 0);
  }
  EXPECT_EQ(t.releases.size(), 17u);
  EXPECT_EQ(t.presses.size(), 30u);
}

TEST(TouchButtons, TakePressesKeepsThoseWhoseButtonStayedPut) {
  TouchControls t = Screen(false);  // height 500: a tolerance of 5
  t.presses = {0, 1, 2, 5, -1, 0};
  t.pressRects = {{100, 100, 50, 50}, {120, 120, 50, 50}, {300, 100, 50, 50},
                  {0, 0, 1, 1},       {0, 0, 1, 1},       {100, 100, 50, 50}};
  const std::vector<TouchControls::Area> now = {
      {105, 100, 50, 50}, {120, 120, 50, 55.5f}, {300, 95, 50, 50}, {0, 0, 1, 1}, {0, 0, 1, 1}};
  EXPECT_EQ(t.TakePresses(now), (std::vector<int>{0, 2, 0}));
  EXPECT_TRUE(t.presses.empty());
  EXPECT_TRUE(t.pressRects.empty());
  EXPECT_TRUE(t.TakePresses(now).empty());
}

}  // namespace
