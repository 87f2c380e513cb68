// The clip a character's events call for: the rules in their order, each
// case a character state against the clip and start it must play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/world/entity_pass.h"
#include "app/world/event_clip.h"
#include "app/world/skill_use.h"
#include "net/world_records.h"
#include "world/model.h"

namespace {

// Every clip the rules name, two seconds long.
void Clips(r6m::Model& model) {
  // The clip names must match what the rules ask for exactly, prefix included: a fishing clip is
  // found as "FISHING/FISHING_CATCH", not "CATCH".
  for (const char* name :
       {"DEAD", "SPAWN", "DANCE", "FISHING/FISHING_CATCH", "FISHING/FISHING_WAIT", "DAMAGE",
        "BACK_DAMAGE", "FRONT_KNOCKDOWN", "BACK_KNOCKDOWN", "FRONT_STANDUP", "NORMAL_ATTACK",
        "SPECIAL", "SPECIAL3", "COMBO_1", "COMBO_2", "SWING"}) {
    r6m::Model::Animation a;
    a.name = name;
    // Every end time in the table rests on these 2 s: a spawn at 9 s still plays at 10 s, while
    // one at 7 s ended at 9 s.
    a.duration = 2;
    model.animations.push_back(a);
  }
}

// One row of the table. The defaults describe an idle character of type 0 that is not the player's
// own, at 10 s with no event, so a row names only what differs. Fields ending in Ms are
// milliseconds, while `now` and `start` are seconds; -1 stands for an event that has not happened.
struct Case {
  const char* what;
  bool own = false;
  uint8_t type = 0;
  bool dead = false;
  int64_t spawnMs = -1;
  int reaction = 0;  // 1 flinch, 2 knocked down
  bool fromBehind = false;
  bool combatDead = false;
  bool moving = false;
  int64_t actionMs = -1;
  // -1 leaves the action a plain attack; 0 and up make it a skill, and 0 must not be taken for
  // "none".
  int mobMotion = -1;
  int actionArg = 0;
  int64_t damageMs = -1;
  bool emote = false;
  bool fishing = false;
  bool swinging = false;
  double now = 10;
  std::string clip;  // empty: none
  // Compared only when a clip is expected. A row that expects a clip but leaves this at -1 asserts
  // that the clip comes without a start time.
  double start = -1;
  float speed = 1;
};

TEST(EventClip, RulesInOrder) {
  r6m::Model model;
  Clips(model);
  std::vector<Case> cases;
  auto add = [&](Case c) { cases.push_back(c); };
  add({.what = "nothing happens", .clip = ""});
  add({.what = "own swing first", .own = true, .dead = true, .swinging = true, .clip = "SWING",
       .start = 9.5, .speed = 1.5f});
  // The start of 4 comes from the deadMs of 4000 that every row carries.
  add({.what = "dead beats knock-down", .type = 6, .dead = true, .reaction = 2, .clip = "DEAD",
       .start = 4});
  add({.what = "spawn while playing", .spawnMs = 9000, .clip = "SPAWN", .start = 9});
  add({.what = "spawn is over after its length", .spawnMs = 7000, .clip = ""});
  add({.what = "a player never spawns", .type = 6, .spawnMs = 9000, .clip = ""});
  // The emotion starts at 10 and plays three times for 2 s, so its repeats start at 10, 12 and 14
  // and it ends at 16. The start returned is that of the running repeat, not of the emotion.
  add({.what = "emotion, first repeat", .emote = true, .now = 11, .clip = "DANCE", .start = 10});
  add({.what = "emotion, second", .emote = true, .now = 12, .clip = "DANCE", .start = 12});
  add({.what = "emotion, third", .emote = true, .now = 15.9, .clip = "DANCE", .start = 14});
  add({.what = "emotion over at 16", .emote = true, .now = 16, .clip = ""});
  add({.what = "emotion over spawn's end", .spawnMs = 0, .emote = true, .now = 11,
       .clip = "DANCE", .start = 10});
  add({.what = "fishing event", .fishing = true, .clip = "FISHING/FISHING_CATCH", .start = 9});
  // The catch began at 9 and ended at 11, so at 12 the waiting clip takes over, with no start of
  // its own.
  add({.what = "fishing waits after", .fishing = true, .now = 12,
       .clip = "FISHING/FISHING_WAIT"});
  // A flinch lasts 0.5 s from 9.8, so it still runs at 10.
  add({.what = "a flinch from the front", .reaction = 1, .clip = "DAMAGE", .start = 9.8});
  add({.what = "a flinch from behind", .reaction = 1, .fromBehind = true,
       .clip = "BACK_DAMAGE", .start = 9.8});
  add({.what = "a moving other does not flinch", .reaction = 1, .moving = true, .clip = ""});
  add({.what = "the own flinch ignores moving", .own = true, .reaction = 1, .moving = true,
       .clip = "DAMAGE", .start = 9.8});
  add({.what = "falling from behind", .reaction = 2, .fromBehind = true,
       .clip = "BACK_KNOCKDOWN", .start = 9.8});
  // At 30 s a knock-down would long be over; the actor's dead flag alone holds the fallen pose,
  // even with no reaction set.
  add({.what = "the actor dead lies down", .combatDead = true, .now = 30,
       .clip = "FRONT_KNOCKDOWN", .start = 9.8});
  // Down for 1 s from 9.8, then up for 1 s from 10.8: at 11.3 the character is rising, and the
  // clip starts when the rising does.
  add({.what = "standing up", .reaction = 2, .now = 11.3, .clip = "FRONT_STANDUP",
       .start = 10.8});
  add({.what = "a reaction beats an attack", .reaction = 1, .actionMs = 9900,
       .clip = "DAMAGE", .start = 9.8});
  add({.what = "a monster's attack", .actionMs = 9500, .clip = "NORMAL_ATTACK", .start = 9.5});
  add({.what = "a monster's skill", .actionMs = 9500, .mobMotion = 3, .clip = "SPECIAL3",
       .start = 9.5});
  add({.what = "a monster's skill 0", .actionMs = 9500, .mobMotion = 0, .clip = "SPECIAL",
       .start = 9.5});
  // An attack speed of 125 plays the clip at 1.25. The monster rows carry the same 125 yet expect
  // speed 1.
  add({.what = "a player's combo at attack speed", .type = 6, .actionMs = 9500,
       .actionArg = 15, .clip = "COMBO_2", .start = 9.5, .speed = 1.25f});
  add({.what = "an attack played out", .actionMs = 7000, .clip = ""});
  add({.what = "the own attack is the swing's", .own = true, .actionMs = 9500, .clip = ""});
  add({.what = "hurt", .damageMs = 9200, .clip = "DAMAGE", .start = 9.2});
  add({.what = "hurt while moving", .moving = true, .damageMs = 9200, .clip = ""});
  add({.what = "hurt is over", .damageMs = 7000, .clip = ""});

  for (const Case& c : cases) {
    r6net::Entity e;
    e.vid = 7;
    e.type = c.type;
    e.dead = c.dead;
    e.deadMs = 4000;
    e.spawnMs = c.spawnMs;
    e.attackSpeed = 125;
    r6app::CombatActors::Actor actor;
    actor.reaction = c.reaction;
    actor.reactionStart = 9.8;
    actor.flinchTime = 0.5;
    actor.downTime = 1;
    actor.upTime = 1;
    actor.fromBehind = c.fromBehind;
    actor.dead = c.combatDead;
    actor.actionStart = c.actionMs;
    actor.mobMotion = c.mobMotion;
    actor.actionArg = c.actionArg;
    r6app::Emote emote{"DANCE", 10, 3};
    r6app::FishingPose fishing{"CATCH", 9, true};
    r6app::SkillSwing swing;
    swing.swinging = c.swinging;
    swing.swingClip = model.FindAnimation("SWING");
    swing.swingStart = 9.5;
    swing.swingSpeed = 1.5f;
    r6app::ClipInputs in;
    in.swing = &swing;
    in.combat = &actor;
    in.emote = c.emote ? &emote : nullptr;
    in.fishing = c.fishing ? &fishing : nullptr;
    in.moving = c.moving;
    in.lastDamageMs = c.damageMs;
    // Speed starts at 0 so that the last check fails unless EventClip writes it; it must be 1 even
    // when no clip is returned.
    double start = -1;
    float speed = 0;
    // The fishing folder is passed only for the fishing rows; together with the pose's "CATCH" it
    // gives "FISHING/FISHING_CATCH".
    const int clip =
        r6app::EventClip(model, e, c.own, in, c.fishing ? "FISHING" : "", c.now, start, speed);
    EXPECT_EQ(clip, c.clip.empty() ? -1 : model.FindAnimation(c.clip)) << c.what;
    if (clip >= 0 && !c.clip.empty()) {
      EXPECT_DOUBLE_EQ(start, c.start) << c.what;
    }
    EXPECT_FLOAT_EQ(speed, clip >= 0 ? c.speed : 1) << c.what;
  }
}

TEST(EventClip, MobSkillClipNames) {
  // Zero and negative numbers give the bare name; only a positive one is appended.
  EXPECT_EQ(r6app::MobSkillClip(-1), "SPECIAL");
  EXPECT_EQ(r6app::MobSkillClip(0), "SPECIAL");
  EXPECT_EQ(r6app::MobSkillClip(12), "SPECIAL12");
}

}  // namespace
