// The finder: its rows on both layouts from the finder tables, the mark,
// the centring and the arrow's aims; its presses over both layouts; the warp
// question, its command and the refusals in the chat.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/atlas/atlas.h"
#include "features/atlas/atlas_commands.h"
#include "features/atlas/finder.h"
#include "features/atlas/finder_map_name.h"
#include "tests/support/run_process.h"
#include "ui/kit/chat_log.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"

namespace finder_test {

using r6app::AtlasInputs;
using r6app::AtlasWindow;

struct Aim {
  std::string key;
  float x, y, radius;
  bool operator==(const Aim&) const = default;
};

class Finder : public ::testing::Test {
 protected:
  void SetUp() override {
    in.readAsset = [this](const std::string& path) {
      const auto found = files.find(path);
      return found == files.end() ? std::vector<uint8_t>()
                                  : std::vector<uint8_t>(found->second.begin(), found->second.end());
    };
    in.mobName = [](uint32_t vnum) { return r6m::DecodeUtf8("n" + std::to_string(vnum)); };
    in.itemName = [](uint32_t vnum) { return r6m::DecodeUtf8("i" + std::to_string(vnum)); };
    in.mapDisplayName = [](const std::string& map) { return r6m::DecodeUtf8("<" + map + ">"); };
    in.aimArrow = [this](const std::string& key, float x, float y, float r) {
      aims.push_back({key, x, y, r});
    };
    in.bestiaryLevels = [this](std::map<uint32_t, int32_t>& l) {
      ++bestiaryAsks;
      l = levels;
    };
    in.originX = 1000;
    in.originY = 2000;
    w.view.pictureSize = {256, 256};
    w.view.finderOpen = true;
    c.tables = &tables;
    c.request = [this](const r6m::WindowRequest& r) { requests.push_back(r.name + " " + r.argument); };
    c.send = [this](const std::string& line) { sent.push_back(line); };
    c.chat = &chat;
    for (const char* map : {"map_a1", "map_a2", "map_b1", "map_c1"}) w.atlasPictures[map] = {256, 256};
  }
  void Update(const std::string& map = "map_a1") { r6app::UpdateFinder(w, in, map, 0.5f, 0.25f); }
  std::vector<std::u32string> Names(const std::vector<r6app::AtlasView::FinderRow>& rows) {
    std::vector<std::u32string> out;
    for (const auto& r : rows) out.push_back(r.name);
    return out;
  }

  std::map<std::string, std::string> files;
  std::map<uint32_t, int32_t> levels;
  int bestiaryAsks = 0;
  AtlasInputs in;
  AtlasWindow w;
  std::vector<Aim> aims;
  r6m::GameTables tables;
  r6m::ChatLog chat;
  r6m::WindowContext c;
  std::vector<std::string> requests, sent;
};

// Touch: one row a vnum ordered by role (stable), a count after a repeated
// NPC, and each press on the chosen row stepping to its next NPC.
TEST_F(Finder, TouchRowsGroupAndPicksCycle) {
  files["text/npc_finder.txt"] =
      "map_a1 1 9002 10 10 0\r\nMAP_A1 1 9001 100 40 0\r\nmap_a1 1 9001 200 80 0\r\n"
      "map_a1 1 9001 300 120 0\r\nmap_a1 1 7003 0 0 3\r\nmap_a1 1 7001 0 0 1\r\n"
      "map_a1 1 7002 0 0 2\r\nmap_a1 1 7004 0 0 1\r\nmap_b1 1 9001 5 5 0\r\n";
  Update();
  EXPECT_EQ(Names(w.view.finderRows), (std::vector<std::u32string>{
                                          U"n9002", U"n9001 (3)", U"n7001", U"n7004", U"n7002",
                                          U"n7003"}));
  EXPECT_FALSE(w.view.hasTarget);
  EXPECT_TRUE(aims.empty());
  EXPECT_EQ(w.view.finderTitle, r6m::AppText(U"Reinos"));
  EXPECT_EQ(w.view.finderMapName, U"<map_a1>");

  w.buttons.rowButtons.resize(6);
  w.buttons.firstRow = 0;
  const float xs[] = {100, 200, 300, 100};
  for (int press = 0; press < 4; ++press) {
    r6app::PressFinder(w, c, w.buttons.rowButtons[1], "map_a1", false);
    aims.clear();
    Update();
    ASSERT_TRUE(w.view.hasTarget);
    EXPECT_FLOAT_EQ(w.view.targetPos.x, xs[press] * 0.5f);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_EQ(aims[0], (Aim{"npc:9001:" + std::to_string(press % 3), 1000 + xs[press],
                            2000 + xs[press] * 0.4f, 300}));
    EXPECT_TRUE(w.view.finderRows[1].selected);
    EXPECT_EQ(w.finderState.rowNpcs[1], 1 + press % 3) << "the warp goes to the NPC shown";
  }
  EXPECT_EQ(w.view.zoom, 2) << "the first press centred";
}

// Desktop: one row an NPC with its ordinal among its vnum; the NPC list's
// scroll kept inside its 10 rows.
TEST_F(Finder, DesktopRowsOrdinalsAndScroll) {
  in.desktop = true;
  std::string table = "map_a1 1 9001 1 1 0 map_a1 1 9001 2 2 0 map_a1 1 9001 3 3 0 ";
  for (int i = 0; i < 22; ++i) table += "map_a1 1 " + std::to_string(100 + i) + " 0 0 5 ";
  files["text/npc_finder.txt"] = table;
  w.finder.finderVnum = 9001;
  w.finderState.finderPick = 1;
  w.finder.finderScrollWanted = 20;
  Update();
  ASSERT_EQ(w.view.finderRows.size(), 25u);
  EXPECT_EQ(w.finderState.rowOrdinals[0], 0);
  EXPECT_EQ(w.finderState.rowOrdinals[2], 2);
  EXPECT_FALSE(w.view.finderRows[0].selected);
  EXPECT_TRUE(w.view.finderRows[1].selected);
  EXPECT_FALSE(w.view.finderRows[2].selected);
  EXPECT_EQ(aims, (std::vector<Aim>{{"npc:9001:1", 1002, 2002, 300}}));
  EXPECT_EQ(w.finder.finderScrollWanted, 15);
  EXPECT_EQ(w.view.finderScroll, 15);
  EXPECT_EQ(w.view.mapLabels, (std::vector<std::u32string>{U"<map_a1>"}));
  EXPECT_EQ(w.view.mapIndex, 0);

  files["text/npc_finder.txt"] = "map_a2 1 1 0 0 0 map_a2 1 2 0 0 0 map_a2 1 3 0 0 0 map_a2 1 4 0 0 0";
  w.finderTables = {};
  Update("map_a2");
  EXPECT_EQ(w.view.finderRows.size(), 4u);
  EXPECT_EQ(w.view.finderScroll, 0);
}

// Monsters by group, level and number, as the Python model sorts them;
// the bestiary is asked once.
TEST_F(Finder, MonstersInThePythonModelsOrder) {
  for (int seed = 1; seed <= 20; ++seed) {
    const r6test::ProcessResult py =
        r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/finder_oracle.py", {std::to_string(seed)});
    ASSERT_EQ(py.exitCode, 0);
    std::istringstream lines(py.out);
    std::string word, mobs, want;
    levels.clear();
    while (lines >> word) {
      std::string rest;
      std::getline(lines, rest);
      if (word == "MOB") mobs += rest + "\n";
      if (word == "LEVEL") {
        std::istringstream l(rest);
        uint32_t v;
        int32_t level;
        l >> v >> level;
        levels[v] = level;
      }
      if (word == "ORDER") want = rest;
    }
    w = AtlasWindow{};
    w.view.finderOpen = w.view.monsterTab = true;
    files["text/map_mobs.txt"] = mobs;
    bestiaryAsks = 0;
    Update("m");
    Update("m");
    std::string got;
    for (uint32_t v : w.finderState.rowVnums) got += " " + std::to_string(v);
    EXPECT_EQ(got, want) << "seed " << seed;
    EXPECT_EQ(bestiaryAsks, 1);
    for (const auto& row : w.view.finderRows) EXPECT_TRUE(row.monster);
  }
}

// The chosen monster's circles, the nearest spawn (the first of equals) and
// the arrow's radius: at least 300; a browsed map aims nothing from (0, 0).
TEST_F(Finder, SpawnsAndTheArrow) {
  files["text/map_mobs.txt"] =
      "map_a1 500 0 0 120 0\nmap_a1 500 200 0 800 0\nmap_a1 500 -200 0 50 0\nmap_a1 501 9 9 9 0\n";
  w.view.monsterTab = true;
  w.finder.finderVnum = 500;
  in.playerX = 1000;  // as far from (200, 0) as from (-200, 0); (0, 0) the nearest
  in.playerY = 2000;
  Update();
  ASSERT_EQ(w.view.spawnCircles.size(), 3u);
  EXPECT_FLOAT_EQ(w.view.spawnCircles[1].x, 100);
  EXPECT_FLOAT_EQ(w.view.spawnCircles[1].radius, 400);
  EXPECT_EQ(aims, (std::vector<Aim>{{"mob:500", 1000, 2000, 300}}));

  const struct {
    float playerX;
    Aim want;
  } cases[] = {{1000 + 150, {"mob:500", 1200, 2000, 800}},
               {1000 - 100, {"mob:500", 1000, 2000, 300}},  // equal to (0, 0) and (-200, 0)
               {1000 - 150, {"mob:500", 800, 2000, 300}}};
  for (const auto& k : cases) {
    aims.clear();
    in.playerX = k.playerX;
    Update();
    EXPECT_EQ(aims, (std::vector<Aim>{k.want})) << k.playerX;
  }
  aims.clear();
  w.view.browsingOther = true;
  Update();
  EXPECT_EQ(w.view.spawnCircles.size(), 3u) << "marks still show";
  EXPECT_TRUE(aims.empty());
}

// Centring: zoom 1 becomes 2 with the target in the middle, or against an edge.
TEST_F(Finder, CentringOnTheTarget) {
  files["text/npc_finder.txt"] = "map_a1 1 1 256 512 0 map_a1 1 2 10 10 0 map_a1 1 3 500 1000 0";
  const struct {
    uint32_t vnum;
    float panX, panY;
  } cases[] = {{1, 64, 64}, {2, 0, 0}, {3, 128, 128}};
  for (const auto& k : cases) {
    w.view.zoom = 1;
    w.view.pan = {};
    w.finder.finderVnum = int32_t(k.vnum);
    w.finderState.centerOnTarget = true;
    Update();
    EXPECT_EQ(w.view.zoom, 2);
    EXPECT_FLOAT_EQ(w.view.pan.x, k.panX) << k.vnum;
    EXPECT_FLOAT_EQ(w.view.pan.y, k.panY) << k.vnum;
    EXPECT_FALSE(w.finderState.centerOnTarget);
  }
  w.view.zoom = 2.4f;
  w.finderState.centerOnTarget = true;
  Update();
  EXPECT_FLOAT_EQ(w.view.zoom, 2.4f) << "above 2 it stays";
}

// Desktop regions and maps: labels with the area's level; another region
// chosen empties the lists and their scrolls.
TEST_F(Finder, DesktopRegionsAndMaps) {
  in.desktop = true;
  files["text/npc_finder.txt"] =
      "map_c1 3 1 0 0 0 map_a1 1 2 0 0 0 map_a2 1 3 0 0 0 map_x 2 4 0 0 0 map_b1 2 5 0 0 0";
  files["text/map_mobs.txt"] = "map_a1 7 0 0 10 0";
  w.atlasAreas["map_a1"] = {"AREA", 10, 30, 0};
  w.atlasAreas["map_a2"] = {"AREA", 5, 0, 1};
  w.finder.desktopMonster = 7;
  in.lootOf = [](uint32_t vnum) { return vnum == 7 ? std::vector<uint32_t>{11, 12} : std::vector<uint32_t>{}; };
  Update();
  EXPECT_EQ(w.view.regionNames, (std::vector<std::u32string>{r6m::AppText(U"Reinos"),
                                                              r6m::AppText(U"Regiones naturales"),
                                                              r6m::AppText(U"Ostrevand")}));
  EXPECT_EQ(w.view.regionIndex, 0);
  EXPECT_EQ(w.view.mapLabels,
            (std::vector<std::u32string>{U"<map_a1>(" + r6m::AppText(U"Nv.") + U"10~30)",
                                         U"<map_a2>(" + r6m::AppText(U"Niv. C") + U"5)"}));
  EXPECT_EQ(w.view.lootNames, (std::vector<std::u32string>{U"i11", U"i12"}));
  EXPECT_EQ(w.view.monsterRows.size(), 1u);

  w.finder.regionBrowsing = true;
  w.finder.desktopRegion = 3;
  w.finder.monsterScrollWanted = 4;
  Update();
  EXPECT_EQ(w.view.regionIndex, 2);
  EXPECT_EQ(w.view.mapLabels, (std::vector<std::u32string>{U"<map_c1>"}));
  EXPECT_EQ(w.view.mapIndex, -1);
  EXPECT_TRUE(w.view.finderRows.empty() && w.view.monsterRows.empty() && w.view.lootNames.empty());
  EXPECT_EQ(w.finder.monsterScrollWanted, 0);
}

// The rows' map names: the area table's game-string key for the lower-cased
// key, said as a game string (the key when the table has no such string);
// a key without an area shows as itself.
TEST(FinderMapNameOfAreas, TheAreaTablesKeySaidAsAGameString) {
  r6m::GameTables tables;
  tables.gameStrings.looked = true;
  tables.gameStrings.table["MAP_VALE_NAME"] = "Valle";
  r6m::WindowContext c;
  c.tables = &tables;
  std::map<std::string, r6app::AtlasArea> areas;
  areas["acc_vale"].nameKey = "MAP_VALE_NAME";
  areas["map_b1"].nameKey = "MAP_B1_NAME";
  areas[""] = {};  // the loader's read-once mark
  const struct {
    std::string key;
    std::u32string name;
  } cases[] = {
      {"acc_vale", U"Valle"}, {"ACC_Vale", U"Valle"},       {"map_b1", U"MAP_B1_NAME"},
      {"map_c1", U"map_c1"},  {"Ca\xC3\xB1on", U"Ca\u00F1on"}, {"", U""},
      {"Nowhere", U"Nowhere"},  // not found: the key, its case kept
  };
  for (const auto& k : cases) {
    EXPECT_EQ(r6app::FinderMapName(areas, c, k.key), k.name) << k.key;
  }
  // Invalid UTF-8 in the key: only its ASCII letters are lowered, its other
  // bytes kept for the lookup; unfound, the kit's decoder shows what it can,
  // the case kept, and a sequence cut short at the end costs nothing more.
  areas[std::string("ma\xFFp\xC3")].nameKey = "MAP_VALE_NAME";
  EXPECT_EQ(r6app::FinderMapName(areas, c, "MA\xFFP\xC3"), U"Valle");
  for (const std::string key : {"Bad\xC3(\xFF", "Bad\xFF", "Bad\xE2\x82", "\x80\x80Z"}) {
    SCOPED_TRACE(key);
    const std::u32string shown = r6app::FinderMapName(areas, c, key);
    EXPECT_EQ(shown, r6m::DecodeUtf8(key));
    EXPECT_LE(shown.size(), key.size());
  }
  EXPECT_EQ(r6app::FinderMapName(areas, c, "Bad\xFF").substr(0, 3), U"Bad");
  c.tables = nullptr;
  EXPECT_EQ(r6app::FinderMapName(areas, c, "ACC_vale"), U"ACC_vale") << "no tables: the key";
}

}  // namespace finder_test
