// The home page's filler: the tile table, the most-searched band, and which
// calendar events are today's in four time zones (two of them on their
// daylight-saving days), with Python's zoneinfo midnight as the oracle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_home.h"
#include "features/wiki/wiki_state.h"
#include "net/client/network_client.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace wiki_home_test {

using Event = r6net::World::CalendarEvent;

// A home page's inputs wired together by hand. c points into this same object's tables and
// snapshot, so a Home must not be copied or moved: the copy's context would still point at the old
// members.
struct Home {
  Home() {
    tables.itemTableLooked = true;
    for (uint32_t vnum : {25040u, 71084u, 50513u, 71032u}) {
      tables.itemTable.items[vnum].icon = "icon/" + std::to_string(vnum);
    }
    c.tables = &tables;
    c.snapshot = &snapshot;
    in.itemName = [](uint32_t v) { return U"item " + r6m::DecodeUtf8(std::to_string(v)); };
    in.mobName = [](uint32_t v) { return v == 1093 ? U"Segador" : U""; };
    // A stand-in for the calendar's texts: the title from the event id, the
    // start line empty for odd ids.
    in.calendarEntry = [](const Event& e) {
      const std::u32string id = r6m::DecodeUtf8(std::to_string(e.eventId));
      // The pair is title and start line. The tile joins them with " · " and drops the separator
      // when the second is empty, so event 2 reads "E2 · at 2" and event 3 just "E3".
      return std::make_pair(U"E" + id, e.eventId % 2 ? std::u32string() : U"at " + id);
    };
  }
  // Runs the whole home fill and copies out the lines of tile 4, the events tile. at() turns a
  // missing tile into an exception instead of a read past the end.
  std::vector<std::u32string> TodayLines(int64_t now) {
    r6app::FillWikiHome(s, c, in, now);
    return s.view.tiles.at(4).lines;
  }
  r6app::WikiState s;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
  r6app::WikiInputs in;
};

// The snapshot's calendar is left empty, so the time passed in does not matter and the events tile
// must show its "none" line.
TEST(WikiHome, TilesAndMostSearched) {
  Home h;
  // The repeat is deliberate: 1093 sits at indexes 0 and 2, which the monster checks at the end
  // rely on.
  for (uint32_t vnum : {1093u, 5u, 1093u}) h.s.bestiaryMobs.emplace_back().vnum = vnum;
  r6app::FillWikiHome(h.s, h.c, h.in, 1'700'000'000);
  const auto& tiles = h.s.view.tiles;
  // Must stop the test on failure, since the loop below indexes six tiles.
  ASSERT_EQ(tiles.size(), 6u);
  const char* pictures[] = {"c_start", "c_cards", "c_equip", "c_kestia", "c_event", "c_map"};
  const char32_t* titles[] = {U"Empieza aquí", U"Bestiario", U"Equipo y mejora", U"Llegar a Kestia",
                              U"Eventos de hoy", U"¿Qué cae en cada mapa?"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(tiles[i].picture, pictures[i]);
    EXPECT_EQ(tiles[i].title, titles[i]);
    EXPECT_EQ(tiles[i].featured, i == 0);
    EXPECT_EQ(tiles[i].lines.size(), 2u);
  }
  EXPECT_EQ(tiles[1].lines[0], U"3 monstruos con sus drops") << "repeats counted";
  EXPECT_EQ(tiles[4].lines[0], U"Ninguno hoy.");

  // Four known items in table order (71085 has no record), then 1093 twice.
  const auto& top = h.s.view.topSearches;
  ASSERT_EQ(top.size(), 6u);
  const int32_t items[] = {25040, 71084, 50513, 71032};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(top[i].item, items[i]);
    // Items carry a plain 1 in monster, while a monster entry carries the complement of its index
    // in bestiaryMobs. ~0 is -1 and ~2 is -3, so an encoded index is negative and cannot be taken
    // for the item value.
    EXPECT_EQ(top[i].monster, 1);
    EXPECT_EQ(top[i].picture, "icon/" + std::to_string(items[i]));
  }
  EXPECT_EQ(top[4].monster, ~0);
  EXPECT_EQ(top[5].monster, ~2);
  EXPECT_EQ(top[5].label, U"Segador");
  EXPECT_EQ(top[5].picture, "ui/wiki/icons/boss");
}

// Python gives the expected midnight and day of the month for each zone. The test then switches
// the process to that zone, compares the day found, and places events around that midnight to
// probe both edges of the day.
TEST(WikiHome, TodaysEventsInFourZones) {
  struct Zone {
    const char* name;
    int64_t now;
  };
  // Noon-ish of ordinary days and of both daylight-saving days.
  const Zone zones[] = {
      {"UTC", 1'780'000'000},
      {"Europe/Madrid", 1'774'782'000},   // 2026-03-29, the clocks go forward
      {"Europe/Madrid", 1'792'922'400},   // 2026-10-25, the clocks go back
      {"Pacific/Auckland", 1'775'340'000},  // 2026-04-05, the clocks go back
  };
  // One line per zone for a single Python run; the answers are read back in the same order.
  std::string ask;
  for (const Zone& z : zones) ask += std::string(z.name) + " " + std::to_string(z.now) + "\n";
  const r6test::ProcessResult py =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/home_oracle.py", {}, ask);
  ASSERT_EQ(py.exitCode, 0);
  std::istringstream answers(py.out);
  const char* oldTz = std::getenv("TZ");
  // Copied because a later setenv may invalidate the text getenv returned. After that oldTz serves
  // just to tell whether TZ was set.
  const std::string saved = oldTz ? oldTz : "";
  for (const Zone& z : zones) {
    int64_t midnight = 0;
    int32_t monthDay = 0;
    ASSERT_TRUE(answers >> midnight >> monthDay);
    SCOPED_TRACE(std::string(z.name) + " " + std::to_string(z.now));
    setenv("TZ", z.name, 1);
    // Makes the C library take up the new TZ; a conversion that does not do so by itself could
    // keep the former zone.
    tzset();
    r6app::WikiLocalDay day;
    ASSERT_TRUE(r6app::WikiLocalDayOf(z.now, day));
    EXPECT_EQ(day.midnight, midnight);
    EXPECT_EQ(day.monthDay, monthDay);

    // Leaves day at its default, so the event is judged by its times. An end of 0 means no end.
    auto timed = [](uint16_t id, int64_t start, int64_t end) {
      Event e;
      e.eventId = id;
      e.startTime = start;
      e.endTime = end;
      return e;
    };
    auto dayOnly = [](uint16_t id, int32_t d) {
      Event e;
      e.eventId = id;
      e.day = d;
      return e;
    };
    struct Case {
      const char* name;
      std::vector<Event> events;
      std::vector<std::u32string> lines;
    };
    // Built anew per zone because the times hang on its midnight. An event counts when it overlaps
    // midnight up to, but not including, midnight + 86400: "two" has one that runs 1 second into
    // today, while one ending exactly at midnight is out. Without an end it lasts one second, so a
    // start at midnight - 1 is out too. With three events the second line becomes a count of the
    // rest, 3 - 1 = 2. monthDay % 28 + 1 differs from monthDay for every day: 27 gives 28, 28
    // gives 1, 31 gives 4.
    const Case cases[] = {
        {"none", {}, {U"Ninguno hoy.", U"Toca para ver el calendario."}},
        {"two", {timed(2, midnight + 3600, midnight + 7200), timed(3, midnight - 50, midnight + 1)},
         {U"E2 · at 2", U"E3"}},
        {"three", {timed(2, midnight + 10, 0), dayOnly(4, monthDay), timed(6, midnight + 20, 0)},
         {U"E2 · at 2", U"y 2 más"}},
        {"ended at midnight, started yesterday without end, another day",
         {timed(2, midnight - 100, midnight), timed(4, midnight - 1, 0), dayOnly(6, monthDay % 28 + 1),
          timed(8, midnight + 86400, midnight + 90000)},
         {U"Ninguno hoy.", U"Toca para ver el calendario."}},
        {"starts at 23:59:59 by the day's 86400 seconds", {timed(8, midnight + 86399, 0)}, {U"E8 · at 8"}},
        {"day only whatever its times", {[&] {
                                            // An end time of 5 lies far in the past, yet the
                                            // matching day decides.
                                            Event e = dayOnly(10, monthDay);
                                            e.endTime = 5;
                                            return e;
                                          }()},
         {U"E10 · at 10"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Home h;
      h.snapshot.calendar = c.events;
      EXPECT_EQ(h.TodayLines(z.now), c.lines);
    }
  }
  if (oldTz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    // An empty TZ is not the same as an unset one, so a variable that was absent has to be
    // removed.
    unsetenv("TZ");
  }
  tzset();
}

TEST(WikiHome, TimesAtTheEndsOfTheRange) {
  setenv("TZ", "UTC", 1);
  tzset();
  r6app::WikiLocalDay day;
  EXPECT_FALSE(r6app::WikiLocalDayOf(INT64_MAX, day)) << "a time that does not convert is none";
  Home h;
  // e starts at the last second with no end; f starts one second earlier and ends at the last one.
  Event e;
  e.startTime = INT64_MAX;
  e.endTime = 0;
  Event f = e;
  f.startTime = INT64_MAX - 1;
  f.endTime = INT64_MAX;
  h.snapshot.calendar = {e, f};
  EXPECT_EQ(h.TodayLines(INT64_MAX).at(0), U"Ninguno hoy.");
  // Puts a valid day back into day after the failed conversion above.
  ASSERT_TRUE(r6app::WikiLocalDayOf(1'700'000'000, day));
  EXPECT_FALSE(r6app::WikiEventIsToday(e, day)) << "start + 1 saturates";
  // The day's end would overflow and is held at INT64_MAX. f starts at INT64_MAX - 1, still before
  // that end, and ends after this midnight.
  day.midnight = INT64_MAX - 10;
  EXPECT_TRUE(r6app::WikiEventIsToday(f, day)) << "midnight + 86400 saturates";
  unsetenv("TZ");
  tzset();
}

}  // namespace wiki_home_test
