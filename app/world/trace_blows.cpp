// The running swing traced along the race's hit shapes: each frame tests the
// hit moments that passed since the last one, so a blow lands when the
// weapon is seen to reach the victim.
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "app/hud/window_context.h"
#include "app/world/defend_radius.h"
#include "app/world/hit_blow.h"
#include "app/world/own_blows.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {
namespace {

constexpr float kSweepReach = 300, kWideSweepReach = 500, kSphereReach = 1000;
constexpr uint16_t kWideRace = 2493;  // reached by sweeps from farther off
constexpr float kSweepSlack = 20;
constexpr size_t kVictimsPerHit = 16;
constexpr double kMaxLoops = 1e9;

// One hit shape's blow, before the checks of `Strike`.
struct Blow {
  int hitId = 0;
  int kind = 2;
  float push = 0;
  bool sent = true;
};

// The player's frame: a point (a, b) of the player's hit shapes in the world.
struct PlayerFrame {
  float x = 0, y = 0, cs = 1, sn = 0;
  void Place(float a, float b, float out[2]) const {
    out[0] = x + a * cs - b * sn;
    out[1] = y - (a * sn + b * cs);
  }
};

float SegmentDistance(const float p[2], const float q[2], float vx, float vy) {
  const float dx = q[0] - p[0], dy = q[1] - p[1];
  const float length2 = dx * dx + dy * dy;
  float t = 0;
  if (length2 > 0) {
    t = ((vx - p[0]) * dx + (vy - p[1]) * dy) / length2;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
  }
  return std::hypot(p[0] + t * dx - vx, p[1] + t * dy - vy);
}

size_t PairsOfHit(const SkillSwing& s, int hitId) {
  const auto from = s.struckIds.lower_bound({hitId, 0});
  const auto to = s.struckIds.upper_bound({hitId, std::numeric_limits<uint32_t>::max()});
  return size_t(std::distance(from, to));
}

void Strike(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
            const r6net::Entity& victim, const Blow& blow, bool bowOnly, double now) {
  SkillSwing& s = w.swing;
  if (Invisible(w, victim.vid, now) || InSafeFight(w, victim)) return;
  if (!s.struckIds.insert({blow.hitId, victim.vid}).second) return;
  if (PairsOfHit(s, blow.hitId) > kVictimsPerHit) return;
  if (blow.sent && c.network) {
    if (s.swingSkill != 0) {
      c.network->SkillHit(s.swingSkill, victim.vid);
    } else if (!bowOnly) {
      c.network->Attack(victim.vid);  // a bow's blows are its arrows
    }
  }
  HitVictim(w, g, c, victim.vid, now, blow.kind, blow.push);
}

}  // namespace

bool Invisible(const WorldFrame& w, uint32_t vid, double now) {
  const auto it = w.blows.struckUntil.find(vid);
  return it != w.blows.struckUntil.end() && now < it->second;
}

bool InSafeFight(const WorldFrame& w, const r6net::Entity& victim) {
  // Without a loaded map no point counts as safe.
  if (w.terrain.sectors.empty()) return false;
  return w.terrain.Safe(w.playerX, w.playerY) ||
         w.terrain.Safe(victim.position[0], victim.position[1]);
}

void ForgetStruckMarks(BlowState& blows, double now) {
  for (auto it = blows.struckUntil.begin(); it != blows.struckUntil.end();) {
    it = now >= it->second ? blows.struckUntil.erase(it) : std::next(it);
  }
}

bool TraceBlows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const r6net::Entity& self, double now) {
  SkillSwing& s = w.swing;
  BlowState& b = w.blows;
  if (!g.assets || s.swingClip < 0) return false;
  r6m::RaceAssets& assets = *g.assets;
  const auto race = assets.hitShapes.find(self.race);
  if (race == assets.hitShapes.end()) return false;
  const auto entry = race->second.find(s.swingClip);
  if (entry == race->second.end()) return false;
  const r6m::MotionHits& hits = entry->second;
  if (hits.sweeps.empty() && hits.spheres.empty()) return false;

  const r6m::Model* model = r6m::RaceModel(assets, self.race);
  const double length = model ? model->AnimationDuration(s.swingClip) : 0;
  double f = (now - s.swingStart) * s.swingSpeed;
  float prev = b.traceLast;
  // Each loop of a looping skill clip strikes its victims again.
  if (s.swingSkill != 0 && length > 0 && length <= f) {
    // A clip of almost no length must not overflow the count.
    const double whole = std::floor(f / length);
    const int loops = whole < kMaxLoops ? int(whole) : int(kMaxLoops);
    f = std::fmod(f, length);
    if (loops != b.traceLoop) {
      b.traceLoop = loops;
      s.struckIds.clear();
      prev = -1;
    }
  }
  // Compared as stored, so a hit moment equal to this frame's time is not
  // tested again by the next frame.
  const float at = float(f);
  b.traceLast = at;
  if (!c.snapshot) return true;

  const bool bowOnly = s.swingSkill == 0 && BowWorn(c);
  const float r = w.playerRotation * r6m::kPi / 180;
  const PlayerFrame frame{w.playerX, w.playerY, std::cos(r), std::sin(r)};
  for (const r6net::Entity& victim : c.snapshot->entities) {
    if (victim.vid == self.vid || victim.dead || !Attackable(c, victim)) continue;
    const float vx = victim.position[0], vy = victim.position[1];
    const float d = std::hypot(vx - w.playerX, vy - w.playerY);
    const float radius = DefendRadius(w, c, victim);
    if (d < (victim.race == kWideRace ? kWideSweepReach : kSweepReach)) {
      // A sweep: hit id, kind, push, time, then the segment's two points.
      for (const r6m::WeaponSweep& sweep : hits.sweeps) {
        const float t = sweep.s[1];
        if (!(prev < t && t <= at)) continue;
        float p[2], q[2];
        frame.Place(sweep.s[2], sweep.s[3], p);
        frame.Place(sweep.s[4], sweep.s[5], q);
        if (SegmentDistance(p, q, vx, vy) > radius + kSweepSlack) continue;
        Strike(w, g, c, victim, {sweep.i1, sweep.i2, sweep.s[0], true}, bowOnly, now);
      }
    }
    if (d < kSphereReach) {
      // A sphere: hit id, kind, push, start, length, radius, then its centre.
      for (const r6m::SplashSphere& sphere : hits.spheres) {
        const float start = sphere.s[1], span = sphere.s[2];
        if (!(start <= at && prev < start + span)) continue;
        float centre[2];
        frame.Place(sphere.s[4], sphere.s[5], centre);
        if (std::hypot(centre[0] - vx, centre[1] - vy) > radius + sphere.s[3]) continue;
        Strike(w, g, c, victim, {sphere.i1, sphere.i2, sphere.s[0], sphere.flag}, bowOnly, now);
      }
    }
  }
  return true;
}

}  // namespace r6app
