#pragma once
// The calendar list's scrolling: its scroll bar held and the wheel over its
// panel, on the calendar's view and boxes (drawable pixels).
#include <cstdint>

#include "features/atlas/calendar.h"

namespace r6app {

// The held point's height on the scroll bar picks the first visible row,
// rounded halves away from 0; nothing when the list fits or no bar is drawn.
// `pressY` in drawable pixels.
void DragCalendarBar(r6app::CalendarView& v, const r6app::CalendarButtons& b, float pressY);

// A wheel turn at (x, y) in drawable pixels, `delta` in notches (away from the
// user positive): true when the open calendar's panel takes it on a desktop
// screen. Whole notches move the first row; the fraction waits in `carry`.
bool WheelCalendar(r6app::CalendarView& v, const r6app::CalendarButtons& b, bool desktop,
                   float& carry, float x, float y, float delta);

}  // namespace r6app
