// The wiki's events page, rebuilt every frame from the server's calendar:
// today's date, what runs now and later today, the next event and seven
// day tabs. Dates follow the device's zone through the C time functions; a
// time they cannot place counts as none.
#include <algorithm>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/calendar_texts.h"

namespace r6app {

namespace {

using Event = r6net::World::CalendarEvent;

constexpr const char32_t* kDayNames[7] = {U"Domingo", U"Lunes",   U"Martes", U"Miércoles",
                                          U"Jueves",  U"Viernes", U"Sábado"};
constexpr const char32_t* kShort[7] = {U"Dom", U"Lun", U"Mar", U"Mié", U"Jue", U"Vie", U"Sáb"};
constexpr const char32_t* kMonthNames[12] = {U"enero", U"febrero", U"marzo", U"abril",
                                             U"mayo", U"junio", U"julio", U"agosto",
                                             U"septiembre", U"octubre", U"noviembre", U"diciembre"};

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

int64_t Plus(int64_t a, int64_t b) { return a > kMax - b ? kMax : a + b; }

// "%H:%M", or "%d/%m %H:%M" with the date, of the local time; written here
// rather than by strftime, which rereads the zone on every call.
std::u32string Clock(int64_t t, bool withDate = false) {
  std::tm parts{};
  if (!r6m::LocalTimeOf(t, parts)) return {};
  const auto two = [](int v) { return std::u32string{char32_t(U'0' + v / 10 % 10), char32_t(U'0' + v % 10)}; };
  std::u32string text = two(parts.tm_hour) + U":" + two(parts.tm_min);
  if (withDate) text = two(parts.tm_mday) + U"/" + two(parts.tm_mon + 1) + U" " + text;
  return text;
}

// Midnight starting day `day` of today's month (carried into later months).
bool MidnightOf(const std::tm& today, int day, int64_t& out) {
  std::tm parts = today;
  parts.tm_mday = day;
  parts.tm_hour = parts.tm_min = parts.tm_sec = 0;
  parts.tm_isdst = -1;
  const time_t at = std::mktime(&parts);
  if (at == time_t(-1)) return false;
  out = int64_t(at);
  return true;
}

struct Moment {
  const Event* event = nullptr;
  int64_t start = 0;
  int64_t end = 0;  // always after start
  bool hasEnd = false;
};

std::u32string Duration(const r6m::WindowContext& c, int64_t a) {
  const int64_t s = std::max<int64_t>(a, 0);
  const auto n = [](int64_t v) { return r6m::NumberText(v); };
  if (a >= 86400) {
    std::u32string text = n(s / 86400) + r6m::Tr(c, U" d");
    if (s % 86400 >= 3600) text += U" " + n(s % 86400 / 3600) + r6m::Tr(c, U" h");
    return text;
  }
  if (s < 3600) return n(std::max<int64_t>(s / 60, 1)) + r6m::Tr(c, U" min");
  std::u32string text = n(s / 3600) + r6m::Tr(c, U" h");
  if (s % 3600 >= 60) text += U" " + n(s % 3600 / 60) + r6m::Tr(c, U" min");
  return text;
}

// Days compared by year and day of the year, so an event a year long is not one day.
bool SameDay(int64_t a, int64_t b) {
  std::tm x{}, y{};
  return r6m::LocalTimeOf(a, x) && r6m::LocalTimeOf(b, y) && x.tm_year == y.tm_year && x.tm_yday == y.tm_yday;
}

WikiView::EventCard CardOf(const Moment& m, const WikiState& s, const r6m::WindowContext& c,
                           const WikiInputs& in, int64_t now) {
  const r6m::CalendarEventEntry e = r6m::CalendarEntry(*m.event, in.calendarTexts);
  WikiView::EventCard card;
  const uint32_t id = m.event->eventId != 0
                          ? uint32_t(m.event->eventId)
                          : uint32_t(uint64_t(m.start)) ^ (uint32_t(m.event->eventIndex) << 24);
  card.id = int32_t(id);
  card.picture = "ui/hd/" + e.picture;
  card.title = e.title;
  card.about = e.about;
  card.infoB = e.placeLine;
  const bool oneDay = !m.hasEnd || SameDay(m.start, m.end - 1);
  const std::u32string startClock = Clock(m.start), endClock = Clock(m.end);
  if (m.hasEnd && oneDay) {
    card.infoA = r6m::Tr(c, U"Desde las ") + startClock + r6m::Tr(c, U" · Hasta las ") + endClock;
  } else if (m.hasEnd) {
    card.infoA = r6m::Tr(c, U"Desde ") + Clock(m.start, true) + r6m::Tr(c, U" · Hasta ") +
                 Clock(m.end, true);
  } else {
    card.infoA = r6m::Tr(c, U"Empieza a las ") + startClock;
  }
  const auto starts = [&] { return r6m::Tr(c, U"Empieza en ") + Duration(c, m.start - now); };
  const auto ends = [&] { return r6m::Tr(c, U"Termina en") + U" " + Duration(c, m.end - now); };
  if (m.event->active) {
    card.live = true;
    if (m.hasEnd) {
      card.highlight = ends();
    } else if (now < m.start) {
      card.highlight = starts();
    }
  } else if (now < m.start || now >= m.end) {
    if (now < m.start) card.highlight = starts();
  } else {
    card.live = m.hasEnd;
    if (m.hasEnd) card.highlight = ends();
  }
  card.time = startClock;
  card.timeNote = m.hasEnd && oneDay ? r6m::Tr(c, U"a ") + endClock : r6m::Tr(c, U"empieza");
  card.expanded = s.expandedEventCards.count(card.id) > 0;
  return card;
}

}  // namespace

void FillWikiEvents(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in, int64_t now) {
  WikiView& v = s.view;
  WikiView::EventsPage& page = v.events;
  page = WikiView::EventsPage{};
  v.trail = {v.tabTitles.empty() ? r6m::Tr(c, U"Inicio") : v.tabTitles.front(), r6m::Tr(c, U"Eventos")};
  s.wikiEventDay = std::clamp(s.wikiEventDay, 0, 6);
  page.day = s.wikiEventDay;
  s.nextDayIndex = -1;

  std::tm today{};
  if (!r6m::LocalTimeOf(now, today)) return;
  page.note = r6m::Trf(r6m::Tr(c, U"{} {} de {}"), {r6m::Tr(c, kDayNames[today.tm_wday]),
                                                    r6m::NumberText(today.tm_mday),
                                                    r6m::Tr(c, kMonthNames[today.tm_mon])});
  // Midnights of today and the seven days after.
  int64_t midnight[8];
  for (int d = 0; d < 8; ++d) {
    if (!MidnightOf(today, today.tm_mday + d, midnight[d])) return;
  }

  std::vector<Moment> moments;
  static const std::vector<Event> kNone;
  for (const Event& e : c.snapshot ? c.snapshot->calendar : kNone) {
    if (e.startTime >= 1) {
      const int64_t end = e.endTime > e.startTime ? e.endTime : Plus(e.startTime, 60);
      if (end <= e.startTime) continue;  // no later time to end at
      moments.push_back({&e, e.startTime, end, e.startTime < e.endTime});
    } else if (e.day > 0) {
      int64_t start = 0;
      if (!MidnightOf(today, e.day, start) || Plus(start, 86400) <= start) continue;
      moments.push_back({&e, start, Plus(start, 86400), false});
    }
  }
  // Stable: equal starts keep the server's order.
  std::stable_sort(moments.begin(), moments.end(),
                   [](const Moment& a, const Moment& b) { return a.start < b.start; });

  // One card per moment, built once; the lists below take copies.
  std::vector<WikiView::EventCard> cards;
  cards.reserve(moments.size());
  for (const Moment& m : moments) cards.push_back(CardOf(m, s, c, in, now));
  for (size_t i = 0; i < moments.size(); ++i) {
    if (cards[i].live) {
      page.now.push_back(cards[i]);
    } else if (now < moments[i].start && moments[i].start < midnight[1]) {
      page.later.push_back(cards[i]);
    }
  }
  page.liveCount = int32_t(page.now.size());
  page.liveText = page.liveCount == 0 ? r6m::Tr(c, U"Ninguno activo ahora")
                  : page.liveCount == 1
                      ? U"1" + r6m::Tr(c, U" activo ahora")
                      : r6m::NumberText(page.liveCount) + r6m::Tr(c, U" activos ahora");

  const auto next = std::find_if(moments.begin(), moments.end(), [&](const Moment& m) { return m.start > now; });
  if (next != moments.end()) {
    const WikiView::EventCard& card = cards[size_t(next - moments.begin())];
    page.nextName = card.title;
    page.nextTime = Clock(next->start, next->start >= midnight[1]);
    page.nextDay = card.infoB;
    page.nowPicture = card.picture;
  }

  std::vector<size_t> lists[7];  // moments by index
  for (int i = 0; i < 7; ++i) {
    for (size_t k = 0; k < moments.size(); ++k) {
      if (moments[k].start < midnight[i + 1] && moments[k].end > midnight[i]) lists[i].push_back(k);
    }
    std::tm day{};
    r6m::LocalTimeOf(midnight[i], day);
    WikiView::EventDay tab;
    tab.label = (i == 0 ? r6m::Tr(c, U"Hoy") : r6m::Tr(c, kShort[day.tm_wday])) + U" " +
                r6m::NumberText(day.tm_mday);
    const size_t n = lists[i].size();
    tab.count = n == 0   ? r6m::Tr(c, U"Sin eventos")
                : n == 1 ? U"1" + r6m::Tr(c, U" evento")
                         : r6m::NumberText(int64_t(n)) + r6m::Tr(c, U" eventos");
    tab.today = i == 0;
    tab.empty = n == 0;
    page.days.push_back(std::move(tab));
  }
  for (size_t k : lists[page.day]) page.coming.push_back(cards[k]);
  if (!page.coming.empty()) return;

  const auto dayWords = [&](int i) {
    std::tm day{};
    r6m::LocalTimeOf(midnight[i], day);
    return r6m::LowerDay(r6m::Tr(c, kDayNames[day.tm_wday]), gAssetLanguage) + U" " +
           r6m::NumberText(day.tm_mday);
  };
  page.comingTitle = r6m::Trf(r6m::Tr(c, U"El {} no hay eventos."), {dayWords(page.day)});
  for (int d = page.day + 1; d < 7; ++d) {
    if (lists[d].empty()) continue;
    const WikiView::EventCard& first = cards[lists[d].front()];
    page.comingText = r6m::Trf(r6m::Tr(c, U"El siguiente es el {}: {}."), {dayWords(d), first.title});
    page.comingPicture = first.picture;
    page.suggestedDay = d;
    s.nextDayIndex = d;
    break;
  }
}

}  // namespace r6app
