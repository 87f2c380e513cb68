#include "features/atlas/calendar_scroll.h"

#include <algorithm>

#include "app/hud/held_presses.h"
#include "app/hud/wheel_rows.h"

namespace r6app {

void DragCalendarBar(r6app::CalendarView& v, const r6app::CalendarButtons& b, float pressY) {
  const int32_t n = r6m::LastFirstRow(v.rows, v.visibleRows);
  const float h = b.scrollBar.h;
  if (n <= 0 || !(h > 0)) return;
  v.firstRow = std::clamp(r6m::RoundHalfAway((pressY - b.scrollBar.y) / h * float(n)), 0, n);
}

bool WheelCalendar(r6app::CalendarView& v, const r6app::CalendarButtons& b, bool desktop,
                   float& carry, float x, float y, float delta) {
  if (v.open != 1 || !desktop || !r6m::BoxHolds(b.panel, x, y)) return false;
  v.firstRow = r6m::ScrollRows(v.firstRow, carry, delta, r6m::LastFirstRow(v.rows, v.visibleRows));
  return true;
}

}  // namespace r6app
