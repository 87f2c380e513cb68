// Damage reports as the real network client reads them from a scripted
// server, landed on an injected clock: a report on the player waits for the
// hit time of the attacker's visible swing (capped, a shot's flight, cut
// short quietly), another player's blow makes the player flinch or fall and
// is retried while he walks up, dodged blows show "miss", the damage digits'
// sets and places along the effect camera's right, and the hunt's damage
// list keeps only its last 3 seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "app/world/blow_timing.h"
#include "app/world/duel_blow.h"
#include "app/world/land_damage.h"
#include "app/world/player_combat.h"
#include "app/world/show_damage.h"
#include "net/world_records.h"
#include "tests/app/world/actor_hooks.h"
#include "tests/app/world/world_rig.h"
#include "tests/net/client/client_rig.h"
#include "ui/tables/game_tables.h"
#include "world/dressed_model_draw.h"
#include "world/race_assets.h"
#include "world/race_tables.h"

namespace {

constexpr uint32_t kServerOwnVid = 500;  // the scripted server's main character
constexpr uint32_t kFoe = 700;
constexpr int kMonsterRace = 101, kPlayerRace = 2, kOwnRace = 0, kMountRace = 20110;
constexpr float kX = 10000, kY = 20000;
constexpr double kT = 100;  // the report arrives in the frame at this time
constexpr double kStep = 0.05;
constexpr uint8_t kNormal = 1, kDodge = 4, kBlock = 8;

const char* kDamageFinite =
    "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 0.5\n}\n"
    "Group ParticleProperty\n{\n}\n}\n";

std::shared_ptr<r6m::Model> ModelOf(const std::vector<std::pair<std::string, float>>& clips,
                                    float height) {
  auto model = std::make_shared<r6m::Model>();
  for (const auto& [name, seconds] : clips) {
    r6m::Model::Animation a;
    a.name = name;
    a.duration = seconds;
    model->animations.push_back(a);
  }
  const float bounds[6] = {-50, 0, -50, 50, height, 50};
  std::copy(bounds, bounds + 6, model->bounds);
  return model;
}

class DamageReports : public r6test::WorldRig {
 protected:
  void SetUp() override {
    WorldRig::SetUp();
    r6test::ProfileOptions options;
    options.extraLines = {"const DAMAGE_DODGE " + std::to_string(kDodge),
                          "const DAMAGE_BLOCK " + std::to_string(kBlock)};
    net = std::make_unique<r6test::ClientRig>(options);
    game = std::make_unique<r6test::InGame>(*net);
    net->Start(net->Config(game->authPort(), game->gamePort()));
    ASSERT_TRUE(net->WaitFor([](const r6m::NetworkClient::Snapshot& s) { return s.inGame; }))
        << net->snap.status;

    r6m::RaceAssets& a = assets.assets;
    a.raceModels[kOwnRace] = ModelOf({{"WAIT", 1}}, 170);
    a.raceModels[kMountRace] = ModelOf({{"WAIT", 1}}, 240);
    a.raceModels[kMonsterRace] =
        ModelOf({{"WAIT", 1}, {"NORMAL_ATTACK", 1.2f}, {"SPECIAL1", 2}}, 150);
    a.raceModels[kPlayerRace] = ModelOf(
        {{"WAIT", 1}, {"NORMAL_ATTACK", 1}, {"COMBO_2", 1}, {"SKILL/STAB", 1}, {"SKILL/STAB_2", 1}},
        180);
    for (const char* set : {"damage_", "damage_1_", "target_"}) {
      for (char d = '0'; d <= '9'; ++d) Effect(set + std::string(1, d));
    }
    Effect("miss");
    Effect("target_miss");
    tables.skillBook.skills[35] = Skill(35, 2, 5, "STAB", 2);

    snapshot.mainVid = kServerOwnVid;
    r6net::Entity own;
    own.vid = kServerOwnVid;
    own.type = 6;
    own.race = kOwnRace;
    own.empire = 1;
    own.position = {kX, kY, 0};
    snapshot.entities = {own};
    w.playerX = kX, w.playerY = kY;
    Hooks();
    w.combatActors.actors[kServerOwnVid].mode = 2;
  }
  void TearDown() override {
    net->client.Stop();
    WorldRig::TearDown();
  }

  static r6m::SkillInfo Skill(uint32_t vnum, int job, int motion, const char* clip, int grades) {
    r6m::SkillInfo s;
    s.vnum = vnum;
    s.job = job;
    s.motion = motion;
    s.animation = clip;
    s.grades = grades;
    return s;
  }
  void Effect(const std::string& name) {
    const std::string path = "effects/damage/" + name + ".mse";
    assets.platform.packed[path] = kDamageFinite;
    const r6m::EffectData* effect = r6m::FindEffect(assets.assets, path);
    ASSERT_NE(effect, nullptr) << path;
    effectNames[effect] = name;
  }
  // Knock-downs last a second each way, flinches half a second.
  void Hooks() { r6test::OpenGroundHooks(w.combatActors, 1, 1, 0.5, 1); }
  r6m::WindowContext Wired() {
    r6m::WindowContext c = Context();
    c.network = &net->client;
    c.tables = &tables;
    c.autoHunt = &hunt;
    return c;
  }
  r6m::AutoHunt hunt;
  r6net::Entity& Own() { return snapshot.entities[0]; }
  // Another character `d` units from the player along +y.
  r6net::Entity& Put(uint32_t vid, int race, uint8_t type, float d) {
    r6net::Entity e;
    e.vid = vid;
    e.race = uint16_t(race);
    e.type = type;
    e.empire = 2;
    e.position = {kX, kY + d, 0};
    snapshot.entities.push_back(e);
    return snapshot.entities.back();
  }
  r6net::Entity* Find(uint32_t vid) {
    for (r6net::Entity& e : snapshot.entities) {
      if (e.vid == vid) return &e;
    }
    return nullptr;
  }
  // The report as the client reads it off the wire.
  r6net::Damage Report(uint32_t vid, int amount, uint8_t flag) {
    game->line.Do([=](r6test::ServerLink& link) {
      link.Send("HEADER_GC_DAMAGE_INFO",
                {{"dwVID", int64_t(vid)}, {"damage", amount}, {"flag", int64_t(flag)}});
    });
    const bool came = net->WaitFor(
        [](const r6m::NetworkClient::Snapshot& s) { return !s.damages.empty(); });
    EXPECT_TRUE(came);
    return came ? net->snap.damages.back() : r6net::Damage{};
  }
  // One combat frame with these reports.
  void Frame(double at, std::vector<r6net::Damage> reports = {}) {
    now = at;
    snapshot.damages.assign(reports.begin(), reports.end());
    r6app::UpdateCombat(w, g, Wired(), Own(), now, float(kStep));
    snapshot.damages.clear();
  }
  // The effect names of the bursts, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const auto& b : w.flights.bursts) {
      const auto found = effectNames.find(b->instance.effect);
      names.push_back(found != effectNames.end() ? found->second : "?");
    }
    return names;
  }
  void Forget() {
    w.blows = {};
    w.flights.bursts.clear();
    for (auto it = w.combatActors.actors.begin(); it != w.combatActors.actors.end();) {
      it = it->first == kServerOwnVid ? std::next(it) : w.combatActors.actors.erase(it);
    }
    w.combatActors.actors[kServerOwnVid] = {};
    w.combatActors.actors[kServerOwnVid].mode = 2;
    snapshot.entities.resize(1);
  }

  std::unique_ptr<r6test::ClientRig> net;
  std::unique_ptr<r6test::InGame> game;
  r6m::GameTables tables;
  std::map<const r6m::EffectData*, std::string> effectNames;
};

// The profile's dodge and block bits. A profile without them dodges
// nothing: every report of a normal hit carries some flag, and a missing
// constant taken as all bits would turn each one into a miss.
TEST_F(DamageReports, DodgeBitsComeFromTheProfile) {
  EXPECT_EQ(r6app::DodgeBits(Wired()), uint32_t(kDodge | kBlock));
  EXPECT_EQ(r6app::DodgeBits(Context()), 0u);
  r6test::ClientRig bare;
  std::string error;
  ASSERT_TRUE(bare.client.profile.Load(bare.folder.path(), error)) << error;
  r6m::WindowContext c = Context();
  c.network = &bare.client;
  EXPECT_EQ(r6app::DodgeBits(c), 0u);
  w.targetVid = kFoe;
  Put(kFoe, kMonsterRace, 0, 300);
  r6net::Damage hit;
  hit.vid = kFoe;
  hit.damage = 6;
  hit.flag = kNormal;
  r6app::LandDamage(w, g, c, Own(), hit, kT, true);
  EXPECT_EQ(Shown(), std::vector<std::string>{"target_6"});
}

// A report on the player 0.4 s after the attacker's swing began lands at the
// swing's hit time, at most 1.5 s later, a shot's after 3 s; a swing cut
// short before or while the blow waits lands it at once without the hit
// effect or the hurt clip, as does a monster's attack that had to wait. The
// number shows either way.
TEST_F(DamageReports, ReportsOnThePlayerLandWhenTheAttackersSwingHits) {
  enum Cut { kNone, kDeadAtReport, kDownAtReport, kDiesWhileHeld, kDownWhileHeld, kOtherAction };
  struct Row {
    const char* label;
    uint8_t type;
    float distance;
    int64_t attackAgoMs;  // -1: no attack
    int mobMotion;
    float hitTime;  // the clip's attack row; NAN: no row
    bool shooter;
    Cut cut;
    int64_t deferredAgoMs;  // -1: none
    double lands;           // seconds after the report
    bool loud;
  };
  const Row rows[] = {
      {"hit time 0.9", 0, 300, 400, -1, 0.9f, false, kNone, -1, 0.5, true},
      {"hit time 3, capped", 0, 300, 400, -1, 3, false, kNone, -1, 1.5, true},
      {"a special clip's hit time", 0, 300, 500, 1, 1.25f, false, kNone, -1, 0.75, true},
      {"exactly 800 away", 0, 800, 400, -1, 0.9f, false, kNone, -1, 0.5, true},
      {"801 away explains nothing", 0, 801, 400, -1, 0.9f, false, kNone, -1, 0, true},
      {"an attack 1.6 s old explains nothing", 0, 300, 1600, -1, 3, false, kNone, -1, 0, true},
      {"no attack row", 0, 300, 400, -1, NAN, false, kNone, -1, 0, true},
      {"a row without hit time", 0, 300, 400, -1, -1, false, kNone, -1, 0, true},
      {"a shooting clip at 3000", 0, 3000, 400, -1, 0.9f, true, kNone, -1, 3, true},
      {"a shooting clip beyond 3000", 0, 3001, 400, -1, 0.9f, true, kNone, -1, 0, true},
      {"the attacker died", 0, 300, 400, -1, 0.9f, false, kDeadAtReport, -1, 0, false},
      {"the attacker lies knocked down", 0, 300, 400, -1, 0.9f, false, kDownAtReport, -1, 0,
       false},
      {"dies while the blow waits", 0, 300, 400, -1, 0.9f, false, kDiesWhileHeld, -1, 0.2, false},
      {"knocked down while it waits", 0, 300, 400, -1, 3, false, kDownWhileHeld, -1, 0.2, false},
      {"turns to another action", 0, 300, 400, -1, 3, false, kOtherAction, -1, 0.2, false},
      {"a deferred attack 0.3 s old", 0, 300, 400, -1, 0.9f, false, kNone, 300, 0, false},
      {"a deferred attack 0.5 s old", 0, 300, 400, -1, 0.9f, false, kNone, 500, 0.5, true},
      {"a deferred attack older than the swing", 0, 300, 200, -1, 0.9f, false, kNone, 300, 0.7,
       true},
      {"another player", 6, 300, 400, -1, 0.9f, false, kNone, -1, 0, true},
  };
  r6m::RaceAssets& a = assets.assets;
  const r6m::Model& monster = *a.raceModels[kMonsterRace];
  const int attack = monster.FindAnimation("NORMAL_ATTACK");
  const int special = monster.FindAnimation("SPECIAL1");
  const int64_t reportMs = int64_t(kT * 1000);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Forget();
    a.attackTimings.clear();
    a.flyEvents.clear();
    const int clip = row.mobMotion < 0 ? attack : special;
    if (!std::isnan(row.hitTime)) a.attackTimings[kMonsterRace][clip].b = row.hitTime;
    if (row.shooter) a.flyEvents[kMonsterRace][clip].push_back({0.5f, "", nullptr});
    const int race = row.type == 6 ? kPlayerRace : kMonsterRace;
    r6net::Entity& foe = Put(kFoe, race, row.type, row.distance);
    foe.lastAttackMs = row.attackAgoMs < 0 ? -1 : reportMs - row.attackAgoMs;
    foe.mobSkillArg = row.mobMotion;
    r6app::CombatActors::Actor& actor = w.combatActors.actors[kFoe];
    actor.mode = 0;
    actor.monster = row.type == 0;
    actor.actionStart = foe.lastAttackMs;
    actor.position[0] = foe.position[0], actor.position[1] = foe.position[1];
    if (row.deferredAgoMs >= 0) actor.deferredAt = reportMs - row.deferredAgoMs;
    if (row.cut == kDeadAtReport) actor.dead = true;
    if (row.cut == kDownAtReport) actor.reaction = 2, actor.reactionStart = kT - 0.1;

    Frame(kT, {Report(kServerOwnVid, 35, kNormal)});
    double landed = -1;
    for (int k = 1; landed < 0 && k <= 80; ++k) {
      if (!w.flights.bursts.empty()) {
        landed = now;
        break;
      }
      if (k == 4) {
        r6app::CombatActors::Actor& later = w.combatActors.actors[kFoe];
        if (row.cut == kDiesWhileHeld) Find(kFoe)->dead = true;
        if (row.cut == kDownWhileHeld) later.reaction = 2, later.reactionStart = kT + 0.2;
        if (row.cut == kOtherAction) later.actionStart += 1000;
      }
      Frame(kT + k * kStep);
    }
    if (landed < 0 && !w.flights.bursts.empty()) landed = now;
    ASSERT_GE(landed, 0) << "never landed";
    EXPECT_GE(landed - kT, row.lands - 1e-6);
    EXPECT_LT(landed - kT, row.lands + kStep - 1e-6);
    EXPECT_TRUE(w.blows.heldBlows.empty());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"damage_5", "damage_3"}));
    EXPECT_EQ(w.blows.hurtAtMs, row.loud ? int64_t(landed * 1000) : -1);
  }
}

// Held blows keep their order; each lands at its own time.
TEST_F(DamageReports, HeldBlowsLandInTheirOwnOrder) {
  r6m::RaceAssets& a = assets.assets;
  const int attack = a.raceModels[kMonsterRace]->FindAnimation("NORMAL_ATTACK");
  a.attackTimings[kMonsterRace][attack].b = 1;
  r6net::Entity& foe = Put(kFoe, kMonsterRace, 0, 300);
  foe.lastAttackMs = int64_t(kT * 1000);
  Frame(kT, {Report(kServerOwnVid, 1, kNormal), Report(kServerOwnVid, 2, kNormal)});
  ASSERT_EQ(w.blows.heldBlows.size(), 2u);
  EXPECT_EQ(w.blows.heldBlows[0].attacker, kFoe);
  EXPECT_EQ(w.blows.heldBlows[0].attackStart, int64_t(kT * 1000));
  Frame(kT + 0.5);
  EXPECT_EQ(w.blows.heldBlows.size(), 2u);
  Frame(kT + 1);
  EXPECT_TRUE(w.blows.heldBlows.empty());
  // The second report used the other digit set.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"damage_1", "damage_1_2"}));
}

// Dodged or blocked: "miss" over the player, "target_miss" over the target,
// nothing over anyone else; no hit, no hurt clip and the digit set stays.
// With show_damage off the blow still lands, without a number.
TEST_F(DamageReports, DodgedReportsShowOnlyAMiss) {
  struct Row {
    const char* label;
    uint32_t victim;
    uint8_t flag;
    bool showDamage;
    std::vector<std::string> shown;
    bool hurt;
  };
  const Row rows[] = {
      {"dodged by the player", kServerOwnVid, kDodge | kNormal, true, {"miss"}, false},
      {"blocked by the player", kServerOwnVid, kBlock, true, {"miss"}, false},
      {"dodged by the target", kFoe, kDodge, true, {"target_miss"}, false},
      {"dodged by someone else", kFoe + 1, kDodge, true, {}, false},
      {"a hit on the target", kFoe, kNormal, true, {"target_2", "target_4"}, false},
      {"a hit on someone else", kFoe + 1, kNormal, true, {}, false},
      {"a hit on the player", kServerOwnVid, kNormal, true, {"damage_2", "damage_4"}, true},
      {"show_damage off", kServerOwnVid, kNormal, false, {}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Forget();
    Put(kFoe, kMonsterRace, 0, 300);
    Put(kFoe + 1, kMonsterRace, 0, 400);
    w.targetVid = kFoe;
    settings.options.show_damage = row.showDamage;
    Frame(kT, {Report(row.victim, 42, row.flag)});
    EXPECT_EQ(Shown(), row.shown);
    EXPECT_EQ(w.blows.hurtAtMs, row.hurt ? int64_t(kT * 1000) : -1);
    EXPECT_EQ(w.blows.damageAlt, row.hurt && row.showDamage);
  }
}

// The names of a number: the player's two digit sets take turns with every
// blow not dodged, even one of 0; at most the eight lowest digits, lowest
// first; nothing for 0 or less.
TEST(DamageNames, DigitSetsAndDigits) {
  struct Row {
    bool onPlayer, dodged;
    int32_t amount;
    bool alt;
    std::vector<std::string> names;
    bool altAfter;
  };
  const Row rows[] = {
      {true, false, 35, false, {"damage_5", "damage_3"}, true},
      {true, false, 35, true, {"damage_1_5", "damage_1_3"}, false},
      {true, false, 0, false, {}, true},
      {true, false, -7, true, {}, false},
      {true, false, 100, false, {"damage_0", "damage_0", "damage_1"}, true},
      {false, false, 1234567890, false,
       {"target_0", "target_9", "target_8", "target_7", "target_6", "target_5", "target_4",
        "target_3"},
       false},
      {false, false, 2147483647, true,
       {"target_7", "target_4", "target_6", "target_3", "target_8", "target_4", "target_7",
        "target_4"},
       true},
      {true, false, 12345678, false,
       {"damage_8", "damage_7", "damage_6", "damage_5", "damage_4", "damage_3", "damage_2",
        "damage_1"},
       true},
      {true, true, 35, false, {"miss"}, false},
      {false, true, 35, true, {"target_miss"}, true},
  };
  for (const Row& row : rows) {
    bool alt = row.alt;
    EXPECT_EQ(r6app::DamageNames(row.onPlayer, row.dodged, row.amount, alt), row.names)
        << row.amount;
    EXPECT_EQ(alt, row.altAfter) << row.amount;
  }
}

// Digits stand 30 units apart along the effect camera's right on the ground,
// the lowest at the anchor, each turned to face the screen; an unknown
// digit effect leaves its place empty. The anchor stands on the model: the
// mount's when riding, 180 without one; the player's at the player's place.
TEST_F(DamageReports, DigitsStandAlongTheEffectCamerasRight) {
  assets.platform.packed.erase("effects/damage/target_7.mse");
  assets.assets.effectLibrary.Clear();
  assets.assets.effectSounds.clear();
  effectNames.clear();
  for (const char* name : {"target_1", "target_2", "damage_1", "damage_2", "damage_7"}) {
    Effect(name);
  }
  struct Row {
    const char* label;
    float right[3];
    uint32_t victim;
    int race;
    uint32_t mount;
    std::vector<float> offsets;  // along r, one per burst
    float height;
  };
  const Row rows[] = {
      {"the target, r along x", {1, 0, 0}, kFoe, kMonsterRace, 0, {0, 60}, 150},
      {"the target, r turned", {0.6f, 0.25f, 0.8f}, kFoe, kMonsterRace, 0, {0, 60}, 150},
      {"a target riding", {0, 0, -2}, kFoe, kMonsterRace, kMountRace, {0, 60}, 240},
      {"a target without model", {1, 0, 0}, kFoe, 9999, 0, {0, 60}, 180},
      {"the player", {0.6f, 0, -0.8f}, kServerOwnVid, kOwnRace, 0, {0, 30, 60}, 170},
      {"a screen looking straight down the right", {0, 1, 0}, kFoe, kMonsterRace, 0, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Forget();
    std::copy(row.right, row.right + 3, assets.assets.effectCamera.right);
    r6net::Entity& foe = Put(kFoe, row.race, 0, 300);
    foe.position[0] += 123;
    foe.mount = row.victim == kFoe ? row.mount : 0;
    Own().position = {kX + 55, kY - 77, 0};  // the server's place; the player's stands
    w.targetVid = kFoe;
    r6net::Damage report;
    report.vid = row.victim;
    report.damage = 172;
    r6app::ShowDamage(w, g, Wired(), Own(), report, false);
    ASSERT_EQ(w.flights.bursts.size(), row.offsets.size());
    const float length = std::hypot(row.right[0], row.right[2]);
    const float rx = row.right[0] / length, rz = row.right[2] / length;
    const float ax = row.victim == kServerOwnVid ? kX : kX + 123;
    const float ay = row.victim == kServerOwnVid ? kY : kY + 300;
    for (size_t i = 0; i < row.offsets.size(); ++i) {
      const float* m = w.flights.bursts[i]->matrix;
      const float expected[16] = {rx, 0, rz, 0, rz, 0, -rx, 0, 0, 1, 0, 0,
                                  ax - row.offsets[i] * rx, row.height,
                                  ay - row.offsets[i] * rz, 1};
      for (int j = 0; j < 16; ++j) EXPECT_NEAR(m[j], expected[j], 1e-3) << i << " " << j;
    }
    if (&row == &rows[0]) {
      // Facing a screen whose right is +x is the effect basis itself.
      const float* m = w.flights.bursts[0]->matrix;
      for (int j = 0; j < 12; ++j) EXPECT_FLOAT_EQ(m[j], r6m::kEffectBasis[j]) << j;
    }
  }
  // No victim in the snapshot: nothing, and the digit set does not turn.
  Forget();
  r6net::Damage gone;
  gone.vid = kFoe;
  gone.damage = 5;
  w.targetVid = kFoe;
  r6app::ShowDamage(w, g, Wired(), Own(), gone, false);
  EXPECT_TRUE(w.flights.bursts.empty());
}

// Another player's blow: the first attackable player within 500 whose
// action began at most 1.5 s ago; the hit kind of his clip's attack row
// knocks the player down, else he flinches; from behind when both face
// within 90 degrees of the same way; during a skill swing only a shake.
TEST_F(DamageReports, AnotherPlayersBlowThroughTheDuelBlow) {
  const r6m::Model& duelist = *assets.assets.raceModels[kPlayerRace];
  struct Row {
    const char* label;
    float distance;
    int64_t agoMs;
    uint8_t empire;
    int attackArg, skillMotion;
    const char* knockClip;  // the clip whose row has hit kind 1; null: none
    float rotation;         // the attacker's; the player faces 0
    bool skillSwing;
    bool found;
    int reaction;  // of the own actor
    bool fromBehind;
    bool shaken;
  };
  const Row rows[] = {
      {"a plain blow", 300, 200, 2, 0, -1, nullptr, 180, false, true, 1, false, false},
      {"from behind", 300, 200, 2, 0, -1, nullptr, 60, false, true, 1, true, false},
      {"exactly 90 degrees off", 300, 200, 2, 0, -1, nullptr, 90, false, true, 1, true, false},
      {"a knocking combo step", 300, 200, 2, 15, -1, "COMBO_2", 180, false, true, 2, false,
       false},
      {"another step's row", 300, 200, 2, 15, -1, "NORMAL_ATTACK", 180, false, true, 1, false,
       false},
      {"a step below 14 is the first", 300, 200, 2, 3, -1, "NORMAL_ATTACK", 180, false, true, 2,
       false, false},
      {"a skill's grade clip", 300, 200, 2, 0, 30, "SKILL/STAB_2", 180, false, true, 2, false,
       false},
      {"a skill's base clip", 300, 200, 2, 0, 5, "SKILL/STAB", 180, false, true, 2, false,
       false},
      {"a skill nobody has", 300, 200, 2, 0, 7, "NORMAL_ATTACK", 180, false, true, 1, false,
       false},
      {"during a skill swing only shakes", 300, 200, 2, 15, -1, "COMBO_2", 180, true, true, 0,
       false, true},
      {"exactly 500 away", 500, 200, 2, 0, -1, nullptr, 180, false, true, 1, false, false},
      {"501 away", 501, 200, 2, 0, -1, nullptr, 180, false, false, 0, false, false},
      {"1.6 s old", 300, 1600, 2, 0, -1, nullptr, 180, false, false, 0, false, false},
      {"not attackable", 300, 200, 1, 0, -1, nullptr, 180, false, false, 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Forget();
    assets.assets.attackTimings.clear();
    if (row.knockClip) {
      assets.assets.attackTimings[kPlayerRace][duelist.FindAnimation(row.knockClip)].d = 1;
    }
    r6net::Entity& foe = Put(kFoe, kPlayerRace, 6, row.distance);
    foe.empire = row.empire;
    foe.lastAttackMs = int64_t(kT * 1000) - row.agoMs;
    foe.attackArg = row.attackArg;
    foe.attackSkill = row.skillMotion;
    foe.rotation = row.rotation;
    w.playerRotation = 0;
    w.swing = {};
    w.swing.swinging = row.skillSwing;
    w.swing.swingSkill = row.skillSwing ? 35 : 0;
    w.skills.pendingSkill = 9;
    w.blows.duelBlowUntil = kT + 1;
    EXPECT_EQ(r6app::DuelBlowLands(w, g, Wired(), Own(), kT), row.found);
    const r6app::CombatActors::Actor& self = w.combatActors.actors[kServerOwnVid];
    EXPECT_EQ(self.reaction, row.reaction);
    if (row.reaction != 0) {
      EXPECT_EQ(self.fromBehind, row.fromBehind);
    }
    EXPECT_EQ(self.shakeUntil > kT, row.shaken);
    EXPECT_EQ(w.blows.duelBlowUntil, row.found ? 0 : kT + 1);
    // Thrown down, the player's swing and pending skill end.
    EXPECT_EQ(w.skills.pendingSkill, row.reaction == 2 ? 0u : 9u);
    EXPECT_EQ(w.swing.swinging, row.skillSwing && row.reaction != 2);
  }
}

// A blow on the player while an attackable player walks up with an attack
// order: the frame tries his blow for 1.5 s, once he swings; later swings
// are not his blow on this report.
TEST_F(DamageReports, TheDuelBlowIsRetriedWhileAPlayerWalksUp) {
  for (const double swingsAfter : {1.0, 1.6}) {
    SCOPED_TRACE(swingsAfter);
    Forget();
    Put(kFoe, kPlayerRace, 6, 300);
    r6app::CombatActors::Actor& walker = w.combatActors.actors[kFoe];
    walker.mode = 0;
    walker.walking = true;
    walker.pendingKind = r6net::Order::kAttack;
    Frame(kT, {Report(kServerOwnVid, 3, kNormal)});
    EXPECT_DOUBLE_EQ(w.blows.duelBlowUntil, kT + 1.5);
    EXPECT_EQ(w.combatActors.actors[kServerOwnVid].reaction, 0);
    for (int k = 1; k <= 40; ++k) {
      const double at = kT + k * kStep;
      if (std::fabs(at - kT - swingsAfter) < 1e-6) Find(kFoe)->lastAttackMs = int64_t(at * 1000);
      Frame(at);
    }
    const bool struck = swingsAfter < 1.5;
    EXPECT_EQ(w.combatActors.actors[kServerOwnVid].reaction, struck ? 1 : 0);
    EXPECT_DOUBLE_EQ(w.blows.duelBlowUntil, struck ? 0 : kT + 1.5);
  }
}

// While hunting, the damage taken is kept for its last 3 seconds only, with
// skills off as well; blows of 0 are not counted.
TEST_F(DamageReports, TheHuntsDamageListKeepsThreeSeconds) {
  hunt.view.hunting = true;
  hunt.startId = kServerOwnVid;  // switched on for this character
  hunt.view.toggles[r6m::kHuntSkills] = false;
  snapshot.timedAffects[{706, 0}] = {706, 0, 0, 0};  // the premium the hunt runs on
  Frame(kT, {Report(kServerOwnVid, 10, kNormal)});
  Frame(kT + 1, {Report(kServerOwnVid, 20, kNormal), Report(kServerOwnVid, 0, kNormal)});
  Frame(kT + 3, {Report(kServerOwnVid, 30, kNormal)});
  EXPECT_EQ(w.hunt.recentDamage.size(), 3u);
  Frame(kT + 3.5, {Report(kServerOwnVid, 40, kNormal)});
  ASSERT_EQ(w.hunt.recentDamage.size(), 3u);
  EXPECT_EQ(w.hunt.recentDamage.front().first, kT + 1);
  EXPECT_EQ(w.hunt.recentDamage.back().second, 40);
}

}  // namespace
