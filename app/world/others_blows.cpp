/*
 * Turns other players' running swings into blows in two stages. FindOthersBlows picks nearby
 * attackers with a recent action, works out the clip it plays and passes the slice of clip time
 * since the last call to TraceAttacker, which tests that clip's hit shapes against possible
 * victims. TraceOthersBlows then plays the collected blows. One OthersSwing per attacker vid
 * carries the state between frames: how far the clip is traced and who was struck, so overlapping
 * frames don't repeat a blow.
 */
#include "app/world/others_blows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/window_context.h"
#include "app/world/combo_clip.h"
#include "app/world/hit_blow.h"
#include "app/world/riding_stance.h"
#include "app/world/world_frame.h"
#include "ui/tables/game_tables.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {
namespace {

constexpr double kForgetAfter = 5;  // seconds after the action's start
constexpr double kTraceFor = 4;     // an action older than this is not traced
constexpr float kAttackerReach = 5000;
constexpr float kSweepReach = 300, kWideSweepReach = 500;
constexpr int kWideRace = 2493;  // a race reached by sweeps from farther
constexpr float kSphereReach = 1000;
constexpr float kSweepSlack = 20;
constexpr size_t kVictimsPerHit = 16;

// The clip the attacker's action plays and its speed; -1 when none.
int ActionClip(r6m::RaceAssets& assets, const r6m::Model& model, const r6m::WindowContext& c,
               const r6net::Entity& e, float& speed) {
  speed = 1;
  const std::string stance = assets.wardrobe.Dress(e.race, e).stance;
  if (e.attackSkill >= 0) {
    // A skill returns here with speed 1 and the stance on foot, even when mounted.
    return SkillMotionClip(model, c.tables ? &c.tables->skillBook : nullptr, e, stance);
  }
  const std::string riding = e.mount != 0 ? RidingStance(e, stance) : stance;
  // Arguments from 14 up carry the combo step: 14 gives step 0 and 17 gives step 3; lower values
  // also fall to step 0.
  const int step = e.attackArg >= 14 ? e.attackArg - 14 : 0;
  int clip = ComboClip(model, riding, step);
  // Without a clip for the riding stance or this step, the first step on foot stands in; the
  // result may still be -1, which the caller skips.
  if (clip < 0) clip = ComboClip(model, stance, 0);
  // A percentage: 150 plays at 1.5, and a value below 1 keeps the speed at 1.
  if (e.attackSpeed >= 1) speed = float(e.attackSpeed) / 100;
  return clip;
}

// An entry with neither sweeps nor spheres also gives null, so such a clip never starts a swing
// record.
const r6m::MotionHits* HitsOf(const r6m::RaceAssets& assets, int race, int clip) {
  const auto r = assets.hitShapes.find(race);
  if (r == assets.hitShapes.end()) return nullptr;
  const auto k = r->second.find(clip);
  if (k == r->second.end() || (k->second.sweeps.empty() && k->second.spheres.empty()))
    return nullptr;
  return &k->second;
}

// A point of the attacker's frame in the world.
struct Frame {
  float x, y, cosR, sinR;
  void Place(float lx, float ly, float& wx, float& wy) const {
    wx = x + lx * cosR - ly * sinR;
    // World y runs against the local frame: at rotation 0 the local point (0, 100) lands at y -
    // 100.
    wy = y - (lx * sinR + ly * cosR);
  }
};

// Squared distances: the trace runs attackers x victims a frame.
float Squared(float x, float y) { return x * x + y * y; }

// The sign test matters because squaring would turn a negative reach into a positive one.
bool Within(float squared, float reach) { return reach >= 0 && squared <= reach * reach; }

// Clamping u keeps the nearest point on the segment: for (0,0)-(100,0) and the point (150,30), u
// is cut from 1.5 to 1 and the result is 2500 + 900 = 3400. A segment of no length is measured
// from its first point.
float SegmentSquared(float ax, float ay, float bx, float by, float px, float py) {
  const float dx = bx - ax, dy = by - ay;
  const float length2 = Squared(dx, dy);
  float u = 0;
  if (length2 > 0) u = std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0f, 1.0f);
  return Squared(ax + u * dx - px, ay + u * dy - py);
}

// Records the pair; false when the blow was struck already or the hit id has
// reached its victims.
bool Strikes(OthersSwing& s, int hitId, uint32_t victim) {
  // The pair stays recorded even if the cap below refuses it, so a refused victim is not tried
  // again in this action.
  if (!s.struck.insert({hitId, victim}).second) return false;
  const auto from = s.struck.lower_bound({hitId, 0});
  size_t n = 0;
  for (auto it = from; it != s.struck.end() && it->first == hitId; ++it) {
    // The count includes the pair just inserted: the 16th victim passes, the 17th is refused.
    if (++n > kVictimsPerHit) return false;
  }
  return true;
}

void TraceAttacker(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& a,
                   const r6m::MotionHits& hits, OthersSwing& s, float prev, float t,
                   std::vector<OthersBlow>& blows) {
  const r6m::NetworkClient::Snapshot& snap = *c.snapshot;
  const Frame frame{a.position[0], a.position[1], std::cos(a.rotation * r6m::kRadiansPerDegree),
                    std::sin(a.rotation * r6m::kRadiansPerDegree)};
  auto land = [&](const r6m::WeaponSweep& h, uint32_t victim) {
    // Sweeps and spheres share the hit id, so a victim touched by both under one id is struck
    // once.
    if (Strikes(s, h.i1, victim)) blows.push_back({a.vid, victim, h.i1, h.i2, h.s[0]});
  };
  for (const r6net::Entity& v : snap.entities) {
    if (v.vid == snap.mainVid || v.dead || !OthersMayStrike(snap.warPairs, a, v)) continue;
    const float vx = v.position[0], vy = v.position[1];
    const float d2 = Squared(vx - a.position[0], vy - a.position[1]);
    // Out here neither loop below could run, so the radius lookup is spared.
    if (d2 >= kSphereReach * kSphereReach && d2 >= kWideSweepReach * kWideSweepReach) continue;
    const float radius = DefendRadius(w, c, v);
    const float sweepReach = v.race == kWideRace ? kWideSweepReach : kSweepReach;
    if (d2 < sweepReach * sweepReach) {
      // A sweep acts at one instant and fires in the slice (prev, t] that holds it: at 0.35 it
      // fires for 0.30 to 0.35, not again for 0.35 to 0.40.
      for (const r6m::WeaponSweep& h : hits.sweeps) {
        // Fields: push, time, then the segment's two points.
        if (!(h.s[1] > prev && h.s[1] <= t)) continue;
        float x1, y1, x2, y2;
        frame.Place(h.s[2], h.s[3], x1, y1);
        frame.Place(h.s[4], h.s[5], x2, y2);
        if (Within(SegmentSquared(x1, y1, x2, y2, vx, vy), radius + kSweepSlack)) land(h, v.vid);
      }
    }
    if (d2 < kSphereReach * kSphereReach) {
      // A sphere lasts for a span, so it is tested in each slice overlapping it and can catch a
      // victim who walks in late; Strikes keeps that to one blow.
      for (const r6m::SplashSphere& h : hits.spheres) {
        // Fields: push, start, length, radius, then the centre.
        if (!(h.s[1] <= t && prev < h.s[1] + h.s[2])) continue;
        float cx, cy;
        frame.Place(h.s[4], h.s[5], cx, cy);
        if (Within(Squared(cx - vx, cy - vy), radius + h.s[3])) land(h, v.vid);
      }
    }
  }
}

}  // namespace

bool OthersMayStrike(const std::set<std::pair<uint32_t, uint32_t>>& wars,
                     const r6net::Entity& attacker, const r6net::Entity& victim) {
  if (attacker.vid == victim.vid) return false;
  if (victim.type == 0 || victim.type == 2) return true;
  if (victim.type != 6) return false;
  const bool guilded = attacker.guild != 0;
  // This must precede the tests that return true: in this mode a guild mate is spared even with
  // stateFlagB set.
  if (attacker.pkMode == 4 && guilded && victim.guild == attacker.guild) return false;
  if (victim.stateFlagB) return true;
  if (attacker.pkMode == 2 && victim.pkMode != 3) return true;
  if (attacker.pkMode == 4 && victim.pkMode != 3 && victim.guild != attacker.guild) return true;
  if (attacker.empire != victim.empire) return true;
  return guilded && victim.guild != 0 && wars.count({attacker.guild, victim.guild}) != 0;
}

void FindOthersBlows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                     double now, std::vector<OthersBlow>& blows) {
  std::map<uint32_t, OthersSwing>& swings = w.othersBlows.swings;
  for (auto it = swings.begin(); it != swings.end();) {
    // Forgetting comes later than the 4 s trace limit, so the struck set is not lost while its
    // action can still be traced.
    it = now - double(it->second.start) / 1000 > kForgetAfter ? swings.erase(it) : std::next(it);
  }
  if (!c.snapshot || !g.assets) return;
  r6m::RaceAssets& assets = *g.assets;
  const r6m::NetworkClient::Snapshot& snap = *c.snapshot;
  for (const r6net::Entity& a : snap.entities) {
    if (a.type != 6 || a.vid == snap.mainVid || a.dead || a.lastAttackMs < 0) continue;
    const double start = double(a.lastAttackMs) / 1000;
    if (now - start > kTraceFor) continue;
    if (Squared(a.position[0] - w.playerX, a.position[1] - w.playerY) >
        kAttackerReach * kAttackerReach) {
      continue;
    }
    const r6m::Model* model = r6m::RaceModel(assets, a.race);
    if (!model) continue;
    float speed = 1;
    const int clip = ActionClip(assets, *model, c, a, speed);
    if (clip < 0) continue;
    const r6m::MotionHits* hits = HitsOf(assets, a.race, clip);
    if (!hits) continue;
    OthersSwing& s = swings[a.vid];
    // A new action or another clip starts over; traced at -1 puts a shape at time 0 inside the
    // first slice.
    if (s.start != a.lastAttackMs || s.clip != clip) s = OthersSwing{a.lastAttackMs, clip, -1, {}};
    const float length = std::max(model->AnimationDuration(clip), 0.0f);
    // Clip time, not wall time: 0.4 s after the start at speed 1.5 is 0.6. At the clip's end t
    // stops growing, and the test below ends the trace.
    const float t = std::min(length, float(speed * (now - start)));
    const float prev = s.traced;
    if (t <= prev) continue;
    s.traced = t;
    TraceAttacker(w, c, a, *hits, s, prev, t, blows);
  }
}

void TraceOthersBlows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                      double now) {
  std::vector<OthersBlow>& blows = w.othersBlows.found;
  blows.clear();
  FindOthersBlows(w, g, c, now, blows);
  if (!c.snapshot) return;
  const uint32_t own = c.snapshot->mainVid;
  for (const OthersBlow& b : blows) {
    // Blows carry only vids, so both sides are looked up again for their positions and the
    // attacker's rotation.
    const r6net::Entity* attacker = FindEntity(c, b.attacker);
    const r6net::Entity* victim = FindEntity(c, b.victim);
    if (!attacker || !victim) continue;
    PlayHitBlow(w, g, c, b.victim);
    w.combatActors.OwnBlow(*victim, b.kind, b.push, false, own, attacker->position[0],
                           attacker->position[1], attacker->rotation, now);
  }
}

}  // namespace r6app
