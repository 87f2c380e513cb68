/*
 * Picks the one clip that current events force on a character. The tests in EventClip run in order
 * of priority and the first that yields a clip wins, so moving a block changes which event hides
 * another. Most events are timed: they count only until their clip has run out at its speed, and
 * then the later tests get their turn. The helpers find clips by stance and answer -1 when the
 * model has none, which also lets the later tests decide, except for the dead.
 */
#include "app/world/event_clip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/world/combo_clip.h"
#include "app/world/entity_pass.h"
#include "app/world/skill_use.h"
#include "net/world_records.h"
#include "ui/tables/skill_book.h"
#include "world/model.h"
#include "world/race_assets.h"

namespace r6app {

namespace {

// A clip of -1 is never asked for its length. The speed must not be zero; a 1.2 s clip at speed
// 1.5 plays for 0.8 s.
bool Playing(const r6m::Model& model, int clip, double from, double now, float speed) {
  return clip >= 0 && now - from < model.AnimationDuration(clip) / speed;
}

// The names stand in order of preference; the first one the model has for this stance is taken.
int FirstStance(const r6m::Model& model, const std::string& stance,
                std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const int clip = r6m::StanceClip(model, stance, name);
    if (clip >= 0) return clip;
  }
  return -1;
}

// Rule 6: the reaction the combat actor plays, or -1.
int Reaction(const r6m::Model& model, const r6app::CombatActors::Actor& a, bool own, bool moving,
             const std::string& stance, double now, double& start) {
  const bool back = a.fromBehind;
  int clip = -1;
  // Another character on the move does not flinch, but can still fall or stand up by the tests
  // below.
  if (r6app::Flinching(a, now) && (own || !moving)) {
    clip = back ? FirstStance(model, stance, {"BACK_DAMAGE", "DAMAGE", "FRONT_DAMAGE"})
                : FirstStance(model, stance, {"DAMAGE", "FRONT_DAMAGE"});
    start = a.reactionStart;
  } else if (r6app::Falling(a, now) || a.dead) {
    // A blow from behind falls back on the front clip when the model lacks the back one. A dead
    // actor stays in this branch after the fall is over.
    clip = back ? FirstStance(model, stance, {"BACK_KNOCKDOWN", "FRONT_KNOCKDOWN"})
                : FirstStance(model, stance, {"FRONT_KNOCKDOWN"});
    start = a.reactionStart;
  } else if (r6app::StandingUp(a, now)) {
    clip = back ? FirstStance(model, stance, {"BACK_STANDUP", "FRONT_STANDUP"})
                : FirstStance(model, stance, {"FRONT_STANDUP"});
    // Standing up begins when the time on the ground ends: a reaction at 10 s with 1.5 s down
    // starts it at 11.5 s.
    start = a.reactionStart + a.downTime;
  }
  return clip;
}

// Rule 7: another character's attack or skill.
int Action(const r6m::Model& model, const r6net::Entity& e, const ClipInputs& in,
           const std::string& stance, float& speed) {
  // The caller must have checked that `combat` is not null.
  const r6app::CombatActors::Actor& a = *in.combat;
  if (e.type == 6 && a.skillMotion >= 0) {
    const r6m::SkillInfo* info = in.skills ? in.skills->ByMotion(e.race % 4, a.skillMotion)
                                           : nullptr;
    if (!info) return -1;
    if (info->horse) return r6m::StanceClip(model, stance, info->animation);
    // Every 25 motions make one grade: motion 57 is grade 2. Grades above 99 count as 0, and a
    // grade without its own clip uses that of grade 0.
    const int grade = a.skillMotion / 25 <= 99 ? a.skillMotion / 25 : 0;
    const int clip = model.FindAnimation(info->AnimationFor(grade));
    return clip >= 0 ? clip : model.FindAnimation(info->AnimationFor(0));
  }
  if (e.type == 6) {
    // Arguments up to 14 mean step 0, and 17 means step 3; a step without a clip falls back on
    // step 0.
    const int step = a.actionArg >= 14 ? a.actionArg - 14 : 0;
    const int clip = ComboClip(model, stance, step);
    // The attack speed is a percentage, so 150 plays at 1.5. Values below 1 give normal speed,
    // which keeps the divisor in Playing above zero.
    speed = e.attackSpeed < 1 ? 1.0f : float(e.attackSpeed) / 100;
    return clip >= 0 ? clip : ComboClip(model, stance, 0);
  }
  const std::string name =
      a.mobMotion < 0 ? std::string("NORMAL_ATTACK") : MobSkillClip(a.mobMotion);
  return r6m::StanceClip(model, stance, name);
}

}  // namespace

std::string MobSkillClip(int motion) {
  return motion <= 0 ? std::string("SPECIAL") : "SPECIAL" + std::to_string(motion);
}

int EventClip(const r6m::Model& model, const r6net::Entity& e, bool own, const ClipInputs& in,
              const std::string& stance, double now, double& start, float& speed) {
  speed = 1;
  // Own swing.
  if (own && in.swing && in.swing->swinging && in.swing->swingClip >= 0) {
    // The swing is not timed here: it holds, even over death, until its flag is cleared.
    start = in.swing->swingStart;
    speed = in.swing->swingSpeed > 0 ? in.swing->swingSpeed : 1.0f;
    return in.swing->swingClip;
  }
  // Death always decides for a dead entity.
  if (e.dead) {
    // Returned even when no clip is found, so that no later event moves a dead body.
    start = double(e.deadMs) / 1000;
    return FirstStance(model, stance, {"DEAD", "FRONT_DEAD"});
  }
  // Spawn.
  if (e.type != 6 && e.spawnMs >= 0) {
    const int clip = model.FindAnimation("SPAWN");
    const double from = double(e.spawnMs) / 1000;
    if (Playing(model, clip, from, now, 1)) {
      start = from;
      return clip;
    }
  }
  // Emotion, repeated `repeats` times.
  if (in.emote) {
    const int clip = model.FindAnimation(in.emote->clip);
    // A missing clip gets length 0, which fails the next test and so keeps the division below from
    // zero.
    const double length = clip >= 0 ? model.AnimationDuration(clip) : 0;
    const double since = now - in.emote->start;
    if (length > 0 && since < length * std::max(in.emote->repeats, 1)) {
      // The start moves on by whole rounds: 4.5 s into a 2 s clip repeated three times, it lies 4
      // s after the first start, half a second into the third round.
      start = in.emote->start + std::floor(since / length) * length;
      return clip;
    }
  }
  // Fishing.
  if (stance == "FISHING" && in.fishing) {
    const int clip = model.FindAnimation("FISHING/FISHING_" + in.fishing->event);
    if (Playing(model, clip, in.fishing->eventTime, now, 1)) {
      start = in.fishing->eventTime;
      return clip;
    }
    // Once the event's own clip has run out, a line still out shows the waiting clip for as long
    // as the flag stands.
    if (in.fishing->waiting) {
      const int wait = model.FindAnimation("FISHING/FISHING_WAIT");
      if (wait >= 0) return wait;
    }
  }
  // Reactions.
  if (in.combat) {
    // Kept apart from `start`, which must not change when no reaction has a clip.
    double from = 0;
    const int clip = Reaction(model, *in.combat, own, in.moving, stance, now, from);
    if (clip >= 0) {
      start = from;
      return clip;
    }
  }
  // Others' attacks and skills.
  if (!own && in.combat && in.combat->actionStart >= 0) {
    // Handed on only if the clip still plays; otherwise `speed` stays 1 for the hurt clip.
    float actionSpeed = 1;
    const int clip = Action(model, e, in, stance, actionSpeed);
    const double from = double(in.combat->actionStart) / 1000;
    if (Playing(model, clip, from, now, actionSpeed)) {
      start = from;
      speed = actionSpeed;
      return clip;
    }
  }
  // Hurt.
  if (!in.moving && in.lastDamageMs >= 0) {
    const int clip = FirstStance(model, stance, {"DAMAGE", "FRONT_DAMAGE"});
    const double from = double(in.lastDamageMs) / 1000;
    if (Playing(model, clip, from, now, 1)) {
      start = from;
      return clip;
    }
  }
  return -1;
}

}  // namespace r6app
