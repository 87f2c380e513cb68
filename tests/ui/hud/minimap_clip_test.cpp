// The minimap's disc cut to each sector tile, against shapely's polygon
// intersection: the same vertices and the same area; a tile off the disc
// leaves fewer than three points.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "ui/hud/minimap.h"

namespace {

using r6m::Box;

struct Cut {
  double area = 0;
  std::vector<std::array<double, 2>> points;
};

double ClipArea(const std::vector<std::array<float, 4>>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    twice += double(a[0]) * b[1] - double(b[0]) * a[1];
  }
  return std::fabs(twice) / 2;
}

TEST(MinimapClip, DiscCutByTilesMatchesShapely) {
  const float cx = 1212, cy = 69, r = 62;
  // Whole disc, halves, corners, thin strips, a tile inside the disc, tiles off it.
  const std::vector<Box> tiles = {
      {1100.5f, -50.5f, 300, 300}, {1212.3f, -10.7f, 200, 200}, {1000.1f, 69.4f, 400, 100},
      {1160.2f, 20.6f, 40.3f, 30.1f}, {1250.7f, 100.9f, 90, 90}, {1100.2f, 60.3f, 300, 3.1f},
      {1240.9f, -30.2f, 5.3f, 200},   {1270.5f, 110.3f, 50, 50}, {1300.4f, 0.2f, 50, 50},
      {1000.3f, 200.1f, 50, 50},      {1150.4f, 7.3f, 0.9f, 0.7f}};
  std::ostringstream input;
  for (const Box& t : tiles)
    input << cx << ' ' << cy << ' ' << r << ' ' << t.x << ' ' << t.y << ' ' << t.w << ' ' << t.h
          << '\n';
  const r6test::ProcessResult py = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/disc_clip_oracle.py", {}, input.str());
  if (py.exitCode == 77) GTEST_SKIP() << "python3-shapely is missing";
  ASSERT_EQ(py.exitCode, 0);
  std::istringstream lines(py.out);
  const r6m::ScreenImage picture{1, 0.25f, 0.5f, 0.75f, 1.0f, 1};
  for (const Box& t : tiles) {
    Cut want;
    size_t count = 0;
    ASSERT_TRUE(lines >> want.area >> count);
    want.points.resize(count);
    for (auto& p : want.points) lines >> p[0] >> p[1];
    const auto got = r6m::ClipDiscToTile(cx, cy, r, t, picture);
    const std::string where = std::to_string(t.x) + ", " + std::to_string(t.y);
    if (count == 0) {
      EXPECT_LT(got.size(), 3u) << where;
      continue;
    }
    ASSERT_GE(got.size(), 3u) << where;
    EXPECT_NEAR(ClipArea(got), want.area, 1e-3 * std::max(want.area, 1.0)) << where;
    EXPECT_EQ(got.size(), want.points.size()) << where;
    auto near = [](double ax, double ay, double bx, double by) {
      return std::fabs(ax - bx) < 2e-3 && std::fabs(ay - by) < 2e-3;
    };
    for (const auto& g : got) {
      bool found = false;
      for (const auto& w : want.points) found = found || near(g[0], g[1], w[0], w[1]);
      EXPECT_TRUE(found) << where << ": (" << g[0] << ", " << g[1] << ") is not shapely's";
      // The picture's uv rectangle laid linearly over the tile.
      EXPECT_NEAR(g[2], 0.25f + 0.5f * (g[0] - t.x) / t.w, 1e-4);
      EXPECT_NEAR(g[3], 0.5f + 0.5f * (g[1] - t.y) / t.h, 1e-4);
    }
    for (const auto& w : want.points) {
      bool found = false;
      for (const auto& g : got) found = found || near(g[0], g[1], w[0], w[1]);
      EXPECT_TRUE(found) << where << ": shapely's (" << w[0] << ", " << w[1] << ") is missing";
    }
  }
}

// Without Python: a tile over the whole disc keeps the 48-gon, a cut through
// the centre keeps half of it, a tile off the disc or a thin one beside it nothing.
TEST(MinimapClip, WholeHalfAndNone) {
  const float cx = 100, cy = 100, r = 50;
  const double whole = 0.5 * 48 * r * r * std::sin(7.5 * 3.14159265358979 / 180);
  const r6m::ScreenImage picture;
  const auto all = r6m::ClipDiscToTile(cx, cy, r, {0, 0, 200, 200}, picture);
  EXPECT_EQ(all.size(), 48u);
  EXPECT_NEAR(ClipArea(all), whole, 1e-2);
  const auto half = r6m::ClipDiscToTile(cx, cy, r, {100, 0, 100, 200}, picture);
  EXPECT_NEAR(ClipArea(half), whole / 2, 1e-2);
  EXPECT_LT(r6m::ClipDiscToTile(cx, cy, r, {200, 200, 50, 50}, picture).size(), 3u);
  // The corner square's inner corner lies outside the circle.
  EXPECT_LT(r6m::ClipDiscToTile(cx, cy, r, {140, 140, 20, 20}, picture).size(), 3u);
  EXPECT_LT(r6m::ClipDiscToTile(cx, cy, r, {151, 0, 10, 200}, picture).size(), 3u);
}

}  // namespace
