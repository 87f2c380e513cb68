// The atlas's logic: zoom and pan kept inside the picture for any input, the
// three tables read as token streams, the per-frame refill from a snapshot
// and the pick label; map keys reach files only through the asset reader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "features/atlas/atlas.h"
#include "net/client/network_client.h"
#include "tests/support/fake_platform.h"
#include "ui/tables/game_tables.h"

namespace atlas_logic_test {

using r6app::AtlasInputs;
using r6app::AtlasView;
using r6app::AtlasWindow;

// Zoom in [1, 2.5] and pan in [0, size - size / zoom], all finite, after any
// ZoomAt or ClampView; where no bound engages the anchor stays on screen.
TEST(AtlasZoom, ZoomAndPanStayInsideForAnyInput) {
  std::mt19937 random(88);
  std::uniform_real_distribution<float> any(-600, 600);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float odd[] = {nan, inf, -inf, 0, 1, 2.5f, 1e30f, -1e30f};
  const auto check = [](const AtlasView& v) {
    ASSERT_TRUE(std::isfinite(v.zoom) && std::isfinite(v.pan.x) && std::isfinite(v.pan.y));
    EXPECT_GE(v.zoom, 1);
    EXPECT_LE(v.zoom, 2.5f);
    EXPECT_GE(v.pan.x, 0);
    EXPECT_GE(v.pan.y, 0);
    EXPECT_LE(v.pan.x, std::max(v.pictureSize.x - v.pictureSize.x / v.zoom, 0.0f) + 1e-3f);
    EXPECT_LE(v.pan.y, std::max(v.pictureSize.y - v.pictureSize.y / v.zoom, 0.0f) + 1e-3f);
  };
  AtlasView v;
  for (int i = 0; i < 4000; ++i) {
    const auto pick = [&]() { return random() % 5 == 0 ? odd[random() % 8] : any(random); };
    v.pictureSize = {std::abs(any(random)), std::abs(any(random))};
    if (i % 2) {
      v.ZoomAt(pick() / 100, pick(), pick());
    } else {
      v.zoom = pick();
      v.pan = {pick(), pick()};
      v.ClampView();
    }
    check(v);
    if (HasFatalFailure()) return;
  }
  // A point in the middle keeps its place on screen: (a - pan) x zoom stays.
  v.pictureSize = {400, 300};
  v.zoom = 1.5f;
  v.pan = {60, 40};
  const float ax = 180, ay = 120;
  const float sx = (ax - v.pan.x) * v.zoom, sy = (ay - v.pan.y) * v.zoom;
  v.ZoomAt(2, ax, ay);
  EXPECT_FLOAT_EQ(v.zoom, 2);
  EXPECT_NEAR((ax - v.pan.x) * v.zoom, sx, 1e-3);
  EXPECT_NEAR((ay - v.pan.y) * v.zoom, sy, 1e-3);
  // At zoom 1 there is nowhere to pan.
  v.ZoomAt(0.2f, 399, 299);
  EXPECT_EQ(v.zoom, 1);
  EXPECT_EQ(v.pan.x, 0);
  EXPECT_EQ(v.pan.y, 0);
}

class AtlasFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    tables.gameStrings.looked = true;
    tables.gameStrings.table = {{"AREA_VALLEY", "Valle"}, {"GUILD_EMPTY_AREA", "Libre"}};
    c.tables = &tables;
    c.snapshot = &snap;
    in.mapName = "map_a1";
    in.originX = 100000;
    in.originY = 200000;
    in.extentX = 51200;
    in.extentY = 25600;
    in.hasSectors = true;
    in.playerX = 100000 + 25600;
    in.playerY = 200000 + 12800;
    in.facing = 30;
    in.questTargetStamps = &stamps;
    in.readAsset = [this](const std::string& path) {
      ++reads[path];
      const auto found = files.find(path);
      return found == files.end() ? std::vector<uint8_t>() : found->second;
    };
    in.createTexture = [this](const std::vector<uint8_t>&) { return uint16_t(++made); };
    in.freeTexture = [this](uint16_t t) { freed.push_back(t); };
    in.mobName = [](uint32_t vnum) { return vnum == 20300 ? U"Guardia" : U""; };
    Put("ui/atlas/atlas.txt", "map_a1 512 256\nMap_B2 300 300\n");
    Put("ui/atlas/map_a1.png", "png");
    w.view.open = true;
    player.name = "H\xe9roe";
  }
  void Put(const std::string& path, const std::string& text) {
    files[path] = std::vector<uint8_t>(text.begin(), text.end());
  }
  void Update() { r6app::UpdateAtlas(w, c, player, in); }

  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snap;
  r6m::WindowContext c;
  AtlasInputs in;
  std::map<int32_t, double> stamps;
  std::map<std::string, std::vector<uint8_t>> files;
  std::map<std::string, int> reads;
  int made = 0;
  std::vector<uint16_t> freed;
  AtlasWindow w;
  r6net::Entity player;
};

// The picture table is read again while empty; the area table and the
// sector table once, even when missing; keys by their rules.
TEST_F(AtlasFrame, TablesAreReadByTheirRules) {
  files.erase("ui/atlas/atlas.txt");
  Update();
  w.view.open = true;
  Update();
  EXPECT_EQ(reads["ui/atlas/atlas.txt"], 2);
  EXPECT_FALSE(w.view.open);  // no entry for the map: closed at once
  Put("ui/atlas/atlas.txt", "map_a1 512 256 MAP_A1 9 9 broken x 1 map_a1 640");
  w.view.open = true;
  Update();
  EXPECT_EQ(reads["ui/atlas/atlas.txt"], 3);
  ASSERT_TRUE(w.view.open);
  EXPECT_EQ(w.view.pictureSize.x, 512);  // the cut triple after "broken" is not read
  EXPECT_EQ(w.atlasPictures.size(), 2u);
  EXPECT_EQ(reads["text/atlas_areas.txt"], 1);
  Update();
  EXPECT_EQ(reads["text/atlas_areas.txt"], 1);
  EXPECT_EQ(reads["ui/atlas/atlas.txt"], 3);

  Put("maps/atlas.txt", "Map_B2 0 0 3 2 map_c 10 20 4 x map_d 1 1 9 9");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(r6app::MapSectors(w, in.readAsset, "MAP_b2"), (std::pair<int32_t, int32_t>{3, 2}));
    EXPECT_EQ(r6app::MapSectors(w, in.readAsset, "map_c"), (std::pair<int32_t, int32_t>{1, 1}));
    EXPECT_EQ(r6app::MapSectors(w, in.readAsset, ""), (std::pair<int32_t, int32_t>{1, 1}));
  }
  EXPECT_EQ(reads["maps/atlas.txt"], 1);
  AtlasWindow missing;
  const r6m::AssetLoader none = [](const std::string&) { return std::vector<uint8_t>(); };
  EXPECT_EQ(r6app::MapSectors(missing, none, "x"), (std::pair<int32_t, int32_t>{1, 1}));
  EXPECT_EQ(missing.mapSectors.size(), 1u);
}

// The title: the area's name with its level span, by the lower-case map key.
TEST_F(AtlasFrame, TitleFromTheAreaTable) {
  struct Case {
    const char* areas;
    std::u32string title;
    std::string areaKey;
  };
  const Case cases[] = {
      {"map_a1 AREA_VALLEY 10 30 0", U"Valle(Nv.10~30)", "AREA_VALLEY"},
      {"map_a1 AREA_VALLEY 50 0 1", U"Valle(Niv. C50)", "AREA_VALLEY"},
      {"map_a1 AREA_VALLEY 0 30 0", U"Valle", "AREA_VALLEY"},
      {"MAP_A1 AREA_VALLEY 10 30 0", U"", ""},  // upper case never matches
      {"map_a1 AREA_NONE 10 30 0", U"AREA_NONE(Nv.10~30)", "AREA_NONE"},
      {"map_a1 AREA_VALLEY 1 2 0 map_a1 AREA_VALLEY 5 0 0", U"Valle(Nv.5)", "AREA_VALLEY"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.areas);
    w.atlasAreas.clear();
    Put("text/atlas_areas.txt", k.areas);
    Update();
    EXPECT_EQ(w.view.title, k.title);
    EXPECT_EQ(w.atlasAreaKey, k.areaKey);
  }
}

// NPCs and portals, guild lands, targets and the player placed by the
// map's scale; the picture loaded once per map, freed on a change.
TEST_F(AtlasFrame, MarksFromTheSnapshot) {
  snap.atlasMarks = {{1, "Herrero", 0, 25600, 12800},
                     {3, "Puerta Norte", 0, 0, 0},
                     {3, "", 20300, 512, 256},
                     {1, "", 0, 10, 10},
                     {2, "Tienda", 0, 5, 5},
                     {1, "\xe1rbol", 0, 100, 100}};
  r6net::World::LandArea land;
  land.w5 = 7;
  land.w1 = 1000;
  land.w2 = 2000;
  land.w3 = 301;
  land.w4 = -5;  // halves toward zero: 2000 + (-2)
  snap.landAreas = {land, {}};
  Update();
  const AtlasView& v = w.view;
  ASSERT_EQ(v.marks.size(), 7u);
  const float s = 512.0f / 51200;  // both axes: 512 / 51200 and 256 / 25600
  EXPECT_EQ(v.marks[0].label, U"Herrero");
  EXPECT_FLOAT_EQ(v.marks[0].x, 256);
  EXPECT_FLOAT_EQ(v.marks[0].y, 128);
  EXPECT_EQ(v.marks[0].colour, 0x7AE75Du);
  EXPECT_EQ(v.marks[1].label, U"Puerta");
  EXPECT_EQ(v.marks[1].colour, 0x88DAF1u);
  EXPECT_EQ(v.marks[2].label, U"Guardia");
  EXPECT_EQ(v.marks[3].label, U"");
  EXPECT_EQ(v.marks[4].label, U"\u00e1rbol");  // kind 2 left out
  EXPECT_EQ(v.marks[5].kind, 6);
  EXPECT_EQ(v.marks[5].a, 1150);
  EXPECT_EQ(v.marks[5].b, 1998);
  EXPECT_EQ(v.marks[5].colour, 0xFFD040u);
  EXPECT_FLOAT_EQ(v.marks[5].x, 1150 * s);
  EXPECT_EQ(v.marks[6].colour, 0xC8C8C8u);
  ASSERT_EQ(v.lands.size(), 2u);
  EXPECT_FLOAT_EQ(v.lands[0].x1, 1301 * s);
  EXPECT_FLOAT_EQ(v.lands[0].y1, 1995 * s);
  EXPECT_EQ(v.lands[0].guild, 7);
  EXPECT_FLOAT_EQ(v.playerPoint.x, 256);
  EXPECT_FLOAT_EQ(v.playerPoint.y, 128);
  EXPECT_FLOAT_EQ(v.playerAngle, 150);
  EXPECT_EQ(v.picture.texture, 1);

  // Marks are rebuilt each frame; the picture is not loaded again.
  Update();
  EXPECT_EQ(v.marks.size(), 7u);
  EXPECT_EQ(made, 1);
  // Closed: no marks, no label, the picture kept.
  w.view.open = false;
  w.view.pickText = U"x";
  Update();
  EXPECT_TRUE(v.marks.empty());
  EXPECT_TRUE(v.pickText.empty());
  EXPECT_EQ(v.picture.texture, 1);
  // Graphics stop lets the picture go; the next frame loads it again.
  r6app::ReleaseAtlasPicture(w, in.freeTexture);
  EXPECT_EQ(freed, std::vector<uint16_t>{1});
  EXPECT_EQ(v.picture.texture, r6m::kNoPicture);
  w.view.open = true;
  Update();
  EXPECT_EQ(v.picture.texture, 2);
  // Without sectors loaded the window closes.
  in.hasSectors = false;
  Update();
  EXPECT_FALSE(v.open);
}

// Targets: by entity or own place, inside the bounds, "@" unlabelled, and the
// newest marked only when one stamp is greatest among some of them.
TEST_F(AtlasFrame, QuestTargets) {
  r6net::Entity e;
  e.vid = 55;
  e.position = {100000 + 512, 200000 + 256, 0};
  snap.entities = {e};
  snap.targets[1] = {"Lobo", 55, false, 0, 0};
  snap.targets[2] = {"Cueva", 0, true, 100000 + 1000, 200000 + 2000};
  snap.targets[3] = {"@horse", 0, true, 100000, 200000};
  snap.targets[4] = {"Fuera", 0, true, 99999, 200000};
  snap.targets[5] = {"Sin sitio", 0, false, 0, 0};
  snap.targets[6] = {"Perdido", 77, true, 100000 + 51200, 200000 + 25600};
  struct Case {
    std::map<int32_t, double> stamps;
    std::vector<int32_t> kinds;  // of the four drawn, in id order
  };
  const Case cases[] = {
      {{}, {0, 0, 0, 0}},
      {{{2, 5}, {1, 3}}, {0, 1, 0, 0}},
      {{{2, 5}, {1, 5}}, {1, 1, 0, 0}},
      {{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}, {0, 0, 0, 0}},  // all equal
      {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, {0, 0, 0, 1}},
      {{{5, 9}}, {0, 0, 0, 0}},  // the newest is not drawn; none else marked
  };
  for (const Case& k : cases) {
    stamps = k.stamps;
    Update();
    const AtlasView& v = w.view;
    ASSERT_EQ(v.targets.size(), 4u);
    std::vector<int32_t> kinds;
    for (const AtlasView::Mark& t : v.targets) kinds.push_back(t.kind);
    EXPECT_EQ(kinds, k.kinds);
  }
  const AtlasView& v = w.view;
  EXPECT_EQ(v.targets[0].label, U"Lobo");
  EXPECT_FLOAT_EQ(v.targets[0].x, 5.12f);
  EXPECT_EQ(v.targets[0].a, 512);
  EXPECT_EQ(v.targets[1].b, 2000);
  EXPECT_EQ(v.targets[2].label, U"");
  EXPECT_EQ(v.targets[3].label, U"Perdido");  // its vid is gone: its own place, on the edge
}

// A browsed map shows the finder's NPCs of that map only, on its own scale.
TEST_F(AtlasFrame, BrowsingAnotherMap) {
  snap.atlasMarks = {{1, "Herrero", 0, 25600, 12800}};
  snap.targets[2] = {"Cueva", 0, true, 100000 + 1000, 200000 + 2000};
  Put("maps/atlas.txt", "map_b2 0 0 3 3");
  Put("text/npc_finder.txt", "Map_B2 1 20300 7680 15360 0 map_b2 1 20300 1 1 0 map_a1 1 20300 5 5 0");
  w.view.pickRequested = true;
  r6app::BrowseMap(w, in.mapName, "Map_B2");
  Update();
  const AtlasView& v = w.view;
  EXPECT_TRUE(v.browsingOther);
  ASSERT_EQ(v.marks.size(), 1u);
  EXPECT_EQ(v.marks[0].label, U"Guardia");
  EXPECT_FLOAT_EQ(v.marks[0].x, 30);
  EXPECT_FLOAT_EQ(v.marks[0].y, 60);
  EXPECT_TRUE(v.targets.empty());
  EXPECT_FALSE(v.pickRequested);
  // Its own map by key, in any case, is no browsing at all.
  r6app::BrowseMap(w, in.mapName, "MAP_A1");
  EXPECT_TRUE(w.browsedMap.empty());
  w.browsedMap = "MAP_a1";
  Update();
  EXPECT_FALSE(v.browsingOther);
  EXPECT_TRUE(w.browsedMap.empty());
  EXPECT_EQ(v.marks.size(), 1u);
  EXPECT_EQ(v.targets.size(), 1u);
}

// A map key from the server or a table that would leave the data folders
// never reaches a file; the real reader refuses it.
TEST_F(AtlasFrame, HostileMapKeysReachNoFile) {
  r6test::FakePlatform platform;
  for (const std::string key : {"../../secret", "a/../../b", "..\\..\\secret"}) {
    platform.packed["ui/atlas/" + key + ".png"] = "png";
  }
  platform.packed["ui/atlas/atlas.txt"] = "../../secret 64 64 a/../../b 64 64 ..\\..\\secret 64 64";
  in.readAsset = [&platform](const std::string& path) { return r6app::ReadAsset(&platform, path); };
  for (const std::string key : {"../../secret", "a/../../b", "..\\..\\secret"}) {
    SCOPED_TRACE(key);
    platform.asked.clear();
    in.mapName = key;
    w.view.open = true;
    Update();
    EXPECT_TRUE(w.view.open);
    EXPECT_EQ(w.view.picture.texture, r6m::kNoPicture);
    for (const std::string& path : platform.asked) EXPECT_EQ(path.find(".."), std::string::npos);
  }
  EXPECT_EQ(made, 0);
}

class AtlasPick : public AtlasFrame {
 protected:
  void SetUp() override {
    AtlasFrame::SetUp();
    AtlasView& v = w.view;
    v.zoom = 2;
    v.playerPoint = {100, 100};
    v.marks = {{50, 50, 0x7AE75D, U"A", 1, 2, -1},
               {50, 56, 0x88DAF1, U"B", 3, 4, -1},
               {50, 44, 0x7AE75D, U"C", 5, 6, -1},
               {200, 200, 0xFFD040, U"", 900, 800, 6}};
    v.lands = {{190, 190, 220, 220, 7, 900, 800}, {300, 300, 310, 310, 0, 30, 40}};
    v.targets = {{150, 150, 0xFFFFFF, U"T", 0, 0, 0}};
    snap.guildNames[7] = "Le\xf3n";
    in.guildMark = [](uint32_t guild, r6m::ScreenImage& mark) {
      if (guild != 7) return false;
      mark.texture = 9;
      mark.uMin = 0.5f;
      return true;
    };
  }
  std::u32string Pick(float x, float y) {
    w.view.pickPoint = {x, y};
    w.view.pickRequested = true;
    r6app::PickAtlas(w.view, c, player, in, 11, 22);
    EXPECT_FALSE(w.view.pickRequested);
    return w.view.pickText;
  }
};

TEST_F(AtlasPick, NearestMarkPlayerLandOrNothing) {
  struct Case {
    float x, y;
    std::u32string text;
    uint32_t colour;
  };
  const Case cases[] = {
      {50, 50, U"A(1, 2)", 0x7AE75D},
      {50, 53, U"A(1, 2)", 0x7AE75D},  // A and B equally near: the first
      {50, 55, U"B(3, 4)", 0x88DAF1},
      {56, 50, U"", 0},               // exactly 12 / zoom: not picked
      {55.99f, 50, U"A(1, 2)", 0x7AE75D},
      {103, 104, U"H\u00e9roe(11, 22)", 0xFFD74C},
      {150, 150, U"", 0},  // targets are never picked
      {200, 201, U"Le\u00f3n(900, 800)", 0xFFE08A},  // the land, not its centre mark
      {305, 310, U"Libre(30, 40)", 0xF2F2F2},
      {311, 305, U"", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    EXPECT_EQ(Pick(k.x, k.y), k.text);
    if (!k.text.empty()) {
      EXPECT_EQ(w.view.pickColor, k.colour);
      EXPECT_EQ(w.view.pickAnchor.x, k.x);
    }
  }
  // The guild's mark beside its name; none for a free land.
  Pick(200, 201);
  EXPECT_EQ(w.view.pickImage.texture, 9);
  EXPECT_EQ(w.view.pickImage.uMin, 0.5f);
  Pick(305, 310);
  EXPECT_EQ(w.view.pickImage.texture, r6m::kNoPicture);
}

// The player exactly as near as the nearest mark wins it.
TEST_F(AtlasPick, ThePlayerWinsATie) {
  w.view.playerPoint = {50, 62};
  EXPECT_EQ(Pick(50, 59), U"H\u00e9roe(11, 22)");
  EXPECT_EQ(Pick(50, 58.9f), U"B(3, 4)");
}

}  // namespace atlas_logic_test
