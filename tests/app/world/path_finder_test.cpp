// The way search against a plain A* of its own (same eight moves, no corner
// cutting, octile estimate, goal rule, grid bounds) on the terrain oracle's
// random, maze and wall grids; the bodies that block; the chase's steering on
// a fake clock.
#include "app/world/path_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <queue>
#include <random>
#include <sstream>
#include <string>

#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "tests/app/world/reference_way.h"
#include "tests/world/terrain_test_support.h"

namespace {

using r6app::WayBody;
using r6app::WayPoint;
using r6test::OctileCells;
using r6test::Reference;
using r6test::ReferenceSearch;
using r6test::SegmentClear;

constexpr float kSector = r6m::Terrain::kSectorSize;

// The cost of the search's cell path from the player's cell.
double PathCost(float px, float py, const std::vector<WayPoint>& cells) {
  double cost = 0;
  int i = int(std::floor(px / 100)), j = int(std::floor(py / 100));
  for (const WayPoint& p : cells) {
    const int ni = int(std::floor(p.x / 100)), nj = int(std::floor(p.y / 100));
    EXPECT_LE(std::abs(ni - i), 1);
    EXPECT_LE(std::abs(nj - j), 1);
    cost += (ni != i && nj != j) ? 1.4142 : 1.0;
    i = ni, j = nj;
  }
  return cost;
}

// The paths map, loaded once for the suite on the recording renderer.
class PathFinder : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.log = [](bool, const char*) {};
    init.abortOnMisuse = false;
    std::string error;
    ASSERT_TRUE(r6gfx::init(init, error)) << error;
    data = new r6test::DataFolder();
    const r6test::ProcessResult made = r6test::RunPython(
        std::string(R6M_TEST_SOURCE_DIR) + "/../../world/terrain_oracle.py",
        {"paths", data->root, "11"});
    ASSERT_EQ(made.exitCode, 0);
    std::istringstream out(made.out);
    std::string word;
    out >> word >> gap.x >> gap.y >> word >> ring.x >> ring.y >> word >> pocket.x >> pocket.y;
    frame = new r6app::WorldFrame();
    ASSERT_TRUE(frame->terrain.LoadAt(r6test::DataFolder::Reader(), 100, 100, error)) << error;
    frame->bodyTable[-1] = 0;  // read: no bodies file is asked for
  }
  static void TearDownTestSuite() {
    frame->terrain.Destroy();
    delete frame;
    delete data;
    r6gfx::shutdown();
  }
  void SetUp() override { ASSERT_FALSE(frame->terrain.mapName.empty()); }

  const r6m::Terrain& terrain() const { return frame->terrain; }

  static r6test::DataFolder* data;
  static r6app::WorldFrame* frame;
  static WayPoint gap, ring, pocket;
};
r6test::DataFolder* PathFinder::data = nullptr;
r6app::WorldFrame* PathFinder::frame = nullptr;
WayPoint PathFinder::gap, PathFinder::ring, PathFinder::pocket;

// Random searches in one sector against the reference: the same reachability
// and the same cost to the goal cell plus its estimate (the order A* closes
// cells in), every corner reachable in a straight line from the previous one.
void CompareInSector(const r6m::Terrain& t, int sector, uint32_t seed, int count) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> local(300, kSector - 300);
  std::uniform_real_distribution<float> offset(-5500, 5500);
  int reached = 0;
  for (int n = 0; n < count; ++n) {
    float px = sector * kSector + local(rng), py = local(rng);
    while (t.Blocked(px, py)) px = sector * kSector + local(rng), py = local(rng);
    const float gx =
        std::clamp(px + offset(rng), sector * kSector + 50, (sector + 1) * kSector - 50);
    const float gy = std::clamp(py + offset(rng), 50.0f, kSector - 50);
    SCOPED_TRACE(testing::Message() << "from " << px << "," << py << " to " << gx << "," << gy);
    std::vector<WayPoint> way = {{-1, -1}};
    r6app::WaySearchStats stats;
    const bool found = r6app::SearchWay(t, {}, px, py, gx, gy, way, &stats);
    const Reference ref = ReferenceSearch(t, {}, px, py, gx, gy);
    ASSERT_EQ(found, ref.reached);
    if (!found) {
      EXPECT_EQ(way.size(), 1u) << "a failed search leaves the way alone";
      continue;
    }
    ++reached;
    const WayPoint end = stats.cells.empty() ? WayPoint{px, py} : stats.cells.back();
    const int ex = int(std::floor(gx / 100)), ey = int(std::floor(gy / 100));
    const int cx = int(std::floor(end.x / 100)), cy = int(std::floor(end.y / 100));
    const double f =
        PathCost(px, py, stats.cells) + OctileCells(std::abs(cx - ex), std::abs(cy - ey));
    EXPECT_NEAR(f, ref.cost + ref.estimate, 1e-3);
    if (cx == ref.cellX && cy == ref.cellY) {
      EXPECT_NEAR(PathCost(px, py, stats.cells), ref.cost, 1e-3);
    }
    if (stats.cells.empty()) {
      EXPECT_TRUE(way.empty());
      continue;
    }
    ASSERT_FALSE(way.empty());
    EXPECT_FLOAT_EQ(way.back().x, end.x);
    EXPECT_FLOAT_EQ(way.back().y, end.y);
    float ax = px, ay = py;
    for (const WayPoint& corner : way) {
      EXPECT_TRUE(SegmentClear(t, {}, ax, ay, corner.x, corner.y))
          << "corner " << corner.x << "," << corner.y;
      EXPECT_FALSE(int(std::floor(corner.x / 100)) == int(std::floor(px / 100)) &&
                   int(std::floor(corner.y / 100)) == int(std::floor(py / 100)))
          << "the start cell is never a corner";
      ax = corner.x, ay = corner.y;
    }
  }
  EXPECT_GT(reached, count / 3);
}

TEST_F(PathFinder, RandomAndMazeGridsMatchTheReference) {
  {
    SCOPED_TRACE("a quarter blocked");
    CompareInSector(terrain(), 0, 3, 60);
  }
  {
    SCOPED_TRACE("maze");
    CompareInSector(terrain(), 1, 4, 60);
  }
}

TEST_F(PathFinder, BoundsLimitAndStartCell) {
  const float base = 2 * kSector;
  struct Case {
    const char* name;
    float px, py, gx, gy;
    bool found;
    int expansions;  // -1: not checked
    int corners;     // -1: not checked
  };
  const Case cases[] = {
      {"139 cells on y: searched", base + 6050, 1050, base + 6050, 1050 + 13900, true, -1, 1},
      {"140 cells on y: refused", base + 6050, 1050, base + 6050, 1050 + 14000, false, 0, -1},
      {"140 cells on x: refused", base + 13050, 1050, base + 13050 + 14000, 1050, false, 0, -1},
      {"goal in the start cell", base + 6050, 1050, base + 6090, 1010, true, 1, 0},
      {"within 100 of the start centre", base + 6050, 1050, base + 6149, 1050, true, 1, 0},
      // The pocket inside the ring, from 139 cells away on open ground: the
      // whole 200 x 200 grid is free enough for the limit to end it.
      {"ring from afar: the limit", ring.x + 13900, ring.y + 13900, ring.x, ring.y, false, 30000,
       -1},
      {"ring from near: open list runs out", ring.x - 2000, ring.y, ring.x, ring.y, false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<WayPoint> way = {{1, 2}, {3, 4}};
    r6app::WaySearchStats stats;
    EXPECT_EQ(r6app::SearchWay(terrain(), {}, c.px, c.py, c.gx, c.gy, way, &stats), c.found);
    if (c.expansions >= 0) { EXPECT_EQ(stats.expansions, c.expansions); }
    if (c.corners >= 0) { EXPECT_EQ(int(way.size()), c.corners); }
    if (!c.found) { EXPECT_EQ(way.size(), 2u); }
    const Reference ref = ReferenceSearch(terrain(), {}, c.px, c.py, c.gx, c.gy);
    EXPECT_EQ(ref.reached, c.found);
  }
}

TEST_F(PathFinder, WallGapAndDiagonalPocket) {
  // Through the wall's only gap: the corners keep to the gap's cell.
  std::vector<WayPoint> way;
  const float px = gap.x - 3000, py = gap.y + 4000;
  ASSERT_TRUE(r6app::SearchWay(terrain(), {}, px, py, gap.x + 3000, gap.y - 4000, way));
  int crossings = 0;
  float ax = px, ay = py;
  for (const WayPoint& c : way) {
    if ((ax < gap.x) != (c.x < gap.x)) {
      ++crossings;
      const float y = ay + (c.y - ay) * (gap.x - ax) / (c.x - ax);
      EXPECT_NEAR(y, gap.y, 50) << "crosses the wall outside the gap";
    }
    ax = c.x, ay = c.y;
  }
  EXPECT_EQ(crossings, 1);

  // Two blocked cells touching at a corner: the diagonal between them is
  // never stepped, so the way goes round at the reference's cost.
  const float sx = pocket.x - 50, sy = pocket.y - 50;  // the cell left below the corner
  const float gx = pocket.x + 250, gy = pocket.y + 250;
  r6app::WaySearchStats stats;
  ASSERT_TRUE(r6app::SearchWay(terrain(), {}, sx, sy, gx, gy, way, &stats));
  int i = int(std::floor(sx / 100)), j = int(std::floor(sy / 100));
  for (const WayPoint& c : stats.cells) {
    const int ni = int(std::floor(c.x / 100)), nj = int(std::floor(c.y / 100));
    EXPECT_FALSE(i == int(pocket.x / 100) - 1 && j == int(pocket.y / 100) - 1 && ni == i + 1 &&
                 nj == j + 1)
        << "stepped through the diagonal gap";
    i = ni, j = nj;
  }
  const Reference ref = ReferenceSearch(terrain(), {}, sx, sy, gx, gy);
  ASSERT_TRUE(ref.reached);
  EXPECT_GT(ref.cost, 3 * 1.4142 + 0.1);
  EXPECT_GT(PathCost(sx, sy, stats.cells), 3 * 1.4142 + 0.1);
}

r6net::Entity Body(uint32_t vid, uint8_t type, float x, float y, bool dead = false) {
  r6net::Entity e;
  e.vid = vid;
  e.race = 500;
  e.type = type;
  e.dead = dead;
  e.position = {x, y, 0};
  return e;
}

TEST_F(PathFinder, WhichBodiesBlock) {
  r6app::WorldFrame& w = *frame;
  w.bodyTable[500] = 80;
  w.bodyTable[7] = 20;
  r6m::NetworkClient::Snapshot s;
  s.mainVid = 1;
  r6net::Entity self = Body(1, 6, gap.x - 1000, gap.y);
  self.race = 7;
  s.entities = {self,
                Body(10, 2, gap.x, gap.y),  // a monster in the gap
                Body(11, 2, 1, 1, true),    // dead
                Body(12, 0, 2, 2),          // another kind
                Body(13, 6, 3, 3),          // another kind
                Body(14, 4, 4, 4),
                Body(15, 5, 5, 5)};
  w.playerX = self.position[0];
  w.playerY = self.position[1];
  r6app::GatherWayBodies(w, s, 0);
  ASSERT_EQ(w.way.bodies.size(), 3u);
  const uint32_t expected[] = {10, 14, 15};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(w.way.bodies[k].radius, 20 + 80 + 10);
    EXPECT_FLOAT_EQ(w.way.bodies[k].x, s.entities[expected[k] - 10 + 1].position[0]);
  }
  std::vector<WayPoint> way;
  EXPECT_FALSE(r6app::FindWay(w, gap.x + 1000, gap.y, way)) << "the monster fills the gap";
  // The chased monster itself, or a dead one, leaves the gap open.
  r6app::GatherWayBodies(w, s, 10);
  EXPECT_EQ(w.way.bodies.size(), 2u);
  EXPECT_TRUE(r6app::FindWay(w, gap.x + 1000, gap.y, way));
  s.entities[1].dead = true;
  r6app::GatherWayBodies(w, s, 0);
  EXPECT_TRUE(r6app::FindWay(w, gap.x + 1000, gap.y, way));
  // Without its own entry the player's radius counts as 0.
  s.entities.erase(s.entities.begin());
  r6app::GatherWayBodies(w, s, 0);
  ASSERT_EQ(w.way.bodies.size(), 2u);
  EXPECT_FLOAT_EQ(w.way.bodies[0].radius, 90);
  w.way = {};
}

TEST_F(PathFinder, SteeringOnAFakeClock) {
  r6app::WorldFrame& w = *frame;
  w.way = {};
  r6m::NetworkClient::Snapshot s;
  s.mainVid = 1;
  r6net::Entity self = Body(1, 6, gap.x - 800, gap.y + 2500);
  s.entities = {self};
  w.playerX = self.position[0];
  w.playerY = self.position[1];
  r6net::Entity target = Body(20, 0, gap.x + 800, gap.y + 2500);
  float dir[2] = {0, 0};

  // The wall stands between: a way through the gap, its first corner ahead.
  ASSERT_EQ(r6app::AutoPathSteer(w, s, target, dir, 10.0), 1);
  EXPECT_DOUBLE_EQ(w.way.searchTime, 10.0);
  EXPECT_DOUBLE_EQ(w.way.checkTime, 10.0);
  ASSERT_FALSE(w.way.corners.empty());
  EXPECT_NEAR(std::hypot(dir[0], dir[1]), 1, 1e-5);
  EXPECT_LT(dir[1], 0) << "towards the gap, south of the player";

  struct Step {
    const char* name;
    double now;
    float targetDx;  // the target's offset from its first place, x
    double searchTime, checkTime;
    int result;
  };
  const Step steps[] = {
      {"no test and no search within 0.25 s", 10.2, 0, 10.0, 10.0, 1},
      {"tested again at 0.25 s; a 250-unit move keeps the way", 10.25, 250, 10.0, 10.25, 1},
      {"400 units: no new search before 0.5 s", 10.4, 400, 10.0, 10.25, 1},
      {"400 units at 0.5 s: searched again", 10.5, 400, 10.5, 10.5, 1},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    target.position[0] = gap.x + 800 + st.targetDx;
    EXPECT_EQ(r6app::AutoPathSteer(w, s, target, dir, st.now), st.result);
    EXPECT_DOUBLE_EQ(w.way.searchTime, st.searchTime);
    EXPECT_DOUBLE_EQ(w.way.checkTime, st.checkTime);
  }
  EXPECT_FLOAT_EQ(w.way.goal.x, gap.x + 1200);

  // Another target is searched at once.
  r6net::Entity other = Body(21, 0, gap.x + 900, gap.y + 1500);
  EXPECT_EQ(r6app::AutoPathSteer(w, s, other, dir, 10.6), 1);
  EXPECT_EQ(w.way.vid, 21u);
  EXPECT_DOUBLE_EQ(w.way.searchTime, 10.6);

  // A corner closer than 60 units is dropped before the direction is given.
  const size_t corners = w.way.corners.size();
  ASSERT_GE(corners, 2u);
  const WayPoint first = w.way.corners[0], second = w.way.corners[1];
  w.playerX = first.x + 30;
  w.playerY = first.y;
  EXPECT_EQ(r6app::AutoPathSteer(w, s, other, dir, 10.7), 1);
  EXPECT_EQ(w.way.corners.size(), corners - 1);
  const float len = std::hypot(second.x - w.playerX, second.y - w.playerY);
  EXPECT_NEAR(dir[0], (second.x - w.playerX) / len, 1e-5);
  EXPECT_NEAR(dir[1], (second.y - w.playerY) / len, 1e-5);

  // On the target's side with a free line: straight, no way kept, and still
  // straight until the next test.
  w.playerX = gap.x + 900;
  w.playerY = gap.y + 2500;
  EXPECT_EQ(r6app::AutoPathSteer(w, s, other, dir, 11.0), 0);
  EXPECT_TRUE(w.way.direct);
  EXPECT_TRUE(w.way.corners.empty());
  w.playerX = gap.x - 900;
  EXPECT_EQ(r6app::AutoPathSteer(w, s, other, dir, 11.2), 0) << "the last test still holds";
  EXPECT_TRUE(w.way.corners.empty());

  // Closer than 150 counts as straight even through the wall.
  w.playerX = gap.x - 60;
  w.playerY = gap.y + 2000;
  other.position = {gap.x + 60, gap.y + 2000, 0};
  EXPECT_EQ(r6app::AutoPathSteer(w, s, other, dir, 12.0), 0);

  // A target inside the closed ring: no way round.
  w.playerX = ring.x - 1500;
  w.playerY = ring.y;
  r6net::Entity shut = Body(22, 0, ring.x, ring.y);
  EXPECT_EQ(r6app::AutoPathSteer(w, s, shut, dir, 13.0), 2);
  EXPECT_TRUE(w.way.corners.empty());
  w.way = {};
}

TEST(PathFinderNoMap, SteeringWithoutTerrainWalksStraight) {
  r6app::WorldFrame w;
  r6m::NetworkClient::Snapshot s;
  r6net::Entity target;
  target.vid = 5;
  target.position = {5000, 5000, 0};
  float dir[2] = {7, 7};
  EXPECT_EQ(r6app::AutoPathSteer(w, s, target, dir, 1.0), 0);
  EXPECT_EQ(dir[0], 7);
  EXPECT_DOUBLE_EQ(w.way.checkTime, -100);
}

}  // namespace
