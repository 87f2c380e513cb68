// Map loading through the program's asset reader from maps that
// terrain_oracle.py writes: the atlas, settings, sectors, the text files and
// their damaged forms, names that try to leave the data folder, ground
// layers against the oracle's reading of the pictures, and snow.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/gfx/image/picture_writer.h"
#include "tests/world/terrain_test_support.h"
#include "world/terrain_layers.h"

namespace {

using r6test::DataFolder;

class TerrainLoad : public r6test::RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    data.Oracle({"edges"});
  }
  void Release() override { terrain.Destroy(); }

  bool Load(float x, float y) {
    error.clear();
    return terrain.LoadAt(DataFolder::Reader(), x, y, error);
  }
  size_t LoadedSectors() const {
    size_t n = 0;
    for (const auto& s : terrain.sectors) n += s.loaded ? 1 : 0;
    return n;
  }
  // Every texel of one layer's largest level has this colour.
  void ExpectLayer(int layer, const uint8_t (&rgba)[4]) {
    const r6gfx::rec::TextureData* t = r6gfx::rec::texture(terrain.layerTexture);
    ASSERT_NE(t, nullptr);
    const size_t layerBytes = (512 * 512 * 4 * 4 - 4) / 3 + 4;  // the whole mip chain
    const uint8_t* base = t->data.data() + layerBytes * size_t(layer);
    for (size_t p = 0; p < 512 * 512; p += 4099) {
      ASSERT_EQ(std::memcmp(base + 4 * p, rgba, 4), 0) << "layer " << layer << " texel " << p;
    }
  }

  DataFolder data;
  r6m::Terrain terrain;
  std::string error;
};

TEST_F(TerrainLoad, TheAtlasFindsTheFirstWellFormedRectangle) {
  const auto reader = DataFolder::Reader();
  struct Case {
    float x, y;
    const char* map;
  };
  const Case cases[] = {
      {0, 0, "edge"},            // lines with bad counts or numbers before it are skipped
      {51199.99f, 25599.99f, "edge"},
      {51200, 10, ""},           // the far edge is outside
      {10, 25600, ""},
      {-0.01f, 10, ""},
      {100000, 0, "first"},      // overlapping lines: the earlier wins
  };
  for (const Case& k : cases) EXPECT_EQ(r6m::Terrain::MapAt(reader, k.x, k.y), k.map) << k.x;

  ASSERT_FALSE(Load(60000, 10));
  EXPECT_EQ(error, "no terrain for this position in maps/atlas.txt");
  EXPECT_TRUE(terrain.sectors.empty());
  ASSERT_TRUE(Load(0, 0)) << error;
  EXPECT_EQ(terrain.mapName, "edge");
  EXPECT_EQ(terrain.sectors.size(), 2u);
  EXPECT_EQ(LoadedSectors(), 2u);
  EXPECT_TRUE(terrain.Contains(0, 0));
  EXPECT_FALSE(terrain.Contains(51200, 10));
  EXPECT_EQ(terrain.Height(51200, 10), 0);
  EXPECT_TRUE(terrain.Blocked(51200, 10));
  EXPECT_EQ(terrain.Height(100, 100), 100);
  // Without attribute and shadow files: nothing blocked, full light.
  EXPECT_FALSE(terrain.Blocked(100, 100));
  EXPECT_EQ(terrain.Shadow(100, 100), 1);
  EXPECT_FALSE(terrain.Safe(100, 100));
  EXPECT_FALSE(terrain.Water(100, 100));
}

TEST_F(TerrainLoad, SettingsGiveTheHeightScaleAndVisibility) {
  struct Case {
    float x;
    float height;
    bool visible;
    const char* what;
  };
  const Case cases[] = {
      {200000, 100, true, "HeightScale 0"},
      {300000, 100, true, "HeightScale -2"},
      {400000, 100, true, "no setting.txt"},
      {500000, 250, true, "HeightScale 2.5 and TerrainVisible of blanks and a CR"},
      {600000, 100, false, "TerrainVisible 0: loaded, queried, not drawn"},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(Load(k.x + 10, 10)) << k.what << ": " << error;
    EXPECT_EQ(terrain.Height(k.x + 1000, 1000), k.height) << k.what;
    EXPECT_EQ(terrain.visible, k.visible) << k.what;
  }
}

TEST_F(TerrainLoad, ObjectsKeepTheirNamesAndMoveByTheBasePosition) {
  ASSERT_TRUE(Load(700010, 10)) << error;
  ASSERT_EQ(terrain.objects.size(), 2u);
  const r6m::MapObject& stone = terrain.objects[0];
  EXPECT_EQ(stone.name, "big stone");
  EXPECT_EQ(stone.x, 700100);  // 1100 + 700000 - 1000
  EXPECT_EQ(stone.y, 100);     // 600 + 0 - 500
  EXPECT_EQ(stone.z, 7);
  EXPECT_EQ(stone.angles[1], 90);
  EXPECT_EQ(stone.angles[2], 180);
  const r6m::MapObject& hut = terrain.objects[1];
  EXPECT_EQ(hut.name, "hut");
  EXPECT_EQ(hut.x, 699010);
  EXPECT_EQ(hut.y, -480);
  EXPECT_EQ(hut.angles[0], 1);
}

TEST_F(TerrainLoad, ASectorWithAShortHeightFileIsSkippedButKeepsItsTrees) {
  ASSERT_TRUE(Load(800010, 10)) << error;
  EXPECT_EQ(LoadedSectors(), 1u);
  ASSERT_EQ(terrain.trees.size(), 2u);
  EXPECT_EQ(terrain.trees[0].name, "oak");
  EXPECT_EQ(terrain.trees[0].z, 50);  // the ground under it, not the file's 99
  EXPECT_EQ(terrain.trees[0].size, 250);
  EXPECT_EQ(terrain.trees[1].name, "pine");
  EXPECT_EQ(terrain.trees[1].z, 0);
  // No ground data there: inside, height 0, not blocked, full light.
  EXPECT_TRUE(terrain.Contains(830000, 100));
  EXPECT_EQ(terrain.Height(830000, 100), 0);
  EXPECT_FALSE(terrain.Blocked(830000, 100));
  EXPECT_EQ(terrain.Shadow(830000, 100), 1);
  float lx = 0, ly = 0;
  EXPECT_EQ(terrain.SectorAt(830000, 100, lx, ly), nullptr);
}

TEST_F(TerrainLoad, AMapWithoutAnySectorDataFailsAndStaysEmpty) {
  EXPECT_FALSE(Load(900010, 10));
  EXPECT_EQ(error, "notile has no sector data");
  EXPECT_TRUE(terrain.sectors.empty());
  EXPECT_TRUE(terrain.mapName.empty());
  EXPECT_FALSE(r6gfx::isValid(terrain.layerTexture));
  EXPECT_FALSE(r6gfx::isValid(terrain.indexBuffer));
  EXPECT_FALSE(Load(8000010, 10));
  EXPECT_EQ(error, "map has no terrain textures");
  EXPECT_TRUE(terrain.sectors.empty());
}

TEST_F(TerrainLoad, SectorTwelveSevenComesFromFolder012007) {
  ASSERT_TRUE(Load(1000010, 10)) << error;
  EXPECT_EQ(terrain.sectors.size(), 104u);
  EXPECT_EQ(LoadedSectors(), 1u);
  EXPECT_TRUE(terrain.sectors[12 * 8 + 7].loaded);
  EXPECT_EQ(terrain.Height(1000000 + 12 * 25600 + 100, 7 * 25600 + 100), 10);
  float lx = 0, ly = 0;
  EXPECT_NE(terrain.SectorAt(1000000 + 12 * 25600 + 100, 7 * 25600 + 300, lx, ly), nullptr);
  EXPECT_EQ(lx, 100);
  EXPECT_EQ(ly, 300);
}

TEST_F(TerrainLoad, StreamFilesEndAtTheFirstBadRecord) {
  ASSERT_TRUE(Load(2000010, 10)) << error;
  EXPECT_EQ(terrain.floorTriangles.size(), 2u);
  EXPECT_NEAR(terrain.FloorHeight(2000100, 100), 5, 1e-4);
  EXPECT_NEAR(terrain.FloorHeight(2000900, 900), 7, 1e-4);
  ASSERT_EQ(terrain.trees.size(), 2u);
  EXPECT_EQ(terrain.trees[1].name, "b");
  ASSERT_EQ(terrain.effects.size(), 1u);
  EXPECT_EQ(terrain.effects[0].name, "fx");
  EXPECT_EQ(terrain.effects[0].z, 5);
  EXPECT_EQ(terrain.effects[0].angles[2], 90);
  // Per-line solids: a wrong kind and a short line are skipped.
  std::string kinds;
  for (const auto& s : terrain.solidShapes) kinds += s.kind;
  EXPECT_EQ(kinds, "scqb");
  EXPECT_EQ(terrain.solidShapes[1].height, 200);
}

TEST_F(TerrainLoad, NamesFromMapDataStayInsideTheDataFolder) {
  // "../outside" has a texture list beside the data folder.
  EXPECT_EQ(r6m::Terrain::MapAt(DataFolder::Reader(), 4000010, 10), "../outside");
  EXPECT_FALSE(Load(4000010, 10));
  EXPECT_EQ(error, "map has no terrain textures");

  // Ground pictures: rooted, map-relative, absolute, climbing out, none.
  ASSERT_TRUE(Load(5000010, 10)) << error;
  ASSERT_EQ(terrain.layerCount, 7);
  const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255},
                grey[4] = {128, 128, 128, 128};
  ExpectLayer(0, red);
  ExpectLayer(1, green);
  for (int layer = 2; layer < 7; ++layer) ExpectLayer(layer, grey);
  EXPECT_FLOAT_EQ(terrain.layerTable[1][0], 2.0f / 3200);
  EXPECT_FLOAT_EQ(terrain.layerTable[5][1], 4.0f / 3200);
}

TEST_F(TerrainLoad, DamagedFloorsAndSolidsStayNearTheMap) {
  ASSERT_TRUE(Load(6000010, 10)) << error;
  // The not-a-number line is skipped; the huge one registers only cells
  // meeting the map widened by one cell (28 x 28 cells).
  EXPECT_EQ(terrain.floorTriangles.size(), 2u);
  EXPECT_LE(terrain.floorIndex.size(), 28u * 28u);
  EXPECT_NEAR(terrain.FloorHeight(6000100, 100), 50, 0.01);
  EXPECT_EQ(terrain.solidShapes.size(), 2u);
  EXPECT_LE(terrain.solidIndex.size(), 28u * 28u);
}

// Shapes reaching far past the map (past int64 cells, or float range) on the largest
// map: each is found wherever it covers the map, and none fills a cell of each of the
// map's 45 million (a cylinder of radius 1e22 and a floor reaching 1e30 once turned past
// int64 and were left out; counted right, they asked for gigabytes). A small sphere
// keeps its few cells.
TEST_F(TerrainLoad, ShapesReachingFarPastTheMapAreFoundWithoutACellEach) {
  const auto text = [](const char* s) { return std::vector<uint8_t>(s, s + std::strlen(s)); };
  const std::map<std::string, std::vector<uint8_t>> files = {
      {"maps/atlas.txt", text("far 0 0 256 256\n")},
      {"maps/far/textures.txt", text("0 - 1 1\n")},
      {"maps/far/000000/height.raw", std::vector<uint8_t>(34322)},
      {"maps/far/000000/tile.raw", std::vector<uint8_t>(66564)},
      {"maps/far/000000/collisions.txt", text("c 100 100 0 1e22 1000\ns 5000 5000 0 10\n")},
      {"maps/far/000000/heights.txt", text("-1e30 -1e30 0 1e30 -1e30 0 0 1e30 0\n")},
  };
  const r6m::AssetLoader reader = [&](const std::string& path) {
    const auto it = files.find(path);
    return it == files.end() ? std::vector<uint8_t>() : it->second;
  };
  ASSERT_TRUE(terrain.LoadAt(reader, 10, 10, error)) << error;
  ASSERT_EQ(terrain.solidShapes.size(), 2u);
  ASSERT_EQ(terrain.floorTriangles.size(), 1u);
  EXPECT_GE(terrain.solidIndex.size(), 1u);  // the sphere
  EXPECT_LE(terrain.solidIndex.size(), 4u);
  EXPECT_TRUE(terrain.floorIndex.empty());
  for (const auto& [x, y] : {std::pair{100.0f, 100.0f}, {25000.0f, 300.0f}, {6e6f, 6e6f}}) {
    EXPECT_TRUE(terrain.Solid(x, y)) << x << ", " << y;
  }
}

TEST_F(TerrainLoad, SnowSwitchesTheGroundListWhenTheMapHasOne) {
  const auto reader = DataFolder::Reader();
  ASSERT_TRUE(Load(7000010, 10)) << error;
  EXPECT_EQ(terrain.layerCount, 1);
  EXPECT_TRUE(terrain.SetSnow(reader, true));
  EXPECT_EQ(terrain.layerCount, 2);
  EXPECT_TRUE(terrain.snowApplied);
  EXPECT_FALSE(terrain.SetSnow(reader, true));  // already snowy
  EXPECT_TRUE(terrain.SetSnow(reader, false));
  EXPECT_EQ(terrain.layerCount, 1);

  // A map without snow lists keeps its ground, and has nothing to switch back.
  ASSERT_TRUE(Load(10, 10)) << error;
  EXPECT_FALSE(terrain.SetSnow(reader, true));
  EXPECT_FALSE(terrain.snowApplied);
  EXPECT_TRUE(r6gfx::isValid(terrain.layerTexture));
  EXPECT_FALSE(terrain.SetSnow(reader, false));
  // The wish survives the change of map.
  EXPECT_FALSE(terrain.SetSnow(reader, true));
  ASSERT_TRUE(Load(7000010, 10)) << error;
  EXPECT_TRUE(terrain.snowApplied);
  EXPECT_EQ(terrain.layerCount, 2);

  terrain.Destroy();
  EXPECT_FALSE(terrain.SetSnow(reader, false));  // no map
  EXPECT_FALSE(terrain.snowWanted);
}

// The reader serves "x.ktx" for "x.png": block-compressed pictures are
// decoded on the CPU like any other.
TEST_F(TerrainLoad, ACompressedTwinOfALayerPictureIsDecoded) {
  std::vector<uint8_t> rgba;
  for (int p = 0; p < 16 * 16; ++p) rgba.insert(rgba.end(), {0, 0, 255, 255});
  data.Put("maps/edge/ground.ktx",
           r6test::Ktx(0, 0, r6test::kGlBc1, 16, 16, {r6test::CompressBc1(rgba, 16, 16)}));
  data.Put("maps/edge/textures.txt", "1 ground.png 1 1\n");
  ASSERT_TRUE(Load(10, 10)) << error;
  ASSERT_EQ(terrain.layerCount, 1);
  const uint8_t blue[4] = {0, 0, 255, 255};
  ExpectLayer(0, blue);
  const r6gfx::rec::TextureData* t = r6gfx::rec::texture(terrain.layerTexture);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->layers, 1);
  EXPECT_TRUE(t->flags & r6gfx::kTextureArray);  // one layer, still an array
}

TEST_F(TerrainLoad, LayerPicturesAsTheOracleReadsThem) {
  r6test::DataFolder layers;
  const std::string expectedPath = layers.dir / "expected.raw";
  layers.Oracle({"layers", expectedPath});
  std::ifstream in(expectedPath, std::ios::binary);
  const std::vector<uint8_t> expected((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
  ASSERT_TRUE(Load(10, 10)) << error;
  EXPECT_EQ(terrain.layerCount, 16);  // 20 good lines, 16 taken
  const r6gfx::rec::TextureData* t = r6gfx::rec::texture(terrain.layerTexture);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 512);
  EXPECT_EQ(t->layers, 16);
  EXPECT_EQ(t->mips, 10);
  EXPECT_EQ(t->format, r6gfx::TextureFormat::RGBA8);
  EXPECT_TRUE(t->flags & r6gfx::kTextureArray);
  ASSERT_EQ(t->data.size(), expected.size());
  const size_t layerBytes = expected.size() / 16;
  const char* names[7] = {"300 x 200", "2048 x 2048", "512 unchanged", "\"-\"", "missing",
                          "100 x 60 (a line with one scale skipped before it)", "undecodable"};
  for (size_t layer = 0; layer < 16; ++layer) {
    size_t first = layerBytes;
    for (size_t b = 0; b < layerBytes && first == layerBytes; ++b) {
      if (t->data[layer * layerBytes + b] != expected[layer * layerBytes + b]) first = b;
    }
    EXPECT_EQ(first, layerBytes) << "layer " << layer << " ("
                                 << (layer < 7 ? names[layer] : "\"-\"") << ") differs at byte "
                                 << first;
  }
  EXPECT_FLOAT_EQ(terrain.layerTable[1][0], 0.5f / 3200);
  EXPECT_FLOAT_EQ(terrain.layerTable[5][0], 3.0f / 3200);
  EXPECT_FLOAT_EQ(terrain.layerTable[5][1], 4.0f / 3200);
}

}  // namespace
