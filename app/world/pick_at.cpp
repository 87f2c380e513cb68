/*
 * Finds what lies under a pixel of the backbuffer. ProjectPoint takes player-relative points to
 * the screen, and PickGround goes the other way, inverting the same matrix and marching a ray
 * until it drops to the floor height. PickAt uses both: it compares screen distances to items and
 * characters, then rejects characters that stand behind the ground under the pixel. The player's
 * own character is skipped there and tested by OwnBodyAt instead. Nothing is kept between calls,
 * so results depend only on the frame, snapshot and view passed in.
 */
#include "app/world/pick_at.h"

#include <algorithm>
#include <cmath>

#include "app/world/later_steps.h"
#include "app/world/world_frame.h"
#include "gfx/math.h"
#include "net/world_records.h"

namespace r6app {

namespace {

constexpr float kFar = 1e9f;

// Screen distance from p to the drawn axis b..t minus the projected radius.
float BodyDistance(const Projected& b, const Projected& t, float px, float py, float radius,
                   float height) {
  const float dx = t.x - b.x, dy = t.y - b.y;
  const float len2 = dx * dx + dy * dy;
  // u is the place on the axis nearest to p, held between its ends. The 0.001 floor keeps the
  // division finite when both ends fall on the same pixel.
  const float u = std::clamp(((px - b.x) * dx + (py - b.y) * dy) / std::max(len2, 0.001f), 0.0f,
                             1.0f);
  const float ex = px - (b.x + u * dx), ey = py - (b.y + u * dy);
  // The axis gives the scale in pixels per world unit: a height of 180 drawn 90 pixels long makes
  // a radius of 45 count as 22.5 pixels.
  const float projected = height > 0 ? radius * std::sqrt(len2) / height : 0;
  return std::max(std::sqrt(ex * ex + ey * ey) - projected, 0.0f);
}

// The depth of the ground under the point, 1e9 when none is loaded or found.
float GroundDepth(const WorldFrame& w, const PickView& v, float x, float y) {
  if (w.terrain.sectors.empty()) return kFar;
  float gx = 0, gy = 0;
  // PickGround also fails for ground outside the loaded terrain; the far depth then lets PickAt
  // hide nobody.
  if (!PickGround(w, v, x, y, gx, gy)) return kFar;
  const Projected p = ProjectPoint(v, gx - w.playerX, FloorAt(w, gx, gy), gy - w.playerY);
  return p.w;
}

}  // namespace

Projected ProjectPoint(const PickView& v, float dx, float height, float dz) {
  const float* m = v.viewProjection;
  const float in[4] = {dx, height, dz, 1};
  float clip[4];
  for (int i = 0; i < 4; ++i) {
    clip[i] = m[i] * in[0] + m[4 + i] * in[1] + m[8 + i] * in[2] + m[12 + i] * in[3];
  }
  Projected p;
  p.w = clip[3];
  // The negated test also refuses a NaN w. The w is already stored, but x and y stay 0, so callers
  // must check ok before using them.
  if (!(clip[3] > 1)) return p;
  p.ok = true;
  p.x = (clip[0] / clip[3] * 0.5f + 0.5f) * v.width;
  p.y = (-clip[1] / clip[3] * 0.5f + 0.5f) * v.height;
  return p;
}

void PickAt(const WorldFrame& w, const r6m::NetworkClient::Snapshot& s, const PickView& v,
            float x, float y, bool precise, uint32_t& entityVid, uint32_t& itemVid) {
  entityVid = itemVid = 0;
  // On a backbuffer 1000 pixels high an item may be 20 pixels away when precise, else 90; a
  // character 2 or 30.
  float itemLimit = (precise ? 0.02f : 0.09f) * v.height;
  const float characterLimit = precise ? 2.0f : 0.03f * v.height;
  for (const r6net::GroundItem& item : s.groundItems) {
    const Projected p = ProjectPoint(v, item.x - w.playerX, FloorAt(w, item.x, item.y) + 20,
                                     item.y - w.playerY);
    if (!p.ok) continue;
    const float d = std::hypot(p.x - x, p.y - y);
    if (d < itemLimit) {
      itemVid = item.vid;
      // Each hit narrows the limit, so the nearest item remains, and the first of two equally near
      // ones.
      itemLimit = d;
    }
  }
  const float ground = GroundDepth(w, v, x, y);
  float bestDistance = kFar, bestDepth = kFar;
  for (const r6net::Entity& e : s.entities) {
    if (e.vid == s.mainVid) continue;
    const bool fallen = e.dead && e.type == 6 && w.picking.templeFloor > 0;
    if (e.dead && !fallen) continue;
    float distance = 0, depth = 0, radius = 0;
    const auto body = w.entities.pickBodies.find(e.vid);
    // A fallen player is aimed at by a point 30 above the floor even when a pick body exists for
    // it.
    if (body != w.entities.pickBodies.end() && !fallen) {
      const PickBody& b = body->second;
      const Projected bottom = ProjectPoint(v, b.x, b.base, b.z);
      const Projected top = ProjectPoint(v, b.x, b.base + b.height, b.z);
      if (!bottom.ok || !top.ok) continue;
      depth = ProjectPoint(v, b.x, b.base + b.height / 2, b.z).w;
      distance = BodyDistance(bottom, top, x, y, b.radius, b.height);
      radius = b.radius;
    } else {
      const float ex = e.position[0], ey = e.position[1];
      const Projected p = ProjectPoint(v, ex - w.playerX, FloorAt(w, ex, ey) + (fallen ? 30 : 100),
                                       ey - w.playerY);
      if (!p.ok) continue;
      depth = p.w;
      distance = std::hypot(p.x - x, p.y - y);
    }
    // Too near the eye, or hidden behind the ground under the point.
    if (depth < 250 || depth > ground + radius + 150) continue;
    if (!(distance < characterLimit)) continue;
    // Distances within a pixel count as a tie that the smaller depth wins. With a best of 5 pixels
    // at depth 900, a candidate at 5.6 pixels and depth 700 replaces it, while one at 6.2 does
    // not.
    if (distance < bestDistance - 1 || (distance < bestDistance + 1 && depth < bestDepth)) {
      entityVid = e.vid;
      bestDistance = distance;
      bestDepth = depth;
    }
  }
  if (entityVid != 0) itemVid = 0;
}

bool PickGround(const WorldFrame& w, const PickView& v, float x, float y, float& worldX,
                float& worldY) {
  float inverse[16];
  if (!r6gfx::mtxInverse(inverse, v.viewProjection)) return false;
  // Undoes the mapping of ProjectPoint: x 750 of a width of 1000 becomes 0.5.
  const float nx = 2 * x / v.width - 1, ny = 1 - 2 * y / v.height;
  auto unproject = [&](float depth, float out[3]) {
    const float in[4] = {nx, ny, depth, 1};
    float r[4];
    for (int i = 0; i < 4; ++i) {
      r[i] = inverse[i] * in[0] + inverse[4 + i] * in[1] + inverse[8 + i] * in[2] +
             inverse[12 + i] * in[3];
    }
    for (int i = 0; i < 3; ++i) out[i] = r[i] / r[3];
  };
  float nearPoint[3], farPoint[3];
  unproject(0, nearPoint);
  unproject(1, farPoint);
  const float d[3] = {farPoint[0] - nearPoint[0], farPoint[1] - nearPoint[1],
                      farPoint[2] - nearPoint[2]};
  const float length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  if (!(length2 > 0)) return false;
  const float length = std::sqrt(length2);
  const float march = std::min(length, 100000.0f);
  // World x, y and height of the ray at t.
  const float sx = nearPoint[0] + w.playerX, sy = nearPoint[2] + w.playerY, sh = nearPoint[1];
  const float ux = d[0] / length, uy = d[2] / length, uh = d[1] / length;
  auto above = [&](float t) {
    return sh + uh * t > FloorAt(w, sx + ux * t, sy + uy * t);
  };
  // The search looks for a crossing from above to below, so it needs a start above the floor.
  if (!above(0) || march < 25) return false;
  float previous = 0, t = 25;
  while (above(t)) {
    previous = t;
    // Steps are 25 up to t 2500, then one percent of the distance: 100 at t 10000.
    t += std::max(0.01f * t, 25.0f);
    if (t > march) return false;
  }
  float low = previous, high = t, mid = t;
  bool midAbove = false;
  // Twelve halvings cut a bracket of 25 to about 0.006.
  for (int i = 0; i < 12; ++i) {
    mid = 0.5f * (low + high);
    midAbove = above(mid);
    if (midAbove) {
      low = mid;
    } else {
      high = mid;
    }
  }
  // Either choice is a point that tested at or below the floor, never one still in the air.
  const float at = midAbove ? high : mid;
  // Written before the terrain check below, because GroundAction uses the point even when the
  // result is false.
  worldX = sx + ux * at;
  worldY = sy + uy * at;
  return w.terrain.Contains(sx + ux * mid, sy + uy * mid);
}

bool OwnBodyAt(const WorldFrame& w, const r6m::NetworkClient::Snapshot& s, const PickView& v,
               float x, float y) {
  if (s.mainVid == 0) return false;
  const auto body = w.entities.pickBodies.find(s.mainVid);
  if (body == w.entities.pickBodies.end() || !(body->second.height > 0)) return false;
  const PickBody& b = body->second;
  const Projected bottom = ProjectPoint(v, b.x, b.base, b.z);
  const Projected top = ProjectPoint(v, b.x, b.base + b.height, b.z);
  if (!bottom.ok || !top.ok) return false;
  // The same 2 pixels that PickAt allows for a precise press on a character.
  return BodyDistance(bottom, top, x, y, b.radius, b.height) < 2;
}

}  // namespace r6app
