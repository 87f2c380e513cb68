// The event calendar's desktop look in classic art: every position is fixed
// in window units, scaled to the screen's height.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/atlas/calendar.h"
#include "app/hud/game_menu.h"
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


using r6m::DesignPlace;

// The text cut to `limit` units with "…"; at least one character stays.
std::u32string Fitted(Hud& hud, std::u32string text, float limit) {
  // The limit is in window units and uiScale turns it into pixels: 186 units at a scale of 1.5
  // leave room for 279 pixels. The callers rely on uiScale being equal to the pen's scale, which
  // DrawPcCalendar arranges before it draws the list.
  const float room = limit * hud.uiScale;
  if (!(hud.Width(hud.clientFont, text) > room)) return text;
  while (text.size() >= 2 && hud.Width(hud.clientFont, text + U"…") > room) text.pop_back();
  // A single character stays even when it and the "…" are wider than the room, so the result can
  // still run past the limit.
  return text + U"…";
}

void Panel(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const Box& box, float radius,
           Paint fill, Paint border) {
  // The border follows the scale but stays at least one pixel thick: 1.3 at a scale of 1.3, and 1
  // at a scale of 0.7.
  hud.shapes.RoundRect(box, radius, fill, std::max(hud.uiScale, 1.0f), border);
  hud.shapes.Flush(view, shaders.shapesProgram);
}

// A popup's backing: a dark fill under a thin board's edges.
void PopupBack(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const Box& box) {
  hud.shapes.RoundRect(box, 0, Paint{0x100A07, 0.96f}, 0, Paint{0x000000, 1});
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.ClientBoard(view, shaders, box, true, false);
}

// Shows up to six rows starting at `first` and stores their boxes in drawing order, so b.rows[i]
// belongs to list entry first + i. An empty list stores no box and shows one centred line instead.
void DrawList(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const DesignPlace& p,
              const CalendarView& v, const std::vector<CalendarView::Row>& list, int32_t first,
              CalendarButtons& b) {
  const float s = p.s;
  if (list.empty()) {
    hud.ClientText(r6m::AppText(v.tab == 1 ? U"Sin eventos próximos" : U"Sin eventos activos"),
                   p.X(132), p.Y(130), true, 0xB0A68F);
    return;
  }
  // The trailing space belongs to the label, so the measured width that places the countdown
  // already includes the gap.
  const std::u32string label =
      r6m::AppText(v.tab == 1 ? U"Empieza en:" : U"Termina en:") + U" ";
  for (int32_t r = 0; r < 6 && first + r < int32_t(list.size()); ++r) {
    const CalendarView::Row& row = list[size_t(first + r)];
    // Rows sit 44 units apart, the same pitch that DrawPcCalendar reports in rowPitch. The sixth
    // starts at 90 + 44 * 5 = 310 and its box ends at 352, inside the list area that ends at 356.
    const float t = 90 + 44 * float(r);
    const Box box = p.At(16, t + 1, 232, 41);
    // selectedRow counts from the start of the whole list, not from the first visible row: with
    // first = 2, a selected row 3 is the second one shown.
    const bool chosen = first + r == v.selectedRow;
    Panel(hud, view, shaders, box, 3 * s, Paint{0x000000, chosen ? 0.6f : 0.4f},
          Paint{chosen ? 0xC8A35Au : 0x5A4A32u, 1});
    CalendarEventPicture(hud, view, shaders, row.picture, p.At(19, t + 3, 36, 36));
    hud.ClientText(Fitted(hud, row.title, 186), p.X(60), p.Y(t + 13), false, 0xFFF1D6);
    hud.ClientText(label, p.X(60), p.Y(t + 29), false, 0xB0A68F);
    hud.ClientText(row.countdown, p.X(60) + hud.Width(hud.clientFont, label), p.Y(t + 29), false,
                   row.endsSoon ? 0xFF9A7A : 0xFFD25A);
    b.rows.push_back(box);
  }
}

// Fills a fixed grid of six weeks, including the neighbouring months' days as dim numbers. Days of
// the shown month alone get a box in b.days, so the dim ones have nothing to hit.
void DrawMonth(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const DesignPlace& p,
               const CalendarView& v, CalendarButtons& b) {
  const float s = p.s;
  hud.ClientBoard(view, shaders, p.At(278, 32, 312, 330), true, true);
  // True while the later month is on show. The arrow then stands at the left and leads back,
  // otherwise at the right and leads forward; one of the two month boxes is set and the other
  // keeps its reset state.
  const bool next = v.monthOffset > 0;
  const Box month = p.At(next ? 286 : 560, 38, 22, 18);
  Panel(hud, view, shaders, month, 3 * s, Paint{0x000000, 0.45f}, Paint{0x8A7A55, 1});
  hud.ClientText(next ? U"<" : U">", month.x + month.w / 2, month.y + month.h / 2, true, 0xFFE9B0);
  (next ? b.previousMonth : b.nextMonth) = month;
  hud.ClientText(r6m::AppText(U"Calendario") + U" (" + v.monthNumber + U")", p.X(434), p.Y(47), true,
                 0xFFC700);
  for (size_t i = 0; i < kDays.size(); ++i) {
    hud.ClientText(kDays[i], p.X(304 + 43 * float(i)), p.Y(66), true,
                   i >= 5 ? 0xE8A07A : 0xC9B48A);
  }
  static const std::vector<CalendarView::Event> kNone;
  for (int32_t c = 1; c <= 42; ++c) {
    const float x = 284 + 43 * float((c - 1) % 7), y = 76 + 40 * float((c - 1) / 7);
    // firstWeekday is the number of cells before day 1. With 2, cell 1 gives d = -1 and cell 3
    // gives day 1.
    const int32_t d = c - v.firstWeekday;
    if (d < 1 || d > v.daysInMonth) {
      // Cells before day 1 count back from the previous month's end: with 31 days there, d = -1
      // shows 30 and d = 0 shows 31. After a month of 30 days, d = 31 shows 1.
      const int64_t shown = d < 1 ? int64_t(v.daysInPreviousMonth) + d : int64_t(d) - v.daysInMonth;
      hud.ClientText(r6m::NumberText(shown), p.X(x + 4), p.Y(y + 8), false, 0x5E5444);
      continue;
    }
    // A day the list does not reach has no events.
    const std::vector<CalendarView::Event>& events =
        size_t(d - 1) < v.dayEvents.size() ? v.dayEvents[size_t(d - 1)] : kNone;
    const Box cell = p.At(x, y, 41, 38);
    if (d <= 31) b.days[size_t(d - 1)] = cell;
    // Today's background wins over the other two, whether or not the day has events.
    hud.DrawSpriteIn(view, shaders,
                     d == v.today        ? "calendar/today_bg"
                     : events.empty()    ? "calendar/black_bg"
                                         : "calendar/blue_bg",
                     cell, 1);
    // The highlight is drawn over the background but before the picture and the number, which
    // therefore stay untinted.
    if (d == v.selectedDay) {
      Panel(hud, view, shaders, cell, 3 * s, Paint{0xFFF3A0, 0.22f}, Paint{0xFFE9A0, 1});
    }
    if (!events.empty()) {
      const int64_t n = int64_t(events.size());
      // The second remainder keeps the index in 0..n-1 for a negative time too, since % takes the
      // sign of its left side: with 3 events, -8 seconds gives -4, then -1, then 2. n is at least
      // 1 here, so the division is defined.
      const int64_t j = ((int64_t(v.updatedAt * 0.5) % n) + n) % n;  // a new picture every 2 s
      CalendarEventPicture(hud, view, shaders, events[size_t(j)].picture, p.At(x + 12, y + 9, 26, 26));
    }
    hud.ClientText(r6m::NumberText(d), p.X(x + 4), p.Y(y + 8), false,
                   !events.empty() || d == v.today ? 0xFFFFFF : 0x8A8070);
    if (events.size() >= 2) {
      // Counts the events besides the one pictured, so four events give "+3". Its measured width
      // is taken off x + 39 to align the text at the right.
      const std::u32string more = U"+" + r6m::NumberText(int64_t(events.size()) - 1);
      hud.ClientText(more, p.X(x + 39) - hud.Width(hud.clientFont, more), p.Y(y + 30), false,
                     0xFFD25A);
    }
  }
  // The month's text goes out before the popups draw their backs; text still waiting at that point
  // could come out on top of them.
  hud.FlushText(view, shaders);
}

// Lays the two games out from left to right by measured text widths, because translated words
// differ in length. The stored boxes cover both icon and word.
void DrawGames(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const DesignPlace& p,
               CalendarButtons& b) {
  const float s = p.s;
  const std::u32string games = r6m::AppText(U"Minijuegos"), cards = r6m::AppText(U"Cartas"),
                       king = r6m::AppText(U"Atrapa al rey");
  hud.ClientText(games, p.X(288), p.Y(340), false, 0xFFC700);
  const float m = hud.Width(hud.clientFont, games), c = hud.Width(hud.clientFont, cards),
              k = hud.Width(hud.clientFont, king);
  const float whole[4] = {0, 0, 1, 1};
  // The measured widths are already pixels, so the fixed gaps alone are multiplied by s. With s =
  // 1, a heading 70 wide at 288 puts the first box at 370; a word 40 wide makes it 78 wide, and
  // the second box starts at 464.
  b.cards = Box{p.X(288) + m + 12 * s, p.Y(324), c + 38 * s, 32 * s};
  b.catchKing = Box{b.cards.x + b.cards.w + 16 * s, p.Y(324), k + 38 * s, 32 * s};
  hud.Image(view, shaders, hud.Icon("ui/hud/events/mg_cards"),
            Box{b.cards.x, b.cards.y, 32 * s, 32 * s}, whole, 1, false);
  hud.ClientText(cards, b.cards.x + 38 * s, p.Y(340), false, 0xF3E6C4);
  hud.Image(view, shaders, hud.Icon("ui/hud/events/mg_king"),
            Box{b.catchKing.x, b.catchKing.y, 32 * s, 32 * s}, whole, 1, false);
  hud.ClientText(king, b.catchKing.x + 38 * s, p.Y(340), false, 0xF3E6C4);
  hud.FlushText(view, shaders);
}

void DrawRowPopup(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const DesignPlace& p,
                  const CalendarView& v, const std::vector<CalendarView::Row>& list, int32_t first,
                  CalendarButtons& b) {
  // The selection may not fit the list of the current tab, so it is checked before it is used as
  // an index. Without a valid row, eventPopover keeps its reset state.
  if (v.selectedRow < 0 || v.selectedRow >= int32_t(list.size())) return;
  const CalendarView::Row& row = list[size_t(v.selectedRow)];
  const std::vector<std::u32string> lines =
      hud.WrapText(hud.clientFont, row.about, 226 * p.s);
  const size_t m = std::min<size_t>(lines.size(), 8);
  // 78 units hold the title, the two lines below it and the margins; description lines add 15
  // apiece. Three lines make 123, and the cap of eight makes 198.
  const float h = 78 + 15 * float(m);
  // A selected row scrolled off above the view counts as the first visible one, so the popup stays
  // near the top of the list.
  const int32_t shown = std::max(v.selectedRow - first, 0);
  // The popup opens where the next row would start, but moves up to end by 358. For the sixth
  // visible row and a height of 123 that is min(354, 235) = 235, which covers the row itself.
  const float top = std::max(std::min(90 + 44 * float(shown + 1), 358 - h), 60.0f);
  b.eventPopover = p.At(14, top, 248, h);
  PopupBack(hud, view, shaders, b.eventPopover);
  hud.ClientText(Fitted(hud, row.title, 230), p.X(138), p.Y(top + 14), true, 0xFFC700);
  hud.ClientText(Fitted(hud, row.startLine, 230), p.X(24), p.Y(top + 34), false, 0xF3E6C4);
  hud.ClientText(Fitted(hud, row.placeLine, 230), p.X(24), p.Y(top + 50), false, 0xC9B48A);
  for (size_t k = 0; k < m; ++k) {
    hud.ClientText(lines[k], p.X(24), p.Y(top + 68 + 15 * float(k)), false, 0xE6DCC4);
  }
  hud.FlushText(view, shaders);
}

void DrawDayPopup(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const DesignPlace& p,
                  const CalendarView& v, CalendarButtons& b) {
  if (v.selectedDay < 1 || v.selectedDay > v.daysInMonth) return;
  // The cell index counts from 0 here, while DrawMonth's loop counts from 1. With firstWeekday 2,
  // day 1 is cell 2, the third column, in both.
  const int32_t cell = v.selectedDay + v.firstWeekday - 1;
  const float x = 284 + 43 * float(cell % 7), y = 76 + 40 * float(cell / 7);
  const size_t nd = v.selectedDayEvents.size();
  // At least one line is reserved so that "Sin eventos" has room; events after the sixth are not
  // listed.
  const size_t m = std::min<size_t>(std::max<size_t>(nd, 1), 6);
  const float h = 36 + 24 * float(m);
  // Centres the 290-unit popup on the 41-unit cell, then holds it within the month board. The
  // first column wants 159.5 and gets 282, the fourth gets 288.5 and the last wants 417.5 and gets
  // 296.
  const float px = std::clamp(x + 20.5f - 145, 282.0f, 296.0f);
  float py = y - h - 4;
  // With no room above, the popup goes 4 units below the 38-unit cell. Two events make it 84 high:
  // in the first week 76 - 84 - 4 = -12, so it opens at 118; in the third week it stays above, at
  // 68.
  if (py < 34) py = y + 42;
  b.dayPopover = p.At(px, py, 290, h);
  PopupBack(hud, view, shaders, b.dayPopover);
  hud.ClientText(v.selectedDayHeading, p.X(px + 145), p.Y(py + 14), true, 0xFFC700);
  if (nd == 0) {
    hud.ClientText(r6m::AppText(U"Sin eventos"), p.X(px + 145), p.Y(py + 40), true, 0xB0A68F);
  }
  for (size_t j = 0; j < m && j < nd; ++j) {
    const CalendarView::Event& e = v.selectedDayEvents[j];
    const float q = py + 28 + 24 * float(j);
    CalendarEventPicture(hud, view, shaders, e.picture, p.At(px + 8, q, 22, 22));
    // The width is brought back to units because both the title's limit and the time's position
    // are in units. A time 40 units wide leaves the title 196, ending 10 units before the time.
    const float tw = hud.Width(hud.clientFont, e.timeText) / p.s;
    hud.ClientText(Fitted(hud, e.title, 236 - tw), p.X(px + 36), p.Y(q + 11), false, 0xFFF1D6);
    hud.ClientText(e.timeText, p.X(px + 282 - tw), p.Y(q + 11), false, 0xC9B48A);
  }
  hud.FlushText(view, shaders);
}

}  // namespace

// Draws the frame at the screen's scale, then switches the shared Hud to the window's own scale
// and font for the contents, and puts both back at the end. It expects freshly reset buttons,
// since DrawList appends to b.rows.
void DrawPcCalendar(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float w, float h,
                    const CalendarView& v, CalendarButtons& b) {
  const float P = hud.uiScale;
  // The window grows with the screen's height, less 8 units, up to 1.3 times. With P = 1, a height
  // of 380 gives 1 and a height of 1080 reaches the limit.
  const float k = std::min((h / P - 8) / 372, 1.3f);
  const float s = P * k;
  Hud::FontId font = 11;
  // Larger fonts go with a larger window on desktop screens alone: 17 from a factor of 1.12 and 18
  // at the full 1.3. Otherwise font 11 stays.
  if (r6m::DesktopScreen() && k > 1) font = k >= 1.3f ? 18 : k >= 1.12f ? 17 : 11;

  const float wx = hud.Moved(r6m::kMenuCalendar, 0, std::round((w - 600 * s) / 2));
  // A window taller than the screen starts at 0 by default, so its title bar is not pushed off the
  // top.
  const float wy = hud.Moved(r6m::kMenuCalendar, 1, std::max(std::round((h - 372 * s) / 2), 0.0f));
  const DesignPlace p{wx, wy, s};
  b.window = p.At(0, 0, 600, 372);

  // The board and its title bar keep the screen's own scale and font.
  hud.uiScale = P;
  hud.clientFont = 11;
  hud.ClientBoard(view, shaders, b.window, false, true);
  // The bar's width is expressed in the screen's scale P rather than in s, hence 600 * s / P, less
  // 8 units at both sides.
  b.close = hud.ClientTitleBar(view, shaders, wx + 8 * P, wy + 7 * P, 600 * s / P - 16,
                               r6m::AppText(U"Calendario de eventos"));
  // From here uiScale equals p.s, so Fitted and the pen measure alike.
  hud.uiScale = s;
  hud.clientFont = font;

  hud.ClientBoard(view, shaders, p.At(10, 32, 262, 330), true, true);
  hud.ClientText(v.todayHeading, p.X(141), p.Y(48), true, 0xF3E6C4);
  const std::vector<CalendarView::Row>* lists[2] = {&v.activeRows, &v.comingRows};
  static constexpr const char32_t* kTabs[2] = {U"Activos", U"Próximos"};
  for (int i = 0; i < 2; ++i) {
    const std::u32string label =
        r6m::AppText(kTabs[i]) + U" (" + r6m::NumberText(int64_t(lists[i]->size())) + U")";
    b.tabs[size_t(i)] = hud.ClientButton(view, shaders, "public/large_button",
                                         p.X(16 + 90 * float(i)), p.Y(62), label, true, v.tab == i);
  }
  b.todayButton = hud.ClientButton(view, shaders, "public/middle_button", p.X(204), p.Y(62),
                                   r6m::AppText(U"Hoy"), true, false);

  const std::vector<CalendarView::Row>& list = v.tab == 1 ? v.comingRows : v.activeRows;
  const int32_t n = int32_t(list.size());
  b.rowCount = n;
  b.visibleRows = 6;
  b.rowPitch = 44 * s;
  b.listArea = p.At(14, 90, 236, 266);
  // Keeps the last page full: with 9 rows, a scroll of 5 becomes 3. Six rows or fewer start at 0.
  const int32_t first = v.scroll < 0 ? 0 : std::min(v.scroll, std::max(n - 6, 0));
  DrawList(hud, view, shaders, p, v, list, first, b);
  // This condition also keeps the divisor n - 6 above zero. With 9 rows and first = 3, the
  // position is 1 and the thumb covers two thirds.
  if (n > 6) {
    hud.ClientScrollBar(view, shaders, p.X(252), p.Y(90), 266, float(first) / float(n - 6),
                        6.0f / float(n), b.scrollUp, b.scrollDown);
    b.scrollTrack = p.At(252, 90, 16, 266);
  }
  DrawMonth(hud, view, shaders, p, v, b);
  DrawGames(hud, view, shaders, p, b);
  // The popups come after the list, the board and the games so that they lie over them; the day's
  // popup is the last and covers the row's where they meet.
  DrawRowPopup(hud, view, shaders, p, v, list, first, b);
  DrawDayPopup(hud, view, shaders, p, v, b);
  // The Hud is shared, so whatever is drawn after the calendar would otherwise take over its scale
  // and font.
  hud.uiScale = P;
  hud.clientFont = 11;
}

}  // namespace r6app
