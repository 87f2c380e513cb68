#pragma once
// The event calendar: the record its drawing reads each frame, the boxes it
// writes back (width 0: not drawn) and its drawing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"
#include "ui/tables/calendar_texts.h"

namespace r6m {
class Hud;
struct HudShaders;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// Opens the calendar (its game-menu row and the event banner post it).
inline constexpr char kRequestOpenCalendar[] = "OpenCalendar";

// What the last fill was built from. A frame with the same events, day,
// month, zone and language only refreshes what the clock moves: the lists'
// membership and their countdowns.
struct CalendarFill {
  std::vector<r6net::World::CalendarEvent> events;
  r6m::CalendarTextKey key;
  int32_t year = -1, yearDay = -1, monthOffset = -1;
  int32_t selectedDay = -1;
  std::vector<r6m::CalendarEventEntry> entries;  // by event, built on first use
  std::vector<bool> built;
  std::vector<size_t> active, coming;  // the rows' events
  std::vector<int64_t> minutes;        // the rows' countdowns in whole minutes, active then coming
};

struct CalendarView {
  // One event on a day; a long event is on each of its days.
  using Event = r6m::CalendarEventEntry;
  // One line of the running or coming list.
  struct Row {
    std::string colour;
    std::string picture;  // "calendar/" and the event's picture
    std::u32string title;
    std::u32string countdown;  // to the end of a running event, or to the start
    bool endsSoon = false;     // running and ending within the hour
    std::u32string startLine;
    std::u32string placeLine;
    std::u32string about;
  };

  bool open = false;
  std::u32string title;      // month name and year of the shown month
  int32_t firstWeekday = 0;  // column of day 1: 0 Monday ... 6 Sunday
  int32_t daysInMonth = 0;
  int32_t today = 0;     // 0 when another month shows
  int32_t focusDay = 0;  // the classic look's listed day; 0: filled in by the next update
  std::vector<std::vector<Event>> dayEvents;  // day d at d - 1
  int32_t tab = 0;                            // 0 running events, 1 coming events
  std::u32string todayHeading;
  std::u32string monthNumber;  // "3/2025"
  int32_t daysInPreviousMonth = 0;
  std::vector<Row> activeRows;  // earliest end first
  std::vector<Row> comingRows;  // earliest start first
  int32_t selectedRow = -1;     // of the current list; -1 none
  int32_t selectedDay = 0;      // 0 none
  std::u32string selectedDayHeading;
  std::vector<Event> selectedDayEvents;
  double updatedAt = 0;  // seconds of the steady clock; the pictures of a day rotate by it
  int32_t scroll = 0;    // first list row (or side-panel line) shown, before the drawing limits it
  int32_t monthOffset = 0;  // 0 this month, 1 the next
  int32_t hovered = 0;      // 1 ... 31 the day under the desktop pointer; 0 none
  CalendarFill fill;
};

// The boxes the drawing writes each frame; width 0: not drawn, never pressed.
struct CalendarButtons {
  r6m::Box window;  // the whole window, also where the wheel scrolls the list (HUD pixels)
  r6m::Box close;
  std::array<r6m::Box, 31> days{};  // day d at d - 1
  r6m::Box todayButton;
  std::array<r6m::Box, 2> tabs{};
  r6m::Box cards;
  r6m::Box catchKing;
  r6m::Box dayPopover;
  std::vector<r6m::Box> rows;  // first shown row first
  r6m::Box eventPopover;
  r6m::Box previousMonth;
  r6m::Box nextMonth;
  r6m::Box listArea;
  r6m::Box scrollUp;
  r6m::Box scrollDown;
  r6m::Box scrollTrack;  // dragged by a held press
  int32_t rowCount = 0;
  int32_t visibleRows = 0;
  float rowPitch = 1;
  std::array<r6m::Box, 2> headerBoxes{};  // the desktop look's two headers, for the hover
};

struct CalendarWindow {
  CalendarView view;
  CalendarButtons buttons;
};

// Names in Spanish, translated where they are joined into a text: the title's
// months standing alone, the dates' months and weekdays inside a sentence.
inline constexpr std::array<const char32_t*, 12> kMonths = {
    U"Enero", U"Febrero", U"Marzo", U"Abril", U"Mayo", U"Junio", U"Julio", U"Agosto",
    U"Septiembre", U"Octubre", U"Noviembre", U"Diciembre"};
inline constexpr std::array<const char32_t*, 7> kWeekdays = {
    U"domingo", U"lunes", U"martes", U"miércoles", U"jueves", U"viernes", U"sábado"};
inline constexpr std::array<const char32_t*, 12> kMonthNames = {
    U"enero", U"febrero", U"marzo", U"abril", U"mayo", U"junio", U"julio", U"agosto",
    U"septiembre", U"octubre", U"noviembre", U"diciembre"};

// Time left as "2 d 5 h", "1 h 0 min" or "7 min"; never under 1 min.
std::u32string CountdownText(int64_t seconds);
// Opens it (or resets it when open) on this month's running list, nothing
// chosen; the next update picks the focus day.
void OpenCalendar(CalendarView& v);
// Refills the open view from the server's events (their order kept among
// equals) at Unix time `now` in the local zone; `steadyNow` times the
// pictures' turns.
void UpdateCalendar(CalendarView& v, const std::vector<r6net::World::CalendarEvent>& events,
                    const r6m::CalendarTextSources& sources, int64_t now, double steadyNow);
// The drawn boxes in press order: pop-overs over rows and days, the list
// area and the window last.
std::vector<const r6m::Box*> CalendarPressList(const CalendarButtons& b);
// A press on one of `b`'s boxes, told by its address.
void PressCalendar(CalendarView& v, const CalendarButtons& b, const r6m::WindowContext& c,
                   const r6m::Box& box);

// Empties the boxes, then draws the open calendar in the kit look (touch
// screens with the kit's event art), the desktop look (desktop screens with
// the board art) or else the classic look.
void DrawCalendar(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w, float h,
                  const CalendarView& v, CalendarButtons& b);
// The kit look: the list at the left, the month board at the right, the
// mini-games below it and the two pop-overs.
void DrawEventCalendar(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w,
                       float h, const CalendarView& v, CalendarButtons& b);
// The desktop look: the list at the left, the month at the right, the
// mini-game line and the two popups, all placed in code.
void DrawPcCalendar(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w,
                    float h, const CalendarView& v, CalendarButtons& b);
// An event's picture: the kit's picture of its kind when there is one, else
// the name as a sprite; a name that could leave the data folders shows nothing.
void CalendarEventPicture(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                          const std::string& name, const r6m::Box& box);

// The kit look's text cut: characters leave the end while two remain and the
// text with "…" is wider than `width` pixels in `font`.
std::u32string FitCalendarText(r6m::Hud& hud, int font, std::u32string text, float width);
// The label in font 2 and the counter in font 12 centred together in `box`;
// the counter's piece after a "/" moves a little towards it.
void CalendarCountLabel(r6m::Hud& hud, const std::u32string& label, const std::u32string& counter,
                        const r6m::Box& box, uint32_t colour);

// The weekday labels, Monday first.
inline constexpr std::array<const char32_t*, 7> kDays = {U"Lun", U"Mar", U"Mié", U"Jue",
                                                         U"Vie", U"Sáb", U"Dom"};

}  // namespace r6app
