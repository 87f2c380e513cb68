#pragma once
// What the client keeps of the atlas, bestiary, finder and calendar: the one
// record the application holds for this folder. So far only the calendar's
// share that the wheel reads.
#include "features/atlas/calendar.h"

namespace r6app {

struct AtlasState {
  r6m::CalendarView calendar;
  r6m::CalendarButtons calendarButtons;
};

}  // namespace r6app
