/*
 * Turns the pointer's position into the calendar's hovered day, counted from 1, by testing the
 * boxes in CalendarButtons, and stores it in the view while the calendar is open on the desktop.
 */
#include "features/atlas/calendar_hover.h"

#include <cstddef>

namespace r6app {

int32_t CalendarHover(const r6app::CalendarView& calendar, const r6app::CalendarButtons& buttons,
                      float px, float py) {
  if (r6m::BoxHolds(buttons.headerBoxes[0], px, py)) return calendar.hovered;
  if (r6m::BoxHolds(buttons.headerBoxes[1], px, py)) return 0;
  for (size_t i = 0; i < buttons.days.size(); ++i) {
    const r6m::Box& b = buttons.days[i];
    // A box without width belongs to a day that was not placed.
    if (b.w > 0 && r6m::BoxHolds(b, px, py)) return int32_t(i) + 1;
  }
  return 0;
}

void UpdateCalendarHover(r6app::CalendarView& calendar, const r6app::CalendarButtons& buttons,
                         bool desktop, float px, float py) {
  if (!desktop || calendar.open != 1) return;
  calendar.hovered = CalendarHover(calendar, buttons, px, py);
}

}  // namespace r6app
