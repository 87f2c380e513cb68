// The atlas folder's entries in the window table (the event calendar), the
// calendar's second row and the requests the folder's windows post.
#include <string>

#include "app/application/application.h"
#include "app/application/request_routes.h"
#include "app/application/window_table.h"
#include "app/hud/game_menu.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "features/atlas/atlas.h"
#include "features/atlas/atlas_state.h"
#include "features/atlas/calendar.h"
#include "features/atlas/calendar_hover.h"
#include "features/atlas/calendar_press.h"
#include "app/hud/game_menu.h"

namespace r6app {
namespace {

using namespace window_entry_args;

struct CalendarRecord { static auto& Of(auto& a) { return a.atlas.calendar; } };

// Row 38: the event calendar.
void CalendarRow(HudPass& p) {
  Application& a = p.app;
  CalendarWindow& w = a.atlas.calendar;
  DrawCalendar(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
}

void GatherCalendar(A a, std::vector<const r6m::Box*>& boxes) {
  boxes = CalendarPressList(a.atlas.calendar.buttons);
}
void PressCalendarBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressCalendar(a.atlas.calendar.view, a.atlas.calendar.buttons, c, box);
}

// Row 37: the calendar's hovered day under the desktop pointer.
void CalendarHoverRow(HudPass& p) {
  CalendarWindow& w = p.app.atlas.calendar;
  UpdateCalendarHover(w.view, w.buttons, p.desktop, p.px, p.py);
}

}  // namespace

std::vector<WindowEntry> AtlasWindowEntries() {
  return {
      {.key = "calendar",
       .isOpen = [](A a) { return a.atlas.calendar.view.open == 1; },
       .close = CloseView<CalendarRecord>,
       .open = [](M a) { OpenCalendar(a.atlas.calendar.view); },
       .hudRow = 38,
       .pressRow = PressRow::kCalendar,
       .draw = {"DrawCalendar", CalendarRow},
       .gather = GatherCalendar,
       .press = PressCalendarBox,
       .routeOrder = 1,
       .areas = {{{52, ButtonBox<CalendarRecord, &CalendarButtons::panel>, Covers::kInOrder}}},
       .escape = {{{17, ButtonBox<CalendarRecord, &CalendarButtons::close>}}},
       .keyedOrder = 10,
       .grip = [](M a) {
         const bool open = a.atlas.calendar.view.open == 1;
         return WindowGrip{nullptr, open ? a.atlas.calendar.buttons.panel : r6m::Box{}};
       },
       // Its list holds nothing: its scroll bar moves it (HoldPresses).
       .list = {r6m::DragListId::kCalendar},
       .menuKey = "calendar"},
  };
}

std::vector<HudRow> AtlasHudRows() { return {{37, "CalendarHover", CalendarHoverRow}}; }

const FolderRequests& AtlasRequests() {
  using Arg = const std::string&;
  static const FolderRequests requests = {
      {
          {r6m::kRequestToggleAtlas, [](M a, C, Arg) { ToggleAtlas(a.atlas.atlas.view); }},
          {r6m::kRequestOpenCalendar, [](M a, C, Arg) { OpenCalendar(a.atlas.calendar.view); }},
      },
      {},
  };
  return requests;
}

}  // namespace r6app
