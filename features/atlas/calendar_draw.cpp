// The event calendar's look choice and its classic look: the month board
// with a side panel that lists the focus day's events.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/game_menu.h"
#include "base/local_file.h"
#include "features/atlas/calendar.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

using r6m::Box;
using r6m::Hud;
using r6m::Paint;

// The weekday header, Monday first.
constexpr std::array<const char32_t*, 7> kWeek = {U"Lu", U"Ma", U"Mi", U"Ju", U"Vi", U"Sá", U"Do"};


// Only adds to the shape batch; the caller has to flush it.
void RoundFill(Hud& hud, const Box& box, float radius, Paint fill) {
  hud.shapes.RoundRect(box, radius, fill, 0, Paint{0, 0});
}

// One side-panel line: a picture or none, a text, its colour.
struct Row {
  // Points into the view's event, so a row must not outlive the view it was built from. A row with
  // neither picture nor text is the gap between two events.
  const std::string* picture = nullptr;
  std::u32string text;
  uint32_t colour = 0;
};

// Words joined by one space while the line stays within `width` pixels; a
// word wider than that keeps a line of its own.
void WrapInto(Hud& hud, const std::u32string& text, float width, std::vector<Row>& rows) {
  // `line` is the line being built and `word` the word being read. If the width holds ten letters,
  // "uno dos tres" gives "uno dos" and then "tres".
  std::u32string line, word;
  const auto add = [&] {
    const std::u32string joined = line.empty() ? word : line + U" " + word;
    // The check for an empty line stops an overlong first word from pushing an empty row before
    // it.
    if (!line.empty() && hud.Width(hud.clientFont, joined) > width) {
      rows.push_back({nullptr, line, 0xD8CFB8});
      line = word;
    } else {
      line = joined;
    }
    word.clear();
  };
  for (char32_t c : text) {
    if (c == U' ') {
      add();
    } else {
      word += c;
    }
  }
  // The last word has no space after it and must be added by hand. An empty text leaves both
  // strings empty and gives no rows.
  if (!word.empty()) add();
  if (!line.empty()) rows.push_back({nullptr, line, 0xD8CFB8});
}

// Sizes the window to the weeks the month needs, then draws the day cells and the focus day's
// panel. Unlike the desktop look, it keeps the Hud's scale and font as they are.
void DrawClassic(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w, float h,
                 const CalendarView& v, CalendarButtons& b) {
  const float s = hud.uiScale;
  // Rounds up to whole weeks: 5 leading cells and 31 days give 42 / 7 = 6, and so a height of 48 *
  // 6 + 68 = 356 units.
  const int32_t weeks = (v.firstWeekday + v.daysInMonth + 6) / 7;
  const float J = float(48 * weeks + 56 + 12);
  const float x = hud.Moved(r6m::kMenuCalendar, 0, s * std::round((w / s - 620) / 2));
  const float y = hud.Moved(r6m::kMenuCalendar, 1, std::max(0.0f, s * std::round((h / s - J) / 2)));
  const r6m::DesignPlace p{x, y, s};
  b.window = p.At(0, 0, 620, J);
  hud.ClientBoard(view, shaders, b.window, false, true);
  b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 8 * s, 605,
                               r6m::AppText(U"Calendario de Eventos: ") + v.title);

  // One arrow: forward on this month, back on the next.
  const bool next = v.monthOffset < 1;
  // A reference, so that the box set next lands directly in the buttons; the other arrow's box
  // keeps its reset state.
  Box& arrow = next ? b.nextMonth : b.previousMonth;
  arrow = next ? p.At(46, 10, 28, 22) : p.At(14, 10, 28, 22);
  hud.shapes.RoundRect(arrow, 3 * s, Paint{0x000000, 0.45f}, std::max(s, 1.0f), Paint{0x8A7A55, 1});
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.ClientText(next ? U">" : U"<", arrow.x + arrow.w / 2, arrow.y + arrow.h / 2, true, 0xFFE9B0);

  for (int i = 0; i < 7; ++i) hud.ClientText(kWeek[size_t(i)], p.X(12 + 23 + 48 * float(i)), p.Y(46), true, 0xC8B48C);

  for (int32_t d = 1; d <= std::min(v.daysInMonth, 31); ++d) {
    // Counts cells from 0: with firstWeekday 2, day 10 is cell 11, the fifth column of the second
    // week.
    const int32_t c = v.firstWeekday + d - 1;
    const Box cell = p.At(12 + 48 * float(c % 7), 56 + 48 * float(c / 7), 46, 46);
    b.days[size_t(d - 1)] = cell;
    static const std::vector<CalendarView::Event> kNone;
    const std::vector<CalendarView::Event>& events =
        size_t(d - 1) < v.dayEvents.size() ? v.dayEvents[size_t(d - 1)] : kNone;
    hud.DrawSpriteIn(view, shaders,
                     d == v.today       ? "calendar/today_bg"
                     : events.empty()   ? "calendar/black_bg"
                                        : "calendar/blue_bg",
                     cell, 1);
    if (!events.empty()) {
      const int64_t n = int64_t(events.size());
      // Rounding down and the second remainder keep the turn regular for negative times too: with
      // 3 events, -1 second gives -1 and then 2.
      const int64_t shown = ((int64_t(std::floor(v.updatedAt * 0.5)) % n) + n) % n;  // a turn every 2 s
      CalendarEventPicture(hud, view, shaders, events[size_t(shown)].picture,
                           Box{cell.x + 7 * s, cell.y + 7 * s, 32 * s, 32 * s});
      // The green tint marks a day with any running event, even while the picture shown belongs to
      // another.
      if (std::any_of(events.begin(), events.end(), [](const auto& e) { return e.running; })) {
        RoundFill(hud, cell, 3 * s, Paint{0x7CFC7C, 0.18f});
      }
    }
    if (d == v.focusDay) RoundFill(hud, cell, 3 * s, Paint{0xFFF3A0, 0.28f});
    // Flushing in every cell lays the tints over this cell's picture and under its number.
    hud.shapes.Flush(view, shaders.shapesProgram);
    hud.ClientText(r6m::NumberText(d), cell.x + 4 * s, cell.y + 7 * s, false, 0xFFFFFF);
  }

  const Box P = p.At(358, 44, 250, J - 56);
  hud.ClientBoard(view, shaders, P, true, true);
  b.listArea = P;
  // The check for a positive day comes first, because a negative one would turn into a huge
  // size_t. Without a usable focus day the panel stays empty and the row counts keep their reset
  // values.
  if (v.focusDay > 0 && size_t(v.focusDay) <= v.dayEvents.size()) {
    const std::vector<CalendarView::Event>& events = v.dayEvents[size_t(v.focusDay - 1)];
    hud.ClientText(r6m::AppText(U"Día") + U" " + r6m::NumberText(v.focusDay), P.x + 125 * s, P.y + 14 * s, true, 0xFFC700);
    std::vector<Row> rows;
    if (events.empty()) {
      hud.ClientText(r6m::AppText(U"Sin eventos"), P.x + 125 * s, P.y + 44 * s, true, 0x9A9A9A);
    } else {
      // Events are flattened into single lines, so scrolling moves by text line and not by event.
      for (const CalendarView::Event& e : events) {
        rows.push_back({&e.picture, e.running ? e.title + U"  " + r6m::AppText(U"(en curso)") : e.title,
                        e.running ? 0x7CFC7Cu : 0xFFF1D6u});
        rows.push_back({nullptr, e.startLine, 0x84A5B9});
        if (!e.placeLine.empty()) rows.push_back({nullptr, e.placeLine, 0x97AE99});
        // 190 units fit between the text's start at 42 and the scroll bar, which takes the last 16
        // of the panel's 250.
        WrapInto(hud, e.about, 190 * s, rows);
        rows.push_back({});
      }
      rows.pop_back();  // no separator after the last event
    }
    const float pitch = 15 * s;
    // The heading takes 36 units and the bottom margin 10. A six-week month has a panel of 300, so
    // 254 / 15 gives 16 lines.
    const int32_t fit = int32_t((P.h - 10 * s - 36 * s) / pitch);
    b.rowCount = int32_t(rows.size());
    b.visibleRows = std::max(1, fit);
    b.rowPitch = pitch;
    const int32_t first = std::clamp(v.scroll, 0, std::max(0, b.rowCount - b.visibleRows));
    for (int32_t k = 0; k < b.visibleRows && first + k < b.rowCount; ++k) {
      const Row& row = rows[size_t(first + k)];
      const float yk = P.y + 36 * s + pitch * float(k);
      // The picture is 30 units high, two lines, and hangs on the title's row; it disappears as
      // soon as that row is scrolled away.
      if (row.picture) CalendarEventPicture(hud, view, shaders, *row.picture, Box{P.x + 6 * s, yk - 6 * s, 30 * s, 30 * s});
      if (!row.text.empty()) hud.ClientText(row.text, P.x + 42 * s, yk, false, row.colour);
    }
    if (b.visibleRows < b.rowCount) {
      hud.ClientScrollBar(view, shaders, P.x + P.w - 16 * s, P.y + 28 * s, P.h / s - 34,
                          float(first) / float(b.rowCount - b.visibleRows),
                          float(b.visibleRows) / float(b.rowCount), b.scrollUp, b.scrollDown);
    }
  }
  hud.FlushText(view, shaders);
}

}  // namespace

// Shared by the three looks. It tries an icon of the event's kind first and falls back to the
// sprite with the full name.
void CalendarEventPicture(Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                          const std::string& name, const Box& box) {
  // Names come from the server: one that could leave the data folders shows nothing.
  if (name.empty() || !r6m::PathStaysInside(name)) return;
  // Drops the part up to the first slash: "calendar/boss" looks for the kind "boss", while a name
  // without a slash is used whole.
  const size_t slash = name.find('/');
  const std::string kind = slash == std::string::npos ? name : name.substr(slash + 1);
  const r6m::ScreenImage& picture = hud.Icon("ui/hud/events/kinds/" + kind);
  if (picture.texture != r6m::kNoPicture) {
    const float whole[4] = {0, 0, 1, 1};
    hud.Image(view, shaders, picture, box, whole, 1, false);
    return;
  }
  hud.DrawSpriteIn(view, shaders, name, box, 1);
}

void DrawCalendar(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w, float h,
                  const CalendarView& v, CalendarButtons& b) {
  // Cleared before the check for a closed calendar, so no box of an earlier frame can still be
  // hit. The looks depend on it as well: they append rows and set just one of the month arrows.
  b = CalendarButtons{};
  if (!v.open) return;
  r6m::LookArt art;
  art.desktopCode = true;
  art.desktopSprite = "game/event_calendar/board";
  art.touchKit = "ui/hud/events/evt_row";
  // Any answer other than the kit or the desktop look falls back to the classic one, which needs
  // no separate check here.
  switch (r6m::ChooseLook(hud, art)) {
    case r6m::Look::Kit: return DrawEventCalendar(hud, view, shaders, w, h, v, b);
    case r6m::Look::Desktop: return DrawPcCalendar(hud, view, shaders, w, h, v, b);
    default: return DrawClassic(hud, view, shaders, w, h, v, b);
  }
}

}  // namespace r6app
