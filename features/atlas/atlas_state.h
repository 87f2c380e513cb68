#pragma once
// What the client keeps of the atlas, bestiary, finder and calendar: the one
// record the application holds for this folder, the atlas's open flag and
// the calendar's record.
#include <cstdint>

#include "features/atlas/calendar.h"

namespace r6app {

struct AtlasState {
  int32_t atlasOpen = 0;
  CalendarWindow calendar;
};

}  // namespace r6app
