// The calendar's desktop look on the recording renderer: its scale and font
// by screen height, the month grid, the list with its scrolling, the
// popups, the cycling day pictures, fitted texts and server picture names
// that could leave the data folders.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "features/atlas/calendar.h"
#include "tests/support/scoped_zone.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/translation.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "tests/ui/kit/widget_art.h"

namespace calendar_draw_test {

using r6app::CalendarButtons;
using r6app::CalendarView;
using r6m::Box;
using r6test::BoxNear;
using r6test::FindText;

// Pixels per layout unit. SetUp gives hud.uiScale the same value, so a height of 380 * kP is a 760
// pixel screen that is 380 units high.
constexpr float kP = 2;

// Fixture shared by the three looks. A test fills a CalendarView, calls Draw for the button boxes,
// then Read for the quads and texts that were recorded. The derived fixtures change gDesktopPoint
// and the art on hand, and so get another look from the same DrawCalendar call.
class CalendarDraw : public r6test::HudTest {
 protected:
  // Picks the desktop look, which needs both gDesktopPoint set and the board sprite present. The
  // base SetUp runs first because the art and sprites are put into members it provides.
  void SetUp() override {
    HudTest::SetUp();
    r6test::AddClassicArt(files);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    r6m::gDesktopPoint = 1;
    Create(800);
    hud.uiScale = kP;
    for (const char* name : {"game/event_calendar/board", "calendar/today_bg", "calendar/black_bg",
                             "calendar/blue_bg", "calendar/e0", "calendar/e1", "calendar/e2"}) {
      // Only the part after the last slash names the file: "game/event_calendar/board" becomes
      // "cal/board.png". Each sprite has a file of its own, so a test can count one kind of
      // background or picture by its file name.
      const std::string file = "cal/" + std::string(name).substr(std::string(name).rfind('/') + 1) + ".png";
      files["ui/" + file] = r6test::SolidPng(4, 4);
      hud.classicSprites[name] = {file, 0, 0, 1, 1, 16, 16};
    }
    for (const char* size : {"middle", "large"}) {
      for (const char* state : {"_01", "_02", "_03"}) {
        hud.classicSprites[std::string("public/") + size + "_button" + state] = {
            "classic/buttons.png", 0, 0, 1, 1, 80, 20};
      }
    }
  }

  // The shared month. Weekdays count from Monday as 0, so 6 puts the 1st in the last column and
  // the 31 days take cells 6 to 36, which needs six weeks. Days count from 1, while dayEvents
  // counts from 0: day 5 is dayEvents[4].
  static CalendarView Month() {
    CalendarView v;
    v.open = 1;
    v.firstWeekday = 6;  // the 1st a Sunday
    v.daysInMonth = 31;
    v.daysInPreviousMonth = 30;
    v.today = 3;
    v.dayEvents.resize(31);
    v.todayHeading = U"fecha";
    v.monthNumber = U"Mayo";
    return v;
  }

  // The event's other lines stay empty. Full, in the classic fixture, builds on this one to add
  // them.
  static CalendarView::Event Timed(const std::string& picture, const std::u32string& title,
                                   const std::u32string& time) {
    CalendarView::Event e;
    e.picture = picture;
    e.title = title;
    e.timeText = time;
    return e;
  }
  // Rows use picture e0, so tests that count e1 in a popup do not count list rows by mistake.
  static CalendarView::Row Row(const std::u32string& title) {
    CalendarView::Row r;
    r.picture = "calendar/e0";
    r.title = title;
    r.countdown = U"1h";
    return r;
  }

  // The default height gives the desktop look a scale of exactly 1, since (380 - 8) / 372 = 1.
  // Tests that keep it can therefore write their expected boxes in plain units times kP.
  CalendarButtons Draw(const CalendarView& v, float h = 380 * kP, float w = 1600) {
    CalendarButtons b;
    // A leftover box from an earlier frame. The drawing has to reset it, so a test that expects no
    // scroll button fails if DrawCalendar only writes the boxes it uses.
    b.scrollUp = Box{1, 1, 1, 1};
    r6app::DrawCalendar(hud, 0, shaders, w, h, v, b);
    return b;
  }

  std::vector<r6test::Quad> quads;
  std::vector<r6test::TextRun> texts;
  // Ends the frame and replaces both lists, so a TextRun pointer found in texts must not be used
  // after the next Read.
  void Read() {
    const r6gfx::rec::Frame& frame = EndFrame();
    quads = r6test::QuadsOf(frame, hud, shaders);
    texts = r6test::TextsOf(frame, hud, shaders, 0);
  }
  size_t Count(const std::string& file) const { return r6test::QuadsWith(quads, file).size(); }
};

// The scale is (height in units - 8) / 372 with a ceiling of 1.3, and the window, row pitch and
// font follow it.
TEST_F(CalendarDraw, ScaleAndFontFollowTheScreenHeight) {
  struct Case {
    float h, k;
    int font;
  };
  // In units: 380 gives 1; 454.4 gives 446.4 / 372 = 1.2; 3000 would give about 8 and is held at
  // 1.3; 200 gives 192 / 372, about 0.52. The scale may go below 1, but the font stays at 11
  // there.
  const Case cases[] = {{380 * kP, 1, 11},
                        {(372 * 1.2f + 8) * kP, 1.2f, 17},
                        {3000 * kP, 1.3f, 18},
                        {200 * kP, (200 - 8) / 372.0f, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    const CalendarButtons b = Draw(Month(), c.h);
    Read();
    const float s = kP * c.k;
    // For the first case s is 2, so the window is 1200 by 744 pixels at x = (1600 - 1200) / 2 =
    // 200 and y = (760 - 744) / 2 = 8.
    EXPECT_TRUE(BoxNear(b.window, Box{std::round((1600 - 600 * s) / 2),
                                     std::max(std::round((c.h - 372 * s) / 2), 0.0f), 600 * s,
                                     372 * s}));
    const r6test::TextRun* date = FindText(texts, U"fecha");
    ASSERT_NE(date, nullptr);
    // The calendar draws at its own scale and font, yet the hud must hold the caller's values
    // again afterwards, even when the scale was 1.2 or 1.3.
    EXPECT_FLOAT_EQ(hud.uiScale, kP);
    EXPECT_EQ(hud.clientFont, 11);
    EXPECT_FLOAT_EQ(b.rowPitch, 44 * s);
    // The font: the date line is drawn in it (ids 0 to 10 may be swapped).
    const r6test::TextRun* same = date;
    // Font ids cannot be compared with a fixed number, so the same text is drawn once more in the
    // expected font and the two recorded ids are compared.
    hud.clientFont = c.font;
    hud.ClientText(U"fecha", 0, 0, false, 0x123456);
    hud.FlushText(0, shaders);
    // Back to 11 before the next case, whose own check expects to find 11 after the drawing.
    hud.clientFont = 11;
    // Read into a list of its own and not through Read, which would replace the texts that date
    // was found in.
    const auto probe = r6test::TextsOf(EndFrame(), hud, shaders, 0);
    ASSERT_FALSE(probe.empty());
    EXPECT_EQ(probe[0].font, same->font);
  }
  // Without a desktop screen, or without the board's art, the classic look
  // (620 units wide) draws; closed, nothing does.
  r6m::gDesktopPoint = 0;
  EXPECT_NEAR(Draw(Month()).window.w, 620 * kP, 1e-3f);
  r6m::gDesktopPoint = 1;
  CalendarView closed = Month();
  closed.open = 0;
  EXPECT_TRUE(BoxNear(Draw(closed).window, Box{}));
  // The desktop point is still set here, so the absent board sprite alone brings the classic look.
  // This comes last because the sprite stays gone for the rest of the test.
  hud.classicSprites.erase("game/event_calendar/board");
  const CalendarButtons classic = Draw(Month());
  EXPECT_NEAR(classic.window.w, 620 * kP, 1e-3f);
  EXPECT_TRUE(BoxNear(classic.todayButton, Box{}));
  EXPECT_TRUE(BoxNear(classic.scrollTrack, Box{}));
}

// Checks the desktop grid of 42 cells: 6 days of the previous month, the 31 of this one and 5 of
// the next. The cells in the test's name count from 1.
TEST_F(CalendarDraw, AMonthFromSundayFillsCellsSevenToThirtySeven) {
  CalendarView v = Month();
  // Shorter than the month on purpose: days 21 to 31 have no entry and must still get a box and a
  // background.
  v.dayEvents.resize(20);  // days the list does not reach have no events
  v.dayEvents[4] = {Timed("calendar/e0", U"uno", U"")};
  const CalendarButtons b = Draw(v);
  Read();
  const float s = kP, wx = b.window.x, wy = b.window.y;
  // Columns are 43 units apart and rows 40. Day 1 is in cell 6, column 6 of row 0, so its x is 284
  // + 258 = 542.
  EXPECT_TRUE(BoxNear(b.days[0], Box{wx + (284 + 43 * 6) * s, wy + 76 * s, 41 * s, 38 * s}));
  // Day 31 is in cell 36: 36 % 7 = 1 gives x = 284 + 43, and 36 / 7 = 5 gives y = 76 + 5 * 40.
  EXPECT_TRUE(BoxNear(b.days[30], Box{wx + (284 + 43) * s, wy + (76 + 200) * s, 41 * s, 38 * s}));
  for (const Box& cell : b.days) EXPECT_GT(cell.w, 0);
  std::vector<std::u32string> outside;
  for (const auto& t : texts) {
    // Days outside the month are recognised by their text colour, since their numbers also occur
    // inside it. The leading ones start at 30 - 6 + 1 = 25.
    if (t.colour == 0x5E5444) outside.push_back(t.text);
  }
  const std::vector<std::u32string> expected = {U"25", U"26", U"27", U"28", U"29", U"30",
                                                U"1",  U"2",  U"3",  U"4",  U"5"};
  EXPECT_EQ(outside, expected);
  // The backgrounds add up to the month's 31 days: one for today, one for day 5 with its event and
  // 29 plain. Cells outside the month therefore add none of these three.
  EXPECT_EQ(Count("cal/today_bg.png"), 1u);
  EXPECT_EQ(Count("cal/blue_bg.png"), 1u);
  EXPECT_EQ(Count("cal/black_bg.png"), 29u);
  EXPECT_TRUE(BoxNear(b.nextMonth, Box{wx + 560 * s, wy + 38 * s, 22 * s, 18 * s}));
  EXPECT_TRUE(BoxNear(b.previousMonth, Box{}));
  const r6test::TextRun* sunday = FindText(texts, U"Dom");
  ASSERT_NE(sunday, nullptr);
  EXPECT_EQ(sunday->colour, 0xE8A07Au);
  EXPECT_EQ(FindText(texts, U"Lun")->colour, 0xC9B48Au);
  EXPECT_NE(FindText(texts, U"Calendario (Mayo)"), nullptr);

  // The next month: no today, only the way back.
  v.monthOffset = 1;
  // Zero means that no day of the shown month is today, so no cell gets today's background.
  v.today = 0;
  const CalendarButtons next = Draw(v);
  Read();
  EXPECT_EQ(Count("cal/today_bg.png"), 0u);
  // wx and wy come from the first drawing. They still hold because the window's place depends on
  // the screen size and not on the month.
  EXPECT_TRUE(BoxNear(next.previousMonth, Box{wx + 286 * s, wy + 38 * s, 22 * s, 18 * s}));
  EXPECT_TRUE(BoxNear(next.nextMonth, Box{}));
  EXPECT_NE(FindText(texts, U"<"), nullptr);
  EXPECT_EQ(FindText(texts, U">"), nullptr);
}

// The scroll passed in may be out of range. The first row shown is held between 0 and the row
// count less 6, or at 0 when there are fewer rows than that.
TEST_F(CalendarDraw, TheListScrollsWithinItsRows) {
  struct Case {
    int rows, scroll, first, shown;
    bool bar;
  };
  // 7 rows at scroll 5 start at row 1, because 7 - 6 = 1; scroll -2 becomes 0; 3 rows at scroll 2
  // start at 0 and need no bar.
  const Case cases[] = {{7, 5, 1, 6, true}, {7, -2, 0, 6, true}, {3, 2, 0, 3, false},
                        {0, 0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows * 100 + c.scroll);
    CalendarView v = Month();
    // One character is enough for the number because no case has more than 9 rows.
    for (int i = 0; i < c.rows; ++i) v.activeRows.push_back(Row(U"fila" + std::u32string(1, U'0' + char32_t(i))));
    v.scroll = c.scroll;
    const CalendarButtons b = Draw(v);
    Read();
    const float s = kP, wx = b.window.x, wy = b.window.y;
    EXPECT_EQ(b.rowCount, c.rows);
    EXPECT_EQ(b.visibleRows, 6);
    ASSERT_EQ(b.rows.size(), size_t(c.shown));
    if (c.shown) {
      // b.rows counts from the first row shown, not from the start of the list: with first = 1,
      // b.rows[0] belongs to "fila1" but keeps the top place.
      EXPECT_TRUE(BoxNear(b.rows[0], Box{wx + 16 * s, wy + 91 * s, 232 * s, 41 * s}));
      EXPECT_NE(FindText(texts, U"fila" + std::u32string(1, U'0' + char32_t(c.first))), nullptr);
      if (c.first > 0) {
        EXPECT_EQ(FindText(texts, U"fila0"), nullptr);
      }
    }
    EXPECT_EQ(b.scrollTrack.w > 0, c.bar);
    EXPECT_EQ(b.scrollUp.w > 0, c.bar);
    if (c.bar) {
      // Position first / (n - 6) = 1, thumb 6 / 7 of the 232 inner units.
      // The bar's pieces at its x: up, down, then the thumb's top.
      std::vector<r6test::Quad> bar;
      for (const auto& q : r6test::QuadsWith(quads, "classic/misc.png")) {
        if (std::fabs(q.box.x - (wx + 252 * s)) < 1e-3f) bar.push_back(q);
      }
      ASSERT_GE(bar.size(), 3u);
      // The third piece is the top of the thumb: 90 + 20 = 110 units when the list is at its
      // start, 136 when it is at its end.
      EXPECT_NEAR(bar[2].box.y, wy + (90 + (c.first ? 26 : 0) + 20) * s, 1e-3f);
    }
    EXPECT_EQ(FindText(texts, U"Sin eventos activos") != nullptr, c.rows == 0);
    // The heading counts the whole list, so it says 7 even when 6 rows are shown.
    EXPECT_NE(FindText(texts, U"Activos (" + std::u32string(1, U'0' + char32_t(c.rows)) + U")"),
              nullptr);
  }
}

// Both popups limit their content, 8 description lines and 6 events, and then move to stay within
// the window. The selected row here is scrolled out of view and still gets its popup.
TEST_F(CalendarDraw, PopupsCapTheirLinesAndPlaceThemselves) {
  CalendarView v = Month();
  for (int i = 0; i < 7; ++i) v.activeRows.push_back(Row(U"f"));
  std::u32string description;
  for (int i = 0; i < 300; ++i) description += U"palabra ";
  v.activeRows[0].about = description;
  v.activeRows[0].title = U"evento";
  v.scroll = 5;  // first shown row 1: row 0 is above
  v.selectedRow = 0;
  v.selectedDay = 2;  // first grid row: the popup goes below the cell
  for (int i = 0; i < 9; ++i) v.selectedDayEvents.push_back(Timed("calendar/e1", U"ev", U"10:00"));
  v.selectedDayHeading = U"martes";
  const CalendarButtons b = Draw(v);
  Read();
  const float s = kP, wx = b.window.x, wy = b.window.y;
  // Eight description lines at most; the popup sits under the first shown row.
  const float h = 78 + 15 * 8;
  // With h = 198 the popup starts at 90 + 44 = 134, since the lowest start that fits is 358 - 198
  // = 160 and the highest allowed is 60.
  const float top = std::max(std::min(90.0f + 44, 358 - h), 60.0f);
  EXPECT_TRUE(BoxNear(b.eventPopover, Box{wx + 14 * s, wy + top * s, 248 * s, h * s}));
  size_t words = 0;
  // Counts text runs in the description's colour, one for each line drawn, not single words.
  for (const auto& t : texts) words += t.colour == 0xE6DCC4;
  EXPECT_EQ(words, 8u);
  // Day 2 is in the first row (column 0, row 1 of the grid): below the cell.
  const float x = 284, y = 76 + 40;
  const float dh = 36 + 24 * 6;
  // Centred on the cell it would start at 284 + 20.5 - 145 = 159.5, which is left of the allowed
  // range, so 282 is used.
  const float px = std::clamp(x + 20.5f - 145, 282.0f, 296.0f);
  // Above the cell it would start at 116 - 180 - 4 = -68, past the limit of 34, so it goes below
  // at 116 + 42 = 158.
  const float py = y - dh - 4 < 34 ? y + 42 : y - dh - 4;
  EXPECT_TRUE(BoxNear(b.dayPopover, Box{wx + px * s, wy + py * s, 290 * s, dh * s}));
  // Only the popup uses e1 here, so the count shows that 6 of the 9 events are drawn.
  EXPECT_EQ(Count("cal/e1.png"), 6u);
  size_t times = 0;
  for (const auto& t : texts) times += t.text == U"10:00";
  EXPECT_EQ(times, 6u);

  // No events: the day popup says so.
  v.selectedDayEvents.clear();
  v.selectedRow = 9;  // outside the list: no event popup
  const CalendarButtons empty = Draw(v);
  Read();
  EXPECT_NE(FindText(texts, U"Sin eventos"), nullptr);
  EXPECT_TRUE(BoxNear(empty.eventPopover, Box{}));
  // With no events the popup keeps room for one line: 36 + 24 = 60.
  EXPECT_NEAR(empty.dayPopover.h, 60 * s, 1e-3f);
}

// The picture shown is the whole part of clock / 2, modulo the number of events. For three events,
// 4.5 gives 2 and 6.1 gives 3 % 3 = 0, back at the first.
TEST_F(CalendarDraw, ADaysPictureChangesEveryTwoSecondsAndCountsTheRest) {
  CalendarView v = Month();
  v.dayEvents[9] = {Timed("calendar/e0", U"a", U""), Timed("calendar/e1", U"b", U""), Timed("calendar/e2", U"c", U"")};
  v.dayEvents[10] = {Timed("calendar/e0", U"a", U"")};
  struct Case {
    double clock;
    const char* picture;
  };
  for (const Case c : {Case{0, "cal/e0.png"}, Case{1.9, "cal/e0.png"}, Case{2.0, "cal/e1.png"},
                       Case{4.5, "cal/e2.png"}, Case{6.1, "cal/e0.png"}}) {
    v.updatedAt = c.clock;
    Draw(v);
    Read();
    SCOPED_TRACE(c.clock);
    // Day 11's single event is always e0.
    EXPECT_EQ(Count(c.picture), std::string(c.picture) == "cal/e0.png" ? 2u : 1u);
    size_t plus = 0;
    for (const auto& t : texts) plus += t.text.rfind(U"+", 0) == 0;
    // Day 11 has a single event, so only day 10 has a badge. Its number is the events not
    // pictured: 3 - 1 = 2.
    EXPECT_EQ(plus, 1u);
    EXPECT_NE(FindText(texts, U"+2"), nullptr);
  }
}

TEST_F(CalendarDraw, FittedTextsEndInAnEllipsisAndKeepOneCharacter) {
  CalendarView v = Month();
  v.activeRows = {Row(std::u32string(80, U'W')), Row(U"corto")};
  v.selectedDay = 20;
  // A time of 200 digits leaves no width for the title beside it, which forces the shortest form
  // of a fitted title.
  v.selectedDayEvents = {Timed("calendar/e0", U"titulo", std::u32string(200, U'9'))};
  Draw(v);
  Read();
  const r6test::TextRun* shortRow = FindText(texts, U"corto");
  ASSERT_NE(shortRow, nullptr);
  bool cut = false, single = false;
  for (const auto& t : texts) {
    if (t.text.size() > 2 && t.text.rfind(U"WW", 0) == 0) {
      // The limit is in pixels and uses font 11, which matches the drawing only because the
      // default height gives scale 1.
      cut = t.text.back() == U'…' && hud.Width(hud.clientFont, t.text) <= 186 * kP;
    }
    if (t.text == U"t…") single = true;  // no room beside the time: one character stays
  }
  EXPECT_TRUE(cut);
  EXPECT_TRUE(single);
}

TEST_F(CalendarDraw, PictureNamesThatCouldLeaveTheDataFoldersShowNothing) {
  CalendarView v = Month();
  // The length is given because the text holds a zero byte. Built from the literal alone, the
  // string would end at "calendar/a".
  const std::vector<std::string> hostile = {"calendar/../../secret", "/etc/passwd",
                                            std::string("calendar/a\0b", 12), "..",
                                            "calendar/..\\..\\x"};
  for (const std::string& name : hostile) {
    v.activeRows.push_back(Row(U"r"));
    v.activeRows.back().picture = name;
    // All the names go on day 1. Its cell shows one picture at a time, but the five also fit in
    // the list's 6 rows and the popup's 6 lines, so each name is used.
    v.dayEvents[0].push_back(Timed(name, U"e", U""));
  }
  v.selectedDay = 1;
  v.selectedDayEvents = v.dayEvents[0];
  // Forget what was read before, so the paths checked below come from this drawing.
  reads.clear();
  Draw(v);
  Read();
  for (const auto& [path, count] : reads) {
    EXPECT_EQ(path.find(".."), std::string::npos) << path;
    EXPECT_NE(path.front(), '/') << path;
    EXPECT_EQ(path.find('\0'), std::string::npos) << path;
  }
  // A plain name reads its kind's picture, and draws it when present.
  files["ui/hud/events/kinds/fish.png"] = r6test::SolidPng(4, 4);
  v = Month();
  v.activeRows = {Row(U"r")};
  // SetUp gives this name no classic sprite, unlike e0 to e2, so the picture has to come from the
  // file in the kinds folder.
  v.activeRows[0].picture = "calendar/fish";
  Draw(v);
  Read();
  EXPECT_EQ(Count("ui/hud/events/kinds/fish"), 1u);
}

// --- the classic look (no desktop screen, no kit art) ---

class CalendarClassic : public CalendarDraw {
 protected:
  // The base SetUp turns the desktop point on, so it has to be cleared after that call. No kit art
  // is added, which leaves the classic look.
  void SetUp() override {
    CalendarDraw::SetUp();
    r6m::gDesktopPoint = 0;
  }
  void TearDown() override {
    r6m::gDesktopPoint = 0;
    CalendarDraw::TearDown();
  }
  // An event with the lines the side panel prints. An empty about gives three lines, a filled one
  // adds its wrapped lines.
  static CalendarView::Event Full(const std::string& picture, const std::u32string& title,
                                  const std::u32string& about, bool running = false) {
    CalendarView::Event e = Timed(picture, title, U"");
    e.startLine = U"Desde las: 10:00  Hasta: 12:00";
    e.placeLine = U"Derrin · Todos los CH";
    e.about = about;
    e.running = running;
    return e;
  }
};

// Weeks set the height (48 per week and 68), the month's first weekday the
// cells; one arrow per month.
TEST_F(CalendarClassic, WeeksCellsAndOneArrow) {
  struct Case {
    int32_t firstWeekday, days, monthOffset;
    float height;
  };
  // Cells up to the month's last day, in whole weeks: 6 + 31 = 37 needs 6 and gives 6 * 48 + 68 =
  // 356; 28 fills exactly 4, so 260; 3 + 30 = 33 needs 5, so 308.
  const Case cases[] = {{6, 31, 0, 356}, {0, 28, 1, 260}, {3, 30, 0, 308}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstWeekday * 100 + c.days);
    CalendarView v = Month();
    v.firstWeekday = c.firstWeekday;
    v.daysInMonth = c.days;
    v.dayEvents.resize(size_t(c.days));
    v.monthOffset = c.monthOffset;
    const CalendarButtons b = Draw(v, 800 * kP);
    const float s = kP;
    EXPECT_NEAR(b.window.h, c.height * s, 1e-3f);
    EXPECT_NEAR(b.window.w, 620 * s, 1e-3f);
    // The rounding is done in units, before the scale: (800 - 356) / 2 = 222 units, which is 444
    // pixels.
    EXPECT_NEAR(b.window.y, std::round((800 - c.height) / 2) * s, 1e-3f);
    EXPECT_TRUE(BoxNear(b.days[0], Box{b.window.x + (12 + 48 * float(c.firstWeekday)) * s,
                                       b.window.y + 56 * s, 46 * s, 46 * s}));
    // Cell of the last day, counted from 0. In the first case it is 36, so column 1 of the sixth
    // week.
    const int32_t last = c.firstWeekday + c.days - 1;
    EXPECT_TRUE(BoxNear(b.days[size_t(c.days - 1)],
                        Box{b.window.x + (12 + 48 * float(last % 7)) * s,
                            b.window.y + (56 + 48 * float(last / 7)) * s, 46 * s, 46 * s}));
    // The array has room for 31 days. Days that the month lacks must have empty boxes, or a tap
    // could hit one.
    for (size_t d = size_t(c.days); d < 31; ++d) EXPECT_TRUE(BoxNear(b.days[d], Box{}));
    EXPECT_EQ(b.nextMonth.w > 0, c.monthOffset == 0);
    EXPECT_EQ(b.previousMonth.w > 0, c.monthOffset == 1);
    EXPECT_TRUE(BoxNear(b.listArea, Box{b.window.x + 358 * s, b.window.y + 44 * s, 250 * s,
                                        (c.height - 56) * s}));
    EXPECT_TRUE(BoxNear(b.todayButton, Box{}));
    EXPECT_TRUE(b.rows.empty());
  }
}

// A day's pictures take turns every two seconds.
TEST_F(CalendarClassic, PicturesTakeTurns) {
  CalendarView v = Month();
  v.dayEvents[9] = {Timed("calendar/e0", U"a", U""), Timed("calendar/e1", U"b", U""),
                    Timed("calendar/e2", U"c", U"")};
  struct Case {
    double clock;
    const char* picture;
  };
  for (const Case c : {Case{0, "cal/e0.png"}, Case{1.9, "cal/e0.png"}, Case{2.0, "cal/e1.png"},
                       Case{5.9, "cal/e2.png"}, Case{6.0, "cal/e0.png"}}) {
    SCOPED_TRACE(c.clock);
    v.updatedAt = c.clock;
    Draw(v);
    Read();
    // Only day 10 has events, and this look has no row list to draw pictures of its own, so
    // exactly one picture shows at any time.
    EXPECT_EQ(Count(c.picture), 1u);
    EXPECT_EQ(Count("cal/blue_bg.png"), 1u);
  }
}

// The side panel lists the focus day: title, start, place, the wrapped
// description and a separator between events but not after the last.
TEST_F(CalendarClassic, SidePanelLinesAndScroll) {
  CalendarView v = Month();
  v.focusDay = 5;
  CalendarButtons b = Draw(v);
  Read();
  EXPECT_NE(FindText(texts, U"Día 5"), nullptr);
  EXPECT_NE(FindText(texts, U"Sin eventos"), nullptr);
  EXPECT_EQ(b.rowCount, 0);
  EXPECT_TRUE(BoxNear(b.scrollUp, Box{}));

  // There is no space to break at, so the word must stay whole on one line and not be cut or
  // dropped.
  const std::u32string longWord(80, U'x');
  v.dayEvents[4] = {Full("calendar/e0", U"Uno", longWord, true), Full("calendar/e1", U"Dos", U"")};
  b = Draw(v);
  Read();
  // 4 lines, a separator, then 3 lines (an empty description gives none).
  EXPECT_EQ(b.rowCount, 8);
  EXPECT_NE(FindText(texts, longWord), nullptr) << "a single long word keeps its line";
  const r6test::TextRun* running = FindText(texts, U"Uno  (en curso)");
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->colour, 0x7CFC7Cu);
  const r6test::TextRun* other = FindText(texts, U"Dos");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->colour, 0xFFF1D6u);
  EXPECT_FLOAT_EQ(b.rowPitch, 15 * kP);
  // 31 days from a Sunday: a panel of 300 units holds (300 - 46) / 15 lines.
  EXPECT_EQ(b.visibleRows, 16);
  EXPECT_TRUE(BoxNear(b.scrollUp, Box{})) << "all lines fit";

  // Many events: the lines scroll and the bar appears.
  std::u32string words;
  for (int i = 0; i < 30; ++i) words += U"palabra ";
  // Even with one description line each, four events make 4 * 4 + 3 separators = 19 lines, more
  // than the 16 that fit.
  v.dayEvents[4].assign(4, Full("calendar/e0", U"Otro", words));
  v.scroll = 1000;
  b = Draw(v);
  Read();
  EXPECT_GT(b.rowCount, b.visibleRows);
  EXPECT_GT(b.scrollUp.w, 0);
  EXPECT_GT(b.scrollDown.w, 0);
}

// The title joins its own words and the month's name, each translated where
// they are joined: neither stays Spanish in another language. The weekday
// labels are translated once, by the drawing: German's Thursday ("Do") is
// Spanish's Sunday, which a second pass would turn into "So".
TEST_F(CalendarClassic, TheTitleAndWeekdaysAreDrawnInTheInterfaceLanguage) {
  // The language is global to the program. A destructor puts Spanish back even when a failed
  // ASSERT leaves the test early, so later tests still find their Spanish texts.
  struct Spanish {
    ~Spanish() { r6m::SetAppLanguage("es"); }
  } restore;
  // A fixed zone keeps the month in the title independent of the machine that runs the test.
  r6test::ScopedZone zone("UTC");
  const int64_t january = 1768478400;  // 2026-01-15 12:00 UTC
  const struct {
    const char* language;
    std::u32string title;
    std::array<std::u32string, 7> week;
  } cases[] = {
      {"es", U"Calendario de Eventos: Enero 2026", {U"Lu", U"Ma", U"Mi", U"Ju", U"Vi", U"Sá", U"Do"}},
      {"en", U"Event calendar: January 2026", {U"Mo", U"Tu", U"We", U"Th", U"Fr", U"Sa", U"Su"}},
      {"pl", U"Kalendarz wydarzeń: Styczeń 2026", {U"Pn", U"Wt", U"Śr", U"Cz", U"Pt", U"So", U"Nd"}},
      {"de", U"Eventkalender: Januar 2026", {U"Mo", U"Di", U"Mi", U"Do", U"Fr", U"Sa", U"So"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    r6m::SetAppLanguage(c.language);
    CalendarView v;
    // The view is opened and filled by the calendar's own functions and not by Month, because the
    // title and weekday names under test come from them.
    r6app::OpenCalendar(v);
    r6app::UpdateCalendar(v, {}, {}, january, 1);
    Draw(v);
    Read();
    EXPECT_NE(FindText(texts, c.title), nullptr);
    for (size_t i = 0; i < c.week.size(); ++i) {
      const r6test::TextRun* day = FindText(texts, c.week[i]);
      ASSERT_NE(day, nullptr) << "weekday " << i;
      if (i > 0) {
        // Finding the label is not enough: it must also stand to the right of the day before, so
        // that the week keeps its order from Monday.
        EXPECT_GT(day->x, FindText(texts, c.week[i - 1])->x) << "weekday " << i;
      }
    }
  }
}

// --- the kit look (touch screen with the kit's event art) ---

class CalendarKit : public CalendarDraw {
 protected:
  // The desktop point is off as in the classic fixture; the event art added here is what turns the
  // look into the kit's. Only e1 gets a kind picture, so the e0 of list rows never adds to a count
  // of e1.
  void SetUp() override {
    CalendarDraw::SetUp();
    r6m::gDesktopPoint = 0;
    for (const char* name : {"events/evt_row", "events/cal_cell", "events/cal_cell_empty",
                             "events/cal_cell_today", "events/cal_cell_selected", "events/cal_more",
                             "events/cal_popover", "events/cal_popover_pointer",
                             "win_scroll_thumb", "events/kinds/e1"}) {
      files["ui/hud/" + std::string(name) + ".png"] = r6test::SolidPng(4, 4);
    }
  }
  void TearDown() override {
    r6m::gDesktopPoint = 0;
    CalendarDraw::TearDown();
  }
  // Pixels per design unit: the window's 386 units and a margin of 8 above and below make 402. At
  // the default height that is 760 / 402, about 1.89.
  float S(float h = 380 * kP) const { return h / 402; }
  // A design point of the kit window.
  float X(float x, float w = 1600, float h = 380 * kP) const {
    // The window's left edge is design x 32 and is rounded to a whole pixel; other points are
    // measured from that edge without rounding of their own. X(32) is therefore exactly the
    // window's left.
    return std::round((w - 810 * S(h)) / 2) - 32 * S(h) + x * S(h);
  }
  float Y(float y, float h = 380 * kP) const { return std::round((h - 386 * S(h)) / 2) - 8 * S(h) + y * S(h); }
};

// Four rows at most, the thumb's length from the row count, the boxes of
// the rows drawn from the limited scroll.
TEST_F(CalendarKit, FourRowsAndTheScrollBar) {
  CalendarView v = Month();
  for (int i = 0; i < 5; ++i) v.activeRows.push_back(Row(U"fila " + r6m::NumberText(i)));
  // Only 5 - 4 = 1 is possible, so rows 1 to 4 are expected.
  v.scroll = 9;  // past the end after a shrink
  const CalendarButtons b = Draw(v);
  Read();
  const float s = S();
  EXPECT_TRUE(BoxNear(b.window, Box{X(32), Y(8), 810 * s, 386 * s}));
  EXPECT_EQ(b.rowCount, 5);
  EXPECT_EQ(b.visibleRows, 4);
  EXPECT_FLOAT_EQ(b.rowPitch, 56 * s);
  ASSERT_EQ(b.rows.size(), 4u);
  EXPECT_TRUE(BoxNear(b.rows[0], Box{X(52), Y(142), 304 * s, 52 * s}));
  EXPECT_EQ(FindText(texts, U"fila 0"), nullptr) << "the last four rows show";
  EXPECT_NE(FindText(texts, U"fila 4"), nullptr);
  const std::vector<r6test::Quad> thumb = r6test::QuadsWith(quads, "ui/hud/win_scroll_thumb");
  float top = 1e9f, bottom = -1e9f;
  // The thumb may be drawn in several pieces, so its length is taken from the highest top to the
  // lowest bottom.
  for (const r6test::Quad& q : thumb) {
    top = std::min(top, q.box.y);
    bottom = std::max(bottom, q.box.y + q.box.h);
  }
  ASSERT_FALSE(thumb.empty());
  EXPECT_NEAR((bottom - top) / s, 236.0f * 236.0f / 284.0f, 0.05f);  // about 196
  EXPECT_NEAR(bottom, Y(138 + 236), 0.05f) << "scrolled to the end";
  // This look draws a thumb but reports no boxes for arrows or track; the page is moved by the row
  // pitch and counts alone.
  EXPECT_TRUE(BoxNear(b.scrollUp, Box{}));
  EXPECT_TRUE(BoxNear(b.scrollTrack, Box{}));
  EXPECT_GT(b.todayButton.w, 0);
  EXPECT_GT(b.cards.w, 0);
  EXPECT_GT(b.catchKing.w, 0);
  EXPECT_GT(b.nextMonth.w, 0);
  EXPECT_TRUE(BoxNear(b.previousMonth, Box{}));
}

// Pop-overs: the event's stays in the panel, the day's stands above its cell
// with a pointer unless that passes the top; a day of 9 events shows +8 and
// 6 lines.
TEST_F(CalendarKit, PopOversAndTheBadge) {
  CalendarView v = Month();
  for (int i = 0; i < 4; ++i) v.activeRows.push_back(Row(U"fila"));
  v.selectedRow = 3;
  CalendarButtons b = Draw(v);
  const float s = S();
  ASSERT_GT(b.eventPopover.w, 0);
  // The fourth row starts at 142 + 3 * 56 = 310, and 83 more units would pass 382. The pop-over
  // therefore starts at 382 - 83 = 299.
  EXPECT_NEAR(b.eventPopover.y + b.eventPopover.h, Y(382), 0.05f) << "moved up to end at 382";
  EXPECT_NEAR(b.eventPopover.h, 83 * s, 0.05f);

  struct Case {
    int32_t day;
    bool above;
  };
  // The 1st is a Sunday: the first line; the 30th on the sixth line.
  for (const Case c : {Case{1, false}, Case{30, true}}) {
    SCOPED_TRACE(c.day);
    v = Month();
    v.selectedDay = c.day;
    v.dayEvents[size_t(c.day - 1)].assign(9, Timed("calendar/e1", U"ev", U"10:00"));
    // The two lists are separate inputs: dayEvents feeds the cell's picture and badge,
    // selectedDayEvents the pop-over's lines. Setting only one would leave the other part empty.
    v.selectedDayEvents = v.dayEvents[size_t(c.day - 1)];
    b = Draw(v);
    Read();
    const int32_t cell = c.day + v.firstWeekday - 1;
    const float ct = 104 + 38 * float(cell / 7);
    const float h = 27 * 6 + 43;
    EXPECT_NEAR(b.dayPopover.h, h * s, 0.05f);
    EXPECT_NEAR(b.dayPopover.y, Y(c.above ? ct - h - 8 : ct + 44), 0.05f);
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/events/cal_popover_pointer").size(), c.above ? 1u : 0u);
    EXPECT_NE(FindText(texts, U"+8"), nullptr);
    // Six lines' pictures in the pop-over and the cell's one.
    EXPECT_EQ(r6test::QuadsWith(quads, "ui/hud/events/kinds/e1").size(), 7u);
  }
}

TEST_F(CalendarKit, FitTextKeepsACharacterAndCountLabelTucksTheYear) {
  const std::u32string longTitle(200, U'W');
  const std::u32string fitted = r6app::FitCalendarText(hud, 12, longTitle, 50);
  EXPECT_EQ(fitted.back(), U'…');
  EXPECT_LE(hud.Width(12, fitted), 50.0f);
  // Keeping one character goes before the width: the result is wider than the 1 pixel asked for,
  // so callers cannot rely on the limit for very small widths.
  EXPECT_EQ(r6app::FitCalendarText(hud, 12, U"WWW", 1), U"W…") << "one character stays";
  EXPECT_EQ(r6app::FitCalendarText(hud, 12, U"ab", 1000), U"ab");

  CalendarView v = Month();
  v.monthNumber = U"3/2025";
  Draw(v);
  Read();
  const r6test::TextRun* head = FindText(texts, U"(3/");
  const r6test::TextRun* year = FindText(texts, U"2025)");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(year, nullptr);
  const float headEnd = head->x + hud.Width(12, U"(3/");
  // The month number is drawn in two runs split after the slash. The year starts 0.35 of a slash's
  // width before the first run ends, and one pixel of difference is allowed.
  EXPECT_NEAR(year->x, headEnd - 0.35f * hud.Width(12, U"/"), 1.0f);
}

}  // namespace calendar_draw_test
