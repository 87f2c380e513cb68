// The automatic attack's choice of target: the nearest fit monster, kept
// while it stays fit, with the hunt's area, rests, stones and skipped ones.
#include <algorithm>
#include <cmath>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/window_context.h"
#include "app/world/auto_hunt.h"
#include "app/world/melee_reach.h"
#include "app/world/player_combat.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"

namespace r6app {
namespace {

constexpr uint8_t kMonster = 0, kStone = 2;
constexpr float kNear = 1000;

float Planar(const WorldFrame& w, const r6net::Entity& e) {
  return std::hypot(e.position[0] - w.playerX, e.position[1] - w.playerY);
}

float FromCentre(const r6m::AutoHunt& h, float x, float y) {
  return std::hypot(x - h.startX, y - h.startY);
}

// The hunt's rank and level filter. A monster missing from the monster table
// takes rank 0's flag and passes the level test.
bool HuntFilter(const r6m::AutoHuntView& h, bool resting, const r6m::WindowContext& c,
                const r6net::Entity& self, const r6net::Entity& e) {
  if (!h.hunting || resting) return true;
  const r6m::MobInfo* info =
      c.tables ? r6m::FindMobInfo(c.tables->mobInfo, c.tables->load, int32_t(e.race)) : nullptr;
  if (e.type == kMonster) {
    const int rank = info && info->rank >= 0 ? std::min(info->rank, 5) : 0;
    if (!h.ranks[rank]) return false;
  }
  if (!info) return true;
  const int32_t points = c.snapshot ? c.snapshot->level : 0;
  const int32_t reference = points != 0 ? points : self.level;
  return info->level >= reference - h.levelsBelow && info->level <= reference + h.levelsAbove;
}

}  // namespace

void ChooseTarget(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  const r6net::Entity* target, double now) {
  static const r6m::AutoHunt kOff;
  const r6m::AutoHunt& h = c.autoHunt ? *c.autoHunt : kOff;
  AutoHuntRuntime& run = w.hunt;
  const bool hunting = h.view.hunting;
  const bool resting = run.recoverStart >= 0;
  const bool inArea = hunting && h.view.toggles[r6m::kHuntKeepRange] && !resting;
  const float area = float(h.view.range) * 100;
  static const std::vector<r6net::Entity> kNone;
  const std::vector<r6net::Entity>& all = c.snapshot ? c.snapshot->entities : kNone;
  const auto drop = [&] {
    w.targetVid = 0;
    w.attackTarget = false;
    target = nullptr;
  };

  // 1. Resting keeps only monsters near by.
  if (resting && target && (target->type != kMonster || Planar(w, *target) > kNear)) drop();

  // 2. Hunting: the nearest monster may take over from a stone or a far target.
  if (hunting && !resting) {
    int crowd = 0;
    const r6net::Entity* nearest = nullptr;
    float nearestDistance = kNear;
    for (const r6net::Entity& e : all) {
      if (e.type != kMonster || e.dead) continue;
      const float d = Planar(w, e);
      if (!(d < kNear)) continue;
      ++crowd;
      if (d < nearestDistance && !AutoHuntSkipped(w, e.vid, now)) nearest = &e, nearestDistance = d;
    }
    bool stayed = false;
    if (target && target->type == kStone && crowd >= 3 && nearest) {
      run.stoneVid = target->vid;
      SetPlayerTarget(w, c, nearest->vid);
      target = nearest;
      stayed = true;
    } else if (target && target->type == kMonster && nearest && nearest != target &&
               Planar(w, *target) > MeleeReach(w, c, self, *target) + 300 &&
               nearestDistance <= MeleeReach(w, c, self, *nearest) + 50) {
      SetPlayerTarget(w, c, nearest->vid);
      target = nearest;
      stayed = true;
    } else {
      stayed = target && Attackable(c, *target);
    }
    if (!stayed) {
      if (run.stoneVid != 0 && crowd == 0) {
        const r6net::Entity* stone = FindEntity(c, run.stoneVid);
        if (stone && !stone->dead && Attackable(c, *stone)) {
          SetPlayerTarget(w, c, stone->vid);
          target = stone;
        }
      }
      run.stoneVid = 0;
    }
  }

  // 3. A target that drew the hunt out of its area is left for a while.
  if (inArea && target && target->type == kMonster &&
      FromCentre(h, target->position[0], target->position[1]) > area + 500 &&
      Planar(w, *target) > MeleeReach(w, c, self, *target) + 100) {
    run.skipUntil[target->vid] = now + 5;
    drop();
  }

  // 4. A fit target ends the choice; the hunt's loot comes before a new one.
  if (!(target && Attackable(c, *target))) {
    if (hunting && h.view.toggles[r6m::kHuntPickUp] && !resting && AutoHuntLoot(w, c, self, now)) {
      return;
    }

    // 5. The nearest candidate under the limit; the first of equal ones.
    float limit = resting ? kNear : inArea ? 1e9f : hunting ? 5000.0f : 1500.0f;
    const bool stones = hunting && h.view.toggles[r6m::kHuntStones] && !resting;
    const r6net::Entity* best = nullptr;
    for (const r6net::Entity& e : all) {
      if (e.dead || !(e.type == kMonster || (stones && e.type == kStone))) continue;
      const float d = Planar(w, e);
      if (!(d < limit)) continue;
      const auto skip = run.skipUntil.find(e.vid);
      if (skip != run.skipUntil.end() && now < skip->second) continue;
      if (!HuntFilter(h.view, resting, c, self, e)) continue;
      if (inArea) {
        const float fromCentre = FromCentre(h, e.position[0], e.position[1]);
        if (!(fromCentre <= area || (d <= kNear && fromCentre <= area + 500))) continue;
      }
      best = &e;
      limit = d;
    }
    if (best) {
      SetPlayerTarget(w, c, best->vid);
      target = best;
    } else if (inArea) {
      // 7. Nothing to fight: back toward the middle of the area.
      const float away = FromCentre(h, w.playerX, w.playerY);
      if (away > area * 0.5f) {
        Picking& p = w.picking;
        p.walkActive = true;
        p.walkDestination[0] = h.startX;
        p.walkDestination[1] = h.startY;
        p.walkDistance = away;
        p.walkStartTime = now;
      }
    }
  }

  // 8.
  if (target && !target->dead && Attackable(c, *target)) w.attackTarget = true;
}

}  // namespace r6app
