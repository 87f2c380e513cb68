// The player's combat step in its fixed order: the frame's world events, the
// swing's timeline, the steering, the errands' walks, the pending skill, the
// hunt, the automatic target, the attack, and last the movement.
#include "app/world/player_combat.h"

#include <cmath>
#include <string>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/duel_blow.h"
#include "app/world/auto_hunt.h"
#include "app/world/fishing_cast.h"
#include "app/world/land_damage.h"
#include "app/world/later_steps.h"
#include "app/world/melee_reach.h"
#include "app/world/own_blows.h"
#include "app/world/ride_again.h"
#include "app/world/world_events.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "base/platform.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {
namespace {

constexpr uint64_t kStunned = 1ull << 5;
constexpr double kChargeRunsOut = 2.8;  // seconds a charge may chase
constexpr double kStallTime = 0.2;      // no progress for this long is a stall
constexpr float kStallReach = 300;      // a stall this near the reach still uses the skill
constexpr double kIdleLogGap = 2;
constexpr double kRecentDamageKept = 3;  // seconds of damage the hunt's rate looks at

float Planar(const WorldFrame& w, const r6net::Entity& e) {
  return std::hypot(e.position[0] - w.playerX, e.position[1] - w.playerY);
}

// The unit direction from the player to the entity; false when on it.
bool Toward(const WorldFrame& w, const r6net::Entity& e, float dir[2]) {
  const float dx = e.position[0] - w.playerX, dy = e.position[1] - w.playerY;
  const float d = std::hypot(dx, dy);
  if (!(d > 0)) return false;
  dir[0] = dx / d, dir[1] = dy / d;
  return true;
}

void ReportStop(WorldFrame& w, const r6m::WindowContext& c) {
  if (c.network) c.network->ReportMovement(false, w.playerRotation, w.playerX, w.playerY);
}

// The running swing ends now; a lunge that moved the player tells the server
// where he stands.
void EndSwingNow(WorldFrame& w, const r6m::WindowContext& c, double now) {
  SkillSwing& s = w.swing;
  s.swinging = false;
  s.swingEndedAt = now;
  if (s.lungeDone != 0) ReportStop(w, c);
}

void SwingUpkeep(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 const r6net::Entity& self, double now) {
  SkillSwing& s = w.swing;
  if (s.swinging && (self.mount != s.swingMount || self.dead)) {
    EndSwingNow(w, c, now);
    s.comboIndex = 0;
    if (self.dead) {
      w.attackTarget = false;
      w.skills.pendingSkill = 0;
    }
  }
  // An area skill's use goes out at its moment; a swing cut short before it
  // gives the skill back.
  if (!s.useSent && s.swingSkill != 0) {
    if (!s.swinging) {
      w.skills.coolUntil[s.swingSkill] = 0;
      s.useSent = true;
    } else if (now - s.swingStart >= s.deferredUseAt) {
      if (c.network) c.network->UseSkill(s.swingSkill, s.swingTarget);
      s.useSent = true;
    }
  }
  if (!s.swinging) return;
  WarpToVictim(w, g, c, self, now);
  const bool traced = TraceBlows(w, g, c, self, now);
  const bool bow = BowWorn(c);
  if (!s.blowLanded && now - s.swingStart >= s.hitAt && !(s.swingSkill == 0 && !bow && traced)) {
    if (s.swingSkill != 0) {
      SkillHits(w, g, c, self, now);
    } else if (bow) {
      const r6net::Entity* victim =
          s.swingTarget != 0 ? FindEntity(c, s.swingTarget) : MonsterInFront(w, c, 2200);
      if (!HasArrows(c)) {
        SayNoArrows(w, c, now);
      } else if (victim && !victim->dead && !Invisible(w, victim->vid, now) && c.network) {
        c.network->FlyTarget(victim->vid, victim->position[0], victim->position[1], false);
        c.network->Shoot(0);
      }
    } else {
      uint32_t struck = 0;
      if (s.swingTarget == 0) {
        const r6net::Entity* victim = MonsterInFront(w, c, 200);
        if (victim && !Invisible(w, victim->vid, now) && !InSafeFight(w, *victim)) {
          struck = victim->vid;
        }
      } else if (!Invisible(w, s.swingTarget, now)) {
        const r6net::Entity* victim = FindEntity(c, s.swingTarget);
        if (!victim || !InSafeFight(w, *victim)) struck = s.swingTarget;
      }
      if (struck != 0) {
        if (c.network) c.network->Attack(struck);
        HitVictim(w, g, c, struck, now, s.hitKind, s.hitParam);
      }
    }
    s.blowLanded = true;
  }
  if (now - s.swingStart >= s.swingLength) EndSwingNow(w, c, now);
}

// The steering of the frame in world terms; false without.
bool Steering(const WorldFrame& w, const r6m::WindowContext& c, float dir[2]) {
  float ix = 0, iy = 0;
  if (!InputDirection(c, ix, iy)) return false;
  const float yaw = w.camera.yaw;
  dir[0] = std::cos(yaw) * ix + std::sin(yaw) * iy;
  dir[1] = -std::sin(yaw) * ix + std::cos(yaw) * iy;
  return true;
}

bool Down(const WorldFrame& w, const r6net::Entity& self, double now) {
  return OwnActorDown(w, self, now) || (self.affectFlags & kStunned) != 0;
}

// The skill waiting for reach: walked to, given up, or started.
void PendingSkill(WorldFrame& w, r6m::RaceAssets* assets, const r6m::WindowContext& c,
                  const r6net::Entity& self, const r6net::Entity* target, bool steering,
                  bool& walking, float walk[2], double now) {
  SkillUse& u = w.skills;
  PlayerCombat& pc = w.combat;
  const uint32_t skill = u.pendingSkill;
  if (skill == 0) return;
  const r6m::SkillInfo* info = c.tables ? c.tables->skillBook.Find(skill) : nullptr;
  const bool mounted = self.mount != 0;
  if (!info || steering || !target || self.dead || Down(w, self, now)) {
    u.pendingSkill = 0;
    return;
  }
  if (info->horseSkill != mounted) {
    u.pendingSkill = 0;
    if (mounted) CannotUseSkill(w, c, self, "NOT_HORSE_SKILL", now);
    return;
  }
  if (walking || SkillPrepared(w.swing)) return;

  const float d = Planar(w, *target);
  if (pc.pendingSeen == skill && pc.pendingTarget == target->vid) {
    if (d < pc.pendingBest - 1) pc.pendingBest = d, pc.pendingProgressAt = now;
  } else {
    pc.pendingSeen = skill;
    pc.pendingTarget = target->vid;
    pc.pendingBest = d;
    pc.pendingSince = pc.pendingProgressAt = now;
  }
  const float reach = SkillReach(w, c, *info, self, *target);
  const bool stalled = now - pc.pendingProgressAt > kStallTime && d <= reach + kStallReach;
  const bool out = d > reach;
  if (info->Has("CHARGE_ATTACK") && now - pc.pendingSince > kChargeRunsOut && !stalled && out) {
    r6m::LogHidden(false, "skill %u dropped at %.2f: its charge ran out %.0f cm from the target",
                   skill, now, double(d));
    u.pendingSkill = pc.pendingSeen = 0;
    return;
  }
  if (out && !stalled) {
    walking = Toward(w, *target, walk);
    if (walking && pc.autoAttack) {
      UnstickChase(w, c, *target, d, walk, now);
      if (w.targetVid == 0) u.pendingSkill = 0;
    }
    return;
  }
  if (stalled && out) {
    r6m::LogHidden(false, "skill %u used at %.2f stopped %.0f cm from its target (reach %.0f)",
                   skill, now, double(d), double(reach));
  }
  u.pendingSkill = pc.pendingSeen = 0;
  EndSwing(w, c);
  StartSkill(w, assets, c, self, *info, target, now);
}

int LivingMonstersNear(const WorldFrame& w, const r6m::WindowContext& c, float reach) {
  if (!c.snapshot) return 0;
  int n = 0;
  for (const r6net::Entity& e : c.snapshot->entities) {
    if (e.type == 0 && !e.dead && Planar(w, e) < reach) ++n;
  }
  return n;
}

void IdleLog(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
             const r6net::Entity* target, bool steering, double now) {
  AutoHuntRuntime& run = w.hunt;
  const SkillSwing& s = w.swing;
  if (s.swinging || !r6m::Hunting(c)) return;
  if (!(now - s.swingEndedAt > kIdleLogGap && now - run.idleLogAt > kIdleLogGap)) return;
  run.idleLogAt = now;
  const bool lying = OwnActorDown(w, self, now);
  const bool stun = (self.affectFlags & kStunned) != 0;
  const char* kind = !target ? "none" : Attackable(c, *target) ? "attackable" : "not attackable";
  r6m::LogHidden(false,
                 "autohunt idle at %.2f: auto %d click %d target %u (%s, %.0f cm) pending %u "
                 "talk %u collect %u walking %d stick %d cannot %d stun %d thrown %d "
                 "recovering %.1f near %d",
                 now, int(w.combat.autoAttack), int(w.attackTarget), w.targetVid, kind,
                 target ? double(Planar(w, *target)) : -1.0, w.skills.pendingSkill,
                 w.picking.npcToClick, w.pickupVid, int(w.picking.walkActive), int(steering),
                 int(lying || stun), int(stun), int(lying), run.recoverStart,
                 LivingMonstersNear(w, c, 400));
}

void AttackDecision(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                    const r6net::Entity& self, const r6net::Entity* target, bool chaining,
                    bool steering, const float steer[2], bool& walking, float walk[2],
                    double now, float dt) {
  if (walking) return;
  r6m::RaceAssets* assets = g.assets;
  PlayerCombat& pc = w.combat;
  Picking& p = w.picking;
  const bool down = Down(w, self, now);
  if (target && w.attackTarget && !self.dead && w.skills.pendingSkill == 0 && !down) {
    const float d = Planar(w, *target);
    const float reach = MeleeReach(w, c, self, *target);
    if (d > reach) {
      if (w.swing.swinging) return;
      walking = Toward(w, *target, walk);
      if (walking && pc.autoAttack) UnstickChase(w, c, *target, d, walk, now);
      // The last step ends just inside the reach: a longer one (a slow frame)
      // would run into the target's body, which undoes the step, and the
      // player would stand short of the reach for good.
      const float step = WalkStep(g, self, dt), left = d - reach + 1;
      if (walking && step > left) walk[0] *= left / step, walk[1] *= left / step;
      return;
    }
    if (!chaining) return;  // the next combo step waits
    const bool heldOnTarget = w.desktop.pressHeld && p.pressStart.entityVid == target->vid;
    if (!p.singleBlow || !p.swungOnce || pc.autoAttack || heldOnTarget) {
      StartSwing(w, assets, c, self, target, now);
      w.hunt.chaseVid = 0;
      p.swungOnce = true;
    } else {
      w.attackTarget = false;  // the single blow is done
    }
    return;
  }
  // Swings in place: held attack, or the configuration keeps them going.
  const bool held = c.touch && c.touch->attackFinger != -1;
  if (!chaining || !(held || pc.keepAttacking)) return;
  if (self.dead || w.skills.pendingSkill != 0 || down) return;
  if (steering) {
    const float r = std::atan2(steer[0], steer[1]) * 180 / r6m::kPi;
    w.playerRotation = std::fmod(r + 360, 360.0f);
  }
  StartSwing(w, assets, c, self, nullptr, now);
}

}  // namespace

void UpdateCombat(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& self, double now, float dt) {
  LoadBodies(w.bodyTable, c.platform);
  PlaceNewPlayer(w, self);
  r6m::RaceAssets* assets = g.assets;
  PlayerCombat& pc = w.combat;
  AutoHuntRuntime& run = w.hunt;
  const bool hunting = r6m::Hunting(c);
  // 1-2. No floating texts are kept yet; the just-struck marks whose time came go.
  ForgetStruckMarks(w.blows, now);
  // 3-11. The frame's world events.
  TraceOthersBlows(w, g, c, now);
  if (c.snapshot) {
    for (const r6net::Damage& report : c.snapshot->damages) {
      if (report.vid == self.vid) {
        if (run.recoverStart >= 0) run.recoverHitTime = now;
        if (hunting && report.damage >= 1) {
          // Trimmed here too: with the skills off the hunt's own trim never runs.
          while (!run.recentDamage.empty() &&
                 now - run.recentDamage.front().first > kRecentDamageKept) {
            run.recentDamage.pop_front();
          }
          run.recentDamage.push_back({now, report.damage});
        }
      }
      RouteDamage(w, g, c, self, report, now);
    }
    for (const r6net::FishingEvent& event : c.snapshot->fishingEvents) {
      OnFishing(w, g, c, self, event, now);
    }
    ApplyDigEvents(w, c, now);
    KeepFishers(w, c, self.vid, now);
    ApplyAntiExp(w, c);
    for (const r6net::ServerFly& fly : c.snapshot->flies) LaunchServerFly(w, g, c, fly);
    ApplyEffectEvents(w, g, c);
  }
  if (now < w.blows.duelBlowUntil) DuelBlowLands(w, g, c, self, now);
  ApplyPushes(w, c, self, now);
  LandHeldBlows(w, g, c, self, now);

  // 12. The target of the frame.
  const r6net::Entity* target = FindEntity(c, w.targetVid);
  if (!target || target->dead) {
    target = nullptr;
    w.attackTarget = false;
  }

  // 13-14.
  SwingUpkeep(w, g, c, self, now);
  float steer[2] = {0, 0};
  const bool steering = Steering(w, c, steer);
  if (steering) w.pickupVid = 0;

  // 15-17. The errands' walks; the first set wins.
  r6m::TouchControls* touch = c.touch;
  if (touch && (touch->attackFinger != -1 || touch->attackStarted)) {
    w.picking.walkActive = false;
    w.pickupVid = 0;
  }
  float walk[2] = {0, 0};
  bool walking = WalkToPickUp(w, c, self, now, walk);
  if (!walking) walking = WalkToPoint(w, self, steering, now, walk);
  PendingSkill(w, assets, c, self, target, steering, walking, walk, now);
  if (steering) {
    w.attackTarget = false;
  } else if (!walking) {
    walking = WalkToNpc(w, assets, c, self, now, walk);
  }

  // 18-19.
  if (self.dead) {
    pc.autoAttack = false;
    w.attackTarget = false;
  }
  StepAutoHunt(w, g, c, self, target, steering, now);
  // The hunt may have changed or dropped the target.
  target = FindEntity(c, w.targetVid);
  if (target && target->dead) target = nullptr;

  // 20. Chaining: a plain swing past its next-attack time may be followed.
  const SkillSwing& s = w.swing;
  const bool chaining =
      !s.swinging || (s.swingSkill == 0 && now - s.swingStart >= s.nextAttackAt);
  IdleLog(w, c, self, target, steering, now);

  // 21.
  const bool keepOn = pc.autoAttack || hunting;
  if (keepOn != pc.screenKept) {
    pc.screenKept = keepOn;
    if (c.platform) c.platform->KeepScreenOn(keepOn);
  }

  // 22.
  const Picking& p = w.picking;
  if (pc.autoAttack && !steering && !self.dead && w.skills.pendingSkill == 0 &&
      p.npcToClick == 0 && w.pickupVid == 0 && !p.walkActive) {
    ChooseTarget(w, c, self, target, now);
    target = FindEntity(c, w.targetVid);
    if (target && target->dead) target = nullptr;
  }

  // 23. The fishing stance casts instead of attacking; a new attack press is
  // read once either way.
  const std::string look = assets ? assets->wardrobe.Dress(self.race, self).stance : "";
  if (look == "FISHING" && self.mount == 0) {
    FishingPress(w, c, self, now);
  } else {
    // A new attack press with a target fights that target: out of reach the
    // character goes to it instead of swinging at the air where it stands.
    if (touch && touch->attackStarted && target && !w.attackTarget && !steering && !self.dead &&
        Attackable(c, *target)) {
      w.attackTarget = true;
      w.picking.singleBlow = true;
      w.picking.swungOnce = false;
    }
    AttackDecision(w, g, c, self, target, chaining, steering, steer, walking, walk, now, dt);
  }
  if (touch) touch->attackStarted = false;

  // 24-25.
  RideAgain(w, c, self, now);
  UpdatePlayer(w, g, c, self, now, dt, walking ? walk : nullptr);
}

}  // namespace r6app
