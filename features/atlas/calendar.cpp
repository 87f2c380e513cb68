// The calendar's opening, its per-frame fill from the server's events, its
// press list and its presses. Dates follow the device's local zone through
// the C time functions, so a month with a clock change keeps its true length.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include "app/hud/game_menu.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "features/atlas/calendar.h"
#include "ui/kit/box_position.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

// Noon of the given day (the C library carries days and months over).
bool Noon(int year, int month, int day, std::tm& parts, time_t& at) {
  parts = std::tm{};
  parts.tm_year = year;
  parts.tm_mon = month;
  parts.tm_mday = day;
  // Midday keeps its date when a clock change shifts the time by an hour; midnight might not.
  parts.tm_hour = 12;
  // Leaves it to mktime to decide whether summer time applies on that day.
  parts.tm_isdst = -1;
  at = std::mktime(&parts);
  return at != time_t(-1);
}

// Keeps the last two digits: 7 gives "07", 123 gives "23". `n` must not be negative.
std::u32string TwoDigits(int n) {
  return r6m::DecodeUtf8(std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10));
}


// The shown month's facts, headings and day lists; false when the zone
// functions cannot place the month.
template <class EntryOf>
bool FillMonth(CalendarView& v, const std::vector<r6net::World::CalendarEvent>& events,
               const std::tm& today, const EntryOf& entryOf) {
  std::tm first{}, next{}, last{};
  time_t firstAt = 0, nextAt = 0, lastAt = 0;
  // The order counts: mktime writes the carried year and month back into `first`, and the other
  // two build on them. December with offset 1 becomes January of the next year, and day 0 is the
  // last day of the month before. A failure leaves the view as it was.
  if (!Noon(today.tm_year, today.tm_mon + v.monthOffset, 1, first, firstAt) ||
      !Noon(first.tm_year, first.tm_mon + 1, 1, next, nextAt) ||
      !Noon(first.tm_year, first.tm_mon, 0, last, lastAt)) {
    return false;
  }
  const int year = first.tm_year + 1900;
  const int month = first.tm_mon;  // 0 January
  v.title = r6m::AppText(kMonths[size_t(month)]) + U" " + r6m::NumberText(int64_t(year));
  v.today = v.monthOffset == 0 ? today.tm_mday : 0;
  // tm_wday counts from Sunday, the board from Monday: Sunday 0 becomes 6, Wednesday 3 becomes 2.
  v.firstWeekday = (first.tm_wday + 6) % 7;
  // A clock change makes the span an hour short or long, so it is rounded: 31 days less an hour is
  // 30.96, which gives 31.
  v.daysInMonth = int32_t(std::lround(double(nextAt - firstAt) / 86400.0));
  // Refilled in place: the lists' strings keep their storage from fill to fill.
  v.dayEvents.resize(size_t(v.daysInMonth));
  // How many entries of each day this fill has written; what lies beyond is left from an earlier
  // fill and is cut off at the end.
  std::vector<size_t> used(size_t(v.daysInMonth), 0);
  // Does not check `day`: callers must keep it within 1 and daysInMonth.
  const auto put = [&](int32_t day, const CalendarView::Event& entry) {
    std::vector<CalendarView::Event>& list = v.dayEvents[size_t(day - 1)];
    size_t& k = used[size_t(day - 1)];
    if (k < list.size()) {
      list[k] = entry;
    } else {
      list.push_back(entry);
    }
    ++k;
  };
  // Months as one running number, so that December and the January after it differ by 1 and
  // compare correctly across years.
  const int64_t shown = int64_t(first.tm_year) * 12 + month;
  for (size_t i = 0; i < events.size(); ++i) {
    const r6net::World::CalendarEvent& e = events[i];
    // An event without a start time has just a day number, so it appears on that day in whichever
    // month is shown.
    if (e.startTime <= 0) {
      if (e.day >= 1 && e.day <= v.daysInMonth) put(e.day, entryOf(i));
      continue;
    }
    std::tm from{}, to{};
    if (!r6m::LocalTimeOf(e.startTime, from)) continue;
    // The end itself is excluded, so an event ending exactly at midnight does not mark the next
    // day. An end not after the start counts as a single moment.
    if (!r6m::LocalTimeOf(e.endTime > e.startTime ? e.endTime - 1 : e.startTime, to)) continue;
    const int64_t fromMonth = int64_t(from.tm_year) * 12 + from.tm_mon;
    const int64_t toMonth = int64_t(to.tm_year) * 12 + to.tm_mon;
    if (toMonth < shown || fromMonth > shown) continue;
    // Cuts the event to the shown month: one from 28 January to 3 February fills days 1 to 3 when
    // February shows.
    const int32_t firstDay = fromMonth < shown || from.tm_mday < 2 ? 1 : from.tm_mday;
    const int32_t lastDay = toMonth > shown ? v.daysInMonth : std::min(to.tm_mday, v.daysInMonth);
    if (firstDay > lastDay) continue;
    const CalendarView::Event& entry = entryOf(i);
    for (int32_t d = firstDay; d <= lastDay; ++d) put(d, entry);
  }
  // Drops leftovers, and empties the days that received nothing.
  for (size_t d = 0; d < used.size(); ++d) v.dayEvents[d].resize(used[d]);

  const auto appText = [](const char32_t* spanish) { return r6m::AppText(spanish); };
  // The pattern is translated before it is filled, so a translation may reorder its parts. {N},
  // the two-digit month, is not in this pattern but is replaced for translations that use it.
  std::u32string heading = r6m::AppText(U"{W} {D} de {M} de {Y}");
  heading = r6m::ReplaceAll(heading, U"{W}", appText(kWeekdays[size_t(today.tm_wday)]));
  heading = r6m::ReplaceAll(heading, U"{D}", r6m::NumberText(int64_t(today.tm_mday)));
  heading = r6m::ReplaceAll(heading, U"{M}", appText(kMonthNames[size_t(today.tm_mon)]));
  heading = r6m::ReplaceAll(heading, U"{N}", TwoDigits(today.tm_mon + 1));
  v.todayHeading = r6m::ReplaceAll(heading, U"{Y}", r6m::NumberText(int64_t(today.tm_year) + 1900));
  v.monthNumber = r6m::NumberText(int64_t(month + 1)) + U"/" + r6m::NumberText(int64_t(year));
  v.daysInPreviousMonth = last.tm_mday;
  return true;
}

}  // namespace

std::u32string CountdownText(int64_t seconds) {
  // The floor makes anything under a minute, even a negative time, read as 1 min.
  const int64_t s = std::max<int64_t>(seconds, 60);
  const auto n = [](int64_t v) { return r6m::DecimalText(v); };
  // Each form drops what is smaller than its second unit: 183600 seconds give 2 d 3 h, 3660 give 1
  // h 1 min and 3599 give 59 min.
  if (seconds >= 86400) {
    return n(s / 86400) + r6m::AppText(U" d") + U" " + n(s % 86400 / 3600) + r6m::AppText(U" h");
  }
  if (s % 86400 >= 3600) {
    return n(s % 86400 / 3600) + r6m::AppText(U" h") + U" " + n(s % 3600 / 60) +
           r6m::AppText(U" min");
  }
  return n(s / 60) + r6m::AppText(U" min");
}

// Leaves `fill` alone, so reopening with the same events and day can reuse the texts already
// built.
void OpenCalendar(CalendarView& v) {
  v.open = true;
  v.hovered = 0;
  v.monthOffset = 0;
  v.tab = 0;
  v.selectedRow = -1;
  v.selectedDay = 0;
  v.focusDay = 0;
}

// Works in three tiers: event texts are rebuilt when the events or text sources change, the day
// lists also when the date or shown month does, and row membership and countdowns are checked on
// each call. A closed calendar, or a time with no local date, changes nothing.
void UpdateCalendar(CalendarView& v, const std::vector<r6net::World::CalendarEvent>& events,
                    const r6m::CalendarTextSources& sources, int64_t now, double steadyNow) {
  if (!v.open) return;
  std::tm today{};
  if (!r6m::LocalTimeOf(now, today)) return;
  v.monthOffset = std::clamp(v.monthOffset, 0, 1);
  CalendarFill& f = v.fill;
  const r6m::CalendarTextKey key = r6m::CalendarTextKeyOf(sources);
  const bool textsKept = key == f.key && events == f.events;
  // The size checks catch a view whose day lists were never filled or no longer fit the month.
  const bool monthKept = textsKept && f.year == today.tm_year && f.yearDay == today.tm_yday &&
                         f.monthOffset == v.monthOffset && v.daysInMonth > 0 &&
                         v.dayEvents.size() == size_t(v.daysInMonth);
  if (!textsKept) {
    f.events = events;
    f.key = key;
    f.entries.resize(events.size());
    f.built.assign(events.size(), false);
    f.active.clear();
    f.coming.clear();
    // The new events are already stored, so the next call will find the texts kept. Without this,
    // a month that fails to fill below could pass as done.
    f.year = -1;
  }
  // Each event's texts are built once, for its days and its row.
  const auto entryOf = [&](size_t i) -> const CalendarView::Event& {
    if (!f.built[i]) {
      f.entries[i] = r6m::CalendarEntry(events[i], sources);
      f.built[i] = true;
    }
    return f.entries[i];
  };

  // December is 11, so with offset 1 it wraps to 0.
  const int month = (today.tm_mon + v.monthOffset) % 12;  // 0 January
  // Returning before the date is noted makes the next call try again.
  if (!monthKept && !FillMonth(v, events, today, entryOf)) return;
  f.year = today.tm_year;
  f.yearDay = today.tm_yday;
  f.monthOffset = v.monthOffset;

  // `today` is 0 when the next month shows, which puts the focus on day 1.
  if (v.focusDay < 1) v.focusDay = v.today >= 2 ? v.today : 1;
  v.focusDay = std::min(v.focusDay, v.daysInMonth);
  v.updatedAt = steadyNow;

  // Rows by key, stably. The rows are rewritten only when their events or
  // texts change; otherwise only the countdowns that moved a minute.
  struct Keyed {
    int64_t key;
    size_t event;
    int64_t left;
  };
  std::vector<Keyed> active, coming;
  for (size_t i = 0; i < events.size(); ++i) {
    const r6net::World::CalendarEvent& e = events[i];
    // Events without a start time appear on the board only, having nothing to count down to.
    if (e.startTime < 1) continue;
    const int64_t toStart = r6m::SaturatedMinus(e.startTime, now);
    const int64_t toEnd = r6m::SaturatedMinus(e.endTime, now);
    // An event starting this very second is already running; one ending this second is in neither
    // list.
    if (toStart > 0) {
      coming.push_back({e.startTime, i, toStart});
    } else if (toEnd > 0) {
      active.push_back({e.endTime, i, toEnd});
    }
  }
  const auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
  std::stable_sort(active.begin(), active.end(), byKey);
  std::stable_sort(coming.begin(), coming.end(), byKey);
  // Compares the order as well as the membership, since each row's texts belong to its position.
  const auto sameEvents = [](const std::vector<Keyed>& keyed, const std::vector<size_t>& kept) {
    return std::equal(keyed.begin(), keyed.end(), kept.begin(), kept.end(),
                      [](const Keyed& k, size_t event) { return k.event == event; });
  };
  const bool rowsKept = textsKept && f.minutes.size() == active.size() + coming.size() &&
                        sameEvents(active, f.active) && sameEvents(coming, f.coming);
  // Real countdowns are at least 1 minute, so -1 matches none and makes every row's countdown get
  // written.
  if (!rowsKept) f.minutes.assign(active.size() + coming.size(), -1);
  // Both lists share `f.minutes`: the running rows come first, and firstMinute is where this
  // list's part begins.
  const auto fill = [&](const std::vector<Keyed>& keyed, std::vector<CalendarView::Row>& rows,
                        std::vector<size_t>& keptEvents, size_t firstMinute, bool running) {
    rows.resize(keyed.size());
    keptEvents.resize(keyed.size());
    for (size_t k = 0; k < keyed.size(); ++k) {
      CalendarView::Row& row = rows[k];
      if (!rowsKept) {
        const CalendarView::Event& entry = entryOf(keyed[k].event);
        row.colour = entry.colour;
        row.picture = entry.picture;
        row.title = entry.title;
        row.startLine = entry.startLine;
        row.placeLine = entry.placeLine;
        row.about = entry.about;
        keptEvents[k] = keyed[k].event;
      }
      // The text shows whole minutes, never under one.
      const int64_t minutes = std::max<int64_t>(keyed[k].left, 60) / 60;
      if (f.minutes[firstMinute + k] != minutes) {
        row.countdown = CountdownText(keyed[k].left);
        f.minutes[firstMinute + k] = minutes;
      }
      // Set on every call, outside the minute check, because rows may be kept while the hour is
      // crossed.
      row.endsSoon = running && keyed[k].left < 3600;
    }
  };
  fill(active, v.activeRows, f.active, 0, true);
  fill(coming, v.comingRows, f.coming, active.size(), false);

  v.tab = std::clamp(v.tab, 0, 1);
  const size_t listSize = (v.tab == 1 ? v.comingRows : v.activeRows).size();
  // The list may have shrunk, or the tab changed, since the row was chosen.
  if (v.selectedRow >= int32_t(listSize)) v.selectedRow = -1;

  // Also lets go of a day the shown month lacks, such as 31 in a month of 30 days.
  if (v.selectedDay < 1 || v.selectedDay > v.daysInMonth) {
    v.selectedDayHeading.clear();
    v.selectedDayEvents.clear();
    v.selectedDay = 0;
    f.selectedDay = 0;
    return;
  }
  // With the month kept, neither the day's events nor the language has changed, so the heading and
  // the copied list still hold.
  if (monthKept && f.selectedDay == v.selectedDay) return;
  f.selectedDay = v.selectedDay;
  const auto appText = [](const char32_t* spanish) { return r6m::AppText(spanish); };
  // Back to counting from Sunday, as kWeekdays does: if day 1 is a Wednesday this is 3, and day 5
  // gives (5 + 3 - 1) % 7 = 0, Sunday.
  const int firstWeekday = (v.firstWeekday + 1) % 7;  // 0 Sunday
  std::u32string day = r6m::AppText(U"{W} {D} de {M}");
  day = r6m::ReplaceAll(day, U"{W}", appText(kWeekdays[size_t((v.selectedDay + firstWeekday - 1) % 7)]));
  day = r6m::ReplaceAll(day, U"{D}", r6m::NumberText(int64_t(v.selectedDay)));
  day = r6m::ReplaceAll(day, U"{M}", appText(kMonthNames[size_t(month)]));
  v.selectedDayHeading = r6m::ReplaceAll(day, U"{N}", TwoDigits(month + 1));
  v.selectedDayEvents.assign(v.dayEvents[size_t(v.selectedDay - 1)].begin(),
                             v.dayEvents[size_t(v.selectedDay - 1)].end());
}

// The pointers lead into `b`, so its rows must not be refilled while the list is in use.
std::vector<const r6m::Box*> CalendarPressList(const CalendarButtons& b) {
  std::vector<const r6m::Box*> list = {&b.close, &b.eventPopover, &b.dayPopover, &b.todayButton,
                                       &b.tabs[0], &b.tabs[1], &b.cards, &b.catchKing};
  for (const r6m::Box& row : b.rows) list.push_back(&row);
  for (const r6m::Box& day : b.days) list.push_back(&day);
  for (const r6m::Box* box : {&b.previousMonth, &b.nextMonth, &b.scrollUp, &b.scrollDown,
                              &b.scrollTrack, &b.listArea, &b.window}) {
    list.push_back(box);
  }
  // Boxes that were not drawn must not take presses; a width that is not a number is dropped too.
  std::erase_if(list, [](const r6m::Box* box) { return !(box->w > 0); });
  return list;
}

void PressCalendar(CalendarView& v, const CalendarButtons& b, const r6m::WindowContext& c,
                   const r6m::Box& box) {
  // By address, so `box` must be a member of `b` itself and not a copy.
  const auto is = [&box](const r6m::Box& other) { return &box == &other; };
  // The board and the list's free area let go of the selection silently.
  if (is(b.window) || is(b.listArea)) {
    v.selectedRow = -1;
    v.selectedDay = 0;
    return;
  }
  r6m::UiSound(c, "click");
  // The first row of the last full page: 10 rows with 6 visible give 4, and a list that fits gives
  // 0.
  const int32_t maxScroll = std::max(b.rowCount - b.visibleRows, 0);
  if (is(b.close)) {
    v.open = false;
  } else if (is(b.eventPopover) || is(b.dayPopover)) {
    v.selectedRow = -1;
    v.selectedDay = 0;
  } else if (is(b.todayButton)) {
    v.tab = v.scroll = v.monthOffset = 0;
    v.selectedRow = -1;
    v.selectedDay = 0;
  } else if (is(b.tabs[0]) || is(b.tabs[1])) {
    v.tab = is(b.tabs[0]) ? 0 : 1;
    v.scroll = 0;
    v.selectedRow = -1;
  } else if (is(b.cards) || is(b.catchKing)) {
    v.open = false;
    r6m::Request(c, r6m::kRequestOpenMenuByKey, is(b.cards) ? r6m::kMenuOkey : r6m::kMenuCatchKing);
  } else if (const int32_t k = r6m::BoxPosition(b.rows, box); k >= 0) {
    // The row under the press, as the drawing limited the scroll.
    const int32_t row = std::clamp(v.scroll, 0, maxScroll) + k;
    // A second press on the chosen row lets it go. Choosing a row also closes the day's pop-over.
    v.selectedRow = v.selectedRow == row ? -1 : row;
    v.selectedDay = 0;
  } else if (const int32_t d = r6m::BoxPosition(b.days, box); d >= 0) {
    const int32_t day = d + 1;
    v.selectedDay = v.selectedDay == day ? 0 : day;
    if (v.focusDay != day) {
      v.focusDay = day;
      // The classic look lists the focus day in its scrolled side panel.
      if (!(b.todayButton.w > 0)) v.scroll = 0;
    }
  } else if (is(b.previousMonth) || is(b.nextMonth)) {
    v.monthOffset = is(b.nextMonth) ? 1 : 0;
    // Zero asks the next update to pick a focus day for the newly shown month.
    v.focusDay = 0;
    v.scroll = 0;
    v.selectedDay = 0;
  } else if (is(b.scrollUp)) {
    // Goes up three rows and stops at 0. The stored scroll may lie past the end, so it is limited
    // as well: 20 with a maximum of 4 becomes 4, not 17.
    v.scroll = v.scroll < 3 ? 0 : std::min(maxScroll, v.scroll - 3);
  } else if (is(b.scrollDown)) {
    v.scroll = std::min(maxScroll, v.scroll + 3);
  }
}

}  // namespace r6app
