/*
 * Decides when a damage report on the player should show, by finding the attack that most likely
 * caused it. The newest recent attack within reach becomes the candidate, and a newer deferred
 * monster attack overrides it with a quiet result. Otherwise the candidate's clip gives the time:
 * a long wait for shots, the swing's hit time for melee, or now when nothing fits. Entity attack
 * times and actor action starts are in milliseconds, while frame time and reaction starts are in
 * seconds, hence the divisions by 1000.
 */
#include "app/world/blow_timing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/window_context.h"
#include "app/world/event_clip.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "world/race_assets.h"

namespace r6app {
namespace {

constexpr double kActionFresh = 1.5;   // seconds an attack may explain a report
constexpr double kHitTimeCap = 1.5;    // no report waits longer for a swing's hit time
constexpr double kShotFlight = 3;      // a shot's report waits this long
constexpr double kDeferredFresh = 0.5;
constexpr float kMeleeReach = 800;
constexpr float kShooterReach = 3000;

float FromPlayer(const WorldFrame& w, float x, float y) {
  return std::hypot(x - w.playerX, y - w.playerY);
}

}  // namespace

int AttackClipOf(r6m::RaceAssets& assets, const r6net::Entity& e) {
  const r6m::Model* model = r6m::RaceModel(assets, e.race);
  if (!model) return -1;
  // A negative skill argument stands for the plain attack.
  const std::string name =
      e.mobSkillArg < 0 ? std::string("NORMAL_ATTACK") : MobSkillClip(e.mobSkillArg);
  return r6m::StanceClip(*model, "", name);
}

bool ShootingClip(const r6m::RaceAssets& assets, int race, int clip) {
  const auto byRace = assets.flyEvents.find(race);
  if (clip < 0 || byRace == assets.flyEvents.end()) return false;
  const auto events = byRace->second.find(clip);
  return events != byRace->second.end() && !events->second.empty();
}

bool SwingCutShort(const WorldFrame& w, const r6m::WindowContext& c, uint32_t attacker,
                   int64_t attackStart) {
  // With no attacker there is no swing that could be cut.
  if (attacker == 0) return false;
  const r6net::Entity* e = LastEntity(c, attacker);
  if (!e || e->dead) return true;
  const auto found = w.combatActors.actors.find(attacker);
  // An entity still present but without an actor gives no sign of an interruption, so its swing
  // counts as running.
  if (found == w.combatActors.actors.end()) return false;
  const r6app::CombatActors::Actor& a = found->second;
  // For a swing begun at 5000 ms, a reaction of kind 2 cuts it only from 5.0 s on; an earlier one
  // was over before the swing.
  return a.dead || (a.mode == 0 && a.actionStart != attackStart) ||
         (a.reaction == 2 && a.reactionStart >= double(attackStart) / 1000);
}

double BlowLandsAt(const WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   const r6net::Entity& self, double now, uint32_t& attacker,
                   int64_t& attackStart, bool& quiet) {
  attacker = 0;
  attackStart = -1;
  quiet = false;
  if (!c.snapshot) return now;
  r6m::RaceAssets* assets = g.assets;

  // The latest attack begun near enough to explain the report.
  const r6net::Entity* candidate = nullptr;
  int candidateClip = -1;
  for (const r6net::Entity& e : c.snapshot->entities) {
    if (e.vid == self.vid || e.dead || e.lastAttackMs < 0) continue;
    if (now - double(e.lastAttackMs) / 1000 > kActionFresh) continue;
    // The newest attack wins; on equal times the one met first stays.
    if (candidate && e.lastAttackMs <= candidate->lastAttackMs) continue;
    const float d = FromPlayer(w, e.position[0], e.position[1]);
    // The widest reach is tested first, which spares far entities the clip lookup; the exact limit
    // depends on the clip.
    if (d > kShooterReach) continue;
    const int clip = assets ? AttackClipOf(*assets, e) : -1;
    const bool shooter = e.type == 0 && assets && ShootingClip(*assets, e.race, clip);
    if (d > (shooter ? kShooterReach : kMeleeReach)) continue;
    candidate = &e;
    candidateClip = clip;
  }

  // A monster whose attack had to wait (walked up, lay down) shows no swing.
  int64_t deferred = -1;
  for (const auto& [vid, a] : w.combatActors.actors) {
    if (!a.monster || a.deferredAt < 0) continue;
    if (FromPlayer(w, a.position[0], a.position[1]) > kMeleeReach) continue;
    deferred = std::max(deferred, a.deferredAt);
  }
  if (deferred >= 0 && now - double(deferred) / 1000 < kDeferredFresh &&
      (!candidate || deferred > candidate->lastAttackMs)) {
    // The attacker stays 0 here, since no swing is there to wait for.
    quiet = true;
    return now;
  }
  if (!candidate) return now;
  // Another player's blow is played by the duel blow.
  if (candidate->type == 6) return now;

  attacker = candidate->vid;
  attackStart = candidate->lastAttackMs;
  if (SwingCutShort(w, c, attacker, attackStart)) {
    quiet = true;
    return now;
  }
  // Without assets the clip is -1 as well, so this also guards the dereference below.
  if (candidateClip < 0) return now;
  if (ShootingClip(*assets, candidate->race, candidateClip)) return now + kShotFlight;
  const r6m::AttackTiming* row = AttackRow(assets, candidate->race, candidateClip);
  if (!row || row->b < 0) return now;
  // A swing begun at 10.0 s with a hit time of 0.6 lands a report from 10.2 at 10.6; a hit time of
  // 3 is capped to 11.7. A report arriving after the hit time gets a moment already past.
  return std::min(now + kHitTimeCap, double(attackStart) / 1000 + double(row->b));
}

}  // namespace r6app
