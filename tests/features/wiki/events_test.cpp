// The wiki's events page: the cards, day tabs and texts built from the
// server's calendar at a given time, in four zones with local times from
// Python's zoneinfo, on an ordinary Tuesday and on clock-change days.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "net/client/network_client.h"
#include "tests/support/run_process.h"
#include "tests/support/scoped_zone.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace wiki_events_test {

using Event = r6net::World::CalendarEvent;
using Card = r6app::WikiView::EventCard;

// Checks what FillWikiEvents makes of a calendar at a fixed moment. At() turns local times into
// Unix times through a separate Python model, so the expected values do not rest on the zone code
// under test. A test sets the process zone with ScopedZone, puts events built by Timed() into a
// Page's snapshot and calls Fill(now), which returns the events page to check. The zone and the
// languages are global to the process, so a test that changes them has to put them back.
const std::vector<std::string> kZones = {"UTC", "Europe/Madrid", "Pacific/Auckland",
                                         "America/Sao_Paulo"};

// Unix times of local times "Y M D h m" in `zone`, by the model.
std::vector<int64_t> At(const std::string& zone, const std::vector<std::array<int, 5>>& times) {
  // All times go to one Python process, one line each, such as "at Europe/Madrid 2025 5 6 12 0";
  // the answers come back in the same order.
  std::string ask;
  for (const auto& t : times) {
    ask += "at " + zone;
    for (int x : t) ask += " " + std::to_string(x);
    ask += "\n";
  }
  const r6test::ProcessResult py = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/../atlas/calendar_month_oracle.py", {}, ask);
  EXPECT_EQ(py.exitCode, 0) << "the Python model failed (is /usr/bin/python3 there?)";
  std::vector<int64_t> out;
  std::istringstream in(py.out);
  for (int64_t t = 0; in >> t;) out.push_back(t);
  EXPECT_EQ(out.size(), times.size());
  // A mismatch is reported above without stopping, since a function that returns a value cannot
  // use ASSERT. Filling up with zeros keeps the callers' indexing within bounds.
  out.resize(times.size());
  return out;
}

// An end of 0 means that the event has no end. active is the server's own word that the event
// runs, whatever its times say.
Event Timed(uint16_t id, uint8_t kind, int64_t start, int64_t end, bool active = false) {
  Event e;
  e.eventId = id;
  e.eventIndex = kind;
  e.startTime = start;
  e.endTime = end;
  e.active = active;
  return e;
}

// Keeps everything one fill needs. The context points at this object's own snapshot, so a copied
// Page would still read the first one's calendar. Fill() returns a reference into the state, so
// the next Fill() on the same Page changes what an earlier result shows.
struct Page {
  r6app::WikiState s;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
  r6app::WikiInputs in;
  Page() { c.snapshot = &snapshot; }
  const r6app::WikiView::EventsPage& Fill(int64_t now) {
    r6app::FillWikiEvents(s, c, in, now);
    return s.view.events;
  }
};

std::vector<std::u32string> Titles(const std::vector<Card>& cards) {
  std::vector<std::u32string> out;
  for (const Card& c : cards) out.push_back(c.title);
  return out;
}

TEST(WikiEvents, NoEvents) {
  r6test::ScopedZone zone("Europe/Madrid");
  Page p;
  // The trail starts with the first tab's title, so "Portada" must appear in it and "Otra" must
  // not.
  p.s.view.tabTitles = {U"Portada", U"Otra"};
  const int64_t now = At("Europe/Madrid", {{2025, 5, 6, 12, 0}})[0];
  const auto& e = p.Fill(now);
  EXPECT_EQ(p.s.view.trail, (std::vector<std::u32string>{U"Portada", U"Eventos"}));
  EXPECT_EQ(e.note, U"Martes 6 de mayo");
  EXPECT_EQ(e.liveText, U"Ninguno activo ahora");
  EXPECT_TRUE(e.now.empty() && e.later.empty() && e.coming.empty());
  ASSERT_EQ(e.days.size(), 7u);
  // The first tab says "Hoy" in place of its weekday; the others count on from Tuesday the 6th to
  // Monday the 12th.
  const char32_t* labels[] = {U"Hoy 6", U"Mié 7", U"Jue 8", U"Vie 9", U"Sáb 10", U"Dom 11", U"Lun 12"};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(e.days[i].label, labels[i]);
    EXPECT_EQ(e.days[i].count, U"Sin eventos");
    EXPECT_TRUE(e.days[i].empty);
    EXPECT_EQ(e.days[i].today, i == 0);
  }
  EXPECT_EQ(e.comingTitle, U"El martes 6 no hay eventos.");
  EXPECT_TRUE(e.comingText.empty());
  // -1 means that no later day has events to suggest.
  EXPECT_EQ(e.suggestedDay, -1);
  EXPECT_TRUE(e.nextName.empty());
  // In English the day keeps its capital.
  r6app::gAssetLanguage = "en";
  EXPECT_EQ(p.Fill(now).comingTitle, U"El Martes 6 no hay eventos.");
  // The language is a global and the tests that follow expect the lowercase weekday, so it must be
  // cleared here.
  r6app::gAssetLanguage.clear();
  Page bare;
  EXPECT_EQ(bare.Fill(now).days.size(), 7u) << "no snapshot: no events";
}

// Tuesday 2025-05-06 at 12:00 in each zone.
TEST(WikiEvents, CardsAndTabsInFourZones) {
  r6test::ScopedZone zone("UTC");
  for (const std::string& z : kZones) {
    SCOPED_TRACE(z);
    zone.Set(z);
    const std::vector<int64_t> t = At(z, {{2025, 5, 6, 12, 0},   // 0 now
                                          {2025, 5, 6, 22, 0},   // 1
                                          {2025, 5, 7, 2, 0},    // 2
                                          {2025, 5, 6, 20, 0},   // 3
                                          {2025, 5, 7, 0, 0},    // 4 midnight tomorrow
                                          {2025, 5, 6, 9, 0},    // 5
                                          {2025, 5, 6, 15, 30},  // 6
                                          {2025, 5, 6, 0, 0},    // 7 midnight today
                                          {2025, 5, 11, 8, 0}}); // 8
    const int64_t now = t[0];
    Page p;
    Event dayOnly;
    dayOnly.eventId = 6;
    dayOnly.eventIndex = 5;
    dayOnly.day = 6;
    // Together these cover the ways onto the page. Events 4, 5 and 8 count as running, two by the
    // server's flag and one by its times, and events 1 and 2 are still to start today. Event 3,
    // the one with only a day and Sunday's are in neither list and appear only under the day tabs.
    p.snapshot.calendar = {
        Timed(1, 2, t[1], t[2]),                  // 22:00 to 02:00, later today
        Timed(2, 3, t[3], t[4]),                  // 20:00 to midnight
        Timed(3, 4, t[5], 0),                     // started 09:00, no end, not running
        Timed(4, 7, t[6], 0, true),               // running by the server, starts 15:30
        Timed(5, 8, t[6], t[6] + 5400, true),     // running, starts 15:30, ends 17:00
        dayOnly,                                  // today, no time
        Timed(7, 9, t[8], t[8] + 3600),           // Sunday
        Timed(8, 10, t[5], now + 45),             // running now by its times
    };
    const auto& e = p.Fill(now);
    // By start time: 09:00 first, then the two at 15:30 in calendar order.
    EXPECT_EQ(Titles(e.now), (std::vector<std::u32string>{U"Rueda de la Fortuna", U"Guerra de Reinos (Lv 0 - Lv 0)",
                                                          U"Cajas Luz de Luna"}));
    EXPECT_EQ(Titles(e.later), (std::vector<std::u32string>{U"Doble Loot de Sarnues", U"Doble Loot de Jefes"}));
    EXPECT_EQ(e.liveText, U"3 activos ahora");
    EXPECT_EQ(e.liveCount, 3);
    ASSERT_EQ(e.now.size(), 3u);
    // The end is 45 seconds away; less than a minute is shown as 1 min, not 0.
    EXPECT_EQ(e.now[0].highlight, U"Termina en 1 min");
    // The server's flag puts this event among the running ones although its start is ahead. With
    // no end to count down to, the card counts to the start, from 12:00 to 15:30. The next card
    // has an end, so it counts to 17:00 instead.
    EXPECT_EQ(e.now[1].highlight, U"Empieza en 3 h 30 min");
    EXPECT_EQ(e.now[2].highlight, U"Termina en 5 h");
    EXPECT_EQ(e.now[2].infoA, U"Desde las 15:30 · Hasta las 17:00");
    // The next event is the earliest start still ahead. That is 15:30, before 20:00 and 22:00,
    // even though the event is already listed as running.
    EXPECT_EQ(e.nextName, U"Guerra de Reinos (Lv 0 - Lv 0)");
    EXPECT_EQ(e.nextTime, U"15:30");
    EXPECT_EQ(e.nextDay, U"Todos los Reinos · Todos los CH");
    EXPECT_EQ(e.nowPicture, "ui/hd/calendar/king_event");

    ASSERT_EQ(e.later.size(), 2u);
    const Card& night = e.later[1];
    // The end falls on another day, so both times carry their dates. Midnight, in the event below,
    // counts as the end of the same day and needs none.
    EXPECT_EQ(night.infoA, U"Desde 06/05 22:00 · Hasta 07/05 02:00");
    EXPECT_EQ(night.timeNote, U"empieza");
    EXPECT_EQ(night.highlight, U"Empieza en 10 h");
    EXPECT_EQ(night.picture, "ui/hd/calendar/double_boss_loot_event");
    const Card& toMidnight = e.later[0];
    EXPECT_EQ(toMidnight.infoA, U"Desde las 20:00 · Hasta las 00:00");
    EXPECT_EQ(toMidnight.timeNote, U"a 00:00");
    EXPECT_EQ(toMidnight.time, U"20:00");

    // Today's tab: every event touching today, by start.
    ASSERT_EQ(e.days.size(), 7u);
    // Eight events less Sunday's. The one that started at 09:00 and the one with only a day count
    // here too.
    EXPECT_EQ(e.days[0].count, U"7 eventos");
    EXPECT_EQ(e.days[1].count, U"1 evento") << "22:00 to 02:00 only; midnight's end stays today";
    EXPECT_EQ(e.days[5].count, U"1 evento");
    EXPECT_EQ(e.days[5].label, U"Dom 11");
    ASSERT_EQ(e.coming.size(), 7u);
    // An event with a day but no time sorts as if it started at midnight, so it comes first.
    EXPECT_EQ(e.coming[0].title, U"Enfriamiento de Mazmorras");
    EXPECT_EQ(e.coming[0].infoA, U"Empieza a las 00:00");
    EXPECT_FALSE(e.coming[0].live);
    EXPECT_EQ(e.coming[1].infoA, U"Empieza a las 09:00");
    EXPECT_EQ(e.coming[1].timeNote, U"empieza");
    // The start has passed and there is no end, so there is nothing to count down to.
    EXPECT_TRUE(e.coming[1].highlight.empty());
    EXPECT_TRUE(e.comingTitle.empty());

    // Tomorrow's tab holds the night event only.
    p.s.wikiEventDay = 1;
    // The result refers to the same object as e, so from here on e shows tomorrow's tab too.
    const auto& tomorrow = p.Fill(now);
    EXPECT_EQ(Titles(tomorrow.coming), (std::vector<std::u32string>{U"Doble Loot de Jefes"}));
  }
}

// The chosen tab is clamped; an empty tab names the next day with events.
TEST(WikiEvents, ChosenTabAndTheNextDay) {
  r6test::ScopedZone zone("Pacific/Auckland");
  const std::vector<int64_t> t = At("Pacific/Auckland", {{2025, 5, 6, 12, 0}, {2025, 5, 11, 8, 0}, {2025, 5, 11, 7, 0}});
  Page p;
  // Sunday's 07:00 event stands second in the calendar, so the texts that name it prove that the
  // page goes by start time and not by calendar order.
  p.snapshot.calendar = {Timed(1, 2, t[1], t[1] + 60), Timed(2, 13, t[2], t[2] + 60)};
  struct Case {
    int32_t chosen, day;
    std::u32string emptyText, nextText;
    int32_t next;
  };
  // -3 is raised to 0 and 9 lowered to 6. Sunday the 11th is five days after the 6th, hence tab 5.
  // From tab 6 no later day is left to suggest, and tab 5 has events itself, so both give -1.
  const Case cases[] = {
      {2, 2, U"El jueves 8 no hay eventos.", U"El siguiente es el domingo 11: Evento de Experiencia: 0%.", 5},
      {-3, 0, U"El martes 6 no hay eventos.", U"El siguiente es el domingo 11: Evento de Experiencia: 0%.", 5},
      {9, 6, U"El lunes 12 no hay eventos.", U"", -1},
      {5, 5, U"", U"", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    p.s.wikiEventDay = c.chosen;
    const auto& e = p.Fill(t[0]);
    EXPECT_EQ(p.s.wikiEventDay, c.day);
    EXPECT_EQ(e.day, c.day);
    EXPECT_EQ(e.comingTitle, c.emptyText);
    EXPECT_EQ(e.comingText, c.nextText);
    EXPECT_EQ(e.suggestedDay, c.next);
    EXPECT_EQ(p.s.nextDayIndex, c.next);
    EXPECT_EQ(e.comingPicture, c.next == 5 ? "ui/hd/calendar/exp_event" : "");
  }
  // The next event is not today, so its time carries the date.
  EXPECT_EQ(p.Fill(t[0]).nextTime, U"11/05 07:00");
}

// Card ids: the server's, else start and kind; an expanded id expands every
// card that has it.
TEST(WikiEvents, CardIdsAndExpansion) {
  r6test::ScopedZone zone("UTC");
  const int64_t now = 1'746'532'800;  // 2025-05-06 12:00 UTC
  Page p;
  // The first two share their start and have no id, so only the kind can tell them apart. The last
  // two share the server's id 9 but start at different times, which fixes their order.
  p.snapshot.calendar = {Timed(0, 2, now + 60, now + 120), Timed(0, 3, now + 60, now + 120),
                         Timed(9, 4, now + 70, now + 120), Timed(9, 5, now + 80, now + 120)};
  const auto ids = [&] {
    std::vector<int32_t> out;
    for (const Card& c : p.Fill(now).later) out.push_back(c.id);
    return out;
  };
  const std::vector<int32_t> first = ids();
  ASSERT_EQ(first.size(), 4u);
  // now + 60 is 0x6819F9FC. Kind 2 in the top byte makes it 0x6A19F9FC, and kind 3 below makes it
  // 0x6B19F9FC.
  EXPECT_EQ(uint32_t(first[0]), uint32_t(now + 60) ^ (2u << 24));
  EXPECT_EQ(uint32_t(first[1]), uint32_t(now + 60) ^ (3u << 24));
  EXPECT_EQ(first[2], 9);
  EXPECT_EQ(first[3], 9);
  p.s.expandedEventCards = {9};
  const auto& e = p.Fill(now);
  EXPECT_FALSE(e.later[0].expanded);
  EXPECT_TRUE(e.later[2].expanded);
  EXPECT_TRUE(e.later[3].expanded);
}

// Durations and the ends of the time range.
TEST(WikiEvents, DurationsAndFarTimes) {
  r6test::ScopedZone zone("UTC");
  const int64_t now = 1'746'532'800;
  struct Case {
    int64_t toStart;
    std::u32string highlight;
  };
  // Durations are cut down, not rounded: 3599 s is 59 min. Parts that are zero are dropped, so
  // 86459 s, a day and 59 seconds, shows only "1 d"; 45 s still shows 1 min.
  const Case cases[] = {{45, U"Empieza en 1 min"},        {3599, U"Empieza en 59 min"},
                        {3600, U"Empieza en 1 h"},        {5400, U"Empieza en 1 h 30 min"},
                        {90000, U"Empieza en 1 d 1 h"},   {86459, U"Empieza en 1 d"}};
  for (const Case& c : cases) {
    Page p;
    p.snapshot.calendar = {Timed(1, 2, now + c.toStart, 0)};
    p.s.wikiEventDay = 6;
    const auto& e = p.Fill(now);
    const Card* card = e.later.empty() ? nullptr : &e.later[0];
    // Starts a day or more ahead are not in today's list. From noon, 86459 s and 90000 s both land
    // on tomorrow, so the card is fetched from tab 1; at() throws if it is missing there.
    if (!card) {
      p.s.wikiEventDay = 1;
      card = &p.Fill(now).coming.at(0);
    }
    EXPECT_EQ(card->highlight, c.highlight) << c.toStart;
  }
  // Times past the zone functions: saturated ends, no crash, no dates.
  Page p;
  const int64_t max = std::numeric_limits<int64_t>::max();
  Event undated;
  undated.day = 0;  // neither a time nor a day: not on the page
  // The running event spans nearly the whole range, from second 1 to the largest value. The other
  // two start at the far end, 10 seconds apart, so the second must win as the next event.
  p.snapshot.calendar = {Timed(1, 2, max, max), Timed(2, 3, max - 10, 0), Timed(3, 4, 1, max, true), undated};
  const auto& e = p.Fill(now);
  ASSERT_EQ(e.now.size(), 1u);
  EXPECT_EQ(e.now[0].infoA.rfind(U"Desde ", 0), 0u);
  EXPECT_EQ(e.nextName, U"Doble Loot de Sarnues");
  // The next event is still found by comparing numbers, but its start cannot be turned into a
  // local date, so the time stays empty.
  EXPECT_TRUE(e.nextTime.empty());
  // A time before the zone functions' range gives a fresh page.
  EXPECT_TRUE(p.Fill(std::numeric_limits<int64_t>::min()).days.empty());
}

// On clock-change days the tabs still split at local midnight.
TEST(WikiEvents, ClockChangeDays) {
  r6test::ScopedZone zone("UTC");
  struct Case {
    const char* zone;
    std::array<int, 5> day;
  };
  // Madrid's days here last 23 and 25 hours and Auckland's lasts 25; São Paulo's is an ordinary
  // day for comparison.
  for (const Case& c : {Case{"Europe/Madrid", {2025, 3, 30, 12, 0}}, Case{"Europe/Madrid", {2025, 10, 26, 12, 0}},
                        Case{"Pacific/Auckland", {2025, 4, 6, 12, 0}}, Case{"America/Sao_Paulo", {2025, 5, 6, 12, 0}}}) {
    SCOPED_TRACE(c.zone);
    zone.Set(c.zone);
    const std::vector<int64_t> t = At(c.zone, {c.day, {c.day[0], c.day[1], c.day[2], 23, 30},
                                               {c.day[0], c.day[1], c.day[2] + 1, 0, 30}});
    Page p;
    // One event lies half an hour before local midnight and one half an hour after. Adding 24
    // hours to the day's start would fail both ways: on 30 March it reaches 01:00 and takes in
    // tomorrow's event, on 26 October it stops at 23:00 and loses today's.
    p.snapshot.calendar = {Timed(1, 2, t[1], t[1] + 60), Timed(2, 3, t[2], t[2] + 60)};
    const auto& e = p.Fill(t[0]);
    EXPECT_EQ(e.days[0].count, U"1 evento");
    EXPECT_EQ(e.days[1].count, U"1 evento");
    EXPECT_EQ(Titles(e.later), (std::vector<std::u32string>{U"Doble Loot de Jefes"}));
  }
}

// A differing count ends only this function, before the loop could index past the shorter list;
// the calling test goes on. Texts are compared as UTF-8 so that a failure prints them readably.
void ExpectSameCards(const std::vector<Card>& a, const std::vector<Card>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t k = 0; k < a.size(); ++k) {
    SCOPED_TRACE("card " + std::to_string(k));
    EXPECT_EQ(a[k].id, b[k].id);
    EXPECT_EQ(a[k].picture, b[k].picture);
    for (const auto field : {&Card::title, &Card::about, &Card::infoA, &Card::infoB, &Card::highlight,
                             &Card::time, &Card::timeNote}) {
      EXPECT_EQ(r6m::EncodeUtf8(a[k].*field), r6m::EncodeUtf8(b[k].*field));
    }
    EXPECT_EQ(a[k].live, b[k].live);
    EXPECT_EQ(a[k].expanded, b[k].expanded);
  }
}

// A page refilled frame after frame shows what a new page filled once with
// the same inputs shows: nothing kept from an earlier frame goes stale.
TEST(WikiEvents, AKeptPageNeverShowsStaleData) {
  // Puts both languages back in a destructor, so this also happens when an ASSERT leaves the test
  // early.
  struct Restore {
    ~Restore() {
      r6app::gAssetLanguage.clear();
      r6m::SetAppLanguage("es");
    }
  } restore;
  // Held in an optional so that a step can close one zone's scope before it opens the next.
  std::optional<r6test::ScopedZone> zone(std::in_place, "Europe/Madrid");
  const int64_t start = At("Europe/Madrid", {{2025, 3, 29, 23, 58}})[0];  // the clocks go forward tonight
  // A mix of shapes: running by its times, about to start, without an id, running without an end,
  // and a day alone. Between them the steps below can change each kind of text on the cards.
  std::vector<Event> events = {
      Timed(1, 13, start - 5 * 86400, start + 5 * 86400),
      Timed(2, 2, start + 90, start + 7200),  // starts in a minute and a half
      Timed(0, 7, start + 3 * 86400, start + 3 * 86400 + 3600),
      Timed(4, 14, start - 3600, 0, true),  // running by the server, no end
  };
  // This figure changes later from 50 to 75 while the times stay the same, so a page that compared
  // only times would keep the old text.
  events[0].values[0] = 50;
  Event undated;
  undated.eventIndex = 5;
  undated.day = 31;
  events.push_back(undated);

  Page kept;
  int64_t now = start;
  const struct Step {
    const char* name;
    // Steps add up: each change acts on what the earlier ones left. The seconds run from 23:58:00
    // to 23:58:30, 23:59:01 and 23:59:41, past the second event's start at 23:59:30. Steps address
    // events by position, so the one that erases an event must stay after those that use events[1]
    // and events[3].
    std::function<void()> change;
  } steps[] = {
      {"first frame", [] {}},
      {"the same frame again", [] {}},
      {"30 s later, the same minutes", [&] { now += 30; }},
      {"a countdown ticks", [&] { now += 31; }},
      {"an event starts", [&] { now += 40; }},
      {"a card expands", [&] { kept.s.expandedEventCards.insert(1); }},
      {"another tab", [&] { kept.s.wikiEventDay = 3; }},
      {"an empty tab", [&] { kept.s.wikiEventDay = 5; }},
      {"a figure changes", [&] { events[0].values[0] = 75; }},
      {"an end moves", [&] { events[1].endTime += 86400; }},
      {"the server stops one", [&] { events[3].active = false; }},
      {"an event is added", [&] { events.push_back(Timed(9, 15, start + 6 * 86400, start + 6 * 86400 + 60)); }},
      {"an event leaves", [&] { events.erase(events.begin() + 2); }},
      {"another zone, the same day", [&] { zone.reset(); zone.emplace("UTC"); }},
      {"a new day", [&] { now += 3600; }},
      {"another zone, the day before", [&] { zone.reset(); zone.emplace("America/Sao_Paulo"); }},
      {"another asset language", [] { r6app::gAssetLanguage = "en"; }},
      {"another interface language", [] { r6m::SetAppLanguage("en"); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    kept.snapshot.calendar = events;
    // The new page gets only the inputs: calendar, chosen tab and expanded cards. They are copied
    // before either page is filled, so a difference afterwards comes from something the kept page
    // held on to.
    Page fresh;
    fresh.snapshot.calendar = events;
    fresh.s.wikiEventDay = kept.s.wikiEventDay;
    fresh.s.expandedEventCards = kept.s.expandedEventCards;
    const auto& a = kept.Fill(now);
    const auto& b = fresh.Fill(now);
    for (const auto field : {&r6app::WikiView::EventsPage::note, &r6app::WikiView::EventsPage::liveText,
                             &r6app::WikiView::EventsPage::nextName, &r6app::WikiView::EventsPage::nextTime,
                             &r6app::WikiView::EventsPage::nextDay, &r6app::WikiView::EventsPage::comingTitle,
                             &r6app::WikiView::EventsPage::comingText}) {
      EXPECT_EQ(r6m::EncodeUtf8(a.*field), r6m::EncodeUtf8(b.*field));
    }
    EXPECT_EQ(a.liveCount, b.liveCount);
    EXPECT_EQ(a.day, b.day);
    EXPECT_EQ(a.nowPicture, b.nowPicture);
    EXPECT_EQ(a.comingPicture, b.comingPicture);
    EXPECT_EQ(a.suggestedDay, b.suggestedDay);
    EXPECT_EQ(kept.s.nextDayIndex, fresh.s.nextDayIndex);
    ExpectSameCards(a.now, b.now);
    ExpectSameCards(a.later, b.later);
    ExpectSameCards(a.coming, b.coming);
    // Must stop here on a mismatch, because the loop indexes both lists by the first one's size.
    ASSERT_EQ(a.days.size(), b.days.size());
    for (size_t i = 0; i < a.days.size(); ++i) {
      EXPECT_EQ(r6m::EncodeUtf8(a.days[i].label), r6m::EncodeUtf8(b.days[i].label));
      EXPECT_EQ(r6m::EncodeUtf8(a.days[i].count), r6m::EncodeUtf8(b.days[i].count));
      EXPECT_EQ(a.days[i].today, b.days[i].today);
      EXPECT_EQ(a.days[i].empty, b.days[i].empty);
    }
  }
}

}  // namespace wiki_events_test
