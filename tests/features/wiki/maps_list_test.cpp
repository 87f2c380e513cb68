// The wiki's map list against the Python model over generated sources for
// every kingdom, the map-name rule the item sheet shares, and when the list
// is built again.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_sheet.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "net/client/client_snapshot.h"
#include "tests/features/wiki/bestiary_fixture.h"
#include "tests/features/wiki/oracle_files.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace wiki_maps_list_test {

// The game strings maps_oracle.py knows.
const std::map<std::string, std::string> kStrings = {
    {"MAP_A1", "Aldea roja"},  {"MAP_B1", "Aldea azul"},        {"MAP_C1", "Aldea verde"},
    {"MAP_A3", "Valle rojo"},  {"MAP_B3", "Valle azul"},        {"MAP_C3", "Valle verde"},
    {"forest", "Bosque"},      {"cave", ""},                    {"plain", "plain"},
    {"snake_SNAKE_TEMPLE", "Templo"}, {"deep_HYDRA", "Ébano"}, {"tower_DEVILTOWER", "Torre"},
};

struct World {
  World() {
    tables.gameStrings.looked = true;
    for (const auto& [key, text] : kStrings) tables.gameStrings.table[key] = text;
    tables.load = [this](const std::string& path) {
      ++reads;
      return path == "text/wiki/sources.txt" ? std::vector<uint8_t>(sources.begin(), sources.end())
                                             : std::vector<uint8_t>();
    };
    c.tables = &tables;
    c.snapshot = &snapshot;
  }
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
  std::string sources;
  int reads = 0;
};

std::vector<std::string> Dump(const std::vector<r6app::WikiMap>& maps) {
  std::vector<std::string> out;
  for (const r6app::WikiMap& m : maps) {
    std::string keys, creatures;
    for (const std::string& k : m.keys) keys += (keys.empty() ? "" : ",") + k;
    for (uint32_t v : m.creatures) creatures += (creatures.empty() ? "" : ",") + std::to_string(v);
    out.push_back(r6test::U32Dump(m.name) + " " + keys + " " + std::to_string(int(m.dungeon)) + " " +
                  std::to_string(m.minLevel) + " " + std::to_string(m.maxLevel) + " " +
                  std::to_string(m.typicalLevel) + " " + creatures);
  }
  return out;
}

TEST(WikiMapList, EqualsThePythonModelForEveryKingdom) {
  r6test::ExpectLikeOracle(std::string(R6M_TEST_SOURCE_DIR) + "/maps_oracle.py", {"87"}, 64u,
                           [](const std::string& file) {
                             std::vector<std::string> out;
                             for (int32_t kingdom = 0; kingdom < 4; ++kingdom) {
                               World w;
                               w.sources = file;
                               w.snapshot.empire = kingdom;
                               r6app::WikiState s;
                               r6app::BuildWikiMaps(s, w.c);
                               out.push_back("K " + std::to_string(kingdom));
                               for (std::string& line : Dump(s.wikiMaps)) out.push_back(line);
                             }
                             return out;
                           });
}

// One rule for the sheet's places and the map list.
TEST(WikiMapList, MapNameRule) {
  World w;
  r6app::WikiSources src;
  src.wikiMapNames = {{"cave!", U"Cueva"}, {"plain", U"Llanura"}, {"lake!", U"Lago marcado"},
                      {"lake", U"Lago"}};
  struct Case {
    const char* key;
    std::u32string want;
  };
  const Case cases[] = {
      {"MAP_A1", U"Aldea roja"},       // a game string
      {"MAP_A1!", U"Aldea roja"},      // of the key without its "!"
      {"cave", U"Cueva"},              // an empty string is none; the name of "cave!"
      {"cave!", U"Cueva"},
      {"plain", U"Llanura"},           // a string equal to its key is none
      {"lake", U"Lago"},               // the plain key before the marked one
      {"nowhere!", U"nowhere"},        // the key alone, without its "!"
      {"nowhere!!", U"nowhere!"},      // only one "!" goes
      {"", U""},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(r6app::WikiMapName(src, w.c, k.key), k.want) << k.key;
  }
  // The sheet names a creature's place by the same rule.
  EXPECT_EQ(r6app::PlacesText(w.c, src, 0, {"cave"}), U"Cueva");
}

// Built once per kingdom: a change of the sources is seen only when the
// kingdom changes; an empty list is tried again on every call, with no file
// read after the first.
TEST(WikiMapList, RebuiltOnlyWhenTheKingdomChanges) {
  World w;
  w.sources = "N\t1\t10\tPAWN\tMONSTER\tMAP_A1,MAP_B1\n";
  w.snapshot.empire = 1;
  r6app::WikiState s;
  r6app::BuildWikiMaps(s, w.c);
  ASSERT_EQ(s.wikiMaps.size(), 1u);
  EXPECT_EQ(s.wikiMaps[0].name, U"Aldea roja");
  s.sources.wikiNpcs[2] = {20, "PAWN", "MONSTER", {"forest"}};
  r6app::BuildWikiMaps(s, w.c);
  EXPECT_EQ(s.wikiMaps.size(), 1u) << "the same kingdom keeps its list";
  w.snapshot.empire = 0;
  r6app::BuildWikiMaps(s, w.c);
  ASSERT_EQ(s.wikiMaps.size(), 3u) << "a new kingdom builds again";
  EXPECT_EQ(s.wikiMapsKingdom, 0);
  EXPECT_EQ(w.reads, 1);

  World empty;
  r6app::WikiState none;
  for (int frame = 0; frame < 3; ++frame) r6app::BuildWikiMaps(none, empty.c);
  EXPECT_TRUE(none.wikiMaps.empty());
  EXPECT_EQ(empty.reads, 1) << "a missing file is not read every frame";
}

// The atlas's way into the wiki: the first map holding the key exactly, its
// page at band 0 from the list's top; an empty or unknown key changes
// nothing; the item-sheet history goes only when the wiki was closed.
TEST(WikiMapList, OpeningAMapByItsNameKey) {
  World w;
  w.sources = "N\t1\t10\tPAWN\tMONSTER\tforest,MAP_A1\nN\t2\t50\tPAWN\tMONSTER\tcave\n";
  w.snapshot.empire = 1;
  r6app::WikiState s;
  s.wikiHistory = {27001};
  for (const std::string key : {"", "MAP_B1", "Forest", "fores"}) {
    r6app::OpenWikiMapOf(s, w.c, key);
    EXPECT_FALSE(s.view.open) << key;
    EXPECT_EQ(s.wikiHistory.size(), 1u) << key;
  }
  r6app::OpenWikiMapOf(s, w.c, "cave");
  ASSERT_TRUE(s.view.open);
  EXPECT_TRUE(s.wikiHistory.empty()) << "a closed wiki starts without a sheet";
  EXPECT_EQ(s.view.page, r6app::WikiTopicOf("maps"));
  EXPECT_EQ(s.wikiPageLoaded, s.view.page);
  ASSERT_GE(s.wikiMapIndex, 0);
  EXPECT_EQ(s.wikiMaps[size_t(s.wikiMapIndex)].keys, std::vector<std::string>{"cave"});
  EXPECT_TRUE(s.view.detailShown);

  s.wikiHistory = {300};
  s.wikiMapBand = 2;
  s.wikiMapListScroll = 4;
  s.view.scroll = 7;
  r6app::OpenWikiMapOf(s, w.c, "MAP_A1");
  EXPECT_EQ(s.wikiHistory, std::vector<uint32_t>{300}) << "an open wiki keeps its sheet";
  EXPECT_EQ(s.wikiMaps[size_t(s.wikiMapIndex)].keys, std::vector<std::string>{"MAP_A1"});
  EXPECT_EQ(s.wikiMapBand, 0);
  EXPECT_EQ(s.wikiMapListScroll, 0);
  EXPECT_EQ(s.view.scroll, 0);
}

}  // namespace wiki_maps_list_test
