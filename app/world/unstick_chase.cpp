// The chase of the hunt's target unstuck: a way round what blocks the
// straight line, one side step when the straight walk stalls, and the target
// left for a while when neither brings the player nearer.
#include <cmath>

#include "app/hud/window_context.h"
#include "app/world/auto_hunt.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "net/world_records.h"

namespace r6app {
namespace {

constexpr float kMoved = 50;             // units from the progress point that count as moving
constexpr double kWayPatience = 1.5;     // seconds on the way without moving
constexpr double kSideStepGap = 6;       // at most one side step (or new search) this often
constexpr double kSideStepLength = 0.7;  // seconds
constexpr float kGain = 20;              // nearer by this much is progress on the straight line
constexpr double kStraightPatience = 1;
constexpr double kStuckSkip = 8, kNoWaySkip = 20;

void ForceSearch(WayState& way) {
  way.corners.clear();
  way.checkTime = -100;
  way.searchTime = -100;
}

void GiveUp(WorldFrame& w, uint32_t vid, double until) {
  w.hunt.skipUntil[vid] = until;
  w.hunt.chaseVid = 0;
  w.way.corners.clear();
  w.targetVid = 0;
  w.attackTarget = false;
}

void Renew(AutoHuntRuntime& run, float distance, double now) {
  run.chaseBest = distance;
  run.chaseBestTime = now;
}

}  // namespace

void UnstickChase(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& target,
                  float distance, float dir[2], double now) {
  AutoHuntRuntime& run = w.hunt;
  if (now < run.sideStepUntil) {
    dir[0] = run.sideStepDir[0], dir[1] = run.sideStepDir[1];
    return;
  }
  if (target.vid != run.chaseVid) {
    run.chaseVid = target.vid;
    Renew(run, distance, now);
    run.lastSideStep = -100;
    ForceSearch(w.way);
    run.progressTime = now;
    run.progressX = w.playerX, run.progressY = w.playerY;
  }
  const int steer = c.snapshot ? AutoPathSteer(w, *c.snapshot, target, dir, now) : 0;
  if (steer == 1) {
    if (std::hypot(w.playerX - run.progressX, w.playerY - run.progressY) > kMoved) {
      run.progressX = w.playerX, run.progressY = w.playerY;
      run.progressTime = now;
      Renew(run, distance, now);
    } else if (now - run.progressTime <= kWayPatience) {
      Renew(run, distance, now);
    } else if (now - run.lastSideStep >= kSideStepGap) {
      run.lastSideStep = run.progressTime = now;
      ForceSearch(w.way);
    } else {
      r6m::LogHidden(false, "autohunt: stuck on the way to %u, left", target.vid);
      GiveUp(w, target.vid, now + kStuckSkip);
    }
    return;
  }
  if (steer == 2) {
    r6m::LogHidden(false, "autohunt: no way to %u (%.0f away), left", target.vid,
                   double(distance));
    return GiveUp(w, target.vid, now + kNoWaySkip);
  }
  if (distance < run.chaseBest - kGain) return Renew(run, distance, now);
  if (now - run.chaseBestTime < kStraightPatience) return;
  if (now - run.lastSideStep < kSideStepGap) return GiveUp(w, target.vid, now + kStuckSkip);
  run.lastSideStep = now;
  const bool left = run.sideStepLeft;
  run.sideStepLeft = !left;
  run.sideStepDir[0] = left ? dir[1] : -dir[1];
  run.sideStepDir[1] = left ? -dir[0] : dir[0];
  run.sideStepUntil = now + kSideStepLength;
  run.chaseBest = distance;
  run.chaseBestTime = now + kSideStepLength;
  dir[0] = run.sideStepDir[0], dir[1] = run.sideStepDir[1];
}

}  // namespace r6app
