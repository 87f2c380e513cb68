// The atlas folder's share of the application's own stages: the requests its
// windows post that the application carries out, and its HUD rows that no
// one entry runs.
#include <string>

#include "app/application/application.h"
#include "app/application/hud_rows.h"
#include "app/application/request_routes.h"
#include "app/hud/game_menu.h"
#include "app/hud/window_requests.h"
#include "features/atlas/atlas.h"
#include "features/atlas/atlas_state.h"
#include "features/atlas/calendar_hover.h"
#include "features/atlas/calendar_press.h"

namespace r6app {

namespace {

// Row 37: the calendar's hovered day under the desktop pointer.
void CalendarHoverRow(HudPass& p) {
  CalendarWindow& w = p.app.atlas.calendar;
  UpdateCalendarHover(w.view, w.buttons, p.desktop, p.px, p.py);
}

}  // namespace

std::vector<HudRow> AtlasHudRows() { return {{37, "CalendarHover", CalendarHoverRow}}; }

const FolderRequests& AtlasRequests() {
  using A = Application&;
  using Arg = const std::string&;
  using C = const r6m::WindowContext&;
  static const FolderRequests requests = {
      {
          {r6m::kRequestToggleAtlas, [](A a, C, Arg) { ToggleAtlas(a.atlas.atlasOpen); }},
          {r6m::kRequestOpenCalendar, [](A a, C, Arg) { OpenCalendar(a.atlas.calendar.view); }},
      },
      {},
  };
  return requests;
}

}  // namespace r6app
