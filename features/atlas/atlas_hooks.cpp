#include "features/atlas/atlas_hooks.h"

#include "features/atlas/atlas.h"
#include "features/atlas/atlas_state.h"
#include "features/atlas/calendar_scroll.h"

namespace r6app {

AtlasStateHolder MakeAtlasState() { return AtlasStateHolder(new AtlasState(), [](AtlasState* s) { delete s; }); }

bool WheelCalendarOf(AtlasState& s, bool desktop, float& carry, float x, float y, float delta) {
  return WheelCalendar(s.calendar.view, s.calendar.buttons, desktop, carry, x, y, delta);
}

bool AtlasShown(const AtlasState& s) { return s.atlas.view.open; }

void OpenAtlasOf(AtlasState& s) { OpenAtlas(s.atlas.view); }

void HoldCalendarBarOf(AtlasState& s, const r6m::Box* held, float fingerY) {
  CalendarWindow& w = s.calendar;
  if (w.view.open != 1 || !held || !r6m::SameBox(*held, w.buttons.scrollBar)) return;
  DragCalendarBar(w.view, w.buttons, fingerY);
}

}  // namespace r6app
