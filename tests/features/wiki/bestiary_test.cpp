// The bestiary: its files and its list against an independent Python model
// over generated files (hostile numbers, "-", short places and drops, CRLF,
// "#" lines) dump for dump, the list for every level range, kind, map choice
// and 1 to 7 columns; and the rules a single fixture shows best: one read,
// the 20-field minimum, the map choices, the monster page's lines.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/wiki/wiki_bestiary.h"
#include "net/client/network_client.h"
#include "ui/tables/game_tables.h"
#include "features/wiki/wiki_state.h"
#include "tests/features/wiki/bestiary_fixture.h"
#include "tests/features/wiki/oracle_files.h"

namespace wiki_bestiary_test {

using r6test::BestiaryFiles;
using r6test::U32Dump;
// Fields from the files may hold spaces or separators; in hexadecimal each one stays a single unit
// of the dump line.
std::string Hex(const std::string& bytes) { return r6test::HexBytes(bytes); }

// Writes "B" lines for monsters, then "K" for collections and "M" for map choices. The text is
// compared with the Python script's output, so a change in field order or separators here has to
// be made there too.
std::vector<std::string> DumpLoad(const r6app::WikiState& s) {
  std::vector<std::string> out;
  for (const r6app::BestiaryMob& m : s.bestiaryMobs) {
    std::ostringstream line;
    line << "B " << m.vnum << ' ' << m.cardId << ' ' << m.level << ' ' << m.boss << ' '
         << m.groupAdvised << ' ' << Hex(m.raceFlags) << ' ' << Hex(m.text6) << ' '
         << Hex(m.text14) << ' ' << Hex(m.text15) << ' ' << m.hp << ' ' << m.damageMin << ' '
         << m.damageMax << ' ' << m.defence << ' ' << m.exp << ' ' << m.goldMin << ' '
         << m.goldMax;
    // Lists are preceded by their letter and length, so an empty list is visible and a missing
    // entry cannot be mistaken for the next field.
    line << " C" << m.collections.size();
    for (int32_t c : m.collections) line << ' ' << c;
    line << " P" << m.places.size();
    for (const auto& p : m.places) {
      line << ' ' << Hex(p.mapKey) << ':' << Hex(p.region) << ':' << Hex(p.fallbackName) << ':'
           << p.number;
    }
    line << " D" << m.drops.size();
    for (const auto& d : m.drops) line << ' ' << d.vnum << ':' << d.count;
    line << ' ' << U32Dump(m.description);
    out.push_back(line.str());
  }
  for (const auto& [number, name] : s.bestiaryCollections) {
    out.push_back("K " + std::to_string(number) + " " + U32Dump(name));
  }
  for (const auto& [key, name] : s.bestiaryMaps) out.push_back("M " + Hex(key) + " " + U32Dump(name));
  return out;
}

TEST(WikiBestiary, LoadsLikeThePythonModel) {
  r6test::ExpectLikeOracle(std::string(R6M_TEST_SOURCE_DIR) + "/bestiary_oracle.py",
                           {"load", "400", "86"}, 400u, [](const std::string& packed) {
                             // A new state for each case, because LoadBestiary reads the files
                             // once per state and would skip the next case's.
                             r6app::WikiState s;
                             BestiaryFiles(packed).Load(s);
                             return DumpLoad(s);
                           });
}

// The reader returns no bytes for any path, as for absent files. The state must still be marked
// loaded, or the three files would be asked for again on the next call.
TEST(WikiBestiary, ReadsOnceEvenWhenMissing) {
  BestiaryFiles none;
  r6app::WikiState s;
  none.Load(s);
  none.Load(s);
  EXPECT_EQ(none.reads, 3) << "each file once";
  EXPECT_TRUE(s.bestiaryLoaded && s.bestiaryMobs.empty() && s.bestiaryMaps.empty());
}

// 19 fields are too few; 20 are enough, the drops in the last one.
TEST(WikiBestiary, TwentyFieldsMakeAMonster) {
  // Ends just before the 19th field. The first line adds places and stops, so it is skipped; the
  // second adds drops as the 20th. Of "1:0,2" one drop survives: "1:0" with its count raised to 1,
  // while "2" has no count and is left out.
  const std::string head = "7\t1\t5\t-\tboss\tORC\t\t1\t2\t3\t4\t5\t6\t7\t\t\t1\t-\t";
  BestiaryFiles files;
  files.mobs = head + "forest:north-west:1:F\n" + head + "forest:north-west:1:F\t1:0,2\n";
  r6app::WikiState s;
  files.Load(s);
  ASSERT_EQ(s.bestiaryMobs.size(), 1u);
  ASSERT_EQ(s.bestiaryMobs[0].drops.size(), 1u);
  EXPECT_EQ(s.bestiaryMobs[0].drops[0].count, 1) << "a count of 0 reads as 1";
}

// Map choices: one per key, never the world maps' "MAP_WL_" keys, a key with
// no game string under the first place's fallback name, sorted by name.
TEST(WikiBestiary, MapChoices) {
  BestiaryFiles files;
  // Stands for fields 5 to 17, all empty, after the four written out; the "-" that follows is
  // field 18.
  const std::string pad(13, '\t');  // up to the collections
  files.mobs = "1\t1\t1\t-\t" + pad + "-\tdune:everywhere:0:Zeta,MAP_WL_01:x:0:World\t-\n" +
               "2\t1\t1\t-\t" + pad + "-\tdune:everywhere:0:Alfa,forest:x:0:F,MAP_B1:x:0:Beta\t-\n";
  r6app::WikiState s;
  files.Load(s);
  // MAP_B1 has an empty game string and takes its fallback, Beta. "dune" comes back as its own
  // key, which means no string, and keeps Zeta from the first monster over Alfa from the second.
  // The order is by name: Beta, Bosque, Zeta.
  const std::vector<std::pair<std::string, std::u32string>> want = {
      {"MAP_B1", U"Beta"}, {"forest", U"Bosque"}, {"dune", U"Zeta"}};
  EXPECT_EQ(s.bestiaryMaps, want);
}

// The monster-name table the models know.
r6app::WikiInputs Names() {
  r6app::WikiInputs in;
  // Multiples of 3 have no name, so the list is also tested with nameless monsters: 5 gives "M5"
  // and 6 gives nothing.
  in.mobName = [](uint32_t vnum) {
    return vnum % 3 == 0 ? std::u32string() : U"M" + r6m::DecodeUtf8(std::to_string(vnum));
  };
  in.itemName = [](uint32_t vnum) { return U"I" + r6m::DecodeUtf8(std::to_string(vnum)); };
  return in;
}

// Builds the list for each combination of filters on one state, so a rebuild that kept rows from
// the previous choice would show. The nesting order decides the order of the lines and has to
// match the script's.
std::vector<std::string> DumpRows(r6app::WikiState& s) {
  const r6m::WindowContext c;
  const r6app::WikiInputs in = Names();
  std::vector<std::string> out;
  const int32_t maps = int32_t(s.bestiaryMaps.size());
  for (int32_t range = -1; range <= 7; ++range) {
    for (int32_t kind = 0; kind < 4; ++kind) {
      // Runs from -1 to one past the last choice, so an index outside bestiaryMaps is tried at
      // both ends.
      for (int32_t map = -1; map <= maps; ++map) {
        for (int32_t columns = 1; columns <= 7; ++columns) {
          s.view.levelFilter = range;
          s.bestiaryKind = kind;
          s.bestiaryMapChoice = map;
          r6app::BuildBestiaryRows(s, c, in, columns);
          std::string line = "R " + std::to_string(range) + " " + std::to_string(kind) + " " +
                             std::to_string(map) + " " + std::to_string(columns) + " S ";
          // The shown monsters are written as indexes in list order, "-" for none, ahead of the
          // rows. That separates an error in filtering or sorting from one in splitting cards into
          // rows.
          std::string shown;
          for (int32_t i : s.bestiaryShown) shown += (shown.empty() ? "" : ",") + std::to_string(i);
          line += shown.empty() ? "-" : shown;
          for (const auto& row : s.bestiaryRows) {
            line += " [" + U32Dump(row.title) + " " + U32Dump(row.note) + " ";
            for (size_t k = 0; k < row.cards.size(); ++k) {
              const auto& card = row.cards[k];
              line += (k ? " " : "") + card.image + "|" + U32Dump(card.name) + "|" +
                      std::to_string(card.level) + "|" + std::to_string(card.index) + "|" +
                      std::to_string(card.boss);
            }
            line += "]";
          }
          // The state must remember the range and the column count its rows were built for.
          EXPECT_EQ(s.builtLevelRange, range);
          EXPECT_EQ(s.builtColumns, columns);
          out.push_back(line);
        }
      }
    }
  }
  return out;
}

TEST(WikiBestiary, ListsLikeThePythonModel) {
  r6test::ExpectLikeOracle(std::string(R6M_TEST_SOURCE_DIR) + "/bestiary_oracle.py",
                           {"rows", "40", "87"}, 40u, [](const std::string& packed) {
                             r6app::WikiState s;
                             BestiaryFiles(packed).Load(s);
                             return DumpRows(s);
                           });
}

// A line of the bestiary file: number, card, level, boss word, races,
// collections, places and drops; the figures as given.
std::string MobLine(const std::string& vnum, const std::string& level, const std::string& boss,
                    const std::string& races, const std::string& collections,
                    const std::string& places, const std::string& drops,
                    const std::string& figures = "1500000\t10\t20\t30\t40\t3\t4",
                    const std::string& group = "0") {
  // `figures` fills fields 8 to 14 and so needs exactly six tabs; one more or fewer shifts the
  // group, collections, places and drops behind it. Those are fields 17 to 20.
  return vnum + "\t9\t" + level + "\t-\t" + boss + "\t" + races + "\t\t" + figures + "\t\t\t" +
         group + "\t" + collections + "\t" + places + "\t" + drops + "\n";
}

// Holds the files, tables and snapshot for a monster page. Fill files.mobs before the first Open,
// which loads it once; the snapshot may change between calls.
struct Page {
  Page() {
    files.collections = "3\tBosque\n";
    // The loader supplies nothing, and the `looked` flags below mark the tables as already read,
    // so the entries set by hand are what the page finds.
    tables.load = [](const std::string&) { return std::vector<uint8_t>(); };
    tables.gameStrings.looked = true;
    tables.gameStrings.table = {{"TARGET_INFO_RACE_ORC", "orco"},
                                {"TARGET_INFO_RACE_HUMAN", "humano"},
                                {"TARGET_INFO_RACE_ANIMAL", "animal"},
                                {"MAP_B1", "Aldea azul"}};
    tables.itemTableLooked = true;
    tables.itemTable.items[27001].icon = "icon27001";
    // The context points into this same object, so a copied or moved Page would still refer to the
    // first one's tables.
    c.tables = &tables;
    c.snapshot = &snapshot;
  }
  // Returns a reference into the view, which the next Open fills again: check one page before
  // opening another. detailShown is set first so that a page closed by the fill can be noticed.
  const r6app::WikiView::Page& Open(int32_t index) {
    if (!s.bestiaryLoaded) files.Load(s);
    s.bestiarySelected = index;
    s.view.detailShown = true;
    r6app::FillBestiaryPage(s, c, Names());
    return s.view.monster;
  }
  BestiaryFiles files;
  r6app::WikiState s;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
};

// The kind line keeps the last race word of the table (the insect only
// without one) and the first collection with a name.
TEST(WikiBestiaryPage, KindLine) {
  Page p;
  // Collection 7 has no name, so "7,3" shows Bosque and "7" alone shows none. "ORCISH" gives no
  // race, since words must match whole, and ANIMAL wins over INSECT although it is written first.
  const struct {
    const char* races;
    const char* collections;
    const char* boss;
    std::u32string want;
  } cases[] = {
      {"HUMAN,ORC", "7,3", "boss", U"Jefe \u00b7 Nivel 12 \u00b7 orco \u00b7 Bosque"},
      {"INSECT", "-", "", U"Normal \u00b7 Nivel 12 \u00b7 Insecto"},
      {"ANIMAL,INSECT", "7", "", U"Normal \u00b7 Nivel 12 \u00b7 animal"},
      {"ORCISH", "3", "", U"Normal \u00b7 Nivel 12 \u00b7 Bosque"},
  };
  for (const auto& c : cases) p.files.mobs += MobLine("5", "12", c.boss, c.races, c.collections, "-", "-");
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(p.Open(int32_t(i)).tags, cases[i].want) << i;
}

// Villages of other kingdoms go when the player's own kingdom (or, without
// one, a map of no kingdom) is among the places; one entry a map key, the
// first place's region.
TEST(WikiBestiaryPage, PlacesByKingdom) {
  Page p;
  // For kingdom 2, MAP_B1 and the neutral cave stay while A1 and C1 go. With just A1 and C3
  // nothing belongs to the player, so both stay rather than leave the list empty. The region "x"
  // is not a known one and adds no words.
  const struct {
    int32_t kingdom;
    const char* places;
    std::vector<std::u32string> want;
  } cases[] = {
      {2, "MAP_A1:x:0:A,MAP_B1:x:0:B,MAP_C1:x:0:C,cave:north-west:0:Cueva",
       {U"Aldea azul", U"Cueva (noroeste)"}},
      {2, "MAP_A1:x:0:A,MAP_C3:x:0:C", {U"A", U"C"}},
      {0, "MAP_A1:x:0:A,cave:x:0:Cueva", {U"Cueva"}},
      {0, "MAP_A1:x:0:A,MAP_C3:x:0:C", {U"A", U"C"}},
      {1, "cave:south-east:0:Cueva,cave:everywhere:0:Otra", {U"Cueva (sureste)"}},
      {1, "-", {U"Mazmorra o misión"}},
  };
  for (const auto& c : cases) p.files.mobs += MobLine("5", "12", "", "", "-", c.places, "-");
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The kingdom is read when the page is filled, so it is set before each Open.
    p.snapshot.empire = uint8_t(cases[i].kingdom);
    EXPECT_EQ(p.Open(int32_t(i)).places, cases[i].want) << i;
  }
}

// Figures, drops, the boss hint and the position in the list shown.
TEST(WikiBestiaryPage, FiguresDropsAndPosition) {
  Page p;
  p.files.mobs = MobLine("5", "12", "boss", "", "-", "-", "27001:1,27002:5", "1500000\t10\t20\t30\t40\t3\t4", "1") +
                 MobLine("6", "12", "boss", "", "-", "-", "-",
                         "-1234\t0\t0\t0\t0\t-9223372036854775808\t-9223372036854775808") +
                 MobLine("5", "12", "", "", "-", "-", "-");
  const auto& page = p.Open(0);
  // The last figure is the mean of 3 and 4, rounded down to 3. Thousands are grouped with dots.
  const std::vector<std::pair<std::u32string, std::u32string>> stats = {
      {U"PV", U"1.500.000"}, {U"Daño", U"10\u201320"}, {U"Defensa", U"30"}, {U"EXP", U"40"},
      {U"Quol", U"3"}};
  EXPECT_EQ(page.stats, stats);
  EXPECT_EQ(page.bossHint, U"JEFE \u00b7 conviene ir en grupo");
  ASSERT_EQ(page.drops.size(), 2u);
  EXPECT_EQ(page.drops[0].name, U"I27001");
  EXPECT_EQ(page.drops[0].icon, "icon27001");
  EXPECT_EQ(page.drops[1].name, U"I27002 \u00d75");
  EXPECT_EQ(page.drops[1].icon, "");
  EXPECT_EQ(page.dropCount, 2);
  EXPECT_EQ(page.position, U"1 / 1") << "no list built yet";

  const auto& other = p.Open(1);
  EXPECT_EQ(other.bossHint, U"JEFE");
  EXPECT_EQ(other.stats[0].second, U"1.234") << "no sign";
  // Both bounds are the lowest 64-bit value, so adding them before halving would overflow. The
  // mean is -2^63, whose size without its sign does not fit a signed 64-bit number either.
  EXPECT_EQ(other.stats[4].second, U"9.223.372.036.854.775.808") << "the mean does not overflow";

  p.s.bestiaryShown.resize(40);
  // Fills the list with 3 to 42, which leaves out index 2 and gives position 1. Putting 2 into
  // slot 6 then makes it 7, counted from one.
  for (int32_t i = 0; i < 40; ++i) p.s.bestiaryShown[size_t(i)] = i + 3;
  EXPECT_EQ(p.Open(2).position, U"1 / 40") << "not in the list shown";
  p.s.bestiaryShown[6] = 2;
  EXPECT_EQ(p.Open(2).position, U"7 / 40");
  EXPECT_TRUE(p.s.view.detailShown);
  // The file has three monsters, so index 3 is the first one outside.
  p.Open(3);
  EXPECT_FALSE(p.s.view.detailShown) << "an index outside the bestiary closes the page";

  // A number the bestiary holds twice opens the first.
  p.s.view = r6app::WikiView();
  // Number 5 belongs to indexes 0 and 2, and the lower one is opened. The unknown number 99 below
  // must leave the freshly reset view closed.
  r6app::OpenBestiaryOf(p.s, p.c, 5);
  EXPECT_TRUE(p.s.view.open && p.s.view.detailShown);
  EXPECT_EQ(p.s.bestiarySelected, 0);
  EXPECT_EQ(p.s.view.page, r6app::WikiTopicOf("bestiary"));
  p.s.view = r6app::WikiView();
  r6app::OpenBestiaryOf(p.s, p.c, 99);
  EXPECT_FALSE(p.s.view.open);
}

}  // namespace wiki_bestiary_test
