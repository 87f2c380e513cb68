#pragma once
// The event calendar: the record its drawing reads each frame, the boxes it
// writes back (width 0: not drawn) and its drawing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
}  // namespace r6m

namespace r6app {

struct CalendarView {
  // One event on a day; a long event is on each of its days.
  struct Event {
    std::string image;
    std::u32string title;
    std::u32string timeText;  // at the right of its line in the day popup
  };
  // One event of the list, sorted by time.
  struct Row {
    std::string image;  // "calendar/" and the event's picture
    std::u32string title;
    std::u32string countdown;  // to the end of an event under way, or to the start
    bool endingSoon = false;   // under way and ending within the hour
    std::u32string schedule;
    std::u32string channels;
    std::u32string description;
  };

  int32_t open = 0;  // 1 while the calendar shows
  int32_t rows = 0;
  int32_t visibleRows = 0;
  int32_t firstRow = 0;  // the first list row shown, before the drawing limits it
  int32_t hovered = 0;   // 1 ... 31 the day under the pointer; 0 none

  int32_t firstWeekday = 0;  // column of day 1: 0 Monday ... 6 Sunday
  int32_t daysInMonth = 0;
  int32_t today = 0;                     // 0 when another month shows
  std::vector<std::vector<Event>> days;  // day d at d - 1; may be shorter than the month
  int32_t tab = 0;                       // 0 events under way, 1 events to come
  std::u32string dateLine;
  std::u32string monthName;
  int32_t previousMonthDays = 0;
  std::vector<Row> activeRows;
  std::vector<Row> upcomingRows;
  int32_t selectedRow = -1;  // of the current list; -1 none
  int32_t selectedDay = 0;   // 0 none
  std::u32string selectedDayTitle;
  std::vector<Event> selectedDayEvents;
  double clock = 0;  // seconds of the steady clock
  int32_t monthOffset = 0;  // 0 this month, 1 the next
};

struct CalendarButtons {
  r6m::Box panel;  // the whole window, also where the wheel scrolls the list (HUD pixels)
  r6m::Box scrollBar;  // the list's scroll bar track, dragged by a held press
  std::array<r6m::Box, 2> headerBoxes{};
  std::array<r6m::Box, 31> dayBoxes{};  // day d at d - 1
  r6m::Box close;
  r6m::Box todayButton;
  std::array<r6m::Box, 2> tabs{};
  r6m::Box cardsGame;
  r6m::Box kingGame;
  r6m::Box dayPopup;
  std::vector<r6m::Box> rowBoxes;  // first shown row first
  r6m::Box rowPopup;
  r6m::Box previousMonth;
  r6m::Box nextMonth;
  r6m::Box listArea;
  r6m::Box scrollUp;
  r6m::Box scrollDown;
  int32_t rowCount = 0;
  int32_t visibleRows = 0;
  float rowHeight = 1;
};

struct CalendarWindow {
  CalendarView view;
  CalendarButtons buttons;
};

// Empties the boxes; an open calendar on a desktop screen with its board art
// is drawn in its desktop look.
void DrawCalendar(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w, float h,
                  const CalendarView& v, CalendarButtons& b);
// The desktop look: the list at the left, the month at the right, the
// mini-game line and the two popups, all placed in code.
void DrawPcCalendar(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w,
                    float h, const CalendarView& v, CalendarButtons& b);

// The weekday labels, Monday first.
inline constexpr std::array<const char32_t*, 7> kDays = {U"Lun", U"Mar", U"Mié", U"Jue",
                                                         U"Vie", U"Sáb", U"Dom"};

}  // namespace r6app
