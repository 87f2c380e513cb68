// What the player's blow does on this side: the target may follow the blow,
// the victim shows the hit, stays unstruck for the clip's hiding time, and
// flinches or falls.
#include "app/hud/window_context.h"
#include "app/world/hit_blow.h"
#include "app/world/own_blows.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {
namespace {

constexpr double kTargetHold = 1;  // seconds a hit keeps the target from changing
constexpr uint16_t kUnpushedRace = 2493;

// A blow turns the target to its victim unless the player is still after a
// living, attackable target, or the target changed less than a second ago.
void Retarget(WorldFrame& w, const r6m::WindowContext& c, uint32_t victim, double now) {
  double& hold = w.picking.targetHoldUntil;
  if (victim == w.targetVid) {
    hold = now + kTargetHold;
    return;
  }
  const r6net::Entity* target = LastEntity(c, w.targetVid, true);
  if (target && Attackable(c, *target) && (w.attackTarget || w.combat.autoAttack)) return;
  if (now < hold) return;
  hold = now + kTargetHold;
  w.targetVid = victim;
  if (c.network) c.network->Target(victim);
}

}  // namespace

void HitVictim(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               uint32_t vid, double now, int kind, float push) {
  const r6net::Entity* found = LastEntity(c, vid, false);
  if (!found || found->dead) return;
  const r6net::Entity victim = *found;
  const SkillSwing& s = w.swing;
  if (!(s.swinging && s.swingSkill != 0)) Retarget(w, c, vid, now);
  PlayHitBlow(w, g, c, vid);
  if (s.hideAfterHit > 0) w.blows.struckUntil[vid] = now + s.hideAfterHit;
  // Only monsters and players the player may attack are pushed along the blow.
  bool knock = false;
  if (victim.type == 6) {
    knock = Attackable(c, victim);
  } else if (victim.type == 0) {
    knock = victim.race != kUnpushedRace;
  }
  w.combatActors.OwnBlow(victim, kind, push, knock, c.snapshot->mainVid, w.playerX, w.playerY,
                         w.playerRotation, now);
}

}  // namespace r6app
