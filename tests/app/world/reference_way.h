#pragma once
// A plain A* over the way search's grid, written apart from it: the same
// eight moves, no corner cutting, octile estimate, goal rule and grid bounds,
// with a std::priority_queue, doubles and a cell cache of its own. The tests and
// the benchmark hold the search against it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "app/world/path_finder.h"
#include "world/terrain.h"

namespace r6test {

using r6app::WayBody;

// What the reference found: the cost to the goal cell and that cell's
// estimate, or reached false; the cells it closed.
struct Reference {
  bool reached = false;
  double cost = 0, estimate = 0;
  int cellX = 0, cellY = 0;
  int expansions = 0;
};

inline double OctileCells(int a, int b) { return std::max(a, b) + 0.4142 * std::min(a, b); }

inline bool PointBlocked(const r6m::Terrain& t, const std::vector<WayBody>& bodies, double x,
                         double y) {
  if (t.Blocked(float(x), float(y))) return true;
  for (const WayBody& b : bodies)
    if (std::hypot(x - b.x, y - b.y) < b.radius) return true;
  return false;
}

inline bool SegmentClear(const r6m::Terrain& t, const std::vector<WayBody>& bodies, double ax,
                         double ay, double bx, double by) {
  const int n = std::max(1, int(std::ceil(std::hypot(bx - ax, by - ay) / 30)));
  for (int k = 1; k <= n; ++k)
    if (PointBlocked(t, bodies, ax + (bx - ax) * k / n, ay + (by - ay) * k / n)) return false;
  return true;
}

// A* with a std::priority_queue, doubles and a cell cache of its own.
inline Reference ReferenceSearch(const r6m::Terrain& t, const std::vector<WayBody>& bodies,
                                 double px, double py, double gx, double gy) {
  Reference r;
  const int sx = int(std::floor(px / 100)), sy = int(std::floor(py / 100));
  const int ex = int(std::floor(gx / 100)), ey = int(std::floor(gy / 100));
  if (std::abs(sx - ex) > 139 || std::abs(sy - ey) > 139) return r;
  const int x0 = std::min(sx, ex) - 30, y0 = std::min(sy, ey) - 30;
  const int w = std::abs(sx - ex) + 61, h = std::abs(sy - ey) + 61;
  // -1 untested, 0 blocked, 1 free; the start counts as free.
  std::vector<signed char> open(size_t(w) * h, -1);
  open[size_t(sy - y0) * w + (sx - x0)] = 1;
  auto free = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= w || j >= h) return false;
    signed char& c = open[size_t(j) * w + i];
    if (c < 0) c = !PointBlocked(t, bodies, (x0 + i + 0.5) * 100, (y0 + j + 0.5) * 100);
    return c == 1;
  };
  std::vector<double> g(open.size(), 1e300);
  std::vector<char> done(open.size(), 0);
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  const int start = (sy - y0) * w + (sx - x0);
  g[start] = 0;
  queue.push({OctileCells(std::abs(sx - ex), std::abs(sy - ey)), start});
  int expanded = 0;
  while (!queue.empty() && expanded < 30000) {
    const int k = queue.top().second;
    queue.pop();
    if (done[k]) continue;
    done[k] = 1;
    r.expansions = ++expanded;
    const int i = k % w, j = k / w;
    const double cx = (x0 + i + 0.5) * 100, cy = (y0 + j + 0.5) * 100;
    const double d = std::hypot(gx - cx, gy - cy);
    if (d < 100 || (d <= 200 && SegmentClear(t, bodies, cx, cy, gx + (cx - gx) / d * 100,
                                             gy + (cy - gy) / d * 100))) {
      r.reached = true;
      r.cost = g[k];
      r.cellX = x0 + i;
      r.cellY = y0 + j;
      r.estimate = OctileCells(std::abs(r.cellX - ex), std::abs(r.cellY - ey));
      return r;
    }
    for (int di = -1; di <= 1; ++di)
      for (int dj = -1; dj <= 1; ++dj) {
        if ((di == 0 && dj == 0) || !free(i + di, j + dj)) continue;
        if (di != 0 && dj != 0 && !(free(i + di, j) && free(i, j + dj))) continue;
        const int n = (j + dj) * w + i + di;
        const double ng = g[k] + (di != 0 && dj != 0 ? 1.4142 : 1.0);
        if (ng < g[n]) {
          g[n] = ng;
          queue.push({ng + OctileCells(std::abs(x0 + i + di - ex), std::abs(y0 + j + dj - ey)), n});
        }
      }
  }
  return r;
}

}  // namespace r6test
