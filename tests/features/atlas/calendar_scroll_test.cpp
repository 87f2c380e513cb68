// The calendar list's wheel and scroll bar: fractions of a notch wait for
// the next turn, the first row stays within the list, the bar maps heights.
#include "features/atlas/calendar_scroll.h"

#include <gtest/gtest.h>

namespace {

struct Calendar {
  r6app::CalendarView v;
  r6app::CalendarButtons b;
  float carry = 0;

  Calendar() {
    v.open = 1;
    b.rowCount = 20;
    b.visibleRows = 8;
    b.window = {100, 100, 400, 300};
    b.scrollTrack = {480, 140, 12, 240};
  }
  bool Wheel(float delta, float x = 200, float y = 200, bool desktop = true) {
    return r6app::WheelCalendar(v, b, desktop, carry, x, y, delta);
  }
};

// 0.4 of a notch moves nothing; 0.7 more makes the first row one smaller and
// leaves 0.1 waiting; the list never goes above its first row.
TEST(CalendarScroll, WheelCarriesFractions) {
  Calendar c;
  c.v.scroll = 3;
  EXPECT_TRUE(c.Wheel(0.4f));
  EXPECT_EQ(c.v.scroll, 3);
  EXPECT_TRUE(c.Wheel(0.7f));
  EXPECT_EQ(c.v.scroll, 2);
  EXPECT_NEAR(c.carry, 0.1f, 1e-5);
  EXPECT_TRUE(c.Wheel(5));
  EXPECT_EQ(c.v.scroll, 0) << "never below 0";
  EXPECT_TRUE(c.Wheel(-40));
  EXPECT_EQ(c.v.scroll, 12) << "at most rows - visible";
  c.b.rowCount = 3;  // a list that fits stays at 0
  EXPECT_TRUE(c.Wheel(-2));
  EXPECT_EQ(c.v.scroll, 0);
}

// Only the open calendar's panel on a desktop screen takes the wheel.
TEST(CalendarScroll, WheelOnlyOverTheOpenPanel) {
  struct Case {
    const char* what;
    int32_t open;
    bool desktop;
    float x, y;
    bool taken;
  };
  const Case cases[] = {
      {"over the panel", 1, true, 100, 100, true},
      {"far edge is outside", 1, true, 500, 200, false},
      {"below it", 1, true, 200, 400, false},
      {"closed", 0, true, 200, 200, false},
      {"touch screen", 1, false, 200, 200, false},
  };
  for (const Case& k : cases) {
    Calendar c;
    c.v.open = k.open;
    c.v.scroll = 5;
    EXPECT_EQ(c.Wheel(1, k.x, k.y, k.desktop), k.taken) << k.what;
    EXPECT_EQ(c.v.scroll, k.taken ? 4 : 5) << k.what;
    EXPECT_EQ(c.carry, 0) << k.what;
  }
}

// The held point's share of the bar's height picks the first row, halves
// rounded away from 0 and kept within the list.
TEST(CalendarScroll, ScrollBarMapsHeightsToRows) {
  struct Case {
    float y;
    int32_t first;
  };
  // 12 rows to scroll over 240 pixels: one row every 20, halves at 10.
  const Case cases[] = {{140, 0}, {149.9f, 0}, {150, 1}, {170, 2}, {380, 12},
                        {500, 12}, {0, 0},     {260, 6}};
  for (const Case& k : cases) {
    Calendar c;
    c.v.scroll = 7;
    r6app::DragCalendarBar(c.v, c.b, k.y);
    EXPECT_EQ(c.v.scroll, k.first) << k.y;
  }
  Calendar fits;
  fits.b.rowCount = 8;
  fits.v.scroll = 0;
  r6app::DragCalendarBar(fits.v, fits.b, 300);
  EXPECT_EQ(fits.v.scroll, 0);
  Calendar noBar;
  noBar.b.scrollTrack = {};
  noBar.v.scroll = 4;
  r6app::DragCalendarBar(noBar.v, noBar.b, 300);
  EXPECT_EQ(noBar.v.scroll, 4);
}

}  // namespace
