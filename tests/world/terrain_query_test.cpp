// Terrain queries against an independent reading of their formulas
// (terrain_oracle.py) at thousands of points of a random map, and the
// threshold cases of the solid shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/world/terrain_test_support.h"

namespace {

using r6test::DataFolder;

// One terrain and one data folder serve a whole test: the map files are written first, then LoadAt
// reads them, then the queries run against the loaded terrain. The random-point test gets its map
// and expected answers from the oracle, while SolidShapes, derived from this fixture, writes a
// small map by hand so that single distances can be tested exactly.
class TerrainQueries : public r6test::RecordingTest {
 protected:
  void Release() override { terrain.Destroy(); }

  r6m::Terrain terrain;
  DataFolder data;
};

// The tolerance is relative, with an absolute floor of 1e-3 for small values: a wanted 250 allows
// 0.25, a wanted 0.2 allows 0.001. A NaN result compares false and so counts as wrong.
bool Near(float got, double want) {
  return std::fabs(double(got) - want) <= 1e-3 * std::max(1.0, std::fabs(want));
}

TEST_F(TerrainQueries, AgreeWithTheFormulasAtRandomPoints) {
  for (int seed : {7, 8}) {
    SCOPED_TRACE(seed);
    // The oracle has to run before LoadAt, because the same call writes the map and returns the
    // answers for it.
    std::istringstream answers(data.Oracle({"queries", std::to_string(seed)}));
    std::string error;
    ASSERT_TRUE(terrain.LoadAt(DataFolder::Reader(), -30000.5f + 10, 12345.25f + 10, error))
        << error;
    EXPECT_EQ(terrain.mapName, "q");
    std::map<char, int> checked;
    // Only heights, floors and the yes/no queries add to this count; reading stops at 20 so that
    // one broken formula doesn't flood the log.
    int wrong = 0;
    std::string line;
    while (std::getline(answers, line) && wrong < 20) {
      std::istringstream in(line);
      char kind = 0;
      float x = 0, y = 0;
      in >> kind >> x >> y;
      // The whole line, expected answer included, labels each failure, so the point can be
      // replayed.
      const std::string where = line;
      ++checked[kind];
      switch (kind) {
        case 'H': {
          double want = 0;
          in >> want;
          if (!Near(terrain.Height(x, y), want)) {
            ++wrong;
            ADD_FAILURE() << where << " got " << terrain.Height(x, y);
          }
          break;
        }
        case 'F': {
          double want = 0;
          in >> want;
          if (!Near(terrain.FloorHeight(x, y), want)) {
            ++wrong;
            ADD_FAILURE() << where << " got " << terrain.FloorHeight(x, y);
          }
          break;
        }
        case 'S':
        case 'B':
        case 'C': {
          int want = 0;
          in >> want;
          const bool got = kind == 'S'   ? terrain.Solid(x, y)
                           : kind == 'B' ? terrain.Blocked(x, y)
                                         : terrain.Contains(x, y);
          if (got != (want != 0)) {
            ++wrong;
            ADD_FAILURE() << where << " got " << got;
          }
          break;
        }
        case 'A': {
          int safe = 0, water = 0;
          in >> safe >> water;
          EXPECT_EQ(terrain.Safe(x, y), safe != 0) << where;
          EXPECT_EQ(terrain.Water(x, y), water != 0) << where;
          break;
        }
        case 'D': {
          double want = 0;
          in >> want;
          EXPECT_NEAR(terrain.Shadow(x, y), want, 1e-6) << where;
          break;
        }
        case 'W': {
          std::string want;
          in >> want;
          // A start value that shows up in the comparison if WaterHeight reports water without
          // setting the level.
          float level = -12345;
          const bool has = terrain.WaterHeight(x, y, level);
          EXPECT_EQ(has, want != "none") << where;
          // std::stof throws on "none", so the level is compared only when both sides report
          // water.
          if (has && want != "none") {
            EXPECT_FLOAT_EQ(level, std::stof(want)) << where;
          }
          break;
        }
        case 'N': {
          float radius = 0;
          in >> radius;
          std::vector<std::string> want, got;
          // The rest of the line is a list of folders, possibly empty; the vectors must match in
          // order as well as content.
          for (std::string folder; in >> folder;) want.push_back(folder);
          for (const auto& place : terrain.SectorsNear(x, y, radius)) {
            got.push_back(place.folder);
            EXPECT_EQ(place.size, 25600.0f);
          }
          EXPECT_EQ(got, want) << where;
          break;
        }
        default:
          ADD_FAILURE() << "unknown answer " << line;
      }
    }
    EXPECT_EQ(wrong, 0);
    // Each kind needs at least 41 answers, otherwise an oracle that wrote little or nothing would
    // let the test pass.
    for (char kind : std::string("HFSBCADWN")) EXPECT_GT(checked[kind], 40) << kind;
  }
}

// A flat, loaded map of one sector at height 0 with shapes placed by hand.
class SolidShapes : public TerrainQueries {
 protected:
  // The texture list is needed even though "-" names no picture, since a map without one fails to
  // load.
  void Load(const std::string& collisions) {
    data.Put("maps/atlas.txt", "flat 0 0 1 1\n");
    data.Put("maps/flat/textures.txt", "1 - 1 1\n");
    data.Put("maps/flat/000000/height.raw", std::vector<uint8_t>(34322, 0));
    data.Put("maps/flat/000000/tile.raw", std::vector<uint8_t>(66564, 1));
    data.Put("maps/flat/000000/collisions.txt", collisions);
    std::string error;
    ASSERT_TRUE(terrain.LoadAt(DataFolder::Reader(), 10, 10, error)) << error;
  }
};

TEST_F(SolidShapes, BodyTestsAtTheirThresholds) {
  // The expected results follow from probes at 60 and 130 above the floor with a reach of 40. The
  // sphere at 200 is 70 above the upper probe, within 40 + 40; the one at 250 is 120 above it. The
  // box face lies at 1050, so 1090 still touches.
  Load(
      "c 1000 1000 0 50 100\n"        // cylinder: reach 90 from its axis
      "c 3000 1000 200 50 100\n"      // spans 200 .. 300: above f + 170
      "c 5000 1000 170 50 100\n"      // starts exactly at f + 170
      "s 1000 3000 200 40\n"          // sphere 200 above the floor
      "s 3000 3000 250 40\n"          // 120 above the upper probe
      "q 1000 5000 100 100 0 0 0 100 0\n"   // flat quad at 100: 40 above the lower probe
      "q 3000 5000 171 100 0 0 0 100 0\n"   // 41 above the upper probe
      "b 1000 7000 0 50 0 0 0 50 0 0 0 100\n");
  struct Case {
    float x, y;
    bool solid;
    const char* what;
  };
  // Shapes stand 2000 units apart, so each point can meet only one of them.
  const Case cases[] = {
      {1089, 1000, true, "89 units from a cylinder of radius 50"},
      {1091, 1000, false, "91 units from it"},
      {3000, 1000, false, "a cylinder above the body"},
      {5000, 1000, true, "a cylinder starting at the top of the body"},
      {1000, 3000, true, "a sphere 200 above the floor"},
      {3000, 3000, false, "a sphere 250 above the floor"},
      {1000, 5000, true, "a quad 40 above the lower probe"},
      {1100, 5100, true, "the quad's corner"},
      {1101, 5000, false, "beside the quad"},
      {3000, 5000, false, "a quad 41 above the upper probe"},
      {1090, 7000, true, "40 units beyond the box's face"},
      {1091, 7000, false, "41 units beyond it"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(terrain.Solid(k.x, k.y), k.solid) << k.what;
    // With no attribute file nothing else blocks the ground, so Blocked has to equal Solid here.
    EXPECT_EQ(terrain.Blocked(k.x, k.y), k.solid) << k.what;
  }
}

}  // namespace
