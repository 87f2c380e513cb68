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

using Moment = WikiEventsFill::Moment;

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

// A card's texts that stay while the day and the inputs do.
WikiView::EventCard CardOf(const Moment& m, const Event& e, const r6m::WindowContext& c,
                           const WikiInputs& in) {
  const r6m::CalendarEventEntry entry = r6m::CalendarEntry(e, in.calendarTexts);
  WikiView::EventCard card;
  const uint32_t id = e.eventId != 0 ? uint32_t(e.eventId)
                                     : uint32_t(uint64_t(m.start)) ^ (uint32_t(e.eventIndex) << 24);
  card.id = int32_t(id);
  card.picture = "ui/hd/" + entry.picture;
  card.title = entry.title;
  card.about = entry.about;
  card.infoB = entry.placeLine;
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
  card.time = startClock;
  card.timeNote = m.hasEnd && oneDay ? r6m::Tr(c, U"a ") + endClock : r6m::Tr(c, U"empieza");
  return card;
}

// What the clock moves on a card: whether it is live and its countdown, whose
// text is rewritten only when its whole minutes (or its kind) change.
void RefreshCard(WikiView::EventCard& card, int64_t& shownKey, const Moment& m, const Event& e,
                 const r6m::WindowContext& c, int64_t now) {
  // 0 none, 1 starts in, 2 ends in.
  int kind = 0;
  if (e.active) {
    card.live = true;
    kind = m.hasEnd ? 2 : now < m.start ? 1 : 0;
  } else if (now < m.start || now >= m.end) {
    card.live = false;
    kind = now < m.start ? 1 : 0;
  } else {
    card.live = m.hasEnd;
    kind = m.hasEnd ? 2 : 0;
  }
  const int64_t left = kind == 1 ? m.start - now : kind == 2 ? m.end - now : 0;
  // Duration shows whole minutes at most, and one minute for anything under.
  const int64_t key = kind == 0 ? 0 : (std::max<int64_t>(left, 0) / 60) * 4 + kind;
  if (key == shownKey) return;
  shownKey = key;
  if (kind == 1) {
    card.highlight = r6m::Tr(c, U"Empieza en ") + Duration(c, left);
  } else if (kind == 2) {
    card.highlight = r6m::Tr(c, U"Termina en") + U" " + Duration(c, left);
  } else {
    card.highlight.clear();
  }
}

// Builds the day's moments, cards and tabs; false when the zone functions
// cannot place the coming midnights.
bool BuildDay(WikiEventsFill& f, const r6m::WindowContext& c, const WikiInputs& in, const std::tm& today) {
  // Midnights of today and the seven days after.
  for (int d = 0; d < 8; ++d) {
    if (!MidnightOf(today, today.tm_mday + d, f.midnight[d])) return false;
  }
  f.moments.clear();
  for (size_t i = 0; i < f.events.size(); ++i) {
    const Event& e = f.events[i];
    if (e.startTime >= 1) {
      const int64_t end = e.endTime > e.startTime ? e.endTime : Plus(e.startTime, 60);
      if (end <= e.startTime) continue;  // no later time to end at
      f.moments.push_back({i, e.startTime, end, e.startTime < e.endTime});
    } else if (e.day > 0) {
      int64_t start = 0;
      if (!MidnightOf(today, e.day, start) || Plus(start, 86400) <= start) continue;
      f.moments.push_back({i, start, Plus(start, 86400), false});
    }
  }
  // Stable: equal starts keep the server's order.
  std::stable_sort(f.moments.begin(), f.moments.end(),
                   [](const Moment& a, const Moment& b) { return a.start < b.start; });
  f.cards.clear();
  f.cards.reserve(f.moments.size());
  for (const Moment& m : f.moments) f.cards.push_back(CardOf(m, f.events[m.event], c, in));
  f.highlightKeys.assign(f.moments.size(), -1);

  f.days.clear();
  for (int i = 0; i < 7; ++i) {
    f.lists[i].clear();
    for (size_t k = 0; k < f.moments.size(); ++k) {
      if (f.moments[k].start < f.midnight[i + 1] && f.moments[k].end > f.midnight[i]) f.lists[i].push_back(k);
    }
    std::tm day{};
    r6m::LocalTimeOf(f.midnight[i], day);
    WikiView::EventDay tab;
    tab.label = (i == 0 ? r6m::Tr(c, U"Hoy") : r6m::Tr(c, kShort[day.tm_wday])) + U" " +
                r6m::NumberText(day.tm_mday);
    const size_t n = f.lists[i].size();
    tab.count = n == 0   ? r6m::Tr(c, U"Sin eventos")
                : n == 1 ? U"1" + r6m::Tr(c, U" evento")
                         : r6m::NumberText(int64_t(n)) + r6m::Tr(c, U" eventos");
    tab.today = i == 0;
    tab.empty = n == 0;
    f.days.push_back(std::move(tab));
  }
  return true;
}

// Writes `card` at `used` in `list`, over last frame's card where there is one.
void Put(std::vector<WikiView::EventCard>& list, size_t& used, const WikiView::EventCard& card) {
  if (used < list.size()) {
    list[used] = card;
  } else {
    list.push_back(card);
  }
  ++used;
}

}  // namespace

void FillWikiEvents(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in, int64_t now) {
  WikiView& v = s.view;
  WikiView::EventsPage& page = v.events;
  v.trail = {v.tabTitles.empty() ? r6m::Tr(c, U"Inicio") : v.tabTitles.front(), r6m::Tr(c, U"Eventos")};
  s.wikiEventDay = std::clamp(s.wikiEventDay, 0, 6);
  s.nextDayIndex = -1;
  // Rewritten field by field, so the card lists keep their storage.
  page.liveCount = 0;
  page.day = s.wikiEventDay;
  page.suggestedDay = -1;
  for (std::u32string* text : {&page.note, &page.liveText, &page.nextName, &page.nextTime, &page.nextDay,
                               &page.comingTitle, &page.comingText}) {
    text->clear();
  }
  page.nowPicture.clear();
  page.comingPicture.clear();
  size_t live = 0, later = 0, coming = 0;
  const auto finish = [&] {
    page.now.resize(live);
    page.later.resize(later);
    page.coming.resize(coming);
  };

  WikiEventsFill& f = s.eventsFill;
  std::tm today{};
  if (!r6m::LocalTimeOf(now, today)) {
    page.days.clear();
    return finish();
  }
  const std::vector<Event>& events = r6m::CalendarEventsOf(c);
  const r6m::CalendarTextKey key = r6m::CalendarTextKeyOf(in.calendarTexts);
  const bool kept = f.year == today.tm_year && f.yearDay == today.tm_yday && f.key == key &&
                    f.tables == c.tables && f.assetLanguage == gAssetLanguage &&
                    events == f.events;
  if (!kept) {
    f.year = -1;
    f.events = events;
    f.key = key;
    f.tables = c.tables;
    f.assetLanguage = gAssetLanguage;
    f.note = r6m::Trf(r6m::Tr(c, U"{} {} de {}"), {r6m::Tr(c, kDayNames[today.tm_wday]),
                                                   r6m::NumberText(today.tm_mday),
                                                   r6m::Tr(c, kMonthNames[today.tm_mon])});
    if (!BuildDay(f, c, in, today)) {
      page.note = f.note;
      page.days.clear();
      return finish();
    }
    f.year = today.tm_year;
    f.yearDay = today.tm_yday;
  }
  page.note = f.note;

  for (size_t i = 0; i < f.moments.size(); ++i) {
    const Moment& m = f.moments[i];
    WikiView::EventCard& card = f.cards[i];
    RefreshCard(card, f.highlightKeys[i], m, f.events[m.event], c, now);
    card.expanded = s.expandedEventCards.count(card.id) > 0;
    if (card.live) {
      Put(page.now, live, card);
    } else if (now < m.start && m.start < f.midnight[1]) {
      Put(page.later, later, card);
    }
  }
  page.liveCount = int32_t(live);
  page.liveText = page.liveCount == 0 ? r6m::Tr(c, U"Ninguno activo ahora")
                  : page.liveCount == 1
                      ? U"1" + r6m::Tr(c, U" activo ahora")
                      : r6m::NumberText(page.liveCount) + r6m::Tr(c, U" activos ahora");

  const auto next = std::find_if(f.moments.begin(), f.moments.end(), [&](const Moment& m) { return m.start > now; });
  if (next != f.moments.end()) {
    const WikiView::EventCard& card = f.cards[size_t(next - f.moments.begin())];
    page.nextName = card.title;
    page.nextTime = Clock(next->start, next->start >= f.midnight[1]);
    page.nextDay = card.infoB;
    page.nowPicture = card.picture;
  }

  page.days.assign(f.days.begin(), f.days.end());
  for (size_t k : f.lists[page.day]) Put(page.coming, coming, f.cards[k]);
  finish();
  if (!page.coming.empty()) return;

  const auto dayWords = [&](int i) {
    std::tm day{};
    r6m::LocalTimeOf(f.midnight[i], day);
    return r6m::LowerDay(r6m::Tr(c, kDayNames[day.tm_wday]), gAssetLanguage) + U" " +
           r6m::NumberText(day.tm_mday);
  };
  page.comingTitle = r6m::Trf(r6m::Tr(c, U"El {} no hay eventos."), {dayWords(page.day)});
  for (int d = page.day + 1; d < 7; ++d) {
    if (f.lists[d].empty()) continue;
    const WikiView::EventCard& first = f.cards[f.lists[d].front()];
    page.comingText = r6m::Trf(r6m::Tr(c, U"El siguiente es el {}: {}."), {dayWords(d), first.title});
    page.comingPicture = first.picture;
    page.suggestedDay = d;
    s.nextDayIndex = d;
    break;
  }
}

}  // namespace r6app
