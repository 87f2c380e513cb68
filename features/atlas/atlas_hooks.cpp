#include "features/atlas/atlas_hooks.h"

#include "features/atlas/atlas_state.h"
#include "features/atlas/calendar_scroll.h"

namespace r6app {

AtlasStateHolder MakeAtlasState() { return AtlasStateHolder(new AtlasState(), [](AtlasState* s) { delete s; }); }

bool WheelCalendarOf(AtlasState& s, bool desktop, float& carry, float x, float y, float delta) {
  return WheelCalendar(s.calendar.view, s.calendar.buttons, desktop, carry, x, y, delta);
}

bool AtlasShown(const AtlasState& s) { return s.atlasOpen == 1; }

}  // namespace r6app
