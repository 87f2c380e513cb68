/*
 * Turns a held scroll bar or a wheel turn into the calendar's scroll position.
 */
#include "features/atlas/calendar_scroll.h"

#include <algorithm>

#include "app/hud/held_presses.h"
#include "app/hud/wheel_rows.h"

namespace r6app {

void DragCalendarBar(r6app::CalendarView& v, const r6app::CalendarButtons& b, float pressY) {
  const int32_t n = r6m::LastFirstRow(b.rowCount, b.visibleRows);
  const float h = b.scrollTrack.h;
  if (n <= 0 || !(h > 0)) return;
  // With a track 200 high starting at y 100 and n = 12, a hold at 150 gives 50 / 200 * 12 = 3;
  // holds beyond either end stay at 0 or n.
  v.scroll = std::clamp(r6m::RoundHalfAway((pressY - b.scrollTrack.y) / h * float(n)), 0, n);
}

bool WheelCalendar(r6app::CalendarView& v, const r6app::CalendarButtons& b, bool desktop,
                   float& carry, float x, float y, float delta) {
  if (v.open != 1 || !desktop || !r6m::BoxHolds(b.window, x, y)) return false;
  v.scroll = r6m::ScrollRows(v.scroll, carry, delta, r6m::LastFirstRow(b.rowCount, b.visibleRows));
  return true;
}

}  // namespace r6app
