#pragma once
// The calendar's hovered element under the desktop pointer.
#include <cstdint>

#include "features/atlas/calendar.h"

namespace r6app {

// The hovered element for a pointer: the first header keeps it, the second
// gives 0, else the day under the pointer, else 0.
int32_t CalendarHover(const r6app::CalendarView& calendar, const r6app::CalendarButtons& buttons,
                      float px, float py);

// The frame's hover: followed on the desktop while the calendar shows.
void UpdateCalendarHover(r6app::CalendarView& calendar, const r6app::CalendarButtons& buttons,
                         bool desktop, float px, float py);

}  // namespace r6app
