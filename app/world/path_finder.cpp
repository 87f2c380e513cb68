// The chase's way round obstacles. The search grid covers the box of start
// and goal with a margin of 30 cells, so it never exceeds 200 x 200 cells;
// cells are tested the first time they are looked at.
#include "app/world/path_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/world/body_radius.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "net/world_records.h"
#include "world/terrain.h"

namespace r6app {

namespace {

constexpr float kDiagonal = 1.4142f;
// The low two bits hold the ground test's result and kClosed is a bit of its own, so closing a
// cell keeps that result.
constexpr uint8_t kUntested = 0, kFree = 1, kBlocked = 2, kTestMask = 3, kClosed = 4;

bool InsideBody(const std::vector<WayBody>& bodies, float x, float y) {
  for (const WayBody& b : bodies) {
    const float dx = x - b.x, dy = y - b.y;
    if (std::sqrt(dx * dx + dy * dy) < b.radius) return true;
  }
  return false;
}

// The cost of the shortest 8-way walk on open ground: 5 and 3 cells apart give 5 + 0.4142 * 3 =
// 6.2426, that is three diagonal and two straight steps.
float Octile(int a, int b) { return float(std::max(a, b)) + 0.4142f * float(std::min(a, b)); }

struct OpenEntry {
  float f;
  int cell;
};

// A binary min-heap; an entry moves up only past a strictly larger f, so
// equal costs leave in a fixed order.
struct OpenHeap {
  std::vector<OpenEntry> items;

  void Push(OpenEntry e) {
    size_t i = items.size();
    items.push_back(e);
    while (i > 0) {
      const size_t parent = (i - 1) / 2;
      if (!(items[parent].f > e.f)) break;
      items[i] = items[parent];
      i = parent;
    }
    items[i] = e;
  }

  // The heap must not be empty. The last entry refills the hole at the root, sinking while a child
  // is strictly smaller.
  OpenEntry Pop() {
    const OpenEntry top = items.front();
    const OpenEntry last = items.back();
    items.pop_back();
    const size_t n = items.size();
    // The popped entry was the only one, so there is no slot left to write back to.
    if (n == 0) return top;
    size_t i = 0;
    for (;;) {
      size_t child = 2 * i + 1;
      if (child >= n) break;
      if (child + 1 < n && items[child + 1].f < items[child].f) ++child;
      if (!(items[child].f < last.f)) break;
      items[i] = items[child];
      i = child;
    }
    items[i] = last;
    return top;
  }
};

struct SearchGrid {
  int x0 = 0, y0 = 0, width = 0, height = 0;
  std::vector<uint8_t> state;
  std::vector<float> cost;
  std::vector<int> parent;
  const r6m::Terrain* terrain = nullptr;
  const std::vector<WayBody>* bodies = nullptr;

  // Whether cell index `k` at grid column cx and row cy is free, tested once.
  bool Free(int k, int cx, int cy) {
    uint8_t& s = state[k];
    if ((s & kTestMask) == kUntested) {
      const float x = (float(x0 + cx) + 0.5f) * kWayCell;
      const float y = (float(y0 + cy) + 0.5f) * kWayCell;
      // A cell is judged by its centre alone: column 3 of the world is tested at x = 350.
      s |= terrain->Blocked(x, y) || InsideBody(*bodies, x, y) ? kBlocked : kFree;
    }
    return (s & kTestMask) == kFree;
  }
};

float Distance(float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  return std::sqrt(dx * dx + dy * dy);
}

// The cell's centre counts as reached when within 100 units of the goal, or
// within 200 with a clear line to the point 100 units short of it.
bool ReachesGoal(const r6m::Terrain& terrain, const std::vector<WayBody>& bodies, float cx,
                 float cy, float gx, float gy) {
  const float d = Distance(cx, cy, gx, gy);
  // Returning here also keeps the division by d below away from zero.
  if (d < 100) return true;
  if (d > 200) return false;
  // With the goal at x = 0 and the centre at x = 180, the line is tested only as far as x = 100,
  // so what stands right at the goal doesn't matter.
  const float sx = gx + (cx - gx) / d * 100, sy = gy + (cy - gy) / d * 100;
  return WayLineClear(terrain, bodies, cx, cy, sx, sy);
}

// Each corner is the furthest later point the straight line reaches from the
// previous one (the player's place first); the next point when none does.
void Smooth(const r6m::Terrain& terrain, const std::vector<WayBody>& bodies, float px, float py,
            const std::vector<WayPoint>& points, std::vector<WayPoint>& way) {
  way.clear();
  WayPoint anchor{px, py};
  size_t i = 0;
  while (i < points.size()) {
    size_t h = points.size() - 1;
    // The scan starts at the last point and stops at i without testing it, so one point is always
    // taken and the loop moves on.
    for (; h > i; --h)
      if (WayLineClear(terrain, bodies, anchor.x, anchor.y, points[h].x, points[h].y)) break;
    way.push_back(points[h]);
    anchor = points[h];
    i = h + 1;
  }
}

}  // namespace

bool WayLineClear(const r6m::Terrain& terrain, const std::vector<WayBody>& bodies, float ax,
                  float ay, float bx, float by) {
  int n = int(std::ceil(Distance(ax, ay, bx, by) / 30));
  // Equal end points give n = 0; raising it to 1 avoids dividing by zero and still tests the end
  // point. A length of 100 gives 4 steps of 25.
  if (n < 2) n = 1;
  for (int k = 1; k <= n; ++k) {
    const float t = float(k) / float(n);
    const float x = ax + (bx - ax) * t, y = ay + (by - ay) * t;
    if (terrain.Blocked(x, y) || InsideBody(bodies, x, y)) return false;
  }
  return true;
}

bool SearchWay(const r6m::Terrain& terrain, const std::vector<WayBody>& bodies, float px, float py,
               float gx, float gy, std::vector<WayPoint>& way, WaySearchStats* stats) {
  if (stats) *stats = {};
  // Flooring keeps negative coordinates in the right cell: -50 belongs to cell -1, where a plain
  // cast would give 0.
  const int goalX = int(std::floor(gx / kWayCell)), goalY = int(std::floor(gy / kWayCell));
  const int startX = int(std::floor(px / kWayCell)), startY = int(std::floor(py / kWayCell));
  const int dx = std::abs(startX - goalX), dy = std::abs(startY - goalY);
  if (dx > kWayMaxCells || dy > kWayMaxCells) return false;

  SearchGrid grid;
  grid.terrain = &terrain;
  grid.bodies = &bodies;
  // The margin is added on both sides, so start and goal lie at least 30 cells inside the border
  // and the way can swing out around them. At the limit this is 139 + 60 + 1 = 200.
  grid.width = dx + 2 * kWayMargin + 1;
  grid.height = dy + 2 * kWayMargin + 1;
  grid.x0 = std::min(startX, goalX) - kWayMargin;
  grid.y0 = std::min(startY, goalY) - kWayMargin;
  const size_t cells = size_t(grid.width) * size_t(grid.height);
  grid.state.assign(cells, kUntested);
  grid.cost.assign(cells, 1e30f);
  grid.parent.assign(cells, -1);

  const int start = (startY - grid.y0) * grid.width + (startX - grid.x0);
  grid.cost[start] = 0;
  // The start is taken as free untested, so a player already standing within a body's enlarged
  // radius can still search a way out.
  grid.state[start] = kFree;
  OpenHeap open;
  open.items.reserve(1024);
  open.Push({Octile(dx, dy), start});

  static const int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                   {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  int expanded = 0;
  while (expanded < kWayMaxExpansions && !open.items.empty()) {
    const OpenEntry top = open.Pop();
    const int k = top.cell;
    // A cheaper route pushes a second entry instead of changing the first; the leftover is dropped
    // here once its cell is closed.
    if (grid.state[k] & kClosed) continue;
    grid.state[k] |= kClosed;
    ++expanded;
    if (stats) stats->expansions = expanded;
    const int cx = k % grid.width, cy = k / grid.width;
    const float centreX = (float(grid.x0 + cx) + 0.5f) * kWayCell;
    const float centreY = (float(grid.y0 + cy) + 0.5f) * kWayCell;

    if (ReachesGoal(terrain, bodies, centreX, centreY, gx, gy)) {
      if (k == start) {
        way.clear();
        return true;
      }
      std::vector<WayPoint> points;
      // Parents lead from the goal back to the start, so the points are collected in reverse and
      // turned round below; the start cell is left out.
      for (int at = k; at != start && at >= 0; at = grid.parent[at])
        points.push_back({(float(grid.x0 + at % grid.width) + 0.5f) * kWayCell,
                          (float(grid.y0 + at / grid.width) + 0.5f) * kWayCell});
      std::reverse(points.begin(), points.end());
      if (stats) stats->cells = points;
      Smooth(terrain, bodies, px, py, points, way);
      return true;
    }

    for (const auto& step : kSteps) {
      const int nx = cx + step[0], ny = cy + step[1];
      if (nx < 0 || ny < 0 || nx >= grid.width || ny >= grid.height) continue;
      const int n = ny * grid.width + nx;
      if (!grid.Free(n, nx, ny)) continue;
      const bool diagonal = step[0] != 0 && step[1] != 0;
      // No corner cutting: both cells beside a diagonal step must be free.
      if (diagonal &&
          (!grid.Free(cy * grid.width + nx, nx, cy) || !grid.Free(ny * grid.width + cx, cx, ny)))
        continue;
      const float g = grid.cost[k] + (diagonal ? kDiagonal : 1.0f);
      if (g < grid.cost[n]) {
        grid.cost[n] = g;
        grid.parent[n] = k;
        // The entry is ordered by the cost so far plus the estimate to the goal's cell, while
        // grid.cost keeps only the cost so far.
        open.Push({Octile(std::abs(grid.x0 + nx - goalX), std::abs(grid.y0 + ny - goalY)) + g, n});
      }
    }
  }
  return false;
}

void GatherWayBodies(WorldFrame& w, const r6m::NetworkClient::Snapshot& s, uint32_t vid) {
  std::vector<WayBody>& bodies = w.way.bodies;
  bodies.clear();
  // Stays 0 when the snapshot doesn't hold the player's entity.
  float own = 0;
  for (const r6net::Entity& e : s.entities)
    if (e.vid == s.mainVid) {
      own = BodyRadius(w.bodyTable, e);
      break;
    }
  for (const r6net::Entity& e : s.entities) {
    if (e.vid == vid || e.dead || (e.type != 2 && e.type != 4 && e.type != 5)) continue;
    const float r = BodyRadius(w.bodyTable, e);
    // Growing each body by the player's radius lets the search treat the player as a point: radii
    // 40 and 50 give 40 + 50 + 10 = 100.
    if (r > 0) bodies.push_back({e.position[0], e.position[1], own + r + 10});
  }
}

bool FindWay(const WorldFrame& w, float x, float y, std::vector<WayPoint>& way) {
  // Reads the bodies as they stand, so GatherWayBodies has to run first.
  return SearchWay(w.terrain, w.way.bodies, w.playerX, w.playerY, x, y, way);
}

int AutoPathSteer(WorldFrame& w, const r6m::NetworkClient::Snapshot& s, const r6net::Entity& target,
                  float* dir, double now) {
  if (w.terrain.mapName.empty()) return 0;
  WayState& way = w.way;
  const float tx = target.position[0], ty = target.position[1];
  // The straight line is tested at most four times a second; in between, the last answer holds.
  if (now - way.checkTime >= 0.25) {
    way.checkTime = now;
    GatherWayBodies(w, s, target.vid);
    const float d = Distance(w.playerX, w.playerY, tx, ty);
    // This near, no line is tested, which also keeps d from being zero in the division below.
    bool direct = d < 150;
    if (!direct) {
      const float sx = tx + (w.playerX - tx) / d * 100, sy = ty + (w.playerY - ty) / d * 100;
      direct = WayLineClear(w.terrain, way.bodies, w.playerX, w.playerY, sx, sy);
    }
    way.direct = direct;
    if (direct) {
      // Dropping the corners makes the way stale, so a line blocked later calls for a new search
      // instead of resuming old corners.
      way.corners.clear();
      return 0;
    }
  } else if (way.direct) {
    way.corners.clear();
    return 0;
  }

  const bool otherTarget = target.vid != way.vid;
  const bool stale =
      way.corners.empty() || otherTarget || Distance(tx, ty, way.goal.x, way.goal.y) > 300;
  // A new target is searched at once; for the same one, searches are at least 0.5 s apart, however
  // often the way goes stale.
  if (stale && (otherTarget || now - way.searchTime >= 0.5)) {
    // Time, vid and goal are set before the search, so a failed one waits out the interval too.
    way.searchTime = now;
    way.vid = target.vid;
    way.goal = {tx, ty};
    // The last gathering may be from an earlier frame and may have left out a different target, so
    // the bodies are taken afresh.
    GatherWayBodies(w, s, target.vid);
    if (!FindWay(w, tx, ty, way.corners)) {
      way.corners.clear();
      return 2;
    }
    r6m::LogHidden(false, "autohunt: way round to %u, %zu corners", target.vid, way.corners.size());
  }

  while (!way.corners.empty()) {
    const WayPoint next = way.corners.front();
    const float d = Distance(w.playerX, w.playerY, next.x, next.y);
    // A corner counts as reached within 60 units, and several may be dropped in one frame. The
    // bound also keeps the division off zero, so dir has unit length.
    if (d >= 60) {
      dir[0] = (next.x - w.playerX) / d;
      dir[1] = (next.y - w.playerY) / d;
      return 1;
    }
    way.corners.erase(way.corners.begin());
  }
  return 0;
}

}  // namespace r6app
