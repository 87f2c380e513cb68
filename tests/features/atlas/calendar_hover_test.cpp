// The calendar's hovered element under the pointer: the headers, the days,
// undrawn days and the space around them.
#include "features/atlas/calendar_hover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using r6m::Box;

TEST(CalendarHover, HeadersKeepOrClearAndDaysName) {
  r6app::CalendarView calendar;
  r6app::CalendarButtons buttons;
  buttons.headerBoxes = {Box{0, 0, 100, 20}, Box{100, 0, 100, 20}};
  for (int i = 0; i < 31; ++i) {
    buttons.days[size_t(i)] = {float(i % 7) * 30, 30 + float(i / 7) * 30, 30, 30};
  }
  buttons.days[4].w = 0;  // not drawn
  calendar.hovered = 12;
  struct Case {
    float x, y;
    int32_t hovered;
  };
  for (const Case& c : std::vector<Case>{{10, 5, 12},      // first header: kept
                                         {150, 5, 0},      // second header
                                         {5, 35, 1},
                                         {35, 35, 2},      // x = 30 is the second day's
                                         {125, 35, 0},     // day 5 is not drawn
                                         {65, 155, 31},     // the 31st day
                                         {300, 300, 0}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(r6app::CalendarHover(calendar, buttons, c.x, c.y), c.hovered);
  }
}

// The frame's hover follows the pointer only on a desktop screen while the
// calendar shows; otherwise the last hover stays.
TEST(CalendarHover, FollowsTheDesktopPointerWhileShown) {
  r6app::CalendarButtons buttons;
  buttons.days[2] = {0, 0, 30, 30};
  struct Case {
    const char* what;
    bool desktop;
    int32_t open;
    int32_t hovered;
  } cases[] = {
      {"desktop, shown", true, 1, 3},
      {"touch screen", false, 1, 12},
      {"closed", true, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r6app::CalendarView calendar;
    calendar.open = c.open;
    calendar.hovered = 12;
    r6app::UpdateCalendarHover(calendar, buttons, c.desktop, 10, 10);
    EXPECT_EQ(calendar.hovered, c.hovered);
  }
}

}  // namespace
