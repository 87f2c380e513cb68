// The maps page's fill: the list's groups, rows and scroll, one map's path,
// description, facts, bands, the split into monsters and bosses with their
// shared scroll, and the descriptions file read once per asset language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "features/wiki/wiki_maps.h"
#include "tests/features/wiki/maps_fixture.h"

namespace wiki_maps_page_test {

using r6app::WikiView;
using Strings = std::vector<std::u32string>;

// Reads levels back off the cards, since the tests pick levels that tell the creatures apart. A
// negative level wraps in the cast: -5 becomes 4294967291, the same value as the -5u expected in
// the band test.
std::vector<uint32_t> Vnums(const std::vector<WikiView::AtlasMob>& cards) {
  std::vector<uint32_t> out;
  for (const auto& m : cards) out.push_back(uint32_t(m.level));  // the tests' levels name them
  return out;
}

// Maps are grouped by level and laid out two to a row under a header row. The three open maps give
// a header, Uno with Dos, then Tres alone; Cueva, at level 50, goes under the dungeon header and
// not into a level group.
TEST(WikiMapsPage, ListGroupsRowsAndDungeonsLast) {
  r6test::MapsWorld w;
  w.Npc(1, 10);
  w.Npc(2, 20);
  w.Npc(3, 25);
  w.Npc(4, 50);
  w.Map(U"Uno", {1});
  w.Map(U"Cueva", {4}, {"cueva!"}, true);
  w.Map(U"Dos", {2});
  w.Map(U"Tres", {3, 1});
  w.Fill();
  const WikiView& v = w.s.view;
  ASSERT_EQ(v.mapRows.size(), 5u);
  EXPECT_EQ(v.mapRowCount, 5);
  EXPECT_EQ(v.mapRows[0].title, U"Nivel 1\u201330");
  EXPECT_EQ(v.mapRows[0].note, U"· 3 mapas");
  EXPECT_TRUE(v.mapRows[0].choices.empty());
  ASSERT_EQ(v.mapRows[1].choices.size(), 2u);
  EXPECT_EQ(v.mapRows[1].choices[0].name, U"Uno");
  // Dos is third in wikiMaps, after Cueva, so its id is 2 although it is the second choice in its
  // row. Opening a map uses this index.
  EXPECT_EQ(v.mapRows[1].choices[1].id, 2) << "the index into the list, not the row's place";
  ASSERT_EQ(v.mapRows[2].choices.size(), 1u);
  // The range spans the map's creatures, 25 and 10, whatever order they are listed in.
  EXPECT_EQ(v.mapRows[2].choices[0].levels, U"Nv 10\u201325");
  EXPECT_EQ(v.mapRows[3].title, U"Mazmorras");
  EXPECT_EQ(v.mapRows[3].note, U"· 1 mapa");
  EXPECT_TRUE(v.mapRows[4].choices[0].dungeon);
  EXPECT_EQ(v.mapRows[4].choices[0].levels, U"Nv 50");
  EXPECT_EQ(v.trail, (Strings{U"Inicio", U"Mapas"})) << "no titles, a page outside none";
  EXPECT_TRUE(v.map.name.empty());
}

TEST(WikiMapsPage, LevelGroupsAndRanges) {
  // Both sides of each boundary: groups are 30 levels wide, the first also takes levels below 1
  // and the last has no upper end.
  const std::pair<int32_t, int32_t> groups[] = {{-5, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2},
                                                {90, 2}, {91, 3}, {120, 3}, {121, 4}, {INT32_MAX, 4}};
  for (const auto& [level, group] : groups) EXPECT_EQ(r6app::WikiLevelGroup(level), group) << level;
  EXPECT_EQ(r6app::WikiLevelRange(30, 45), U"30\u201345");
  EXPECT_EQ(r6app::WikiLevelRange(7, 7), U"7");
  // The bounds are printed in the order given, not sorted, and the lowest int32_t must come out
  // whole.
  EXPECT_EQ(r6app::WikiLevelRange(-3, INT32_MIN), U"-3\u2013-2147483648");
}

// The highest scroll is rows minus the rows that fit, never below 0, and a fit of 0 counts as 1.
// With 38 maps there are 20 rows, so a fit of 6 allows 20 - 6 = 14, which leaves 6 rows to show.
// At scroll 0 the list is cut to 14 rows even though 20 exist.
TEST(WikiMapsPage, ListScrollClampsAndCuts) {
  struct Case {
    int32_t maps, fit, scroll, wantScroll;
    size_t wantRows;
  };
  // 3 maps give 3 rows (a header and two rows); 38 maps 20 rows.
  const Case cases[] = {
      {3, 1, 10, 2, 1},   {3, 0, 10, 2, 1},  {3, 3, 10, 0, 3},  {3, 2, -4, 0, 3},
      {38, 6, 0, 0, 14},  {38, 6, 30, 14, 6}, {0, 1, 5, 0, 0},
  };
  for (const Case& k : cases) {
    r6test::MapsWorld w;
    w.Npc(1, 5);
    // Every map holds the same level 5 creature, so they share one group and one header.
    for (int32_t i = 0; i < k.maps; ++i) w.Map(U"M" + r6m::DecodeUtf8(std::to_string(i)), {1});
    w.s.buttons.mapListRows = k.fit;
    w.s.view.scroll = k.scroll;
    w.Fill();
    EXPECT_EQ(w.s.view.scroll, k.wantScroll) << k.maps << " " << k.fit << " " << k.scroll;
    EXPECT_EQ(w.s.view.mapRows.size(), k.wantRows) << k.maps << " " << k.fit << " " << k.scroll;
  }
}

TEST(WikiMapsPage, InvalidMapShowsTheList) {
  // Below the list, exactly its size, and far beyond it.
  for (int32_t index : {-1, 1, 99}) {
    r6test::MapsWorld w;
    w.Npc(1, 5);
    w.Map(U"Uno", {1});
    w.Open(index);
    // Left over from an earlier page; the fill has to clear it when it falls back to the list.
    w.s.view.map.name = U"old";
    w.Fill();
    EXPECT_FALSE(w.s.view.detailShown) << index;
    EXPECT_TRUE(w.s.view.map.name.empty()) << index;
    EXPECT_EQ(w.s.view.mapRows.size(), 2u) << index;
  }
}

// The chips come in a fixed order: level, monsters, bosses, stones, dungeon, arrival. The monster
// count is shown even at 0, while the other counts are left out when there is nothing to count.
TEST(WikiMapsPage, PathFactsAndArrival) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> creatures;  // rank, type
    bool dungeon;
    std::pair<int32_t, std::string> arrival;  // way "" for none
    Strings want;
  };
  // A STONE counts as a stone whatever its rank, so the first map has three and no boss. "boss" in
  // lower case is an ordinary monster, which makes 2 in the third. The arrival way is matched with
  // its case, so "SEA" gets the plain wording, and a level of 0 or less adds no "nv".
  const Case cases[] = {
      {{{"PAWN", "MONSTER"}, {"PAWN", "STONE"}, {"BOSS", "STONE"}, {"KING", "STONE"}}, false, {0, ""},
       {U"Nivel 10", U"1 monstruo", U"3 Sarnu"}},
      {{{"BOSS", "MONSTER"}}, false, {0, ""}, {U"Nivel 10", U"0 monstruos", U"1 jefe"}},
      {{{"BOSS", "MONSTER"}, {"KING", "NPC"}, {"boss", "MONSTER"}, {"PAWN", "MONSTER"}}, true,
       {30, "sea"},
       {U"Nivel 10", U"2 monstruos", U"2 jefes", U"Mazmorra", U"Llegar: Teletransportador, por mar · nv 30+"}},
      {{{"PAWN", "MONSTER"}}, false, {0, "item"},
       {U"Nivel 10", U"1 monstruo", U"Llegar: Teletransportador (con objeto)"}},
      {{{"PAWN", "MONSTER"}}, false, {-2, "SEA"}, {U"Nivel 10", U"1 monstruo", U"Llegar: Teletransportador"}},
  };
  for (const Case& k : cases) {
    r6test::MapsWorld w;
    // The path takes its first two parts from the titles at 0 and 4; without titles the page falls
    // back to fixed words, as in the list test.
    w.s.view.tabTitles = {U"Casa", U"a", U"b", U"c", U"Mapas y monstruos"};
    std::vector<uint32_t> vnums;
    for (const auto& [rank, type] : k.creatures) {
      const uint32_t v = uint32_t(vnums.size() + 1);
      w.Npc(v, 10, rank, type);
      vnums.push_back(v);
    }
    w.Map(U"Bosque", vnums, {"other", "bosque!"}, k.dungeon);
    // Stored without the "!" that the map's key carries, so the lookup has to drop the mark, and
    // also get past "other".
    if (!k.arrival.second.empty()) w.s.sources.wikiArrivals["bosque"] = k.arrival;
    w.Open(0);
    w.Fill();
    EXPECT_EQ(w.s.view.map.chips, k.want) << r6m::EncodeUtf8(k.want.back());
    EXPECT_EQ(w.s.view.trail,
              (Strings{U"Casa", U"Mapas y monstruos", k.dungeon ? U"Mazmorras" : U"Nivel 1\u201330",
                       U"Bosque"}));
  }
}

TEST(WikiMapsPage, BandsFilterAndClamp) {
  struct Case {
    std::vector<int32_t> levels;
    int32_t band;
    Strings wantBands;
    int32_t wantBand;
    std::vector<uint32_t> wantShown;  // levels of the monster cards
  };
  const Case cases[] = {
      {{12, 15, 27, 33}, 0, {U"Todos", U"Nv 12\u201315", U"Nv 27", U"Nv 33"}, 0, {12, 15, 27, 33}},
      {{12, 15, 27, 33}, 2, {U"Todos", U"Nv 12\u201315", U"Nv 27", U"Nv 33"}, 2, {27}},
      {{12, 15, 27, 33}, 1, {U"Todos", U"Nv 12\u201315", U"Nv 27", U"Nv 33"}, 1, {12, 15}},
      {{21, 22, 29}, 3, {U"Todos"}, 0, {21, 22, 29}},
      {{1, 11, 21, 31, 41}, 3, {U"Todos"}, 0, {1, 11, 21, 31, 41}},
      {{1, 11, 21, 31}, 9, {U"Todos", U"Nv 1", U"Nv 11", U"Nv 21", U"Nv 31"}, 4, {31}},
      {{-5, 3}, -2, {U"Todos"}, 0, {-5u, 3}},  // -5 / 10 is 0: one decade
  };
  for (const Case& k : cases) {
    r6test::MapsWorld w;
    std::vector<uint32_t> vnums;
    for (int32_t level : k.levels) {
      // The offset keeps the creature number positive for a negative level: -5 becomes 95.
      w.Npc(uint32_t(level + 100), level);
      vnums.push_back(uint32_t(level + 100));
    }
    w.Map(U"Bosque", vnums);
    w.Open(0);
    w.s.wikiMapBand = k.band;
    w.Fill();
    const WikiView::AtlasPage& m = w.s.view.map;
    EXPECT_EQ(m.ranges, k.wantBands) << k.levels.size() << " " << k.band;
    EXPECT_EQ(m.range, k.wantBand);
    EXPECT_EQ(w.s.wikiMapBand, k.wantBand) << "the clamped band is kept";
    EXPECT_EQ(Vnums(m.monsters), k.wantShown);
    EXPECT_EQ(m.monsterCount, int32_t(k.wantShown.size()));
  }
}

// One scroll value moves both lists, and its limit comes from the one that overflows more: 25
// monsters less 8 rows is 17, while 3 bosses fit in 4 rows. The bosses stay at their start even at
// 17. Monsters run from level 10, so the first card shown is 10 + 17 = 27.
TEST(WikiMapsPage, BossesBeforeStonesAndTheSharedScroll) {
  r6test::MapsWorld w;
  w.Npc(1, 1, "PAWN", "STONE");
  w.Npc(2, 2, "BOSS");
  w.Npc(3, 3, "KING");
  std::vector<uint32_t> order = {1, 2, 3};
  for (uint32_t v = 10; v < 35; ++v) {
    w.Npc(v, int32_t(v));
    order.push_back(v);
  }
  w.Map(U"Bosque", order);
  w.Open(0);
  w.s.buttons.mobRows = 8;
  w.s.buttons.bossRows = 4;
  w.s.view.scroll = 30;
  w.Fill();
  // A reference into the view, so the checks after the second fill see the new page.
  const WikiView::AtlasPage& m = w.s.view.map;
  // The stone is first in the map's order but is moved behind the bosses, which keep their own
  // order.
  EXPECT_EQ(Vnums(m.bosses), (std::vector<uint32_t>{2, 3, 1}));
  EXPECT_EQ(m.bosses[2].kind, 2);
  EXPECT_EQ(m.bossCount, 3);
  EXPECT_EQ(m.monsterCount, 25);
  EXPECT_EQ(w.s.view.scroll, 17);
  ASSERT_EQ(m.monsters.size(), 8u);
  EXPECT_EQ(m.monsters.front().level, 27);
  EXPECT_EQ(m.monsters.back().level, 34);

  w.s.view.scroll = -3;
  // With no row count known the cards still appear, up to the fixed cut, and the full count stays
  // 25.
  w.s.buttons.mobRows = 0;
  w.Fill();
  EXPECT_EQ(w.s.view.scroll, 0);
  EXPECT_EQ(m.monsters.size(), 10u) << "cards are cut to ten whatever the list";
  EXPECT_EQ(m.monsterCount, 25);
}

// The cards are cut to six while bossCount keeps the full nine, so the page can tell that there
// are more.
TEST(WikiMapsPage, AtMostSixBossCardsWithTheirRespawns) {
  r6test::MapsWorld w;
  std::vector<uint32_t> order;
  for (uint32_t v = 1; v <= 9; ++v) {
    w.Npc(v, 50, "BOSS");
    order.push_back(v);
  }
  // Filed under "lair" while the map's key is "lair!"; the note still has to reach creature 2, the
  // second card.
  w.s.sources.wikiSpawns[{"lair", 2}] = {7200, "", "north-west"};
  w.Map(U"Guarida", order, {"lair!"});
  w.Open(0);
  w.Fill();
  const WikiView::AtlasPage& m = w.s.view.map;
  ASSERT_EQ(m.bosses.size(), 6u);
  EXPECT_EQ(m.bossCount, 9);
  EXPECT_EQ(m.bosses[1].note, U"Cada 2 h · noroeste");
  EXPECT_TRUE(m.bosses[0].note.empty());
  EXPECT_LE(m.bosses[0].drops.size(), 2u);
}

TEST(WikiMapsPage, DescriptionsReadOncePerLanguage) {
  // The language is a global shared with other tests, so it is put back at the end.
  const std::string saved = r6app::gAssetLanguage;
  r6test::MapsWorld w;
  // A line splits at its first tab, so later tabs stay in the text, and the carriage return before
  // the line end is removed. Comments and lines without a tab make no entry.
  w.files["text/wiki/map_desc.txt"] =
      "# comment\tnot a key\n"
      "\n"
      "no tab here\n"
      "\tunder the empty key\n"
      "bosque\tPrimero\r\n"
      "bosque\tUn bosque\tcon\ttabuladores\r\n"
      "camino\tCamino\n"
      "vacío\t\n";
  w.Npc(1, 5);
  w.Map(U"Bosque", {1}, {"bosque!", "camino"});
  // "nada" has no text, so the search moves on and stops at "camino" before it gets to "bosque".
  w.Map(U"Camino", {1}, {"nada", "camino", "bosque"});
  w.Map(U"Hueco", {1}, {"vacío"});
  w.Map(U"Sin", {1}, {"# comment", "no tab here"});
  w.Open(0);
  r6app::gAssetLanguage = "";
  w.Fill();
  EXPECT_EQ(w.s.view.map.description, U"Un bosque\tcon\ttabuladores") << "the later line wins";
  w.Open(1);
  w.Fill();
  EXPECT_EQ(w.s.view.map.description, U"Camino") << "the first key found wins";
  EXPECT_EQ(w.reads["text/wiki/map_desc.txt"], 1);
  EXPECT_EQ(w.s.mapDescriptions.count(""), 1u);
  // The empty key, bosque, camino and vacío; the repeated bosque line replaces its entry instead
  // of adding one.
  EXPECT_EQ(w.s.mapDescriptions.size(), 4u);
  // Its keys spell out the two skipped lines, so an empty text proves that neither was stored.
  w.Open(3);
  w.Fill();
  EXPECT_TRUE(w.s.view.map.description.empty());
  r6app::gAssetLanguage = "de";
  // Changed in the same world, so the new text can appear only through a second read.
  w.files["text/wiki/map_desc.txt"] = "vacío\tLeer\n";
  w.Open(2);
  w.Fill();
  // A second fill in the same language must not add to the read count checked below.
  w.Fill();
  EXPECT_EQ(w.s.view.map.description, U"Leer");
  EXPECT_EQ(w.reads["text/wiki/map_desc.txt"], 2) << "read again for the new language only";
  r6app::gAssetLanguage = saved;
  // The list itself reads no descriptions.
  r6test::MapsWorld list;
  list.Fill();
  EXPECT_EQ(list.reads["text/wiki/map_desc.txt"], 0);
}

}  // namespace wiki_maps_page_test
