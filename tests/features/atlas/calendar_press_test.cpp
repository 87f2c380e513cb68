// The calendar's presses: what each box does to the view, the click it
// plays or not, and the two mini-game boxes that close it and ask for
// their game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "features/atlas/calendar_press.h"
#include "tests/app/hud/window_rig.h"

namespace {

using r6app::CalendarButtons;
using r6app::CalendarView;

class CalendarPress : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    b.panel = {0, 0, 600, 400};
    b.rowBoxes.assign(4, r6m::Box{10, 10, 100, 20});
    b.rowCount = 10;
    b.visibleRows = 4;
    r6app::OpenCalendar(v);
    v.firstRow = 2;
  }
  CalendarView v;
  CalendarButtons b;
};

TEST_F(CalendarPress, EachBoxChangesItsShareOfTheView) {
  struct Case {
    const char* name;
    std::function<const r6m::Box&(const CalendarButtons&)> box;
    std::function<void(CalendarView&)> before;
    std::function<bool(const CalendarView&)> after;
  };
  const auto none = [](CalendarView&) {};
  const Case cases[] = {
      {"close", [](const CalendarButtons& b) -> const r6m::Box& { return b.close; }, none,
       [](const CalendarView& v) { return v.open == 0; }},
      {"tab to come", [](const CalendarButtons& b) -> const r6m::Box& { return b.tabs[1]; },
       [](CalendarView& v) { v.selectedRow = 3; },
       [](const CalendarView& v) { return v.tab == 1 && v.firstRow == 0 && v.selectedRow == -1; }},
      {"today", [](const CalendarButtons& b) -> const r6m::Box& { return b.todayButton; },
       [](CalendarView& v) { v.tab = v.monthOffset = 1; v.selectedDay = 4; },
       [](const CalendarView& v) {
         return v.tab == 0 && v.firstRow == 0 && v.monthOffset == 0 && v.selectedDay == 0;
       }},
      {"row picked", [](const CalendarButtons& b) -> const r6m::Box& { return b.rowBoxes[1]; },
       none, [](const CalendarView& v) { return v.selectedRow == 3; }},
      {"row picked again", [](const CalendarButtons& b) -> const r6m::Box& { return b.rowBoxes[1]; },
       [](CalendarView& v) { v.selectedRow = 3; },
       [](const CalendarView& v) { return v.selectedRow == -1; }},
      {"day picked", [](const CalendarButtons& b) -> const r6m::Box& { return b.dayBoxes[4]; },
       none, [](const CalendarView& v) { return v.selectedDay == 5; }},
      {"next month", [](const CalendarButtons& b) -> const r6m::Box& { return b.nextMonth; },
       none, [](const CalendarView& v) { return v.monthOffset == 1 && v.firstRow == 0; }},
      {"scroll down stops at the last page",
       [](const CalendarButtons& b) -> const r6m::Box& { return b.scrollDown; },
       [](CalendarView& v) { v.firstRow = 5; }, [](const CalendarView& v) { return v.firstRow == 6; }},
      {"scroll up stops at 0", [](const CalendarButtons& b) -> const r6m::Box& { return b.scrollUp; },
       none, [](const CalendarView& v) { return v.firstRow == 0; }},
      {"the board lets go", [](const CalendarButtons& b) -> const r6m::Box& { return b.panel; },
       [](CalendarView& v) { v.selectedRow = 1; v.selectedDay = 2; },
       [](const CalendarView& v) { return v.selectedRow == -1 && v.selectedDay == 0 && v.open == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarView view = v;
    c.before(view);
    r6app::PressCalendar(view, b, Context(), c.box(b));
    EXPECT_TRUE(c.after(view));
  }
}

// The card and catch games close the calendar and ask for their game by
// its menu key.
TEST_F(CalendarPress, MiniGameBoxesAskForTheirGame) {
  r6app::PressCalendar(v, b, Context(), b.cardsGame);
  EXPECT_EQ(v.open, 0);
  r6app::OpenCalendar(v);
  r6app::PressCalendar(v, b, Context(), b.kingGame);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].argument, "okey");
  EXPECT_EQ(requests[1].argument, "catchking");
}

// Nothing to press while the calendar is not drawn.
TEST_F(CalendarPress, AnUndrawnCalendarHasNoBoxes) {
  EXPECT_TRUE(r6app::CalendarPressList(CalendarButtons{}).empty());
  const auto list = r6app::CalendarPressList(b);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front(), &b.close);
  EXPECT_EQ(list.back(), &b.panel);
}

}  // namespace
