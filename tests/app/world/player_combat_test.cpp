// The player's combat: the bodies file and the melee reach, the swing's times
// at several attack speeds with the race's attack rows, the combo steps of
// held and paused attacks, the pending skill's charge and stall, the
// automatic target choice, the desktop's single blow, and the packets a
// scripted game server receives from all of it.
#include "app/world/player_combat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/world/melee_reach.h"
#include "app/world/world_frame.h"
#include "app/files/asset_reader.h"
#include "net/world_records.h"
#include "tests/app/world/actor_hooks.h"
#include "tests/app/world/combat_rig.h"
#include "tests/app/world/safe_ground_map.h"
#include "tests/app/world/wire_cases.h"
#include "tests/net/client/client_rig.h"
#include "tests/world/race_assets_test_support.h"
#include "tests/world/terrain_test_support.h"
#include "ui/tables/skill_book.h"
#include "world/race_assets.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using r6test::WireLe32;

constexpr uint32_t kOwn = r6test::kCombatOwnVid;

class Combat : public r6test::CombatRig {
 public:
  void SetUp() override {
    CombatRig::SetUp();
    snapshot.skillLevels.resize(200);
    tables.gameStrings.table["UNUSED"] = "-";
    touchControls.desktop = true;
  }

  // A monster (or another kind) `d` units ahead of the player's start (+y).
  r6net::Entity& Put(uint32_t vid, float d, uint8_t type = 0, float degrees = 0) {
    r6net::Entity e;
    e.vid = vid;
    e.type = type;
    e.empire = 2;
    const float r = degrees * 3.14159265358979f / 180;
    e.position = {10000 + d * std::sin(r), 20000 + d * std::cos(r), 0};
    snapshot.entities.push_back(e);
    return snapshot.entities.back();
  }
  // The race model of the player: clips by name and length.
  void Model(const std::vector<std::pair<std::string, float>>& clips) {
    auto model = std::make_shared<r6m::Model>();
    for (const auto& [name, seconds] : clips) {
      r6m::Model::Animation a;
      a.name = name;
      a.duration = seconds;
      model->animations.push_back(a);
    }
    assets.raceModels[0] = model;
  }
  // One combat frame at `at` seconds.
  void Frame(double at, float dt = 0.05f) {
    now = at;
    r6app::UpdateCombat(w, g, Wired(), Player(), now, dt);
  }
  void Swing(const r6net::Entity* target) {
    r6app::StartSwing(w, &assets, Wired(), Player(), target, now);
  }
  float Reach(const r6net::Entity& target) {
    return r6app::MeleeReach(w, Context(), Player(), target);
  }
  void Target(uint32_t vid) {
    w.targetVid = vid;
    w.attackTarget = true;
  }
};

class CombatWire : public r6test::WireFixture<Combat> {
 protected:
  std::vector<Lines> Cases(size_t cases) { return r6test::WireCases(*game, cases, &Line, false); }
  // Movement packets by function: "stop", "walk", "combo N" or "skill N".
  static std::string Line(const r6test::ClientPacket& p) {
    const Bytes& b = p.bytes;
    const auto n = [](auto v) { return std::to_string(v); };
    if (p.name == "HEADER_CG_MOVE" && b.size() >= 4) {
      if (b[1] == 0) return "stop";
      if (b[1] == 1) return "walk";
      if (b[1] == 3) return "combo " + n(b[2]);
      if (b[1] & 0x80) return "skill " + n(b[1] & 0x7F);
      return "move " + n(b[1]);
    }
    if (p.name == "HEADER_CG_USE_SKILL" && b.size() >= 9) {
      return "use " + n(WireLe32(b, 1)) + " " + n(WireLe32(b, 5));
    }
    if (p.name == "HEADER_CG_ATTACK" && b.size() >= 6) return "attack " + n(WireLe32(b, 2));
    if (p.name == "HEADER_CG_TARGET" && b.size() >= 5) return "target " + n(WireLe32(b, 1));
    if (p.name == "HEADER_CG_FLY_TARGETING" && b.size() >= 5) return "fly " + n(WireLe32(b, 1));
    if (p.name == "HEADER_CG_SHOOT") return "shoot";
    return {};
  }
};

// "text/bodies.txt": pairs up to the first that does not read, a later pair
// replacing an earlier one; no comment lines, so a '#' first yields nothing.
TEST(ReadBodies, PairsUpToTheFirstThatDoesNotRead) {
  struct Row {
    const char* text;
    r6app::BodyTable expected;
  } rows[] = {
      {"0 40\n101 60.5\r\n20110\t90", {{0, 40}, {101, 60.5f}, {20110, 90}}},
      {"0 40 0 45", {{0, 45}}},
      {"# radii\n0 40\n", {}},
      {"0 40\n1 x\n2 50\n", {{0, 40}}},
      {"0 40\n1.5 50\n", {{0, 40}}},
      {"0 40\n1 nan\n", {{0, 40}}},
      {"0 40\n7", {{0, 40}}},
      {"", {}},
  };
  for (const Row& row : rows) {
    r6app::BodyTable table;
    r6app::ReadBodies(row.text, table);
    EXPECT_EQ(table, row.expected) << row.text;
  }
}

// The reach of a plain attack: a bow 2200 past the target's body, a rider at
// least 200 and his mount's body, on foot both bodies and 30 but at least
// 200; without the file (or with a '#' line first) every body is 0. The file
// is asked for once, however often it is missing.
TEST_F(Combat, MeleeReachFromTheBodies) {
  const char* kBodies = "0 40\n101 60\n102 200\n20110 90\n20111 300\n";
  struct Row {
    const char* label;
    const char* bodies;  // null: no file
    uint32_t mount;
    uint16_t targetRace;
    bool bow;
    float expected;
  } rows[] = {
      {"on foot, small bodies", kBodies, 0, 101, false, 200},
      {"on foot, a large target", kBodies, 0, 102, false, 270},
      {"riding, a large target", kBodies, 20110, 102, false, 350},
      {"riding, a small target", kBodies, 20110, 101, false, 210},
      {"riding a large mount", kBodies, 20111, 0, false, 385},
      {"a bow", kBodies, 0, 101, true, 2260},
      {"a bow while riding", kBodies, 20111, 102, true, 2400},
      {"no file", nullptr, 0, 102, false, 200},
      {"no file, riding", nullptr, 20111, 102, false, 200},
      {"no file, a bow", nullptr, 0, 102, true, 2200},
      {"a comment line first", "# bodies\n0 40\n102 200\n", 0, 102, false, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    platform.packed.clear();
    platform.asked.clear();
    if (row.bodies) platform.packed["text/bodies.txt"] = row.bodies;
    w.bodyTable.clear();
    snapshot.inventory.clear();
    if (row.bow) WearBow(true);
    Player().mount = row.mount;
    Player().race = 0;
    r6net::Entity& target = Put(900, 5000);
    target.race = row.targetRace;
    Frame(now + 1);
    Frame(now + 1);
    EXPECT_EQ(Reach(snapshot.entities.back()), row.expected);
    EXPECT_EQ(std::count(platform.asked.begin(), platform.asked.end(), "text/bodies.txt"), 1);
    snapshot.entities.pop_back();
  }
}

// A target exactly at the reach is struck where the player stands; a little
// farther the player walks to it and no swing starts.
TEST_F(Combat, ATargetExactlyAtReachIsAttacked) {
  Put(900, 200);
  Target(900);
  Frame(now);
  EXPECT_TRUE(w.swing.swinging);
  EXPECT_EQ(w.swing.swingTarget, 900u);
  EXPECT_EQ(w.playerY, 20000);

  w.swing = {};
  snapshot.entities[1].position[1] = 20000 + 200.5f;
  Frame(now + 1);
  EXPECT_FALSE(w.swing.swinging);
  EXPECT_GT(w.playerY, 20000);
  EXPECT_TRUE(w.attackTarget);
}

// The first combat step of a character the movement does not know yet
// measures from where the character stands, not from the origin a new world
// frame starts with: a target in reach is struck at once, and the automatic
// attack finds the monster beside it.
TEST_F(Combat, TheFirstStepMeasuresFromTheCharacter) {
  Put(900, 150);
  struct Row {
    const char* label;
    bool automatic;
  } rows[] = {{"a target in reach", false}, {"the automatic choice", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    w.movement = {};
    w.playerX = w.playerY = 0;
    w.swing = {};
    w.combat = {};
    w.targetVid = 0;
    w.attackTarget = false;
    if (row.automatic) {
      w.combat.autoAttack = true;
    } else {
      Target(900);
    }
    Frame(now + 10);
    EXPECT_EQ(w.targetVid, 900u);
    EXPECT_TRUE(w.swing.swinging);
    EXPECT_EQ(w.swing.swingTarget, 900u);
    EXPECT_EQ(w.playerX, 10000);
    EXPECT_EQ(w.playerY, 20000);
  }
}

// The walk to a target comes into reach however long the frames: with bodies
// of 50 and 150 (reach 230) a step of 45 units (a frame of 0.1 s) would
// otherwise end in the target's body, be undone, and leave the player
// standing 240 units away for good.
TEST_F(Combat, TheApproachEndsInReachOnSlowFrames) {
  platform.packed["text/bodies.txt"] = "0 50\n101 150\n";
  Player().race = 0;
  Player().movingSpeed = 100;  // 450 units a second
  Put(900, 600).race = 101;
  for (const float dt : {0.1f, 0.05f, 0.02f}) {
    SCOPED_TRACE(dt);
    w.movement = {};
    w.swing = {};
    Target(900);
    double t = now;
    for (int i = 0; i < 200 && !w.swing.swinging; ++i) Frame(t += dt, dt);
    EXPECT_TRUE(w.swing.swinging);
    EXPECT_EQ(w.swing.swingTarget, 900u);
    EXPECT_GE(w.playerY, 20000 + 600 - 230);
    EXPECT_LT(w.playerY, 20000 + 600 - 200);  // never into the body
  }
}

// A swing's times: the clip's length (at least 0.4 s, 0.8 s without one),
// the blow at 0.45 and the next step at 0.9 of it, all divided by the attack
// speed factor (an attack speed below 1 plays at 1). The race's attack row
// replaces the length, the blow and (within the length) the next step, and
// gives the blow's kind (0 read as 2), parameter, lunge and hiding time.
TEST_F(Combat, SwingTimesFollowTheAttackSpeedAndTheAttackRow) {
  struct Row {
    const char* label;
    float clipLength;  // 0: no model
    int attackSpeed;
    bool row;
    r6m::AttackTiming timing;
    double length, hit, next;
    int kind;
    float param, lunge, hide;
  } rows[] = {
      {"no model", 0, 100, false, {}, 0.8, 0.36, 0.72, 2, 0, 0, 0},
      {"a clip", 1.2f, 100, false, {}, 1.2, 0.54, 1.08, 2, 0, 0, 0},
      {"a clip at 150", 1.2f, 150, false, {}, 0.8, 0.36, 0.72, 2, 0, 0, 0},
      {"a clip at 0", 1.2f, 0, false, {}, 1.2, 0.54, 1.08, 2, 0, 0, 0},
      {"a short clip", 0.2f, 100, false, {}, 0.4, 0.18, 0.36, 2, 0, 0, 0},
      {"no model at 150", 0, 150, false, {}, 0.8 / 1.5, 0.36 / 1.5, 0.72 / 1.5, 2, 0, 0, 0},
      {"a row at 150", 1.2f, 150, true, {1.5f, 0.3f, 2.0f, 0, 7, 35, 0.25f}, 1.0, 0.2, 1.0, 2,
       7, 35, 0.25f},
      {"a row's own times", 1.2f, 100, true, {0, 0, 0.5f, 1, 3, 0, 0}, 1.2, 0, 0.5, 1, 3, 0, 0},
      {"a row without times", 1.2f, 100, true, {0, -1, 0, 4, 0, -20, 0}, 1.2, 0.54, 1.08, 4, 0,
       -20, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    assets.raceModels.clear();
    assets.attackTimings.clear();
    if (row.clipLength > 0) Model({{"COMBO_1", row.clipLength}});
    if (row.row) assets.attackTimings[0][0] = row.timing;
    Player().attackSpeed = row.attackSpeed;
    w.swing = {};
    Swing(nullptr);
    const r6app::SkillSwing& s = w.swing;
    ASSERT_TRUE(s.swinging);
    EXPECT_NEAR(s.swingLength, row.length, 1e-6);
    EXPECT_NEAR(s.hitAt, row.hit, 1e-6);
    EXPECT_NEAR(s.nextAttackAt, row.next, 1e-6);
    EXPECT_EQ(s.hitKind, row.kind);
    EXPECT_EQ(s.hitParam, row.param);
    EXPECT_EQ(s.lungeDistance, row.lunge);
    EXPECT_EQ(s.hideAfterHit, row.hide);
    EXPECT_EQ(s.swingClip, row.clipLength > 0 ? 0 : -1);
  }
}

// A rider's combo past his last clip goes back to step 1; no swing at all
// on a first-grade horse, a mount without a first combo clip, or in wedding
// clothes.
TEST_F(Combat, RidersCombosAndRefusedSwings) {
  Model({{"HORSE/COMBO_1", 1.0f}, {"HORSE/COMBO_2", 1.0f}});
  Player().mount = 20110;
  const int indices[] = {0, 1, 1, 1};
  const int motions[] = {1, 2, 2, 2};
  for (int i = 0; i < 4; ++i) {
    now += 0.95;  // past each swing's next-attack time
    Swing(nullptr);
    EXPECT_EQ(w.swing.comboIndex, indices[i]) << i;
    EXPECT_EQ(w.swing.comboMotion, motions[i]) << i;
    EXPECT_EQ(w.swing.swingStart, now) << i;
  }

  struct Row {
    const char* label;
    uint32_t mount;
    uint32_t armour;
    std::vector<std::pair<std::string, float>> clips;
  } rows[] = {
      {"a first-grade horse", 20102, 0, {{"HORSE/COMBO_1", 1.0f}}},
      {"no first combo clip for the rider", 20110, 0, {{"COMBO_1", 1.0f}}},
      {"wedding clothes", 0, 11902, {{"COMBO_1", 1.0f}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Model(row.clips);
    Player().mount = row.mount;
    Player().parts[0] = row.armour;
    w.swing = {};
    Swing(nullptr);
    EXPECT_FALSE(w.swing.swinging);
  }
}

// Safe ground, on a random map of the terrain tests whose cells the map
// writer reports: a bow is refused on it even without a target, a target on
// it refuses the swing, and a melee swing at nothing is never refused.
TEST_F(Combat, SafeGroundRefusesSwingsFromItAndOnIt) {
  r6test::DataFolder data;
  float safe[2] = {}, open[2] = {};
  ASSERT_NO_FATAL_FAILURE(r6test::LoadSafeGroundMap(w.terrain, data, safe, open));
  struct Row {
    const char* label;
    const float* player;
    const float* monster;  // null: no target
    bool bow;
    const char* key;  // "" swings
  } rows[] = {
      {"a bow on safe ground", safe, nullptr, true, "CANNOT_ATTACK_SELF_IN_SAFE"},
      {"a bow from open ground", open, nullptr, true, ""},
      {"a melee swing at nothing on safe ground", safe, nullptr, false, ""},
      {"at a target from safe ground", safe, open, false, "CANNOT_ATTACK_SELF_IN_SAFE"},
      {"at a target on safe ground", open, safe, false, "CANNOT_ATTACK_DEST_IN_SAFE"},
      {"at a target on open ground", open, open, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    snapshot.entities.resize(1);
    snapshot.inventory.clear();
    if (row.bow) WearBow(true);
    w.swing = {};
    w.bubbles.clear();
    w.playerX = row.player[0], w.playerY = row.player[1];
    const r6net::Entity* target = nullptr;
    if (row.monster) {
      target = &Put(700, 0);
      snapshot.entities.back().position = {row.monster[0], row.monster[1], 0};
    }
    w.targetVid = 0, w.attackTarget = false;
    if (row.monster) Target(700);
    Swing(target);
    const auto said = w.bubbles.find(kOwn);
    const std::string key = row.key;
    EXPECT_EQ(said == w.bubbles.end() ? std::u32string() : said->second.text,
              std::u32string(key.begin(), key.end()));
    EXPECT_EQ(w.swing.swinging, key.empty());
    EXPECT_EQ(w.attackTarget, key.empty() && row.monster);
  }
  w.terrain.Destroy();
}

// A skill reads the same columns of the row as a plain swing.
TEST_F(Combat, ASkillTakesTheAttackRowAsASwingDoes) {
  Model({{"SKILL/SPIN", 1.0f}});
  assets.attackTimings[0][0] = {1.5f, 0.3f, 2.0f, 0, 7, 35, 0.25f};
  r6m::SkillInfo skill;
  skill.vnum = 35;
  skill.animation = "SPIN";
  r6app::StartSkill(w, &assets, Context(), Player(), skill, nullptr, now);
  EXPECT_EQ(w.swing.hitKind, 2);
  EXPECT_EQ(w.swing.hitParam, 7);
  EXPECT_EQ(w.swing.lungeDistance, 35);
  EXPECT_EQ(w.swing.hideAfterHit, 0.25f);
}

// Held attack: each swing after the last one's next-attack time is the next
// combo step (motions 14, 15, 16 reported); past the last clip the combo
// waits for the swing to end, and after a pause it starts over at step 0.
TEST_F(CombatWire, ComboStepsOfQuickPressesAndAfterAPause) {
  Model({{"COMBO_1", 1.0f}, {"COMBO_2", 1.0f}, {"COMBO_3", 1.0f}});
  touchControls.SetKeyAttack(true, now);
  const double t0 = now;
  struct Step {
    double at;
    int index;  // -1: no swing plays
    double start;
  } steps[] = {
      {0, 0, 0},      {0.5, 0, 0},      {0.95, 1, 0.95}, {1.9, 2, 1.9},
      {2.85, 2, 1.9}, {2.95, 0, 2.95}, {3.9, 1, 3.9},
  };
  for (const Step& step : steps) {
    Frame(t0 + step.at);
    SCOPED_TRACE(step.at);
    EXPECT_TRUE(w.swing.swinging);
    EXPECT_EQ(w.swing.comboIndex, step.index);
    EXPECT_NEAR(w.swing.swingStart, t0 + step.start, 1e-9);
  }
  EndCase();
  // Let go; the swing ends, and the next press is step 0 again.
  touchControls.SetKeyAttack(false, now);
  Frame(t0 + 5.0);
  EXPECT_FALSE(w.swing.swinging);
  touchControls.SetKeyAttack(true, now);
  Frame(t0 + 5.2);
  EXPECT_EQ(w.swing.comboIndex, 0);
  EndCase();
  const std::vector<Lines> want = {
      {"combo 14", "combo 15", "combo 16", "combo 14", "combo 15"}, {"combo 14"}};
  EXPECT_EQ(Cases(2), want);
}

// A charge skill chasing a target it never nears is dropped once it chased
// for more than 2.8 s, with its log line; a skill whose walk stalls within
// 300 of its reach for more than 0.2 s is used where the player stands.
TEST_F(Combat, PendingChargeRunsOutAndAStalledWalkUsesTheSkill) {
  r6m::SkillInfo& charge = tables.skillBook.skills[35];
  charge.vnum = 35;
  charge.animation = "SPIN";
  charge.flags = "ATTACK_SKILL|NEED_TARGET|CHARGE_ATTACK";
  charge.attackSkill = charge.needTarget = true;
  snapshot.skillLevels[35].level = 1;
  Player().movingSpeed = 0;  // the walk makes no progress
  Put(900, 3000);
  Target(900);
  w.skills.pendingSkill = 35;
  const double t0 = now;
  Frame(t0);
  Frame(t0 + 2.75);
  EXPECT_EQ(w.skills.pendingSkill, 35u);
  Frame(t0 + 2.85);
  EXPECT_EQ(w.skills.pendingSkill, 0u);
  EXPECT_FALSE(w.swing.swinging);
  EXPECT_TRUE(r6test::WorldLogged(
      "skill 35 dropped at " + std::to_string(t0 + 2.85).substr(0, 6) +
      ": its charge ran out 3000 cm from the target"));

  snapshot.entities[1].position[1] = 20000 + 400;
  w.skills.pendingSkill = 35;
  const double t1 = now + 1;
  Frame(t1);
  Frame(t1 + 0.15);
  EXPECT_EQ(w.skills.pendingSkill, 35u);
  Frame(t1 + 0.25);
  EXPECT_EQ(w.skills.pendingSkill, 0u);
  EXPECT_TRUE(w.swing.swinging);
  EXPECT_EQ(w.swing.swingSkill, 35u);
  EXPECT_TRUE(r6test::WorldLogged("skill 35 used at " + std::to_string(t1 + 0.25).substr(0, 6) +
                                  " stopped 400 cm from its target (reach 200)"));
}

// The automatic target choice, from a clean frame each: the nearest fit
// candidate under the limit (the first of equal ones), a fit target kept,
// the hunt's limits, rests, stones, area and skipped monsters.
TEST_F(Combat, AutomaticTargetChoice) {
  struct Body {
    uint32_t vid;
    float d;
    uint8_t type;
    bool dead;
  };
  struct Row {
    const char* label;
    std::vector<Body> bodies;
    uint32_t target;  // the target before the choice
    std::function<void(r6app::WorldFrame&)> setUp;
    uint32_t chosen;
    bool attack;
  };
  const auto hunt = [this](r6app::WorldFrame&) {
    autoHunt.view.hunting = true;
    autoHunt.view.ranks[0] = true;
  };
  const Row rows[] = {
      {"the nearest under 1500", {{900, 1400, 0, false}, {901, 1300, 0, false}}, 0, nullptr,
       901, true},
      {"1500 is too far", {{900, 1500, 0, false}}, 0, nullptr, 0, false},
      {"the first of equal ones", {{900, 700, 0, false}, {901, 700, 0, false}}, 0, nullptr, 900,
       true},
      {"the dead, stones and players are passed over",
       {{900, 300, 0, true}, {901, 400, 2, false}, {902, 500, 6, false}}, 0, nullptr, 0, false},
      {"a fit target stays", {{900, 1200, 0, false}, {901, 300, 0, false}}, 900, nullptr, 900,
       true},
      {"hunting looks out to 5000", {{900, 4900, 0, false}}, 0, hunt, 900, true},
      {"hunting without rank 0's flag",
       {{900, 400, 0, false}},
       0,
       [this](r6app::WorldFrame&) {
         autoHunt.view.hunting = true;
         autoHunt.view.ranks[0] = false;
       },
       0,
       false},
      {"hunting stones",
       {{900, 400, 2, false}, {901, 600, 0, false}},
       0,
       [this, hunt](r6app::WorldFrame& w) {
         hunt(w);
         autoHunt.view.toggles[r6m::kHuntStones] = true;
       },
       900,
       true},
      {"resting drops a far target and looks within 1000",
       {{900, 1100, 0, false}, {901, 999, 0, false}},
       900,
       [](r6app::WorldFrame& w) { w.hunt.recoverStart = 1; },
       901,
       true},
      {"a skipped monster waits",
       {{900, 300, 0, false}, {901, 600, 0, false}},
       0,
       [](r6app::WorldFrame& w) { w.hunt.skipUntil[900] = 1e9; },
       901,
       true},
      {"a crowd around a stone draws the hunt to the nearest monster",
       {{900, 100, 2, false}, {901, 300, 0, false}, {902, 200, 0, false}, {903, 500, 0, false}},
       900,
       hunt,
       902,
       true},
      {"a far monster gives way to one in reach",
       {{900, 800, 0, false}, {901, 220, 0, false}},
       900,
       hunt,
       901,
       true},
      {"outside the hunt's area",
       {{900, 900, 0, false}, {901, 3000, 0, false}},
       0,
       [this, hunt](r6app::WorldFrame& w) {
         hunt(w);
         autoHunt.view.toggles[r6m::kHuntKeepRange] = true;
         autoHunt.view.range = 5;  // 500 around (10000, 23000)
         autoHunt.startX = 10000;
         autoHunt.startY = 23000;
       },
       901,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    snapshot.entities.resize(1);
    for (const Body& b : row.bodies) Put(b.vid, b.d, b.type).dead = b.dead;
    autoHunt = {};
    w.hunt = {};
    w.targetVid = row.target;
    w.attackTarget = false;
    w.playerX = 10000, w.playerY = 20000;
    if (row.setUp) row.setUp(w);
    const r6net::Entity* target = r6app::FindEntity(Context(), row.target);
    r6app::ChooseTarget(w, Context(), Player(), target, now);
    EXPECT_EQ(w.targetVid, row.chosen);
    EXPECT_EQ(w.attackTarget, row.attack);
  }
}

// The hunt's rank and level filter reads the monster table: a monster's rank
// takes its flag (rank 5 and above share one, unknown ranks take rank 0's),
// and a known monster's level must lie around the player's.
TEST_F(Combat, TheHuntFiltersByTheMonsterTable) {
  platform.packed["text/mob_table.txt"] = "901 30 1\n902 52 5\n903 40 -1\n904 61 9\n905 10 2\n";
  tables.load = [this](const std::string& path) {
    const auto it = platform.packed.find(path);
    return it == platform.packed.end() ? std::vector<uint8_t>()
                                       : std::vector<uint8_t>(it->second.begin(), it->second.end());
  };
  struct Row {
    const char* label;
    uint16_t race;
    uint8_t type;
    int rankOff;  // the rank flag switched off, -1 none
    bool chosen;
  };
  const Row rows[] = {
      {"a rank whose flag is on, level in range", 901, 0, -1, true},
      {"its rank's flag off", 901, 0, 1, false},
      {"rank 5 takes the fifth flag", 902, 0, 5, false},
      {"rank 9 counts as rank 5", 904, 0, 5, false},
      {"a negative rank takes rank 0's flag", 903, 0, 0, false},
      {"missing from the table takes rank 0's flag", 777, 0, 0, false},
      {"missing from the table passes the levels", 777, 0, -1, true},
      {"twelve over is within twenty above", 902, 0, -1, true},
      {"twenty-one over is too high", 904, 0, -1, false},
      {"thirty under is beyond 29 below", 905, 0, -1, false},
      {"a stone skips the rank but not the levels", 905, 2, 2, false},
      {"a stone in range whatever its rank's flag", 901, 2, 1, true},
  };
  Player().level = 3;  // the points' level wins over the entity's
  snapshot.level = 40;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    snapshot.entities.resize(1);
    Put(900, 400, row.type).race = row.race;
    autoHunt = {};
    autoHunt.view.hunting = true;
    autoHunt.view.toggles[r6m::kHuntStones] = true;
    autoHunt.view.levelsBelow = 29;
    autoHunt.view.levelsAbove = 20;
    if (row.rankOff >= 0) autoHunt.view.ranks[row.rankOff] = false;
    w.hunt = {};
    w.targetVid = 0;
    r6app::ChooseTarget(w, Context(), Player(), nullptr, now);
    EXPECT_EQ(w.targetVid, row.chosen ? 900u : 0u);
  }
  // Without the points' level the player's own stands in.
  snapshot.level = 0;
  Player().level = 45;
  snapshot.entities.resize(1);
  Put(900, 400).race = 904;
  autoHunt = {};
  autoHunt.view.hunting = true;
  autoHunt.view.levelsAbove = 20;
  w.targetVid = 0;
  r6app::ChooseTarget(w, Context(), Player(), nullptr, now);
  EXPECT_EQ(w.targetVid, 900u);
}

// With nothing to fight, the hunt kept to its area walks back to its middle;
// a stone left for a crowd is taken again once the crowd is gone.
TEST_F(Combat, TheHuntWalksBackAndReturnsToItsStone) {
  autoHunt.view.hunting = true;
  autoHunt.view.toggles[r6m::kHuntKeepRange] = true;
  autoHunt.view.range = 5;
  autoHunt.startX = 10000;
  autoHunt.startY = 23000;
  w.playerX = 10000, w.playerY = 20000;
  r6app::ChooseTarget(w, Context(), Player(), nullptr, now);
  EXPECT_TRUE(w.picking.walkActive);
  EXPECT_EQ(w.picking.walkDistance, 3000);
  EXPECT_EQ(w.picking.walkDestination[1], 23000);

  autoHunt = {};
  autoHunt.view.hunting = true;
  w.hunt.stoneVid = 900;
  Put(900, 300, 2);
  r6app::ChooseTarget(w, Context(), Player(), nullptr, now);
  EXPECT_EQ(w.targetVid, 900u);
  EXPECT_EQ(w.hunt.stoneVid, 0u);
}

// On a desktop in single-blow mode one swing is made and the attack stops,
// unless the press is still held on the target or automatic attack is on.
TEST_F(Combat, SingleBlowOnTheDesktop) {
  struct Row {
    const char* label;
    std::function<void(r6app::WorldFrame&)> setUp;
    bool second;
  } rows[] = {
      {"single blow", nullptr, false},
      {"held on the target",
       [](r6app::WorldFrame& w) {
         w.desktop.pressHeld = true;
         w.picking.pressStart.entityVid = 900;
       },
       true},
      {"held on another",
       [](r6app::WorldFrame& w) {
         w.desktop.pressHeld = true;
         w.picking.pressStart.entityVid = 901;
       },
       false},
      {"automatic attack", [](r6app::WorldFrame& w) { w.combat.autoAttack = true; }, true},
  };
  Put(900, 150);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    w.swing = {};
    w.picking = {};
    w.combat = {};
    w.picking.singleBlow = true;
    if (row.setUp) row.setUp(w);
    Target(900);
    const double t0 = now + 10;
    Frame(t0);
    EXPECT_TRUE(w.picking.swungOnce);
    EXPECT_EQ(w.swing.swingStart, t0);
    Frame(t0 + 0.75);  // past the next-attack time of 0.72 s
    EXPECT_EQ(w.swing.swingStart, row.second ? t0 + 0.75 : t0);
    EXPECT_EQ(w.attackTarget, row.second);
  }
}

// The screen stays on while the player fights on his own, and the platform
// hears of each change once; death ends the automatic attack.
TEST_F(Combat, TheScreenStaysOnWhileFightingAlone) {
  struct Screen : r6test::AppPlatform {
    void KeepScreenOn(bool on) override { kept.push_back(on); }
    std::vector<bool> kept;
  } screen;
  const auto frame = [&] {
    now += 1;
    r6m::WindowContext c = Context();
    c.platform = &screen;
    r6app::UpdateCombat(w, g, c, Player(), now, 0.05f);
  };
  frame();
  w.combat.autoAttack = true;
  frame();
  frame();
  w.combat.autoAttack = false;
  frame();
  w.combat.autoAttack = true;
  frame();
  Player().dead = true;
  frame();
  frame();
  EXPECT_FALSE(w.combat.autoAttack);
  EXPECT_EQ(screen.kept, (std::vector<bool>{true, false, true, false}));
}

// The frame's world events reach their steps: the experience switch stays
// as the server last set it; a dig plays on the player.
TEST_F(Combat, TheFramesWorldEventsReachTheirSteps) {
  snapshot.antiExp = 1;
  snapshot.digEvents = {{kOwn, 0, 2}};
  Frame(1);
  EXPECT_TRUE(w.antiExp);
  EXPECT_EQ(w.entities.emotes.at(kOwn).clip, "DIG");
  snapshot.antiExp = -1;
  snapshot.digEvents.clear();
  Frame(2);
  EXPECT_TRUE(w.antiExp);
  snapshot.antiExp = 0;
  Frame(3);
  EXPECT_FALSE(w.antiExp);
}

// What the server receives: the target chosen by the automatic attack, a
// stop before the first combo step, the blow at its time with the victim's
// vid, the next combo step; a bow's shot at the nearest monster in front;
// an area skill's use at its blow, and a cut-short one never.
TEST_F(CombatWire, PacketsOfTheFight) {
  w.combat.autoAttack = true;
  w.moving = true;
  Put(900, 150);
  const double t0 = now;
  Frame(t0);
  EndCase();
  Frame(t0 + 0.4);  // the blow at 0.36 s
  EndCase();
  Frame(t0 + 0.75);  // the next step at 0.72 s
  EndCase();

  // A bow in place: the shot at the hit time at the monster ahead.
  w.combat.autoAttack = false;
  w.targetVid = 0;
  w.attackTarget = false;
  w.swing = {};
  WearBow(true);
  touchControls.SetKeyAttack(true, now);
  const double t1 = t0 + 5;
  Frame(t1);
  touchControls.SetKeyAttack(false, now);
  Frame(t1 + 0.4);
  EndCase();
  snapshot.inventory.clear();

  // The area skill 18 sends its use at its blow, 0.45 s into a motion of 1 s.
  r6m::SkillInfo& area = tables.skillBook.skills[18];
  area.vnum = 18;
  area.animation = "SPIN";
  area.motion = 5;
  area.cooldownFormula = "10";
  snapshot.skillLevels[18].level = 1;
  w.swing = {};
  const double t2 = t1 + 5;
  now = t2;
  r6app::UseSkill(w, &assets, Wired(), Player(), area, now);
  EndCase();
  Frame(t2 + 0.4);
  EndCase();
  Frame(t2 + 0.5);
  EndCase();
  // Cut short by a mount before its blow: no use, the cool time given back.
  w.swing = {};
  const double t3 = t2 + 20;
  now = t3;
  r6app::UseSkill(w, &assets, Wired(), Player(), area, now);
  Player().mount = 20110;
  Frame(t3 + 0.1);
  EndCase();
  EXPECT_EQ(w.skills.coolUntil[18], 0);

  const std::vector<Lines> want = {
      {"target 900", "stop", "combo 14"},
      {"attack 900"},
      {"combo 15"},
      {"combo 14", "fly 900", "shoot"},
      {"skill 5"},
      {},
      {"use 18 0"},
      {"skill 5"},
  };
  EXPECT_EQ(Cases(8), want);
}

// The attack key with a target out of reach (selected and not yet fought, as
// a right click leaves it) walks up to it and strikes it once there; without
// a target the key swings where the player stands.
TEST_F(CombatWire, TheAttackKeyGoesToAFarTarget) {
  Player().movingSpeed = 100;  // 450 units a second
  Put(900, 600);
  w.targetVid = 900;
  const double t0 = now;
  touchControls.SetKeyAttack(true, t0);
  Frame(t0);
  EXPECT_TRUE(w.attackTarget);
  EXPECT_FALSE(w.swing.swinging);
  double t = t0;
  while (!w.swing.swinging && t < t0 + 5) Frame(t += 0.05);
  ASSERT_TRUE(w.swing.swinging);
  EXPECT_EQ(w.swing.swingTarget, 900u);
  EXPECT_NEAR(w.playerY, 20000 + 400, 25);  // within the reach of 200
  touchControls.SetKeyAttack(false, t);
  Frame(t + 1);  // the blow lands, the single blow is done
  EXPECT_FALSE(w.attackTarget);
  EndCase();

  w.targetVid = 0;
  w.swing = {};
  const double t1 = t + 5;
  touchControls.SetKeyAttack(true, t1);
  Frame(t1);
  touchControls.SetKeyAttack(false, t1);
  EXPECT_TRUE(w.swing.swinging);
  EndCase();

  const std::vector<Lines> got = Cases(2);
  ASSERT_GE(got[0].size(), 4u) << ::testing::PrintToString(got[0]);
  EXPECT_EQ(Lines(got[0].begin(), got[0].end() - 3),
            Lines(got[0].size() - 3, "walk"));
  EXPECT_EQ(Lines(got[0].end() - 3, got[0].end()), (Lines{"stop", "combo 14", "attack 900"}));
  EXPECT_EQ(got[1], (Lines{"combo 14"}));
}

// The server's push of the player, through the real client: the character
// slides along it, easing out over a second; a push of more than 150 units
// also knocks the character down, and while it lies and gets up the keys do
// not walk it. After a shorter push it walks as soon as the push ends.
TEST_F(CombatWire, PushesMoveThePlayerAndAKnockDownHoldsIt) {
  r6app::CombatActors& actors = w.combatActors;
  r6test::OpenGroundHooks(actors, 1.0, 0.5, 0.3, 0);
  Player().movingSpeed = 100;
  const auto frame = [&](double at) {
    now = at;
    const r6m::WindowContext c = Wired();
    r6app::WorldFrameStart(w, g, c, snapshot, now, 0.05f);
    r6app::WorldFrameCombat(w, g, c, snapshot, now, 0.05f);
    snapshot.shoves.clear();
  };
  game->line.Do([](r6test::ServerLink& link) {
    link.Send("HEADER_GC_CHARACTER_ADD", {{"dwVID", int64_t(kOwn)}, {"x", 10000},
                                          {"y", 20000}, {"bType", 6}, {"bMovingSpeed", 100}});
  });
  frame(now);  // the movement takes the character as it stands
  struct Row {
    const char* label;
    int push;
    double freeAt;  // seconds after the push
  } rows[] = {{"200 units: thrown down", 200, 1.5}, {"100 units: only slid", 100, 1.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const float x0 = w.playerX, y0 = w.playerY;
    const int64_t to = int64_t(x0) + row.push;
    game->line.Do([to, y0](r6test::ServerLink& link) {
      const std::vector<uint8_t> element = link.profile.Record(
          "TPacketGCSyncPositionElement", {{"dwVID", int64_t(kOwn)}, {"lX", to}, {"lY", int64_t(y0)}});
      link.Send("HEADER_GC_SYNC_POSITION", {}, element);
    });
    ASSERT_TRUE(net->WaitFor([](const r6m::NetworkClient::Snapshot& s) {
      return !s.shoves.empty();
    }));
    snapshot.shoves = net->snap.shoves;
    Player().position[0] = float(to);  // where the client's world put the character
    Player().position[1] = y0;
    const double t0 = now + 1;
    frame(t0);
    EXPECT_NEAR(w.playerX, x0, 0.5);
    frame(t0 + 0.5);
    EXPECT_NEAR(w.playerX, x0 + 0.75f * float(row.push), 0.5);
    frame(t0 + 1);
    EXPECT_NEAR(w.playerX, float(to), 0.5);
    touchControls.keyMove = {0, -1};  // ahead, away from the camera
    for (double t = 1.1; t < row.freeAt; t += 0.1) {
      frame(t0 + t);
      EXPECT_EQ(w.playerX, float(to)) << t;
      EXPECT_EQ(w.playerY, y0) << t;
    }
    frame(t0 + row.freeAt + 0.1);
    EXPECT_LT(w.playerY, y0 - 1) << "walks again";
    touchControls.keyMove = {0, 0};
    frame(t0 + row.freeAt + 0.2);
  }
}

// The rod through the combat step: a press casts toward the water; the
// server's cast turns the player and puts the float out; a press during the
// throw sends nothing, one after it pulls in; after the catch a press waits
// until the pulled-in state went 4 s later, then casts again. The server's
// events arrive through the real client.
TEST_F(CombatWire, TheRodCastsWaitsForTheThrowAndPullsIn) {
  constexpr uint32_t kRod = 7000;
  Model({{"FISHING/FISHING_THROW", 1.0f}});
  assets.wardrobe.weapons[kRod].kind = "fishing";
  Player().parts[1] = kRod;
  w.terrain.sectors.resize(1);
  w.terrain.sectorsX = w.terrain.sectorsY = 1;
  w.terrain.sectors[0].loaded = true;
  w.terrain.sectors[0].heights.assign(131 * 131, 0);
  w.terrain.sectors[0].attributes.assign(256 * 256, 2);  // water all around
  // The movement takes the facing from the entity before the first step.
  w.playerRotation = 90;
  Player().rotation = 90;
  auto server = [&](int kind, uint32_t subject, int direction) {
    game->line.Do([=](r6test::ServerLink& link) {
      link.Send("HEADER_GC_FISHING", {{"subheader", kind}, {"info", int64_t(subject)},
                                      {"dir", direction}});
    });
    ASSERT_TRUE(net->WaitFor([](const r6m::NetworkClient::Snapshot& s) {
      return !s.fishingEvents.empty();
    }));
    snapshot.fishingEvents = net->snap.fishingEvents;
  };
  auto press = [&](double at) {
    touchControls.SetKeyAttack(true, at);
    Frame(at);
    touchControls.SetKeyAttack(false, at);
    Frame(at + 0.01);
  };
  const double t0 = now;
  press(t0);
  EndCase();
  ASSERT_NO_FATAL_FAILURE(server(0, kOwn, 18));
  Frame(t0 + 0.1);
  snapshot.fishingEvents.clear();
  ASSERT_NE(r6app::FisherOf(w, kOwn), nullptr);
  EXPECT_EQ(r6app::FisherOf(w, kOwn)->clip, "THROW");
  EXPECT_FLOAT_EQ(w.playerRotation, 90);
  press(t0 + 0.5);  // still throwing
  EndCase();
  press(t0 + 1.2);
  EndCase();
  ASSERT_NO_FATAL_FAILURE(server(3, kOwn, 0));
  Frame(t0 + 1.3);
  snapshot.fishingEvents.clear();
  press(t0 + 2);  // the pulled-in line still holds
  EndCase();
  Frame(t0 + 5.31);
  EXPECT_EQ(r6app::FisherOf(w, kOwn), nullptr);
  press(t0 + 5.4);
  EndCase();
  const auto got = r6test::WireCases(*game, 5, [](const r6test::ClientPacket& p) {
    return p.name == "HEADER_CG_FISHING" && p.bytes.size() >= 2
               ? "fishing " + std::to_string(p.bytes[1])
               : std::string();
  }, false);
  EXPECT_EQ(got[0], (std::vector<std::string>{"fishing 18"}));
  EXPECT_TRUE(got[1].empty());
  EXPECT_EQ(got[2], (std::vector<std::string>{"fishing 0"}));
  EXPECT_TRUE(got[3].empty());
  EXPECT_EQ(got[4], (std::vector<std::string>{"fishing 18"}));
}

}  // namespace
