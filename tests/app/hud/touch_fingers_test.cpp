// Finger roles on the touch overlay, scripted as the shell delivers them:
// joystick and run lock, camera drag, pinch, taps, attack, windows, the top
// strip; a desktop screen gets the left mouse button as touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/touch_controls.h"

namespace {

using r6m::TouchControls;
using r6m::TouchEvent;

// One finger's event; a move event carries only that finger.
struct Step {
  int phase;
  int id;
  float x, y;
  double t = 0;
};

void Play(TouchControls& c, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    TouchEvent e;
    e.phase = s.phase;
    e.touches.push_back({s.id, s.x, s.y});
    c.OnEvent(e, s.t);
  }
}

// 1000 × 500: tap slop 60, attack button near (885, 386) of radius 46.
TouchControls FingerScreen(bool desktop) {
  TouchControls c;
  c.Layout(1000, 500);
  c.desktop = desktop;
  return c;
}

// The roles finger `id` holds, by name.
std::string Roles(const TouchControls& c, int id) {
  std::string out;
  const std::pair<int32_t, const char*> roles[] = {
      {c.joystickFinger, "joystick "}, {c.dragFinger, "drag "},     {c.pinchFinger, "pinch "},
      {c.attackFinger, "attack "},     {c.pressFinger, "press "},   {c.secondFinger, "second "},
      {c.windowFinger, "window "},     {c.lockFinger, "lock "}};
  for (const auto& [finger, name] : roles) {
    if (finger == id) out += name;
  }
  return out;
}

TEST(TouchFingers, WhereAFingerGoesDownGivesItsRole) {
  struct Case {
    bool desktop;
    float x, y;
    bool window, attackCovered;
    const char* roles;
  };
  const Case cases[] = {
      {false, 100, 450, false, false, "joystick "},
      {true, 100, 450, false, false, "drag "},     // no joystick on a desktop
      {false, 239, 276, false, false, "joystick "},
      {false, 241, 276, false, false, "drag "},    // right of the joystick corner
      {false, 100, 274, false, false, "drag "},    // above it
      {false, 885, 386, false, false, "attack "},
      {true, 885, 386, false, false, "drag "},
      {false, 885, 386, false, true, "drag "},      // a window over the button's square
      {false, 500, 100, true, false, ""},           // inside a window: no role on a touch screen
      {true, 500, 100, true, false, "window "},
      {false, 500, 59, false, false, ""},           // the top strip
      {true, 500, 59, false, false, "drag "},
      {false, 500, 61, false, false, "drag "},
      {false, 500, 490, false, false, ""},          // below the bottom margin
  };
  for (const Case& k : cases) {
    TouchControls c = FingerScreen(k.desktop);
    c.bottomMargin = 20;
    if (k.window) c.windows = {{400, 50, 200, 100}};
    if (k.attackCovered) c.windows = {{930, 0, 70, 20}, {929, 300, 50, 50}};
    Play(c, {{0, 4, k.x, k.y, 2.5}});
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y) + (k.desktop ? " desktop" : ""));
    EXPECT_EQ(Roles(c, 4), k.roles);
    if (std::string(k.roles) == "attack ") {
      EXPECT_TRUE(c.attackStarted);
      EXPECT_EQ(c.attackTime, 2.5);
    }
    EXPECT_EQ(c.topTaps.size(), (!k.desktop && k.y < 60) ? 1u : 0u);
  }
}

TEST(TouchFingers, TheTopStripNeverSteersAttacksOrDragsHoweverItMoves) {
  TouchControls c = FingerScreen(false);
  Play(c, {{0, 1, 100, 30}, {2, 1, 100, 450}, {2, 1, 885, 386}, {2, 1, 500, 200},
           {3, 1, 500, 200}});
  EXPECT_EQ(Roles(c, 1), "");
  EXPECT_FLOAT_EQ(c.dragDelta.x, 0);
  EXPECT_FLOAT_EQ(c.dragDelta.y, 0);
  EXPECT_TRUE(c.taps.empty());
  EXPECT_FALSE(c.attackStarted);
  ASSERT_EQ(c.topTaps.size(), 1u);
  EXPECT_FLOAT_EQ(c.topTaps[0].x, 100);
}

TEST(TouchFingers, AShortDragIsATapOnTouchScreensOnly) {
  struct Case {
    bool desktop, dragInDesktop;
    float slops;  // the drag's length in tap slops, over two moves
    bool tap;
    float moved;  // camera drag gathered
  };
  const Case cases[] = {
      {false, false, 0.29f, true, 0.29f},  {false, false, 0.3f, false, 0.3f},
      {false, false, 2, false, 2},         {true, false, 0.1f, false, 0},
      {true, true, 0.5f, false, 0.5f},
  };
  for (const Case& k : cases) {
    TouchControls c = FingerScreen(k.desktop);
    c.dragInDesktop = k.dragInDesktop;
    const float d = k.slops * c.tapSlop;
    Play(c, {{0, 2, 500, 200, 1}, {2, 2, 500 + d / 2, 200}, {2, 2, 500 + d / 2, 200 + d / 2},
             {3, 2, 500 + d / 2, 200 + d / 2}});
    SCOPED_TRACE(k.slops);
    EXPECT_EQ(c.taps.size(), k.tap ? 1u : 0u);
    if (k.tap) {
      EXPECT_FLOAT_EQ(c.taps[0].x, 500) << "where the finger went down";
    }
    EXPECT_NEAR(c.dragDelta.x + c.dragDelta.y, k.moved * c.tapSlop, 1e-3);
    EXPECT_EQ(c.dragFinger, -1);
    EXPECT_EQ(c.dragStartTime, 1);
  }
}

TEST(TouchFingers, RestingOnTheLockForASecondEngagesTheRun) {
  struct Case {
    const char* what;
    std::vector<Step> end;
    bool locked;
  };
  // The joystick starts at (100, 450): its lock spot is (100, 156).
  const Case cases[] = {
      {"0.99 s", {{3, 1, 100, 160, 10.99}}, false},
      {"1.0 s", {{3, 1, 100, 160, 11}}, true},
      {"cancel after 1.0 s", {{5, 1, 0, 0, 11}}, true},
      {"cancel after 0.5 s", {{5, 1, 0, 0, 10.5}}, false},
      {"left the spot", {{2, 1, 100, 300, 10.5}, {3, 1, 100, 300, 12}}, false},
      {"came back later", {{2, 1, 100, 300, 10.5}, {2, 1, 100, 150, 10.6},
                           {3, 1, 100, 150, 11.5}}, false},
  };
  for (const Case& k : cases) {
    TouchControls c = FingerScreen(false);
    Play(c, {{0, 1, 100, 450, 9}, {2, 1, 100, 300, 9.5}, {2, 1, 100, 160, 10}});
    ASSERT_TRUE(c.lockArmed);
    Play(c, k.end);
    EXPECT_EQ(c.lockOn, k.locked) << k.what;
    EXPECT_EQ(c.joystickFinger, -1) << k.what;
    EXPECT_FALSE(c.lockArmed) << k.what;
    if (k.locked) {
      EXPECT_FLOAT_EQ(c.lockPoint.x, 100);
      EXPECT_FLOAT_EQ(c.lockPoint.y, 156);
    }
  }
  // A finger moving less than 30 pixels never arms, even on a spot that low.
  TouchControls near = FingerScreen(false);
  Play(near, {{0, 1, 100, 470}, {2, 1, 100, 445}});
  EXPECT_FALSE(near.lockArmed);

  // Touching the engaged lock releases it; that finger then drags nothing.
  TouchControls c = FingerScreen(false);
  c.lockOn = true;
  c.lockPoint = {500, 156};
  Play(c, {{0, 3, 500 + 80, 156}, {2, 3, 700, 300}});
  EXPECT_FALSE(c.lockOn);
  EXPECT_EQ(Roles(c, 3), "lock ");
  EXPECT_FLOAT_EQ(c.dragDelta.x, 0);
  Play(c, {{3, 3, 700, 300}});
  EXPECT_EQ(c.lockFinger, -1);
  EXPECT_TRUE(c.taps.empty());
}

TEST(TouchFingers, ASecondFingerPinchesAndThenCarriesTheDrag) {
  TouchControls c = FingerScreen(false);
  Play(c, {{0, 1, 400, 200}, {0, 2, 600, 200}});
  EXPECT_EQ(Roles(c, 2), "pinch ");
  EXPECT_FLOAT_EQ(c.pinchDistance, 200);
  // Spreading to twice the distance halves the camera distance.
  TouchEvent both;
  both.phase = 2;
  both.touches = {{1, 350, 200}, {2, 750, 200}};
  c.OnEvent(both, 0);
  EXPECT_FLOAT_EQ(c.zoom, 0.5f);
  EXPECT_FLOAT_EQ(c.dragDelta.x, 0) << "no camera turn while pinching";
  Play(c, {{2, 2, 550, 200}});  // closer again
  EXPECT_FLOAT_EQ(c.zoom, 1);
  // The first finger lifts: the second carries the drag, no tap.
  Play(c, {{3, 1, 350, 200}});
  EXPECT_TRUE(c.taps.empty());
  EXPECT_EQ(Roles(c, 2), "drag ");
  Play(c, {{2, 2, 560, 210}});
  EXPECT_FLOAT_EQ(c.dragDelta.x, 10);
  EXPECT_FLOAT_EQ(c.dragDelta.y, 10);
  // Fingers on top of each other leave the zoom alone.
  TouchControls same = FingerScreen(false);
  Play(same, {{0, 1, 400, 200}, {0, 2, 400, 200}, {2, 2, 400.5f, 200}, {2, 2, 500, 200}});
  EXPECT_FLOAT_EQ(same.zoom, 1);
}

TEST(TouchFingers, CancelEndsEveryRoleButKeepsTheHeldButtonsIndex) {
  TouchControls c = FingerScreen(false);
  c.buttons = {{500, 300, 40, 40}};
  c.windows = {{400, 50, 100, 50}};
  Play(c, {{0, 1, 100, 450}, {0, 2, 600, 200}, {0, 3, 700, 200}, {0, 4, 885, 386},
           {0, 5, 510, 310}, {0, 6, 515, 315}});
  EXPECT_EQ(Roles(c, 1) + Roles(c, 2) + Roles(c, 3) + Roles(c, 4) + Roles(c, 5) + Roles(c, 6),
            "joystick drag pinch attack press second ");
  Play(c, {{5, 0, 0, 0}});
  for (int id = 1; id <= 6; ++id) EXPECT_EQ(Roles(c, id), "") << id;
  EXPECT_EQ(c.pressIndex, 0);
  EXPECT_TRUE(c.presses.empty());
  EXPECT_TRUE(c.releases.empty());
  EXPECT_TRUE(c.taps.empty());
  // The attack key survives only its own release.
  c.SetKeyAttack(true, 3);
  EXPECT_EQ(c.attackFinger, -3);
  c.SetKeyAttack(true, 4);
  EXPECT_EQ(c.attackTime, 3) << "a held key does not restart the attack";
  Play(c, {{0, 7, 885, 386}});
  EXPECT_EQ(c.attackFinger, -3) << "no finger takes a held attack";
  c.SetKeyAttack(false, 5);
  EXPECT_EQ(c.attackFinger, -1);
  c.attackFinger = 7;
  c.SetKeyAttack(false, 5);
  EXPECT_EQ(c.attackFinger, 7) << "the key's release leaves a finger's attack";
}

TEST(TouchFingers, TheDesktopMouseDropsTheRolesItLeftBehind) {
  TouchControls c = FingerScreen(true);
  c.windows = {{400, 50, 100, 50}};
  Play(c, {{0, 0, 450, 60}});
  EXPECT_EQ(Roles(c, 0), "window ");
  Play(c, {{2, 0, 460, 70}});
  EXPECT_FLOAT_EQ(c.windowPoint.x, 460);
  // The button went up outside the window and the shell lost it: a new press restarts.
  Play(c, {{0, 0, 700, 300}});
  EXPECT_EQ(Roles(c, 0), "drag ");
  Play(c, {{0, 0, 800, 300}});
  EXPECT_EQ(Roles(c, 0), "drag ");
  EXPECT_FLOAT_EQ(c.dragStart.x, 800);
  Play(c, {{3, 0, 800, 300}});
  EXPECT_EQ(Roles(c, 0), "");
  EXPECT_TRUE(c.taps.empty()) << "no taps on a desktop";
}

TEST(TouchFingers, ClickPressesByProgram) {
  TouchControls c = FingerScreen(false);
  c.buttons = {{100, 100, 50, 50}};
  c.Click(120, 120, 0);
  ASSERT_EQ(c.presses, (std::vector<int32_t>{0}));
  EXPECT_EQ(c.pressFinger, -1);
  ASSERT_EQ(c.releases.size(), 1u);
  EXPECT_EQ(c.releases[0].under, 0);
  // on open ground a click is a tap; on the attack button a short attack
  c.Click(600, 200, 0);
  ASSERT_EQ(c.taps.size(), 1u);
  EXPECT_FLOAT_EQ(c.taps[0].x, 600);
  c.Click(885, 386, 7);
  EXPECT_TRUE(c.attackStarted);
  EXPECT_EQ(c.attackFinger, -1);
  EXPECT_EQ(c.dragFinger, -1);
}

TEST(TouchFingers, WindowsUnderAPointAndOverASquare) {
  TouchControls c = FingerScreen(true);
  c.buttons = {{0, 0, 10, 10}};
  c.windows = {{100, 100, 50, 50}};
  struct Case {
    float x, y;
    bool onWindow;
  };
  const Case points[] = {{5, 5, true},       {100, 100, true}, {149.9f, 149.9f, true},
                         {150, 120, false},  {120, 150, false}, {99.9f, 120, false}};
  for (const Case& k : points) EXPECT_EQ(c.OnWindow(k.x, k.y), k.onWindow) << k.x << "," << k.y;
  struct Square {
    float x, y, r;
    bool overlapped;
  };
  const Square squares[] = {{90, 125, 10, false},  // touching the left edge is no overlap
                            {90.1f, 125, 10, true}, {160, 160, 10, false},
                            {125, 125, 1, true},    {159.9f, 100, 10, true}};
  for (const Square& s : squares) {
    EXPECT_EQ(c.Overlapped(s.x, s.y, s.r), s.overlapped) << s.x << "," << s.y;
  }
}

}  // namespace

namespace {

TEST(TouchFingers, ButtonsWithoutAreaAreNeverUnderAPoint) {
  for (bool desktop : {false, true}) {
    TouchControls c = FingerScreen(desktop);
    c.buttons = {{100, 100, 0, 50}, {100, 100, 50, 0}, {100, 100, -5, 50}, {100, 100, 50, 50}};
    EXPECT_EQ(c.ButtonAt(100, 100), 3) << desktop;
    c.buttons.pop_back();
    EXPECT_EQ(c.ButtonAt(100, 100), -1) << desktop;
  }
}

}  // namespace
