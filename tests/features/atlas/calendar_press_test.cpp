// The calendar's presses: what each box does to the view, the click it
// plays or not, and the two mini-game boxes that close it and ask for
// their game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "features/atlas/calendar.h"
#include "tests/app/hud/window_rig.h"

namespace {

using r6app::CalendarButtons;
using r6app::CalendarView;

class CalendarPress : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    b.window = {0, 0, 600, 400};
    b.rows.assign(4, r6m::Box{10, 10, 100, 20});
    b.rowCount = 10;
    b.visibleRows = 4;
    r6app::OpenCalendar(v);
    v.scroll = 2;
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
       [](const CalendarView& v) { return v.tab == 1 && v.scroll == 0 && v.selectedRow == -1; }},
      {"today", [](const CalendarButtons& b) -> const r6m::Box& { return b.todayButton; },
       [](CalendarView& v) { v.tab = v.monthOffset = 1; v.selectedDay = 4; },
       [](const CalendarView& v) {
         return v.tab == 0 && v.scroll == 0 && v.monthOffset == 0 && v.selectedDay == 0;
       }},
      {"row picked", [](const CalendarButtons& b) -> const r6m::Box& { return b.rows[1]; },
       none, [](const CalendarView& v) { return v.selectedRow == 3; }},
      {"row picked again", [](const CalendarButtons& b) -> const r6m::Box& { return b.rows[1]; },
       [](CalendarView& v) { v.selectedRow = 3; },
       [](const CalendarView& v) { return v.selectedRow == -1; }},
      {"day picked", [](const CalendarButtons& b) -> const r6m::Box& { return b.days[4]; },
       none, [](const CalendarView& v) { return v.selectedDay == 5; }},
      {"next month", [](const CalendarButtons& b) -> const r6m::Box& { return b.nextMonth; },
       none, [](const CalendarView& v) { return v.monthOffset == 1 && v.scroll == 0; }},
      {"scroll down stops at the last page",
       [](const CalendarButtons& b) -> const r6m::Box& { return b.scrollDown; },
       [](CalendarView& v) { v.scroll = 5; }, [](const CalendarView& v) { return v.scroll == 6; }},
      {"scroll up stops at 0", [](const CalendarButtons& b) -> const r6m::Box& { return b.scrollUp; },
       none, [](const CalendarView& v) { return v.scroll == 0; }},
      {"the board lets go", [](const CalendarButtons& b) -> const r6m::Box& { return b.window; },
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
  r6app::PressCalendar(v, b, Context(), b.cards);
  EXPECT_EQ(v.open, 0);
  r6app::OpenCalendar(v);
  r6app::PressCalendar(v, b, Context(), b.catchKing);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].argument, "okey");
  EXPECT_EQ(requests[1].argument, "catchking");
}

// Nothing to press while the calendar is not drawn; drawn boxes come in
// their order, pop-overs before what they cover, undrawn ones left out.
TEST_F(CalendarPress, OnlyDrawnBoxesInTheirOrder) {
  EXPECT_TRUE(r6app::CalendarPressList(CalendarButtons{}).empty());
  const r6m::Box some{1, 1, 5, 5};
  b.close = b.eventPopover = b.dayPopover = b.todayButton = b.cards = b.catchKing = some;
  b.tabs = {some, some};
  b.days[0] = b.days[30] = some;
  b.nextMonth = b.scrollUp = b.scrollDown = b.scrollTrack = b.listArea = some;
  const std::vector<const r6m::Box*> expected = {
      &b.close, &b.eventPopover, &b.dayPopover, &b.todayButton, &b.tabs[0], &b.tabs[1], &b.cards,
      &b.catchKing, &b.rows[0], &b.rows[1], &b.rows[2], &b.rows[3], &b.days[0], &b.days[30],
      &b.nextMonth, &b.scrollUp, &b.scrollDown, &b.scrollTrack, &b.listArea, &b.window};
  EXPECT_EQ(r6app::CalendarPressList(b), expected);
}

// A row press names the row drawn there, with the scroll limited as the
// drawing limits it: after the list shrank under a scrolled view too.
TEST_F(CalendarPress, RowsFollowTheDrawnScroll) {
  struct Case {
    int32_t scroll, rowCount, pressed, selected;
  };
  const Case cases[] = {{2, 10, 1, 3}, {9, 10, 0, 6}, {9, 5, 3, 4}, {-4, 10, 2, 2}, {5, 3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scroll * 100 + c.rowCount);
    CalendarView view = v;
    view.scroll = c.scroll;
    view.selectedDay = 7;
    b.rowCount = c.rowCount;
    r6app::PressCalendar(view, b, Context(), b.rows[size_t(c.pressed)]);
    EXPECT_EQ(view.selectedRow, c.selected);
    EXPECT_EQ(view.selectedDay, 0);
  }
}

// A day press moves the focus day; the side panel that lists it (no "Hoy"
// button drawn) starts again at its top, the kit's list keeps its place.
// The month arrows give the focus back to the update and keep the row.
TEST_F(CalendarPress, DaysAndArrowsMoveTheFocus) {
  struct Case {
    const char* name;
    bool todayDrawn;
    int32_t focusBefore, pressedDay, selectedBefore;
    int32_t focus, selected, scroll;
  };
  const Case cases[] = {
      {"classic: a new focus scrolls to the top", false, 3, 9, 0, 9, 9, 0},
      {"classic: the same focus keeps the scroll", false, 9, 9, 9, 9, 0, 2},
      {"kit: the list keeps its scroll", true, 3, 9, 0, 9, 9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarButtons buttons = b;
    if (c.todayDrawn) buttons.todayButton = {500, 10, 40, 20};
    CalendarView view = v;
    view.focusDay = c.focusBefore;
    view.selectedDay = c.selectedBefore;
    view.selectedRow = 1;
    r6app::PressCalendar(view, buttons, Context(), buttons.days[size_t(c.pressedDay - 1)]);
    EXPECT_EQ(view.focusDay, c.focus);
    EXPECT_EQ(view.selectedDay, c.selected);
    EXPECT_EQ(view.scroll, c.scroll);
    EXPECT_EQ(view.selectedRow, 1) << "a day keeps the chosen row";
  }
  CalendarView view = v;
  view.focusDay = 12;
  view.selectedDay = 12;
  view.selectedRow = 1;
  r6app::PressCalendar(view, b, Context(), b.nextMonth);
  EXPECT_EQ(view.monthOffset, 1);
  EXPECT_EQ(view.focusDay, 0);
  EXPECT_EQ(view.selectedDay, 0);
  EXPECT_EQ(view.selectedRow, 1);
  r6app::PressCalendar(view, b, Context(), b.previousMonth);
  EXPECT_EQ(view.monthOffset, 0);
}

// Scrolling by three: under three up goes to the top, never past the end.
TEST_F(CalendarPress, ScrollArrowsMoveByThree) {
  struct Case {
    bool up;
    int32_t from, to;
  };
  const Case cases[] = {{true, 2, 0}, {true, 5, 2}, {true, 40, 6}, {false, 0, 3}, {false, 5, 6}, {false, 40, 6}};
  for (const Case& c : cases) {
    CalendarView view = v;
    view.scroll = c.from;
    r6app::PressCalendar(view, b, Context(), c.up ? b.scrollUp : b.scrollDown);
    EXPECT_EQ(view.scroll, c.to) << c.up << " " << c.from;
  }
}

// Opening again resets the window's choices.
TEST_F(CalendarPress, OpeningResets) {
  v.monthOffset = 1;
  v.tab = 1;
  v.selectedRow = 4;
  v.selectedDay = 3;
  v.focusDay = 8;
  r6app::OpenCalendar(v);
  EXPECT_TRUE(v.open);
  EXPECT_EQ(v.monthOffset, 0);
  EXPECT_EQ(v.tab, 0);
  EXPECT_EQ(v.selectedRow, -1);
  EXPECT_EQ(v.selectedDay, 0);
  EXPECT_EQ(v.focusDay, 0);
}

}  // namespace
