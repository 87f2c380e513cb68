#pragma once
// The calendar's opening, its press list and its presses.
#include <vector>

#include "features/atlas/calendar.h"
#include "ui/kit/draw_types.h"

namespace r6m {
struct WindowContext;
}

namespace r6app {

// Opens it on the list under way, nothing hovered or selected.
void OpenCalendar(CalendarView& v);
// The drawn boxes, controls before the rows and the panel that takes the rest;
// nothing while it is not drawn.
std::vector<const r6m::Box*> CalendarPressList(const CalendarButtons& b);
// A press on one of `b`'s boxes, told by its address.
void PressCalendar(CalendarView& v, const CalendarButtons& b, const r6m::WindowContext& c,
                   const r6m::Box& box);

}  // namespace r6app
