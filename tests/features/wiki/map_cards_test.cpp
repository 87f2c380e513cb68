// The map page's creature cards: kind and picture, bestiary link, drops
// ordered by item kind and chance, the chance text against Python's
// formatting, and the respawn text with times and regions.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "features/wiki/wiki_maps.h"
#include "tests/features/wiki/maps_fixture.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"

namespace wiki_map_cards_test {

// The type STONE outranks the rank, then BOSS or KING makes a boss, and anything else is an
// ordinary creature. Both texts are compared with their case, so "boss" and "stone" fall through
// to kind 0.
TEST(WikiMapCards, KindPictureAndBestiaryLink) {
  struct Case {
    const char* rank;
    const char* type;
    int32_t kind;
    const char* icon;
  };
  const Case cases[] = {
      {"BOSS", "STONE", 2, "ui/wiki/icons/c_dungeon"},
      {"BOSS", "MONSTER", 1, "ui/wiki/icons/boss"},
      {"KING", "NPC", 1, "ui/wiki/icons/boss"},
      {"boss", "MONSTER", 0, "ui/wiki/icons/beast_norm"},
      {"PAWN", "stone", 0, "ui/wiki/icons/beast_norm"},
  };
  for (const Case& k : cases) {
    r6test::MapsWorld w;
    w.Npc(7, 44, k.rank, k.type);
    // The last argument caps the number of drop lines on the card.
    const auto card = r6app::AtlasMobOf(w.s, w.c, w.in, 7, 3);
    EXPECT_EQ(card.kind, k.kind) << k.rank << " " << k.type;
    EXPECT_EQ(card.icon, k.icon) << k.rank << " " << k.type;
    EXPECT_EQ(card.level, 44);
  }
  r6test::MapsWorld w;
  w.mobNames[7] = U"Lobo";
  // Number 7 stands at indexes 0 and 2, and the card links to 2.
  for (uint32_t v : {7u, 8u, 7u, 9u}) w.s.bestiaryMobs.emplace_back().vnum = v;
  const auto listed = r6app::AtlasMobOf(w.s, w.c, w.in, 7, 3);
  EXPECT_EQ(listed.index, 2) << "the later of two entries";
  EXPECT_EQ(listed.name, U"Lobo");
  // Number 5 has neither record, name nor bestiary entry: the card comes back with defaults and
  // index -1 as "no link".
  const auto unknown = r6app::AtlasMobOf(w.s, w.c, w.in, 5, 3);
  EXPECT_EQ(unknown.index, -1);
  EXPECT_EQ(unknown.level, 0);
  EXPECT_EQ(unknown.kind, 0);
  EXPECT_TRUE(unknown.name.empty() && unknown.drops.empty() && unknown.note.empty());
}

// Item 40 gets a name but no record, which puts it in the last kind; items 20 and 30 have records
// but no name, so their lines start with an empty name.
TEST(WikiMapCards, DropsByKindThenChanceEachItemOnce) {
  r6test::MapsWorld w;
  w.tables.itemTable.items[10] = {};
  w.tables.itemTable.items[10].type = "ITEM_WEAPON";
  w.tables.itemTable.items[10].icon = "icon/sword";
  w.tables.itemTable.items[20].type = "ITEM_MATERIAL";
  w.tables.itemTable.items[30].type = "ITEM_USE";
  w.itemNames[10] = U"Espada";
  w.itemNames[40] = U"Sin ficha";
  struct Case {
    std::vector<r6app::WikiMobDrop> drops;
    uint32_t most;
    std::vector<std::u32string> want;  // name | side text
  };
  // A drop is number, count, chance. In the first case item 40 has the best chance, 90, and still
  // comes last, because kind goes before chance. The cap of 2 cuts after sorting, so it is 40 that
  // goes. A repeated item keeps its higher chance, 20 over 5. A count above 1 is put before the
  // chance, and a negative chance shows a dash.
  const Case cases[] = {
      {{{40, 1, 90}, {20, 1, 50}, {10, 1, 1}}, 3, {U"Espada|1 %", U"|50 %", U"Sin ficha|90 %"}},
      {{{40, 1, 90}, {20, 1, 50}, {10, 1, 1}}, 2, {U"Espada|1 %", U"|50 %"}},
      {{{20, 1, 5}, {20, 1, 20}}, 3, {U"|20 %"}},
      {{{30, 3, 2.5f}, {20, 1, 0.126f}, {10, 1, -1}}, 3,
       {U"Espada|\u2014", U"|0,13 %", U"|\u00d73 · 2,5 %"}},
      {{{30, 1, 4}, {30, 1, 4}, {20, 2, 4}}, 0, {}},
  };
  for (const Case& k : cases) {
    // The world is shared by the cases, so each one replaces the whole list of creature 7.
    w.s.sources.wikiMobDrops[7] = k.drops;
    const auto card = r6app::AtlasMobOf(w.s, w.c, w.in, 7, k.most);
    std::vector<std::u32string> got;
    for (const auto& d : card.drops) got.push_back(d.name + U"|" + d.chance);
    EXPECT_EQ(got, k.want) << k.drops.size() << " drops, " << k.most << " lines";
  }
  w.s.sources.wikiMobDrops[7] = {{10, 4, 3}};
  const auto card = r6app::AtlasMobOf(w.s, w.c, w.in, 7, 3);
  ASSERT_EQ(card.drops.size(), 1u);
  EXPECT_EQ(card.drops[0].icon, "icon/sword");
  EXPECT_EQ(card.drops[0].vnum, 10);
  EXPECT_EQ(card.drops[0].count, 4);
  EXPECT_EQ(r6app::DropKindOf(w.c, 10), 0);
  EXPECT_EQ(r6app::DropKindOf(w.c, 20), 1);
  EXPECT_EQ(r6app::DropKindOf(w.c, 30), 2);
  EXPECT_EQ(r6app::DropKindOf(w.c, 40), 3);
}

TEST(WikiMapCards, ChanceTextMatchesPython) {
  // Includes values at the rounding edge of two decimals: 0.125 is an exact half in binary, while
  // 0.005 and 0.015 are not, so rounding on the decimal text would differ from rounding the stored
  // value.
  const double chances[] = {25,    2.5,  0.25, 0.126, 0.004, 0,     -1,    1e300, 10,   9.95,
                            9.96,  1,    1.05, 0.995, 0.01,  0.005, 0.015, 99.5,  100,  1e-300,
                            -1e-9, 3.25, 0.125, 5e9,  12.5,  2.25,  0.0149, 4.999};
  std::string input;
  for (double x : chances) {
    char line[64];
    // Seventeen significant digits bring a double back unchanged, so Python formats the very same
    // value.
    std::snprintf(line, sizeof line, "%.17g\n", x);
    input += line;
  }
  const r6test::ProcessResult py =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/chance_oracle.py", {}, input);
  ASSERT_EQ(py.exitCode, 0);
  std::istringstream want(py.out);
  for (double x : chances) {
    std::string expected;
    // One answer line per chance, in the order sent.
    std::getline(want, expected);
    EXPECT_EQ(r6m::EncodeUtf8(r6app::ChanceText(x)), expected) << x;
  }
  EXPECT_EQ(r6app::ChanceText(1e300).size(), 303u) << "301 digits, a space and the sign";
}

TEST(WikiMapCards, RespawnTimesAndRegions) {
  struct Case {
    int32_t respawn;
    const char* times;
    const char* region;
    std::u32string want;
  };
  // Rounding happens in the unit shown and is not carried upward: 3599 s is 59.98 min and reads
  // "60 min", and 86399 s reads "23 h 60 min". 10829 s is 3 h and 29 s, which rounds to no
  // minutes, while one second more gives 1 min. From 86400 s whole days are used: 129600 / 86400 =
  // 1.5 gives 2. A respawn of 0 or less drops the "Cada" part, and a region in another case adds
  // nothing.
  const Case cases[] = {
      {45, "", "", U"Cada 45 s"},
      {59, "", "", U"Cada 59 s"},
      {60, "", "", U"Cada 1 min"},
      {90, "", "", U"Cada 2 min"},
      {3599, "", "", U"Cada 60 min"},
      {3600, "", "", U"Cada 1 h"},
      {10829, "", "", U"Cada 3 h"},
      {10830, "", "", U"Cada 3 h 1 min"},
      {86399, "", "", U"Cada 23 h 60 min"},
      {86400, "", "", U"Cada día"},
      {100000, "", "", U"Cada día"},
      {129600, "", "", U"Cada 2 días"},
      {200000, "", "", U"Cada 2 días"},
      {INT32_MAX, "", "", U"Cada 24855 días"},
      {7200, "20:00", "north-west", U"Cada 2 h a las 20:00 · noroeste"},
      {0, "20:00", "everywhere", U"A las 20:00 · todo el mapa"},
      {-5, "", "north-west", U"noroeste"},
      {0, "", "North-West", U""},
      {45, "", "south-centre", U"Cada 45 s · sur"},
      {0, "mañana", "", U"A las mañana"},
  };
  for (const Case& k : cases) {
    r6test::MapsWorld w;
    w.s.sources.wikiSpawns[{"lair", 9}] = {k.respawn, k.times, k.region};
    r6app::WikiMap map;
    // A key without a spawn record does not end the search, so "other" is passed over.
    map.keys = {"other", "lair!", "lair"};
    EXPECT_EQ(r6app::SpawnTextOf(w.s, w.c, map, 9), k.want) << k.respawn << " " << k.times;
    // Creature 8 has no record under any of these keys, which gives an empty text.
    EXPECT_TRUE(r6app::SpawnTextOf(w.s, w.c, map, 8).empty());
  }
}

}  // namespace wiki_map_cards_test
