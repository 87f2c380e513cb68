// The calendar's fill: month facts in four zones over 1990 to 2040 against a
// zoneinfo model, the day lists of events that cross months, the two lists
// with their countdowns and order, the repairs of the window's choices, and
// a view kept from frame to frame matching a new one at every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "features/atlas/calendar.h"
#include "tests/support/run_process.h"
#include "tests/support/scoped_zone.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace {

using Event = r6net::World::CalendarEvent;
using r6app::CalendarView;

// Checks what UpdateCalendar writes into a CalendarView for given events, time and choices.
// Expected month facts and local times come from a separate Python process, asked through Ask and
// At, while the C++ side works in the zone set by ScopedZone, so both must name the same zone.
// Fill opens a view and runs one update; DaysOf turns the day lists back into day numbers. The
// last test updates one view through a series of changes and compares it with a fresh view after
// each.
const std::vector<std::string> kZones = {"UTC", "Europe/Madrid", "Pacific/Auckland",
                                         "America/Sao_Paulo"};

// Sends the questions as the script's standard input and returns its output split into lines. Each
// call starts a process, so large sets of questions belong in one call. A failed run is recorded
// but does not stop the caller, which must be ready for too few lines.
std::vector<std::string> Ask(const std::string& lines) {
  const r6test::ProcessResult py = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/calendar_month_oracle.py", {}, lines);
  EXPECT_EQ(py.exitCode, 0) << "the Python model failed (is /usr/bin/python3 there?)";
  std::vector<std::string> out;
  std::istringstream in(py.out);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Local time in `zone` by the model.
int64_t At(const std::string& zone, int y, int m, int d, int h, int min = 0) {
  // Builds one question, such as "at Europe/Madrid 2025 12 9 10 0", with the minute last and a
  // newline to end it.
  const std::vector<std::string> out = Ask("at " + zone + " " + std::to_string(y) + " " +
                                           std::to_string(m) + " " + std::to_string(d) + " " +
                                           std::to_string(h) + " " + std::to_string(min) + "\n");
  // With no answer the result is 0 instead of a read past the end of the vector.
  return out.empty() ? 0 : std::stoll(out[0]);
}

// The kind is an index into r6m::kEventKinds. The tests pass an end of 0 for an event without one;
// fields such as values and day keep their defaults until the caller sets them.
Event Timed(uint8_t kind, int64_t start, int64_t end) {
  Event e;
  e.eventIndex = kind;
  e.startTime = start;
  e.endTime = end;
  return e;
}

CalendarView Fill(const std::vector<Event>& events, int64_t now, int32_t monthOffset = 0,
                  CalendarView v = {}) {
  // Opening resets the choices, month offset included, so it comes before the offset is set. A
  // view that is already open skips it and keeps its chosen days from one Fill to the next.
  if (!v.open) r6app::OpenCalendar(v);
  v.monthOffset = monthOffset;
  // The fixed 12.5 is the steady time that must come back in updatedAt.
  r6app::UpdateCalendar(v, events, {}, now, 12.5);
  return v;
}

// The days (1-based) whose list holds an event of `kind`.
std::vector<int32_t> DaysOf(const CalendarView& v, uint8_t kind) {
  std::vector<int32_t> days;
  // The view's entries carry no kind number, so the picture name identifies the event; two kinds
  // sharing a picture could not be told apart here.
  const std::string picture = std::string("calendar/") + r6m::kEventKinds[kind].picture;
  for (size_t d = 0; d < v.dayEvents.size(); ++d) {
    for (const CalendarView::Event& e : v.dayEvents[d]) {
      if (e.picture == picture) {
        days.push_back(int32_t(d) + 1);
        // One match is enough, so a day is listed once however many of its entries have the
        // picture.
        break;
      }
    }
  }
  return days;
}

TEST(CalendarUpdate, MonthFactsFollowTheZoneFrom1990To2040) {
  // All the questions go to the model in one run: 4 zones by 51 years by 12 months is 2448 lines.
  std::string ask;
  for (const std::string& z : kZones) {
    for (int y = 1990; y <= 2040; ++y) {
      for (int m = 1; m <= 12; ++m) {
        ask += "month " + z + " " + std::to_string(y) + " " + std::to_string(m) + "\n";
      }
    }
  }
  const std::vector<std::string> answers = Ask(ask);
  // Must stop the test on a mismatch, because the loops below index the answers without checking
  // again.
  ASSERT_EQ(answers.size(), kZones.size() * 51 * 12);
  r6test::ScopedZone zone("UTC");
  size_t i = 0;
  for (const std::string& z : kZones) {
    zone.Set(z);
    for (int y = 1990; y <= 2040; ++y) {
      // The index advances in the same zone, year and month order in which the questions were
      // written, so answers[i] belongs to the month being checked. It sits in the loop header so
      // that the continue below still advances it.
      for (int m = 1; m <= 12; ++m, ++i) {
        std::istringstream line(answers[i]);
        int64_t now = 0;
        int32_t weekday = 0, days = 0, previous = 0;
        ASSERT_TRUE(line >> now >> weekday >> days >> previous);
        const CalendarView v = Fill({}, now);
        ASSERT_EQ(v.firstWeekday, weekday) << z << " " << y << "-" << m;
        ASSERT_EQ(v.daysInMonth, days) << z << " " << y << "-" << m;
        ASSERT_EQ(v.daysInPreviousMonth, previous) << z << " " << y << "-" << m;
        ASSERT_EQ(v.today, 15);
        ASSERT_EQ(v.dayEvents.size(), size_t(days));
        ASSERT_EQ(v.monthNumber, r6m::DecodeUtf8(std::to_string(m) + "/" + std::to_string(y)));
        // The next month: December gives January of the next year.
        if (y == 2040 && m == 12) continue;
        // The following answer is the following month in the same zone. December 2040 was skipped
        // above because its next line belongs to another zone or, for the last zone, does not
        // exist.
        std::istringstream nextLine(answers[i + 1]);
        int64_t nextNow = 0;
        int32_t nextWeekday = 0, nextDays = 0;
        ASSERT_TRUE(nextLine >> nextNow >> nextWeekday >> nextDays);
        const CalendarView n = Fill({}, now, 1);
        ASSERT_EQ(n.firstWeekday, nextWeekday) << z << " " << y << "-" << m << " next";
        ASSERT_EQ(n.daysInMonth, nextDays) << z << " " << y << "-" << m << " next";
        ASSERT_EQ(n.daysInPreviousMonth, days);
        // Today lies in the month before the one shown, so no day is marked and the focus falls
        // back to the 1st.
        ASSERT_EQ(n.today, 0);
        ASSERT_EQ(n.focusDay, 1);
      }
    }
  }
}

TEST(CalendarUpdate, TitlesAndHeadings) {
  r6test::ScopedZone zone("Europe/Madrid");
  const int64_t now = At("Europe/Madrid", 2025, 12, 9, 10);  // a Tuesday
  CalendarView v = Fill({}, now);
  EXPECT_EQ(v.title, U"Diciembre 2025");
  EXPECT_EQ(v.todayHeading, U"martes 9 de diciembre de 2025");
  EXPECT_EQ(v.focusDay, 9);
  // The view goes back into Fill while open, so this choice and the focus day 9 from the first
  // fill both survive the move to January. A new view showing the next month would start its focus
  // at 1.
  v.selectedDay = 1;
  v = Fill({}, now, 1, v);
  EXPECT_EQ(v.title, U"Enero 2026");
  EXPECT_EQ(v.monthNumber, U"1/2026");
  EXPECT_EQ(v.todayHeading, U"martes 9 de diciembre de 2025") << "always the real today";
  EXPECT_EQ(v.selectedDayHeading, U"jueves 1 de enero");
  EXPECT_EQ(v.focusDay, 9) << "a chosen focus day stays within the month";
  // Today on the 1st: the focus day starts at 1.
  EXPECT_EQ(Fill({}, At("Europe/Madrid", 2025, 11, 1, 10)).focusDay, 1);
}

// Events that cross the ends of the month, in every zone.
TEST(CalendarUpdate, DayListsAcrossMonths) {
  r6test::ScopedZone zone("UTC");
  for (const std::string& z : kZones) {
    SCOPED_TRACE(z);
    zone.Set(z);
    const int64_t now = At(z, 2025, 4, 10, 12);  // April: 30 days
    // Undated events have a day number but no month, so they appear in whichever month is shown if
    // it has that day: day 3 in both April and May, day 31 in May only.
    Event undated;
    undated.eventIndex = 5;
    undated.day = 31;
    Event undated2 = undated;
    undated2.eventIndex = 6;
    undated2.day = 3;
    const std::vector<Event> events = {
        Timed(2, At(z, 2025, 4, 29, 20), At(z, 2025, 5, 2, 0)),   // ends at midnight
        Timed(3, At(z, 2025, 3, 20, 10), At(z, 2025, 6, 3, 10)),  // around the whole month
        Timed(4, At(z, 2025, 4, 12, 9), 0),                       // no end: its start day
        Timed(7, At(z, 2025, 4, 1, 0), At(z, 2025, 4, 1, 0)),     // ends as it starts
        Timed(8, At(z, 2025, 5, 1, 0), At(z, 2025, 5, 1, 1)),     // next month only
        undated, undated2,
        Timed(9, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()),
        Timed(10, 1, std::numeric_limits<int64_t>::max()),
    };
    const CalendarView april = Fill(events, now);
    // The end is exclusive: an event ending on 2 May at 00:00 covers 29 and 30 April and 1 May,
    // but not the 2nd. The May check below expects just the 1st.
    EXPECT_EQ(DaysOf(april, 2), (std::vector<int32_t>{29, 30}));
    EXPECT_EQ(DaysOf(april, 3).size(), 30u);
    EXPECT_EQ(DaysOf(april, 4), (std::vector<int32_t>{12}));
    // An end equal to the start would cover nothing under an exclusive end, yet the event still
    // counts on its start day.
    EXPECT_EQ(DaysOf(april, 7), (std::vector<int32_t>{1}));
    EXPECT_TRUE(DaysOf(april, 8).empty());
    EXPECT_TRUE(DaysOf(april, 5).empty()) << "day 31 is past April";
    EXPECT_EQ(DaysOf(april, 6), (std::vector<int32_t>{3}));
    EXPECT_TRUE(DaysOf(april, 9).empty()) << "a time past the zone functions counts as none";
    const CalendarView may = Fill(events, now, 1);
    EXPECT_EQ(DaysOf(may, 2), (std::vector<int32_t>{1}));
    EXPECT_EQ(DaysOf(may, 3).size(), 31u);
    EXPECT_EQ(DaysOf(may, 8), (std::vector<int32_t>{1}));
    EXPECT_EQ(DaysOf(may, 5), (std::vector<int32_t>{31}));
    EXPECT_EQ(DaysOf(may, 6), (std::vector<int32_t>{3}));
    // Undated events are in neither list.
    for (const CalendarView::Row& r : april.comingRows) EXPECT_NE(r.picture, "calendar/dungeon_cooldown_event");
    for (const CalendarView::Row& r : april.activeRows) EXPECT_NE(r.picture, "calendar/dungeon_cooldown_event");
  }
}

TEST(CalendarUpdate, CountdownTexts) {
  struct Case {
    int64_t seconds;
    std::u32string text;
  };
  // Units are cut down, not rounded: 119 s is 1 min and 3599 s is 59 min. Anything under a minute,
  // negative values included, reads 1 min. From one hour the text has hours and minutes, from one
  // day days and hours, so the odd 59 s in the two-day case vanish. The largest value leaves 55807
  // s after its whole days, which is 15 h.
  const Case cases[] = {{std::numeric_limits<int64_t>::min(), U"1 min"},
                        {-5, U"1 min"},
                        {0, U"1 min"},
                        {119, U"1 min"},
                        {120, U"2 min"},
                        {3599, U"59 min"},
                        {3600, U"1 h 0 min"},
                        {86399, U"23 h 59 min"},
                        {86400, U"1 d 0 h"},
                        {2 * 86400 + 5 * 3600 + 59, U"2 d 5 h"},
                        {std::numeric_limits<int64_t>::max(), U"106751991167300 d 15 h"}};
  for (const Case& c : cases) EXPECT_EQ(r6app::CountdownText(c.seconds), c.text) << c.seconds;
}

// Running rows by their end, coming rows by their start, equal keys in the
// server's order; ended events and passed starts without an end leave.
TEST(CalendarUpdate, ListsSortStablyAndDropWhatIsOver) {
  r6test::ScopedZone zone("UTC");
  const int64_t now = 1'750'000'000;
  std::vector<Event> events = {
      Timed(2, now + 7200, now + 9000),   // coming, second by start
      Timed(13, now - 100, now + 1800),   // running, ends soon
      Timed(14, now + 7200, 0),           // coming, same start: after kind 2
      Timed(15, now - 100, 0),            // started without an end: gone
      Timed(16, now - 9000, now - 10),    // over
      Timed(17, now + 60, now + 120),     // coming first
      Timed(18, now - 50, now + 7200),    // running, second
      Timed(19, now - 50, std::numeric_limits<int64_t>::max()),  // running, last
      Timed(20, std::numeric_limits<int64_t>::max(), 0),         // coming, last
  };
  // Index 1 is the kind 13 event; its first value is the figure shown as "50%" in the title below.
  events[1].values[0] = 50;
  const CalendarView v = Fill(events, now);
  std::vector<std::string> active, coming;
  for (const CalendarView::Row& r : v.activeRows) active.push_back(r.picture);
  for (const CalendarView::Row& r : v.comingRows) coming.push_back(r.picture);
  EXPECT_EQ(active, (std::vector<std::string>{"calendar/exp_event", "calendar/keys_event",
                                              "calendar/begginer_event"}));
  // Kinds 17, 2, 14 and 20 in that order. Kinds 2 and 14 both start at now + 7200, so only their
  // order in the input decides between them.
  EXPECT_EQ(coming, (std::vector<std::string>{"calendar/king_event", "calendar/double_boss_loot_event",
                                              "calendar/item_drop_event", "calendar/christmas_event"}));
  ASSERT_EQ(v.activeRows.size(), 3u);
  EXPECT_TRUE(v.activeRows[0].endsSoon);
  EXPECT_EQ(v.activeRows[0].countdown, U"30 min");
  EXPECT_EQ(v.activeRows[0].title, U"Evento de Experiencia: 50%");
  EXPECT_EQ(v.activeRows[0].colour, "violet");
  EXPECT_FALSE(v.activeRows[1].endsSoon);
  EXPECT_EQ(v.activeRows[1].countdown, U"2 h 0 min");
  // A coming row counts down to its start, not its end: kind 2 starts in 7200 s, giving 2 h 0 min,
  // though it ends at 9000 s.
  EXPECT_EQ(v.comingRows[1].countdown, U"2 h 0 min");
  EXPECT_FALSE(v.comingRows[0].endsSoon) << "never for coming events";
  EXPECT_EQ(v.updatedAt, 12.5);
}

// Out-of-range choices are repaired every frame.
TEST(CalendarUpdate, RepairsTheChoices) {
  r6test::ScopedZone zone("UTC");
  const int64_t now = 1'750'000'000;  // 2025-06-15
  // One coming and one running event give each list a single row, so 0 is the only row that can
  // stay selected on either tab.
  const std::vector<Event> events = {Timed(2, now + 60, now + 120), Timed(3, now - 60, now + 120)};
  struct Case {
    const char* name;
    int32_t monthOffset, tab, selectedRow, selectedDay, focusDay;
    int32_t wantOffset, wantTab, wantRow, wantDay, wantFocus;
  };
  // Each repair has its own rule. Offset and tab are clamped to 0 or 1. A row outside the list
  // becomes -1, and a selected day outside the month becomes 0. A focus day past the end is
  // clamped, 40 to 30 in June, while zero or less takes today, the 15th, or the 1st when the next
  // month is shown.
  const Case cases[] = {
      {"in range", 0, 1, 0, 20, 3, 0, 1, 0, 20, 3},
      {"offset and tab clamped", 7, -2, 0, 0, 0, 1, 0, 0, 0, 1},
      {"negative offset", -1, 5, 1, 0, 0, 0, 1, -1, 0, 15},
      {"a row past the list", 0, 0, 1, 0, 0, 0, 0, -1, 0, 15},
      {"a day past the month", 0, 0, -1, 31, 40, 0, 0, -1, 0, 30},
      {"a negative day", 0, 0, -1, -4, -2, 0, 0, -1, 0, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarView v;
    // Set directly, so the out-of-range choices reach UpdateCalendar just as the case gives them.
    v.open = true;
    v.monthOffset = c.monthOffset;
    v.tab = c.tab;
    v.selectedRow = c.selectedRow;
    v.selectedDay = c.selectedDay;
    v.focusDay = c.focusDay;
    r6app::UpdateCalendar(v, events, {}, now, 0);
    EXPECT_EQ(v.monthOffset, c.wantOffset);
    EXPECT_EQ(v.tab, c.wantTab);
    EXPECT_EQ(v.selectedRow, c.wantRow);
    EXPECT_EQ(v.selectedDay, c.wantDay);
    EXPECT_EQ(v.focusDay, c.wantFocus);
    // The heading is empty exactly when no day is selected, so a cleared choice must not leave its
    // old heading behind.
    EXPECT_EQ(v.selectedDayHeading.empty(), c.wantDay == 0);
  }
  // Closed: nothing is refreshed.
  CalendarView closed;
  // Out of range on purpose: an update of an open view would bring it down to 1, so finding 9
  // afterwards shows that nothing ran.
  closed.monthOffset = 9;
  r6app::UpdateCalendar(closed, events, {}, now, 0);
  EXPECT_EQ(closed.monthOffset, 9);
  EXPECT_TRUE(closed.title.empty());
}

// Texts are compared as UTF-8, which makes a failed comparison readable in the test output.
void ExpectSameEntry(const CalendarView::Event& a, const CalendarView::Event& b) {
  EXPECT_EQ(a.picture, b.picture);
  EXPECT_EQ(r6m::EncodeUtf8(a.title), r6m::EncodeUtf8(b.title));
  EXPECT_EQ(r6m::EncodeUtf8(a.startLine), r6m::EncodeUtf8(b.startLine));
  EXPECT_EQ(r6m::EncodeUtf8(a.placeLine), r6m::EncodeUtf8(b.placeLine));
  EXPECT_EQ(r6m::EncodeUtf8(a.about), r6m::EncodeUtf8(b.about));
  EXPECT_EQ(a.running, b.running);
  EXPECT_EQ(a.colour, b.colour);
  EXPECT_EQ(r6m::EncodeUtf8(a.timeText), r6m::EncodeUtf8(b.timeText));
}

void ExpectSameRows(const std::vector<CalendarView::Row>& a, const std::vector<CalendarView::Row>& b) {
  // Ends only this helper when the sizes differ, which keeps the loop within both vectors; the
  // caller goes on with its remaining checks.
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) {
    SCOPED_TRACE("row " + std::to_string(k));
    EXPECT_EQ(a[k].colour, b[k].colour);
    EXPECT_EQ(a[k].picture, b[k].picture);
    EXPECT_EQ(r6m::EncodeUtf8(a[k].title), r6m::EncodeUtf8(b[k].title));
    EXPECT_EQ(r6m::EncodeUtf8(a[k].countdown), r6m::EncodeUtf8(b[k].countdown));
    EXPECT_EQ(a[k].endsSoon, b[k].endsSoon);
    EXPECT_EQ(r6m::EncodeUtf8(a[k].startLine), r6m::EncodeUtf8(b[k].startLine));
    EXPECT_EQ(r6m::EncodeUtf8(a[k].placeLine), r6m::EncodeUtf8(b[k].placeLine));
    EXPECT_EQ(r6m::EncodeUtf8(a[k].about), r6m::EncodeUtf8(b[k].about));
  }
}

// Everything the drawing reads.
void ExpectSameView(const CalendarView& a, const CalendarView& b) {
  EXPECT_EQ(r6m::EncodeUtf8(a.title), r6m::EncodeUtf8(b.title));
  EXPECT_EQ(a.firstWeekday, b.firstWeekday);
  EXPECT_EQ(a.daysInMonth, b.daysInMonth);
  EXPECT_EQ(a.today, b.today);
  EXPECT_EQ(a.focusDay, b.focusDay);
  EXPECT_EQ(a.tab, b.tab);
  EXPECT_EQ(r6m::EncodeUtf8(a.todayHeading), r6m::EncodeUtf8(b.todayHeading));
  EXPECT_EQ(r6m::EncodeUtf8(a.monthNumber), r6m::EncodeUtf8(b.monthNumber));
  EXPECT_EQ(a.daysInPreviousMonth, b.daysInPreviousMonth);
  EXPECT_EQ(a.selectedRow, b.selectedRow);
  EXPECT_EQ(a.selectedDay, b.selectedDay);
  EXPECT_EQ(r6m::EncodeUtf8(a.selectedDayHeading), r6m::EncodeUtf8(b.selectedDayHeading));
  EXPECT_EQ(a.updatedAt, b.updatedAt);
  EXPECT_EQ(a.monthOffset, b.monthOffset);
  ASSERT_EQ(a.dayEvents.size(), b.dayEvents.size());
  for (size_t d = 0; d < a.dayEvents.size(); ++d) {
    SCOPED_TRACE("day " + std::to_string(d + 1));
    ASSERT_EQ(a.dayEvents[d].size(), b.dayEvents[d].size());
    for (size_t k = 0; k < a.dayEvents[d].size(); ++k) ExpectSameEntry(a.dayEvents[d][k], b.dayEvents[d][k]);
  }
  ASSERT_EQ(a.selectedDayEvents.size(), b.selectedDayEvents.size());
  for (size_t k = 0; k < a.selectedDayEvents.size(); ++k) {
    ExpectSameEntry(a.selectedDayEvents[k], b.selectedDayEvents[k]);
  }
  ExpectSameRows(a.activeRows, b.activeRows);
  ExpectSameRows(a.comingRows, b.comingRows);
}

// One view refilled frame after frame shows what a new view filled once
// with the same inputs shows: nothing kept from an earlier frame goes stale.
TEST(CalendarUpdate, AKeptViewNeverShowsStaleData) {
  // The destructor puts Spanish back even if an assertion leaves the test early. One step switches
  // the language for the whole application, and other tests expect Spanish texts.
  struct Spanish {
    ~Spanish() { r6m::SetAppLanguage("es"); }
  } restore;
  // Held in an optional so that a later step can end this zone and construct another in the middle
  // of the test.
  std::optional<r6test::ScopedZone> zone(std::in_place, "Europe/Madrid");
  // Two minutes before midnight on the second-last day of March, so small steps in time reach a
  // new day, and one more day reaches a new month.
  const int64_t start = At("Europe/Madrid", 2025, 3, 30, 23, 58);  // the clocks went forward today
  std::vector<Event> events = {
      Timed(13, start - 40 * 86400, start + 40 * 86400),  // spans both months
      Timed(2, start + 90, start + 7200),                  // starts in a minute and a half
      Timed(7, start + 3 * 86400, start + 3 * 86400 + 3600),  // next month
      Timed(19, start - 3600, start + 3 * 3600),
      Timed(5, 0, 0),  // undated, on its server day
  };
  events[0].values[0] = 50;
  events[2].values = {10, 30, 0, 0};
  events[3].values = {27001, 3, 0, 0};
  events[4].day = 12;
  events[4].startText = "2025-03-12 10:00:00";
  r6m::CalendarTextSources named;
  // Knows one item, the one in the first value of the kind 19 event. The updates start with empty
  // sources and switch to these in a later step, so a title built without the name has to be built
  // again.
  named.itemName = [](uint32_t vnum) { return vnum == 27001 ? std::u32string(U"Poción") : U""; };

  CalendarView kept;
  r6app::OpenCalendar(kept);
  kept.selectedDay = 31;
  int64_t now = start;
  r6m::CalendarTextSources sources;
  double steady = 1;
  // The steps add up: each changes the shared events, time or choices and leaves them changed for
  // the next. Those that index events[3] and events[4] must come before the one that erases index
  // 1, which shifts the later entries down. At the countdown step 61 s have passed, so kind 19 has
  // 10739 s left and reads 2 h 58 min; 40 s more take the time past the start of kind 2 at 90 s.
  const struct Step {
    const char* name;
    std::function<void()> change;
  } steps[] = {
      {"first frame", [] {}},
      {"the same frame again", [] {}},
      {"30 s later, the same minutes", [&] { now += 30; }},
      {"a countdown ticks", [&] { now += 31; }},
      {"a coming event starts", [&] { now += 40; }},
      {"a figure changes", [&] { events[0].values[0] = 75; }},
      {"an end moves", [&] { events[3].endTime += 86400; }},
      {"a server text changes", [&] { events[4].startText = "2025-03-12 18:30:00"; }},
      {"an undated day moves", [&] { events[4].day = 31; }},
      {"an event is added", [&] { events.push_back(Timed(14, start + 600, start + 900)); }},
      {"an event leaves", [&] { events.erase(events.begin() + 1); }},
      {"the item namer arrives", [&] { sources = named; }},
      {"another selected day", [&] { kept.selectedDay = 30; }},
      {"another focus day", [&] { kept.focusDay = 5; }},
      {"a new day", [&] { now += 3600; }},
      {"the next month shown", [&] { kept.monthOffset = 1; }},
      {"this month again", [&] { kept.monthOffset = 0; }},
      {"the month turns", [&] { now += 86400; }},
      {"another zone", [&] { zone.reset(); zone.emplace("Pacific/Auckland"); }},
      {"another language", [] { r6m::SetAppLanguage("en"); }},
      {"the list tab", [&] { kept.tab = 1; kept.selectedRow = 0; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // Advances even when nothing else does, so a kept view that skips work must still store the
    // new updatedAt.
    steady += 0.5;
    // Takes over just the user's choices, and before the kept view is updated, so both updates
    // repair the same input. Everything else starts at its defaults, so a difference afterwards
    // comes from something the kept view held on to.
    CalendarView fresh;
    fresh.open = true;
    fresh.monthOffset = kept.monthOffset;
    fresh.tab = kept.tab;
    fresh.selectedRow = kept.selectedRow;
    fresh.selectedDay = kept.selectedDay;
    fresh.focusDay = kept.focusDay;
    r6app::UpdateCalendar(kept, events, sources, now, steady);
    r6app::UpdateCalendar(fresh, events, sources, now, steady);
    ExpectSameView(kept, fresh);
  }
}

}  // namespace
