/*
 * Turns a goal kept in the frame (an item's vid, a point or an NPC's vid) into a walking
 * direction, worked out anew on each call from current positions. A walk answers true while there
 * is ground to cover; on arrival it drops its goal and answers false. The item and NPC walks only
 * pause for a swing or death, and end when their target leaves the snapshot. The item and point
 * walks also give up when the player stops getting nearer.
 */
#include "app/world/errands.h"

#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "app/world/ground_items.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "world/race_assets.h"

namespace r6app {

namespace {

// The unit direction from the player toward (x, y) into `dir`; its distance.
float Toward(const WorldFrame& w, float x, float y, float dir[2]) {
  const float dx = x - w.playerX, dy = y - w.playerY;
  const float d = std::sqrt(dx * dx + dy * dy);
  // At zero distance `dir` stays as the caller had it, which avoids a division by zero.
  if (d > 0) {
    dir[0] = dx / d;
    dir[1] = dy / d;
  }
  return d;
}

}  // namespace

bool WalkToPickUp(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  double now, float dir[2]) {
  if (w.pickupVid == 0 || !c.snapshot) return false;
  const auto& items = c.snapshot->groundItems;
  const auto it = std::find_if(items.begin(), items.end(),
                               [&](const r6net::GroundItem& g) { return g.vid == w.pickupVid; });
  if (it == items.end()) {
    w.pickupVid = 0;
    return false;
  }
  if (w.swing.swinging || self.dead) return false;
  Errands& e = w.errands;
  const float dx = it->x - w.playerX, dy = it->y - w.playerY;
  const float d = std::sqrt(dx * dx + dy * dy);
  // A new item restarts the measure. Only a gain of more than one unit counts as progress: with a
  // best of 400, 399.5 leaves the clock running and 398.9 restarts it.
  if (e.pickupSeen != it->vid) {
    e.pickupSeen = it->vid;
    e.pickupBest = d;
    e.pickupProgressAt = now;
  } else if (d < e.pickupBest - 1) {
    e.pickupBest = d;
    e.pickupProgressAt = now;
  }
  // Within reach there is a single try: the goal goes even when CanPick refuses.
  if (d <= 150) {
    if (CanPick(w, c, *it) && c.network) {
      if (w.moving) {
        c.network->ReportMovement(true, w.playerRotation, w.playerX, w.playerY);
        w.lastReport = now;
      }
      c.network->PickUp(it->vid);
    }
    w.pickupVid = 0;
    return false;
  }
  if (now - e.pickupProgressAt > 1.5) {
    // Out of reach: the hunting passes over it as already asked.
    w.hunt.pickAsked[it->vid] = now - 4;
    w.pickupVid = 0;
    // Otherwise a later walk to the same item could meet the old clock and end at once.
    e.pickupSeen = 0;
    return false;
  }
  Toward(w, it->x, it->y, dir);
  return true;
}

bool WalkToPoint(WorldFrame& w, const r6net::Entity& self, bool steering, double now,
                 float dir[2]) {
  Picking& p = w.picking;
  // Steering or death cancels this walk for good, while a swing only pauses it.
  if (steering || self.dead) {
    p.walkActive = false;
    return false;
  }
  if (!p.walkActive || w.swing.swinging) return false;
  const float dx = p.walkDestination[0] - w.playerX, dy = p.walkDestination[1] - w.playerY;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d < p.walkDistance - 1) {
    p.walkDistance = d;
    // Moved at each gain, so it holds the time of the last progress.
    p.walkStartTime = now;
  }
  if (d <= 30 || now - p.walkStartTime > 1) {
    p.walkActive = false;
    return false;
  }
  Toward(w, p.walkDestination[0], p.walkDestination[1], dir);
  return true;
}

float NpcClickReach(uint16_t race, float radius) {
  const bool close = (race >= 30301 && race <= 30306) || (race >= 20047 && race < 20047 + 13) ||
                     (race >= 30310 && race <= 30313);
  return radius + (close ? 50 : 500);
}

bool WalkToNpc(WorldFrame& w, r6m::RaceAssets* assets, const r6m::WindowContext& c,
               const r6net::Entity& self, double, float dir[2]) {
  Picking& p = w.picking;
  if (p.npcToClick == 0 || w.swing.swinging || self.dead || !c.snapshot) return false;
  const auto& list = c.snapshot->entities;
  const auto npc = std::find_if(list.begin(), list.end(),
                                [&](const r6net::Entity& e) { return e.vid == p.npcToClick; });
  if (npc == list.end()) {
    p.npcToClick = 0;
    return false;
  }
  // Half the wider horizontal side of the model, or 100 without one: 300 by 200 gives 150, hence a
  // reach of 200 or 650.
  float radius = 100;
  if (const r6m::Model* model = assets ? r6m::RaceModel(*assets, npc->race) : nullptr) {
    const float* b = model->bounds;
    radius = std::max(b[3] - b[0], b[5] - b[2]) / 2;
  }
  float toward[2] = {0, 0};
  const float d = Toward(w, npc->position[0], npc->position[1], toward);
  if (d > NpcClickReach(npc->race, radius)) {
    dir[0] = toward[0];
    dir[1] = toward[1];
    return true;
  }
  if (d > 0) {
    // Zero degrees points along +y and 90 along +x; -90 becomes 270.
    const float degrees = std::atan2(toward[0], toward[1]) * 180.0f / 3.14159265f;
    w.playerRotation = std::fmod(degrees + 360.0f, 360.0f);
  }
  if (c.network) {
    c.network->ReportMovement(false, w.playerRotation, w.playerX, w.playerY);
    c.network->ClickNpc(p.npcToClick);
  }
  p.npcToClick = 0;
  return false;
}

}  // namespace r6app
