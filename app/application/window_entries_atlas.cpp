// The atlas folder's entries in the window table (the atlas window and the
// event calendar), the calendar's second row and the requests the folder's
// windows post.
#include <ctime>
#include <string>

#include "app/application/application.h"
#include "app/application/atlas_inputs.h"
#include "app/application/calendar_inputs.h"
#include "app/application/game_names.h"
#include "app/hud/hud_state.h"
#include "app/world/world_frame.h"
#include "app/application/request_routes.h"
#include "app/application/window_table.h"
#include "features/atlas/atlas_hooks.h"
#include "app/hud/game_menu.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "features/atlas/atlas.h"
#include "features/atlas/atlas_commands.h"
#include "features/atlas/finder.h"
#include "features/atlas/atlas_state.h"
#include "features/atlas/calendar.h"
#include "features/atlas/calendar_hover.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_state.h"

namespace r6app {
namespace {

using namespace window_entry_args;

// Connects the atlas window and the event calendar to the application's window table, HUD rows and
// request routes. Each window keeps a view and a set of button boxes in its record under a.atlas,
// and its row, gather and press functions all work on that pair. A row refreshes the view and then
// draws it, the gather function lists the boxes that can be pressed, and the press function
// receives the box that was hit. Requests posted by windows reach the same records, or the wiki,
// question box and quest arrow, through a separate table.
struct CalendarRecord { static auto& Of(auto& a) { return a.atlas.calendar; } };
// The auto& parameter accepts a const or a mutable application and returns a reference of the same
// constness, so one accessor serves both the reading and the changing hooks.
struct AtlasRecord { static auto& Of(auto& a) { return a.atlas.atlas; } };

// Row 14: the atlas, refilled and drawn every frame, open or not.
void AtlasRow(HudPass& p) {
  Application& a = p.app;
  AtlasWindow& w = a.atlas.atlas;
  // Closed, it only empties its marks: no inputs to gather.
  static const AtlasInputs kClosed;
  UpdateAtlas(w, p.c, p.player, w.view.open ? AtlasInputsOf(a) : kClosed);
  DrawAtlas(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons, p.now);
}

// Its boxes only while it is open.
void GatherAtlas(A a, std::vector<const r6m::Box*>& boxes) {
  const AtlasWindow& w = a.atlas.atlas;
  // The assignment below is skipped while the atlas is closed, so without this clear the caller's
  // earlier boxes would stay in the list.
  boxes.clear();
  if (w.view.open) boxes = AtlasPressList(w.buttons, a.hudState.touchControls.desktop);
}
void PressAtlasBox(M a, const r6m::Box& box, const r6net::Entity&, const r6m::WindowContext& c) {
  PressAtlas(a.atlas.atlas, c, box, a.world.terrain.mapName, a.hudState.touchControls.desktop);
}

// Row 38: the event calendar.
void CalendarRow(HudPass& p) {
  Application& a = p.app;
  CalendarWindow& w = a.atlas.calendar;
  // Any nonzero open value refreshes the events here, while the entry's isOpen accepts only 1.
  if (w.view.open) {
    // Two times go in: whole wall-clock seconds from std::time, which can jump when the system
    // clock is set, and the frame's own time last. They are not interchangeable.
    UpdateCalendar(w.view, CalendarEventsOf(p.c), CalendarSourcesOf(a),
                   int64_t(std::time(nullptr)), p.now);
  }
  DrawCalendar(a.hud, kViewHud, a.gfx.hud, p.dw, p.dh, w.view, w.buttons);
}

// Unlike GatherAtlas this makes no open test: the list follows from the button boxes alone, which
// CalendarRow hands to DrawCalendar whether or not the window is open.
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

// Designated initializers must keep the order in which WindowEntry declares its fields, and a
// field left out takes its default. The order numbers are not local to this folder: the atlas's
// escape step 23 sits between the game menu's 16 and the options window's 24, so compare the other
// folders' entries before choosing a new one.
std::vector<WindowEntry> AtlasWindowEntries() {
  return {
      {.key = kWindowAtlas,
       .isOpen = ViewOpen<AtlasRecord>,
       .close = CloseView<AtlasRecord>,
       .open = OpenView<AtlasRecord>,
       .hudRow = 14,
       .pressRow = PressRow::kAtlas,
       .draw = {"DrawAtlas", AtlasRow},
       .gather = GatherAtlas,
       .press = PressAtlasBox,
       .routeOrder = 54,
       .areas = {{{15, ButtonBox<AtlasRecord, &AtlasButtons::window>, Covers::kInOrder}}},
       .escape = {{{23, ButtonBox<AtlasRecord, &AtlasButtons::closeButton>}}},
       .fixedOrder = 12,
       .fingerOrder = 12,
       .grip = [](M a) {
         AtlasWindow& w = a.atlas.atlas;
         // The grip carries the addresses of the view's own coordinates, so a write through them
         // moves the atlas itself.
         return WindowGrip{&w.buttons.titleBar, w.buttons.window, &w.view.position.x,
                           &w.view.position.y};
       },
       // The title bar moves the window; the finder's and monster panel's bars move those.
       .fingerDrag = FingerDragOf<AtlasRecord, DragAtlasPart>,
       .wheel = {3, [](M a, const WheelPoint& p) { return WheelAtlasOf(a.atlas, p.desktop, p.x, p.y, p.delta); }}},
      {.key = r6m::kMenuCalendar,
       .isOpen = [](A a) { return a.atlas.calendar.view.open == 1; },
       .close = CloseView<CalendarRecord>,
       .open = [](M a) { OpenCalendar(a.atlas.calendar.view); },
       .hudRow = 38,
       .pressRow = PressRow::kCalendar,
       .draw = {"DrawCalendar", CalendarRow},
       .gather = GatherCalendar,
       .press = PressCalendarBox,
       .routeOrder = 1,
       .areas = {{{52, ButtonBox<CalendarRecord, &CalendarButtons::window>, Covers::kInOrder}}},
       .escape = {{{17, ButtonBox<CalendarRecord, &CalendarButtons::close>}}},
       .keyedOrder = 10,
       .grip = [](M a) {
         // With open at 1 the grip holds the calendar's box, otherwise an empty one. It passes no
         // coordinate pointers, so unlike the atlas's grip it gives nothing to write a new
         // position to.
         const bool open = a.atlas.calendar.view.open == 1;
         return WindowGrip{nullptr, open ? a.atlas.calendar.buttons.window : r6m::Box{}};
       },
       // Its list holds nothing: its scroll bar moves it (HoldPresses).
       .list = {r6m::DragListId::kCalendar},
       .menuKey = r6m::kMenuCalendar,
       .menuRequest = kRequestOpenCalendar,
       .desktopKey = r6m::KeyEvent::Physical::F8,
       .wheel = {1, [](M a, const WheelPoint& p) { return WheelCalendarOf(a.atlas, p.desktop, *p.carry, p.x, p.y, p.delta); }}},
  };
}

// The hover needs a row of its own because the calendar's entry already uses its single hudRow and
// draw for row 38.
std::vector<HudRow> AtlasHudRows() { return {{37, "CalendarHover", CalendarHoverRow}}; }

const FolderRequests& AtlasRequests() {
  using Arg = const std::string&;
  // Built on the first call and kept for the life of the program, which makes returning a
  // reference valid. The handlers capture nothing and receive the application on each call.
  static const FolderRequests requests = {
      {
          {r6m::kRequestToggleAtlas, [](M a, C, Arg) { ToggleAtlas(a.atlas.atlas.view); }},
          {kRequestOpenWikiMap, [](M a, C c, Arg key) { OpenWikiMapOf(a.wiki, c, key); }},
          {kRequestOpenCalendar, [](M a, C, Arg) { OpenCalendar(a.atlas.calendar.view); }},
          {kRequestFinderArrow,
           [](M a, C, Arg order) { OrderFinderArrow(a.world.questMarks.arrow, order); }},
          {kRequestNpcWarp,
           [](M a, C c, Arg index) {
             // The request carries only the index. The map name is read when the request is
             // carried out, so both must still refer to the same map.
             AskNpcWarpAt(a.hudState.question, c, a.atlas.atlas.finderTables,
                          a.world.terrain.mapName, index, MobNamer(a));
           }},
          {kRequestOpenBestiary, [](M a, C c, Arg vnum) { OpenBestiaryAt(a.wiki, c, vnum); }},
      },
      {},
  };
  return requests;
}

}  // namespace r6app
