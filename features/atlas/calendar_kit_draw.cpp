// The event calendar in the touch kit's art: the list at the left, the month
// board at the right, then the event and day pop-overs over both.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/atlas/calendar.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

using r6m::Box;
using r6m::Hud;


// The kit window's pen: design units from the window's anchor.
struct KitPen {
  // The pen keeps references to the Hud and the shaders, so it must stay within the drawing call
  // that made it.
  Hud& hud;
  uint16_t view;
  const r6m::HudShaders& shaders;
  r6m::DesignPlace p;

  Box At(float x, float y, float w, float h) const { return p.At(x, y, w, h); }
  // u and v are the border's share of the picture, while bx and by are its size on screen in
  // design units: 16 units at a scale of 2 make 32 pixels.
  void Nine(const char* name, const Box& box, float u, float v, float bx, float by) const {
    hud.Nine(view, shaders, hud.Icon(name), box, u, v, bx * p.s, by * p.s, 1);
  }
  void Image(const char* name, const Box& box) const {
    const float whole[4] = {0, 0, 1, 1};
    hud.Image(view, shaders, hud.Icon(name), box, whole, 1, false);
  }
};

}  // namespace

// Characters leave the end while two remain and the text with "…" is still
// too wide; so a cut text keeps its first character.
std::u32string FitCalendarText(Hud& hud, int font, std::u32string text, float width) {
  // The width is in pixels, so callers pass sizes that are already scaled. A text that fits
  // exactly is left alone.
  if (!(hud.Width(font, text) > width)) return text;
  while (text.size() >= 2 && hud.Width(font, text + U"…") > width) text.pop_back();
  return text + U"…";
}

namespace {

// align 0 left, 1 centred, 2 right; the middle of the box's height.
void FitText(Hud& hud, int font, const std::u32string& text, const Box& box, int align,
             uint32_t colour) {
  // Cutting comes before measuring, so the alignment uses the width of what is really shown.
  const std::u32string shown = FitCalendarText(hud, font, text, box.w);
  const float width = hud.Width(font, shown);
  // For a text of 40 in a box of 100 at x = 10, the three alignments start at 10, 40 and 70.
  const float x = align == 0 ? box.x : align == 1 ? box.x + (box.w - width) / 2 : box.x + box.w - width;
  hud.Text(font, shown, x, box.y + box.h / 2, colour, true);
}

}  // namespace

// Sets a label and its counter in two fonts but centres them as one line. Nothing is cut here, so
// a long label can run past the box.
void CalendarCountLabel(Hud& hud, const std::u32string& label, const std::u32string& counter,
                        const Box& box, uint32_t colour) {
  const size_t slash = counter.find(U'/');
  // The slash stays with the first piece: "3/10" gives "3/" and "10". A counter without one, such
  // as "(4)", is all head.
  const std::u32string head = slash == std::u32string::npos ? counter : counter.substr(0, slash + 1);
  const std::u32string tail = slash == std::u32string::npos ? U"" : counter.substr(slash + 1);
  // The piece after the slash moves towards it.
  const float tuck = tail.empty() ? 0 : 0.35f * hud.Width(12, U"/");
  const float lw = hud.Width(2, label), hw = hud.Width(12, head), tw = tail.empty() ? 0 : hud.Width(12, tail);
  // The tuck is taken off the total as well, or the line would sit left of centre. Widths of 60,
  // 20 and 16 with a tuck of 3 make 93, which starts 28.5 into a box of 150.
  const float x = box.x + (box.w - (lw + hw + tw - tuck)) / 2;
  const float y = box.y + box.h / 2;
  hud.Text(2, label, x, y, colour, true);
  hud.Text(12, head, x + lw, y, colour, true);
  if (!tail.empty()) hud.Text(12, tail, x + lw + hw - tuck, y, colour, true);
}

// Draws the window, the list and the month, flushes their text and then lays the pop-overs on top.
// Boxes for the pointer are stored along the way, and rows are appended, so the buttons must
// arrive reset.
void DrawEventCalendar(Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W, float H,
                       const CalendarView& v, CalendarButtons& b) {
  // 402 units are the window's 386 and a margin of 8 above and below, so the height always fits.
  // The width plays no part in the scale.
  const float s = H / 402;
  // The window's own corner is at (32, 8) in design units, so the pen's origin lies that far
  // outside it. On 1800 by 804 pixels s is 2, the origin's x is 90 - 64 = 26, and At(32, ...)
  // lands on 90 again.
  const KitPen k{hud, view, shaders,
                 r6m::DesignPlace{std::round((W - 810 * s) / 2) - 32 * s, std::round((H - 386 * s) / 2) - 8 * s, s}};

  b.window = k.At(32, 8, 810, 386);
  k.Nine("ui/hud/win_panel", b.window, 0.25f, 0.25f, 16, 16);
  k.Nine("ui/hud/win_title_bar", k.At(36, 12, 802, 32), 0.16666667f, 0, 16, 0);
  FitText(hud, 1, r6m::AppText(U"Calendario de eventos"), k.At(36, 12, 760, 32), 1, 0xFFF1D6);
  k.Image("ui/hud/win_title_ornament", k.At(419, 3, 36, 12));
  // The box to hit is 8 units larger on every side than the cross drawn in it.
  b.close = k.At(798, 6, 44, 44);
  k.Image("ui/hud/win_close", k.At(806, 14, 28, 28));

  // The left half: today, "Hoy", the tabs and the list.
  k.Nine("ui/hud/win_panel_thin", k.At(44, 50, 334, 332), 0.25f, 0.25f, 8, 8);
  k.Nine("ui/hud/win_value_plate", k.At(52, 60, 214, 28), 0.25f, 0, 8, 0);
  FitText(hud, 12, v.todayHeading, k.At(56, 60, 206, 28), 1, 0xFFF1D6);
  b.todayButton = k.At(274, 54, 96, 40);
  k.Nine("ui/hud/win_button", b.todayButton, 0.14583333f, 0, 14, 0);
  FitText(hud, 2, r6m::AppText(U"Hoy"), b.todayButton, 1, 0xF3E6C4);
  static constexpr const char32_t* kTabs[2] = {U"Activos", U"Próximos"};
  const std::vector<CalendarView::Row>* lists[2] = {&v.activeRows, &v.comingRows};
  for (int i = 0; i < 2; ++i) {
    b.tabs[size_t(i)] = k.At(52 + 160 * float(i), 98, 158, 36);
    k.Nine(i == v.tab ? "ui/hud/win_tab_active" : "ui/hud/win_tab", b.tabs[size_t(i)], 0.15f, 0, 12, 0);
    CalendarCountLabel(hud, r6m::AppText(kTabs[i]) + U" ", U"(" + r6m::NumberText(int64_t(lists[i]->size())) + U")",
                       k.At(56 + 160 * float(i), 100, 150, 34), i == v.tab ? 0xFFF1D6 : 0xB9A582);
  }

  // Any tab other than 0 shows the coming rows, whereas the desktop look takes any tab other than
  // 1 as the active ones.
  const std::vector<CalendarView::Row>& list = v.tab == 0 ? v.activeRows : v.comingRows;
  b.rowCount = int32_t(list.size());
  b.visibleRows = 4;
  b.rowPitch = 56 * s;
  b.listArea = k.At(52, 138, 304, 236);
  // The scroll stops where the last four rows fill the view, and at 0 for shorter lists.
  const int32_t first = std::clamp(v.scroll, 0, std::max(0, b.rowCount - 4));
  if (list.empty()) {
    FitText(hud, 11, r6m::AppText(v.tab == 0 ? U"Sin eventos activos" : U"Sin eventos próximos"),
            b.listArea, 1, 0xC8BFA8);
  }
  const std::u32string until = r6m::AppText(v.tab == 0 ? U"Termina en:" : U"Empieza en:");
  for (int32_t i = 0; first + i < b.rowCount; ++i) {
    const float y = 142 + 56 * float(i);
    // Ends the list at the panel's edge: the fourth row ends at 362 and fits, a fifth would end at
    // 418. This has to agree with visibleRows, which is set to 4.
    if (y + 52 > 374.5f) break;
    const CalendarView::Row& row = list[size_t(first + i)];
    const Box box = k.At(52, y, 304, 52);
    k.Nine("ui/hud/events/evt_row", box, 0.032894738f, 0.1923077f, 10, 10);
    b.rows.push_back(box);
    CalendarEventPicture(hud, view, shaders, row.picture, k.At(56, y + 4, 44, 44));
    FitText(hud, 12, row.title, k.At(106, y + 7, 240, 18), 0, 0xF6EAD0);
    k.Image(v.tab == 0 ? "ui/hud/events/evt_icon_hourglass" : "ui/hud/events/evt_icon_clock",
            k.At(106, y + 30, 14, 14));
    FitText(hud, 11, until, k.At(124, y + 29, 120, 16), 0, 0xC8BFA8);
    // Back in design units, so that the countdown can start 5 units after the label and its box
    // still end at 350.
    const float w = hud.Width(11, until) / s;
    FitText(hud, 12, row.countdown, k.At(124 + w + 5, y + 29, 350 - (124 + w + 5), 16), 0,
            row.endsSoon ? 0xFF9A7A : 0xFFD25A);
  }
  if (b.visibleRows < b.rowCount) {
    k.Nine("ui/hud/win_scroll_track", k.At(362, 138, 8, 236), 0, 0.125f, 4, 4);
    // The thumb's share of the track is the visible part of the content: 10 rows make 564 units
    // and a thumb of about 99. The minimum of 30 applies to long lists, such as 40 rows, which
    // would give 25.
    const float t = std::max(236.0f * 236.0f / (56.0f * float(b.rowCount) + 4), 30.0f);
    // The thumb travels over what is left of the track, so the last scroll position ends exactly
    // at 374. The divisor is positive because the bar is drawn for more than four rows.
    const float top = 138 + (236 - t) * float(first) / float(b.rowCount - 4);
    k.Nine("ui/hud/win_scroll_thumb", k.At(362, top, 8, t), 0, 0.1875f, 6, 6);
  }

  // The right half: the month board and the mini-games.
  k.Nine("ui/hud/win_panel_thin", k.At(386, 50, 444, 332), 0.25f, 0.25f, 8, 8);
  // One arrow at a time: forward from the current month, back from the next. Its box is 6 units
  // larger on every side than the picture.
  if (v.monthOffset < 1) {
    b.nextMonth = k.At(786, 50, 40, 40);
    k.Image("ui/hud/win_page_next", k.At(792, 56, 28, 28));
  } else {
    b.previousMonth = k.At(390, 50, 40, 40);
    k.Image("ui/hud/win_page_prev", k.At(396, 56, 28, 28));
  }
  const Box heading = k.At(432, 58, 350, 24);
  k.Nine("ui/hud/char_section_header", heading, 0.05f, 0, 12, 0);
  CalendarCountLabel(hud, r6m::AppText(U"Calendario") + U" ", U"(" + v.monthNumber + U")", heading, 0xFFF1D6);
  for (int j = 0; j < 7; ++j) {
    FitText(hud, 8, kDays[size_t(j)], k.At(394 + 61 * float(j), 88, 59, 14), 1,
            j < 5 ? 0xC9B48A : 0xE8A07A);
  }
  for (int32_t n = 1; n <= 42; ++n) {
    const float X = 394 + 61 * float((n - 1) % 7), Y = 104 + 38 * float((n - 1) / 7);
    // With firstWeekday 3, the fourth cell is day 1; values below 1 or past the month's end belong
    // to its neighbours.
    const int32_t d = n - v.firstWeekday;
    if (d < 1 || d > v.daysInMonth) {
      const int64_t shown = d < 1 ? int64_t(d) + v.daysInPreviousMonth : int64_t(d) - v.daysInMonth;
      FitText(hud, 8, r6m::NumberText(shown), k.At(X + 4, Y + 2, 24, 13), 0, 0x6A5C4A);
      continue;
    }
    static const std::vector<CalendarView::Event> kNone;
    const std::vector<CalendarView::Event>& events =
        size_t(d - 1) < v.dayEvents.size() ? v.dayEvents[size_t(d - 1)] : kNone;
    const Box cell = k.At(X, Y, 59, 36);
    if (d <= 31) b.days[size_t(d - 1)] = cell;
    // Today's look hides the selection, and the selected look hides whether the day has events;
    // the number's colour still tells that apart on a selected day.
    k.Nine(d == v.today            ? "ui/hud/events/cal_cell_today"
           : d == v.selectedDay    ? "ui/hud/events/cal_cell_selected"
           : events.empty()        ? "ui/hud/events/cal_cell_empty"
                                   : "ui/hud/events/cal_cell",
           cell, 0.13559322f, 0.22222222f, 8, 8);
    FitText(hud, 8, r6m::NumberText(d), k.At(X + 5, Y + 2.5f, 24, 13), 0,
            d == v.today ? 0xFFF1BF : events.empty() ? 0x7A6E5E : 0xF3E6C4);
    // Leaving here also protects the remainder below from a count of zero.
    if (events.empty()) continue;
    const int64_t count = int64_t(events.size());
    // The picture changes every 2 seconds, and a negative time still gives an index in 0..count-1.
    const int64_t turn = ((int64_t(std::floor(v.updatedAt * 0.5)) % count) + count) % count;
    CalendarEventPicture(hud, view, shaders, events[size_t(turn)].picture, k.At(X + 5, Y + 10, 25, 25));
    if (count > 1) {
      const Box badge = k.At(X + 31, Y + 16, 22, 14);
      k.Nine("ui/hud/events/cal_more", badge, 0.3181818f, 0, 7, 0);
      FitText(hud, 8, U"+" + r6m::NumberText(count - 1), badge, 1, 0xFFFFFF);
    }
  }
  FitText(hud, 2, r6m::AppText(U"Minijuegos"), k.At(396, 334, 92, 40), 0, 0xF3D58A);
  b.cards = k.At(492, 332, 44, 44);
  k.Image("ui/hud/events/mg_cards", k.At(494, 334, 40, 40));
  FitText(hud, 11, r6m::AppText(U"Cartas"), k.At(540, 334, 84, 40), 0, 0xF3E6C4);
  b.catchKing = k.At(626, 332, 44, 44);
  k.Image("ui/hud/events/mg_king", k.At(628, 334, 40, 40));
  FitText(hud, 11, r6m::AppText(U"Atrapa al rey"), k.At(674, 334, 150, 40), 0, 0xF3E6C4);
  // Flushed before the pop-overs, so that their backs cover the text of the list and the board.
  hud.FlushText(view, shaders);

  if (v.selectedRow >= 0 && v.selectedRow < b.rowCount) {
    const CalendarView::Row& row = list[size_t(v.selectedRow)];
    // An empty description has no lines (the wrap would give one empty line).
    const std::vector<std::u32string> lines =
        row.about.empty() ? std::vector<std::u32string>{} : hud.WrapText(11, row.about, 280 * s);
    const int32_t n = int32_t(lines.size());
    // Without a description the pop-over ends below the place line, at 83. Otherwise lines start
    // at 79, take 16 apiece and leave 10 below: three lines make 137, and the cap of seven makes
    // 201.
    const float h = n == 0 ? 83 : 16 * float(std::min(n, 7)) + 89;
    // Just below the selected row, kept inside the panel.
    float y = 142 + 56 * float(std::max(0, v.selectedRow - first)) + 54;
    // 382 is the list panel's lower edge. For the fourth visible row and a height of 137, y goes
    // from 364 to 245, so the pop-over covers rows instead of leaving the panel.
    y = std::max(std::min(y, 382 - h), 96.0f);
    b.eventPopover = k.At(50, y, 308, h);
    k.Nine("ui/hud/events/cal_popover", b.eventPopover, 0.054545455f, 0.09677419f, 12, 12);
    FitText(hud, 2, row.title, k.At(62, y + 9, 284, 18), 1, 0xF3D58A);
    k.Nine("ui/hud/win_separator", k.At(62, y + 29, 284, 4), 0.125f, 0, 12, 0);
    FitText(hud, 11, row.startLine, k.At(62, y + 37, 284, 18), 0, 0xF3E6C4);
    FitText(hud, 11, row.placeLine, k.At(62, y + 55, 284, 18), 0, 0xC9B48A);
    for (int32_t i = 0; i < std::min(n, 7); ++i) {
      FitText(hud, 11, lines[size_t(i)], k.At(62, y + 79 + 16 * float(i), 284, 16), 0, 0xE6DCC4);
    }
    hud.FlushText(view, shaders);
  }

  if (v.selectedDay >= 1 && v.selectedDay <= v.daysInMonth) {
    // Counts cells from 0, unlike the grid's loop, and so leads to the same column and week.
    const int32_t c = v.selectedDay + v.firstWeekday - 1;
    const float cx = 394 + 61 * float(c % 7) + 29.5f, ct = 104 + 38 * float(c / 7);
    const size_t e = v.selectedDayEvents.size();
    const int32_t m = int32_t(std::clamp<size_t>(e, 1, 6));
    // Three events make 27 * 3 + 43 = 124 units. A day without events still gets one line for its
    // notice.
    const float h = 27 * float(m) + 37 + 6;
    // Centres the 300-unit pop-over on the cell, but keeps it 4 units inside the month panel,
    // which spans 386 to 830.
    const float x = std::clamp(cx - 150, 390.0f, 526.0f);
    // Above is preferred while the top stays at 50 or lower on the screen. With one event, the
    // third week gives 180 - 70 - 8 = 102; the first gives 26, so it opens below at 148.
    const bool above = ct - h - 8 >= 50;
    const float y = above ? ct - h - 8 : ct + 36 + 8;
    b.dayPopover = k.At(x, y, 300, h);
    k.Nine("ui/hud/events/cal_popover", b.dayPopover, 0.054545455f, 0.09677419f, 12, 12);
    // The pointer overlaps the pop-over by 4 units and its tip ends at the cell's top edge. It
    // points down, so a pop-over below the cell goes without it.
    if (above) k.Image("ui/hud/events/cal_popover_pointer", k.At(cx - 10, y + h - 4, 20, 12));
    FitText(hud, 12, v.selectedDayHeading, k.At(x + 12, y + 9, 276, 18), 1, 0xF3D58A);
    k.Nine("ui/hud/win_separator", k.At(x + 12, y + 29, 276, 4), 0.125f, 0, 12, 0);
    if (e == 0) FitText(hud, 11, r6m::AppText(U"Sin eventos"), k.At(x + 12, y + 37, 276, 24), 1, 0xC8BFA8);
    // m is at least 1 even for an empty day, so the real count must be tested too.
    for (size_t i = 0; i < e && i < size_t(m); ++i) {
      const CalendarView::Event& event = v.selectedDayEvents[i];
      const float yk = y + 37 + 27 * float(i);
      CalendarEventPicture(hud, view, shaders, event.picture, k.At(x + 10, yk, 24, 24));
      const float w = hud.Width(11, event.timeText) / s;
      // The title's box ends 8 units before the time, whose right edge stays at x + 288 whatever
      // its width.
      FitText(hud, 12, event.title, k.At(x + 38, yk, 250 - w - 8, 24), 0, 0xF6EAD0);
      FitText(hud, 11, event.timeText, k.At(x + 288 - w, yk, w, 24), 2, 0xC9B48A);
    }
    hud.FlushText(view, shaders);
  }
}

}  // namespace r6app
