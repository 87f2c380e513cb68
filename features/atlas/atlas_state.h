#pragma once
// What the client keeps of the atlas, bestiary, finder and calendar: the one
// record the application holds for this folder. So far the calendar's share
// that the wheel and the HUD frame read, and the atlas's open flag.
#include <cstdint>

#include "features/atlas/calendar.h"

namespace r6app {

struct AtlasState {
  int32_t atlasOpen = 0;
  r6app::CalendarView calendar;
  r6app::CalendarButtons calendarButtons;
};

}  // namespace r6app
