/*
 * Finds a player whose recent attack can have reached the own player, works out from the attack's
 * clip and the two facings how the blow feels, and hands that to combatActors.SelfBlow. The clip
 * matters because its AttackRow decides between a flinch and a fall. If the reaction is taken, the
 * player's own swing and pending skill are dropped.
 */
#include "app/world/duel_blow.h"

#include <cmath>
#include <string>

#include "app/hud/window_context.h"
#include "app/world/combo_clip.h"
#include "app/world/riding_stance.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/skill_book.h"
#include "world/race_assets.h"

namespace r6app {
namespace {

// Seconds since the attack began; an attack at 5000 ms no longer counts at now = 6.6.
constexpr double kActionFresh = 1.5;
constexpr float kDuelReach = 500;
constexpr int kKnockKind = 1;

// The clip of the attacker's action: his skill's, else his combo step's.
int DuelClip(r6m::RaceAssets& assets, const r6m::WindowContext& c, const r6m::Model& model,
             const r6net::Entity& e) {
  const std::string stance = assets.wardrobe.Dress(e.race, e).stance;
  if (e.attackSkill >= 0) {
    return SkillMotionClip(model, c.tables ? &c.tables->skillBook : nullptr, e, stance);
  }
  // Arguments from 14 on count the combo steps: 14 is step 0 and 16 is step 2, "COMBO_3". Lower
  // ones play step 0.
  return ComboClip(model, stance, e.attackArg >= 14 ? e.attackArg - 14 : 0);
}

}  // namespace

bool DuelBlowLands(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   const r6net::Entity& self, double now) {
  if (!c.snapshot || !g.assets) return false;
  r6m::RaceAssets& assets = *g.assets;
  const r6net::Entity* attacker = nullptr;
  const r6m::Model* model = nullptr;
  // The first match in snapshot order is taken, not the nearest. Distance is measured from the
  // frame's player position, not from self.position.
  for (const r6net::Entity& e : c.snapshot->entities) {
    if (e.type != 6 || e.vid == self.vid || e.lastAttackMs < 0) continue;
    if (now - double(e.lastAttackMs) / 1000 > kActionFresh) continue;
    if (std::hypot(e.position[0] - w.playerX, e.position[1] - w.playerY) > kDuelReach) continue;
    if (!Attackable(c, e)) continue;
    model = r6m::RaceModel(assets, e.race);
    if (!model) continue;
    attacker = &e;
    break;
  }
  if (!attacker) return false;

  const int clip = DuelClip(assets, c, *model, *attacker);
  const r6m::AttackTiming* row = AttackRow(&assets, attacker->race, clip);
  // A clip without a row never knocks down.
  const bool knock = row && row->d == kKnockKind;
  // Both face the same way within 90 degrees: the blow comes from behind.
  // The angle is compared, not its cosine, so 90 degrees counts exactly.
  const double turn = std::fmod(std::fabs(double(attacker->rotation) - w.playerRotation), 360.0);
  // Rotations of 350 and 10 differ by 340, which is really 20 degrees, so the blow is from behind;
  // a difference of 180 is a blow from the front.
  const bool fromBehind = turn <= 90 || turn >= 270;
  const SkillSwing& s = w.swing;
  const bool shakeOnly = s.swinging && s.swingSkill != 0;
  if (FindEntity(c, self.vid) && w.combatActors.HooksReady() &&
      w.combatActors.SelfBlow(self, knock, fromBehind, shakeOnly, now)) {
    w.swing.swinging = false;
    w.skills.pendingSkill = 0;
  }
  // Reached even when SelfBlow was not called or declined: true means that an attacker was found,
  // not that a reaction played.
  w.blows.duelBlowUntil = 0;
  return true;
}

}  // namespace r6app
