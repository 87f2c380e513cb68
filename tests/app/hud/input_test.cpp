// The input the HUD follows outside the windows: Escape however the shell
// names it, the pointer's button from touches, and the pointer and the
// control under it in HUD pixels; wheel turns on lists by whole rows, by
// rounded notches, by one row an event, on sheets by pixels and on the
// camera's zoom, each sane for deltas a broken device may send.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/hud/input.h"
#include "app/hud/touch_controls.h"
#include "app/hud/wheel_rows.h"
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
    EXPECT_EQ(r6m::IsEscape(e), c.escape) << int(c.physical) << " " << c.special;
  }
}

TEST(HudInput, TouchesMoveThePointersButton) {
  r6m::Pointer pointer;
  r6m::TouchControls touch;
  touch.Layout(1000, 500);
  // Phases 1 and 4 are another finger's down and up: they leave the button.
  for (const auto& [phase, down] : std::vector<std::pair<int, bool>>{
           {0, true}, {2, true}, {3, false}, {1, false}, {0, true}, {4, true}, {5, false}}) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches.push_back({1, 10, 10});
    r6m::TrackTouch(pointer, touch, e, 0);
    EXPECT_EQ(pointer.down, down) << "phase " << phase;
  }
  r6m::PointerEvent moved;
  moved.x = 40;
  moved.y = 30;
  r6m::TrackPointer(pointer, touch, r6m::kRightDragsCamera, moved);
  EXPECT_EQ(pointer.lastPointer.x, 40);
  EXPECT_EQ(pointer.lastPointer.y, 30);
}

TEST(HudInput, PointerAndHotBoxInHudPixels) {
  r6m::Hud hud;
  r6m::TouchControls touch;
  touch.Layout(2000, 1000);
  touch.desktop = true;
  touch.buttons = {{100, 100, 50, 50}};
  r6m::Pointer pointer;
  pointer.lastPointer = {120, 110};
  pointer.down = true;
  r6m::PointHud(hud, touch, pointer, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(hud.pointerX, 60);
  EXPECT_FLOAT_EQ(hud.pointerY, 55);
  EXPECT_TRUE(hud.pointerDown);
  EXPECT_FLOAT_EQ(hud.hotBox.x, 50);
  EXPECT_FLOAT_EQ(hud.hotBox.w, 25);
  pointer.lastPointer = {400, 400};
  pointer.down = false;
  r6m::PointHud(hud, touch, pointer, 0.5f, 0.5f);
  EXPECT_EQ(hud.hotBox.w, 0);  // over no control
  pointer = {};
  r6m::PointHud(hud, touch, pointer, 0.5f, 0.5f);
  EXPECT_EQ(hud.pointerX, -1);  // not known yet
}

// A list's first row over a script of wheel events sharing one carry: the
// fraction of a turn waits for the next event, a turn back spends it first,
// and the row stays within 0 and the last first row.
TEST(HudInput, WholeNotchesCarryFractionsAndClamp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Turn {
    float delta;
    int32_t first;  // after the turn
    float carry;    // after the turn
  };
  struct Case {
    const char* name;
    int32_t first;
    int32_t last;
    std::vector<Turn> turns;
  } cases[] = {
      {"fractions add up across events",
       5,
       10,
       {{0.4f, 5, 0.4f}, {0.4f, 5, 0.8f}, {0.4f, 4, 0.2f}}},
      {"a turn back spends the carry first",
       5,
       10,
       {{0.6f, 5, 0.6f}, {-1.0f, 5, -0.4f}, {-0.7f, 6, -0.1f}}},
      {"whole notches up stop at row 0", 2, 10, {{1, 1, 0}, {1, 0, 0}, {1, 0, 0}, {-1, 1, 0}}},
      {"down stops at rows - visible",
       7,
       r6m::LastFirstRow(12, 4),
       {{-1, 8, 0}, {-2.5f, 8, -0.5f}, {1.5f, 7, 0}}},
      {"a list shorter than its view stays at 0", 0, r6m::LastFirstRow(3, 10), {{-3, 0, 0}}},
      {"without a last row only 0 bounds", 0, r6m::kNoLastRow, {{-3, 3, 0}, {-1e6f, 1000003, 0}}},
      {"events that are not numbers change nothing",
       4,
       10,
       {{0.5f, 4, 0.5f}, {nan, 4, 0.5f}, {inf, 4, 0.5f}, {0.5f, 3, 0}}},
      {"a huge turn saturates", 5, 10, {{-1e12f, 10, 0}, {1e12f, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t first = c.first;
    float carry = 0;
    for (const Turn& t : c.turns) {
      first = r6m::ScrollRows(first, carry, t.delta, c.last);
      EXPECT_EQ(first, t.first) << "delta " << t.delta;
      EXPECT_NEAR(carry, t.carry, 1e-5f) << "delta " << t.delta;
    }
  }
  // The whole part is truncated toward 0 either way.
  float carry = 0;
  EXPECT_EQ(r6m::TakeWholeNotches(carry, -1.9f), -1);
  EXPECT_NEAR(carry, -0.9f, 1e-6f);
  EXPECT_EQ(r6m::TakeWholeNotches(carry, 2.8f), 1);
  EXPECT_NEAR(carry, 0.9f, 1e-6f);
}

TEST(HudInput, RoundedNotchesHalveAwayFromZero) {
  const std::vector<std::pair<float, int32_t>> cases = {
      {0.49f, 0}, {0.5f, 1},   {-0.5f, -1}, {1.49f, 1},
      {1.5f, 2},  {-1.5f, -2}, {2.5f, 3},   {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& [delta, notches] : cases) {
    EXPECT_EQ(r6m::RoundNotches(delta), notches) << delta;
  }
}

// The other wheel steps over a script of deltas: one row an event whatever
// its size, pixels within the sheet, and the camera's zoom factor; a delta
// that is not finite turns nothing, a huge one saturates.
TEST(HudInput, OtherWheelStepsIgnoreWhatIsNoNumberAndSaturate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float delta;
    int32_t row;   // RowPerEvent
    float pixels;  // ScrollPixels from 100, 32 a notch, within 0..300
    float zoom;    // the camera's zoom factor from 1
  } cases[] = {
      {1, -1, 68, 0.88f},       {-0.25f, 1, 108, 1.0324745f}, {0, 1, 100, 1},
      {1e30f, -1, 0, 1e-6f},    {-1e30f, 1, 300, 1e6f},   {inf, 0, 100, 1},
      {-inf, 0, 100, 1},        {nan, 0, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    EXPECT_EQ(r6m::RowPerEvent(c.delta), c.row);
    EXPECT_FLOAT_EQ(r6m::ScrollPixels(100, c.delta, 32, 300), c.pixels);
    r6m::TouchControls t;
    r6m::ZoomByWheel(t, c.delta);
    EXPECT_NEAR(t.zoom, c.zoom, 1e-4f * c.zoom);
    // The zoom goes on turning after any of them, back from where it stopped.
    const bool in = c.zoom < 1;
    r6m::ZoomByWheel(t, in ? -1.0f : 1.0f);
    EXPECT_NEAR(t.zoom, in ? c.zoom / 0.88f : c.zoom * 0.88f, 1e-4f * c.zoom);
  }
  // A sheet shorter than its view stays at its top; an offset out of reach is brought back.
  EXPECT_EQ(r6m::ScrollPixels(40, -1, 32, -50), 0);
  EXPECT_EQ(r6m::ScrollPixels(nan, 0, 32, 300), 0);
  EXPECT_EQ(r6m::ScrollPixels(900, 0, 32, 300), 300);
}

}  // namespace
