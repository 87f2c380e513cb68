#pragma once
// What the client keeps of the atlas, bestiary, finder and calendar: the one
// record the application holds for this folder, the atlas's window and the
// calendar's record.
#include <cstdint>

#include "features/atlas/atlas.h"
#include "features/atlas/calendar.h"

namespace r6app {

struct AtlasState {
  AtlasWindow atlas;
  CalendarWindow calendar;
};

}  // namespace r6app
