// The player's own blows: the swing traced along the race's hit shapes
// (reach of sweeps and spheres, one strike per hit id and victim, at most 16
// victims, looping skills, safe zones, bows), a skill's fly targets and shot,
// the warp to the victim, and what a blow does to its victim. Packets are
// read as the scripted game server receives them through the real client.
#include "app/world/own_blows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/world/player_combat.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "tests/app/world/actor_hooks.h"
#include "tests/app/world/combat_rig.h"
#include "tests/app/world/safe_ground_map.h"
#include "tests/app/world/wire_cases.h"
#include "tests/net/client/client_rig.h"
#include "tests/support/run_process.h"
#include "tests/world/race_assets_test_support.h"
#include "tests/world/terrain_test_support.h"
#include "ui/tables/skill_book.h"
#include "world/race_assets.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using r6test::WireLe32;

constexpr uint32_t kBlowsOwnVid = r6test::kCombatOwnVid;
constexpr float kBlowX = r6test::kCombatX, kBlowY = r6test::kCombatY;
constexpr uint64_t kPushable = 1ull << 5;

r6m::WeaponSweep Sweep(int hitId, float t, float x1, float y1, float x2, float y2) {
  r6m::WeaponSweep s;
  s.i1 = hitId;
  s.i2 = 2;
  s.s[0] = 0, s.s[1] = t, s.s[2] = x1, s.s[3] = y1, s.s[4] = x2, s.s[5] = y2;
  return s;
}

r6m::SplashSphere Sphere(int hitId, float start, float length, float radius, bool flag = true) {
  r6m::SplashSphere s;
  s.i1 = hitId;
  s.i2 = 2;
  s.s[0] = 0, s.s[1] = start, s.s[2] = length, s.s[3] = radius;
  s.flag = flag;
  return s;
}

class OwnBlows : public r6test::CombatRig {
 public:
  void SetUp() override {
    CombatRig::SetUp();
    // The actors' hooks: open ground, flinches of 0.3 s, nobody thrown.
    r6test::OpenGroundHooks(w.combatActors, -1, 0, 0.3, 300);
    Model(1.0f);
  }

  // A character at (x, y) from the player, with a combat actor there.
  r6net::Entity& Put(uint32_t vid, float x, float y, uint8_t type = 0) {
    r6net::Entity e;
    e.vid = vid;
    e.type = type;
    e.empire = 2;
    e.race = 101;
    e.position = {w.playerX + x, w.playerY + y, 0};
    snapshot.entities.push_back(e);
    r6app::CombatActors::Actor& a = w.combatActors.actors[vid];
    a.position[0] = e.position[0], a.position[1] = e.position[1];
    return snapshot.entities.back();
  }
  double LastHit(uint32_t vid) { return w.combatActors.actors[vid].lastHitAt; }
  // The player's race model with one clip of this length.
  void Model(float seconds, const char* name = "CLIP") {
    auto model = std::make_shared<r6m::Model>();
    r6m::Model::Animation a;
    a.name = name;
    a.duration = seconds;
    model->animations.push_back(a);
    assets.raceModels[0] = model;
  }
  // A swing of clip 0 that started `ago` seconds before now.
  void Swing(uint32_t skill, double ago, uint32_t target = 0) {
    r6app::SkillSwing& s = w.swing;
    s = {};
    s.swinging = true;
    s.swingSkill = skill;
    s.swingTarget = target;
    s.swingClip = 0;
    s.swingStart = now - ago;
    w.blows.traceLast = -1;
    w.blows.traceLoop = 0;
  }
  bool Trace(double at) {
    now = at;
    return r6app::TraceBlows(w, g, Wired(), Player(), now);
  }
};

class OwnBlowsWire : public r6test::WireFixture<OwnBlows> {
 protected:
  std::vector<Lines> Cases(size_t cases) { return r6test::WireCases(*game, cases, &Line, false); }
  static std::string Line(const r6test::ClientPacket& p) {
    const Bytes& b = p.bytes;
    const auto n = [](auto v) { return std::to_string(v); };
    if (p.name == "HEADER_CG_ATTACK" && b.size() >= 6) {
      return b[1] == 0 ? "attack " + n(WireLe32(b, 2))
                       : "skillhit " + n(b[1]) + " " + n(WireLe32(b, 2));
    }
    if (p.name == "HEADER_CG_TARGET" && b.size() >= 5) return "target " + n(WireLe32(b, 1));
    if ((p.name == "HEADER_CG_FLY_TARGETING" || p.name == "HEADER_CG_ADD_FLY_TARGETING") &&
        b.size() >= 13) {
      return std::string(p.name == "HEADER_CG_FLY_TARGETING" ? "fly " : "add ") +
             n(WireLe32(b, 1)) + " " + n(int32_t(WireLe32(b, 5))) + " " +
             n(int32_t(WireLe32(b, 9)));
    }
    if (p.name == "HEADER_CG_SHOOT" && b.size() >= 2) return "shoot " + n(b[1]);
    if (p.name == "HEADER_CG_MOVE" && b.size() >= 12) {
      return "move " + n(b[1]) + " " + n(b[3] * 5) + " " + n(int32_t(WireLe32(b, 4))) + " " +
             n(int32_t(WireLe32(b, 8)));
    }
    return {};
  }
};

// Without hit shapes for the swing's clip nothing is traced and the blow is
// left to the hit time; an entry with neither sweeps nor spheres is none.
TEST_F(OwnBlows, NoHitShapesTracesNothing) {
  Put(900, 100, 0);
  Swing(0, 0.5);
  EXPECT_FALSE(Trace(now));
  assets.hitShapes[0][0] = {};
  EXPECT_FALSE(Trace(now));
  EXPECT_EQ(w.blows.traceLast, -1);
  assets.hitShapes[0][0].sweeps.push_back(Sweep(1, 0.2f, 0, 0, 1000, 0));
  EXPECT_TRUE(Trace(now));
  EXPECT_FLOAT_EQ(w.blows.traceLast, 0.5f);
  EXPECT_EQ(LastHit(900), now);
}

// One plain swing traced at 0.5 s into its clip (a sweep along the facing's
// right at 0.3 s, a sphere round the player from 0.2 s): who is struck and
// what the server receives.
TEST_F(OwnBlowsWire, SweepsAndSpheresReachAndLimits) {
  struct Victim {
    uint32_t vid;
    float x;
    uint16_t race;
  };
  struct Row {
    const char* label;
    std::vector<Victim> victims;
    bool sweep, sphere, sphereSent, bow;
    double struckUntil;  // seconds after now the first victim stays unstruck; 0 none
    std::vector<uint32_t> hit;
    Lines sent;
  } rows[] = {
      {"sweeps reach below 300", {{901, 299, 101}, {902, 300, 101}}, true, false, true, false, 0,
       {901}, {"attack 901"}},
      {"race 2493 below 500", {{901, 499, 2493}, {902, 500, 2493}}, true, false, true, false, 0,
       {901}, {"attack 901"}},
      {"spheres below 1000", {{901, 999, 101}, {902, 1000, 101}}, false, true, true, false, 0,
       {901}, {"attack 901"}},
      {"a sphere without its flag strikes unsent", {{901, 500, 101}}, false, true, false, false,
       0, {901}, {}},
      {"a bow sends no attack", {{901, 100, 101}}, true, true, true, true, 0, {901}, {}},
      {"one strike per hit id and victim", {{901, 100, 101}}, true, true, true, false, 0, {901},
       {"attack 901", "attack 901"}},
      {"a victim just struck", {{901, 100, 101}, {902, 120, 101}}, true, false, true, false, 1,
       {902}, {"attack 902"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    snapshot.entities.resize(1);
    snapshot.inventory.clear();
    w.combatActors.actors.clear();
    w.blows.struckUntil.clear();
    assets.hitShapes.clear();
    r6m::MotionHits& hits = assets.hitShapes[0][0];
    if (row.sweep) hits.sweeps.push_back(Sweep(1, 0.3f, 0, 0, 1000, 0));
    if (row.sphere) hits.spheres.push_back(Sphere(2, 0.2f, 0.1f, 2000, row.sphereSent));
    if (row.bow) WearBow(true);
    for (const Victim& v : row.victims) Put(v.vid, v.x, 0).race = v.race;
    if (row.struckUntil > 0) w.blows.struckUntil[row.victims[0].vid] = now + row.struckUntil;
    // The first victim is the target being attacked: no retargeting.
    w.targetVid = row.victims[0].vid, w.attackTarget = true;
    Swing(0, 0.5);
    EXPECT_TRUE(Trace(now));
    EXPECT_TRUE(Trace(now + 0.01));  // nothing new in the second frame
    for (const Victim& v : row.victims) {
      const bool hit = std::find(row.hit.begin(), row.hit.end(), v.vid) != row.hit.end();
      EXPECT_EQ(LastHit(v.vid) >= now - 0.01, hit) << v.vid;
    }
    EndCase();
  }
  std::vector<Lines> want;
  for (const Row& row : rows) want.push_back(row.sent);
  EXPECT_EQ(Cases(std::size(rows)), want);
}

// Seventeen victims in one sweep: the first sixteen in list order are struck,
// the seventeenth not, while another hit id of the swing, reaching the ten
// farthest, still strikes it.
TEST_F(OwnBlowsWire, SixteenVictimsPerHitId) {
  assets.hitShapes[0][0].sweeps.push_back(Sweep(1, 0.3f, 0, 0, 1000, 0));
  Lines want;
  for (uint32_t i = 0; i < 17; ++i) {
    Put(901 + i, 50 + 10 * float(i), 0);
    if (i < 16) want.push_back("attack " + std::to_string(901 + i));
  }
  w.targetVid = 901, w.attackTarget = true;
  Swing(0, 0.5);
  Trace(now);
  EXPECT_EQ(LastHit(917), -10);
  EndCase();
  assets.hitShapes[0][0].sweeps.push_back(Sweep(2, 0.6f, 185, 0, 1000, 0));
  Trace(now + 0.2);
  EXPECT_EQ(LastHit(917), now);
  EndCase();
  Lines second;
  for (uint32_t i = 7; i < 17; ++i) second.push_back("attack " + std::to_string(901 + i));
  const std::vector<Lines> cases = Cases(2);
  EXPECT_EQ(cases[0], want);
  EXPECT_EQ(cases[1], second);
}

// A looping skill clip of 1 s strikes its victims again in each loop, with
// the skill's hit packet; a plain swing past its clip's end does not.
TEST_F(OwnBlowsWire, ALoopingSkillStrikesAgain) {
  assets.hitShapes[0][0].spheres.push_back(Sphere(1, 0.1f, 0.2f, 2000));
  Put(900, 100, 0);
  w.targetVid = 900;
  const double t0 = now;
  Swing(35, 0);
  for (double at : {0.15, 0.25, 1.15, 1.5, 2.2}) Trace(t0 + at);
  EXPECT_EQ(w.blows.traceLoop, 2);
  EXPECT_NEAR(w.blows.traceLast, 0.2, 1e-5);
  EndCase();
  now = t0;
  Swing(0, 0);
  for (double at : {0.15, 1.15, 2.2}) Trace(t0 + at);
  EXPECT_EQ(w.blows.traceLoop, 0);
  EndCase();
  const std::vector<Lines> want = {{"skillhit 35 900", "skillhit 35 900", "skillhit 35 900"},
                                   {"attack 900"}};
  EXPECT_EQ(Cases(2), want);

  // A damaged clip of almost no length: the count stays in range, the clip
  // time within the clip.
  Model(1e-9f);
  Swing(35, 100);
  EXPECT_TRUE(Trace(now));
  EXPECT_GT(w.blows.traceLoop, 0);
  EXPECT_GE(w.blows.traceLast, 0);
  EXPECT_LT(w.blows.traceLast, 1e-9f);
}

// On the terrain tests' random map: a strike while the player or the victim
// stands on a safe cell does nothing, not even on this side.
TEST_F(OwnBlowsWire, ASafeZoneStopsTheStrike) {
  r6test::DataFolder data;
  float safe[2] = {}, open[2] = {};
  ASSERT_NO_FATAL_FAILURE(r6test::LoadSafeGroundMap(w.terrain, data, safe, open));
  // An open point of the map near the safe one.
  float near[2] = {0, 0};
  bool found = false;
  for (float r = 100; r <= 400 && !found; r += 50) {
    for (int k = 0; k < 16 && !found; ++k) {
      const float x = safe[0] + r * std::cos(k * 0.3927f), y = safe[1] + r * std::sin(k * 0.3927f);
      if (w.terrain.Contains(x, y) && !w.terrain.Safe(x, y)) near[0] = x, near[1] = y, found = true;
    }
  }
  ASSERT_TRUE(found);
  assets.hitShapes[0][0].spheres.push_back(Sphere(1, 0.1f, 0.2f, 2000));
  struct Row {
    const char* label;
    const float* player;
    const float* victim;
    bool struck;
  } rows[] = {
      {"the victim on a safe cell", near, safe, false},
      {"the player on a safe cell", safe, near, false},
      {"both on open ground", near, near, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    snapshot.entities.resize(1);
    w.combatActors.actors.clear();
    w.playerX = row.player[0], w.playerY = row.player[1];
    Put(900, row.victim[0] - w.playerX, row.victim[1] - w.playerY);
    w.targetVid = 0;
    Swing(0, 0.2);
    Trace(now);
    EXPECT_EQ(LastHit(900), row.struck ? now : -10);
    EXPECT_EQ(w.targetVid, row.struck ? 900u : 0u);
    EXPECT_EQ(r6app::InSafeFight(w, snapshot.entities[1]), !row.struck);
    EndCase();
  }
  const std::vector<Lines> want = {{}, {}, {"attack 900", "target 900"}};
  EXPECT_EQ(Cases(3), want);
  w.terrain.Destroy();
}

// Through the combat step: a plain swing whose clip has a sweep strikes at
// the sweep's moment (its first traced frame), not at the hit time; the next
// swing traces afresh from its start and strikes again; the step drops
// just-struck marks whose time came.
TEST_F(OwnBlowsWire, TheCombatStepTracesEachSwing) {
  touchControls.desktop = true;
  Model(1.0f, "COMBO_1");
  // Forward is -y in the player's frame: from the player 300 ahead.
  assets.hitShapes[0][0].sweeps.push_back(Sweep(1, 0.02f, 0, 0, 0, -300));
  Put(900, 0, 150);
  w.targetVid = 900, w.attackTarget = true;
  w.blows.struckUntil[901] = now;
  const double t0 = now;
  std::vector<double> struck;
  for (int i = 0; i <= 35; ++i) {
    now = t0 + 0.05 * i;
    const double before = LastHit(900);
    r6app::UpdateCombat(w, g, Wired(), Player(), now, 0.05f);
    // How far into its swing each strike came.
    if (LastHit(900) != before) struck.push_back(now - w.swing.swingStart);
    if (i == 0) {
      EXPECT_TRUE(w.blows.struckUntil.empty());
    }
  }
  ASSERT_EQ(struck.size(), 2u);
  EXPECT_NEAR(struck[0], 0.05, 1e-6);
  EXPECT_NEAR(struck[1], 0.05, 1e-6);
  EndCase();
  Lines attacks;
  const std::vector<Lines> cases = Cases(1);
  for (const std::string& line : cases[0]) {
    if (line.rfind("attack", 0) == 0) attacks.push_back(line);
  }
  EXPECT_EQ(attacks, (Lines{"attack 900", "attack 900"}));
}

// A skill's fly targets at its hit time: the target first, then characters
// around the centre up to the target count; skill 93 drops a target farther
// than max(splash, 500) and gathers round the player.
TEST_F(OwnBlowsWire, SkillHitsListsFlyTargetsAndShoots) {
  r6m::SkillInfo& skill = tables.skillBook.skills[40];
  skill.vnum = 40;
  skill.attackSkill = true;
  r6m::SkillInfo& round = tables.skillBook.skills[93];
  round = skill;
  round.vnum = 93;
  struct Row {
    const char* label;
    uint32_t skill;
    bool shooting, attackSkill, bow, arrows;
    float splash;
    int targets;
    uint32_t target;
    Lines sent;
  } rows[] = {
      {"the target then its neighbours", 40, true, true, false, false, 300, 3, 903,
       {"fly 903 10600 20000", "add 902 10400 20000", "add 904 10800 20000"}},
      {"the target count caps the list", 40, true, true, false, false, 300, 2, 903,
       {"fly 903 10600 20000", "add 902 10400 20000"}},
      {"no target: round the player", 40, true, true, false, false, 250, 5, 0,
       {"fly 901 10200 20000"}},
      {"no one in reach still shoots", 40, true, true, false, false, 100, 5, 0, {}},
      {"skill 93 at 600 with splash 400", 93, false, true, false, false, 400, 5, 903,
       {"fly 901 10200 20000", "add 902 10400 20000"}},
      {"skill 93 keeps a target within 500", 93, false, true, false, false, 400, 5, 902,
       {"fly 902 10400 20000", "add 901 10200 20000"}},
      {"not a shooting clip", 40, false, true, false, false, 300, 3, 903, {}},
      {"not an attack skill", 40, true, false, false, false, 300, 3, 903, {}},
      {"a bow without arrows", 40, true, true, true, false, 300, 3, 903, {}},
      {"a bow with arrows", 40, true, true, true, true, 300, 1, 903, {"fly 903 10600 20000"}},
  };
  // Along +x: 200, 400, 600 and 800 from the player.
  for (uint32_t i = 0; i < 4; ++i) Put(901 + i, 200 * float(i + 1), 0);
  r6m::FlyData fly;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    r6m::SkillInfo& info = tables.skillBook.skills[row.skill];
    info.attackSkill = row.attackSkill;
    info.area = row.splash;
    info.targets = row.targets;
    assets.flyEvents.clear();
    if (row.shooting) assets.flyEvents[0][0].push_back({0.1f, "", &fly});
    snapshot.inventory.clear();
    if (row.bow) WearBow(row.arrows);
    Swing(row.skill, 0.5, row.target);
    r6app::SkillHits(w, g, Wired(), Player(), now);
    EndCase();
  }
  std::vector<Lines> want;
  for (const Row& row : rows) {
    Lines lines = row.sent;
    const bool shoots = row.attackSkill && (row.shooting || row.skill == 93) &&
                        !(row.bow && !row.arrows);
    if (shoots) lines.push_back("shoot " + std::to_string(row.skill));
    want.push_back(lines);
  }
  EXPECT_EQ(Cases(std::size(rows)), want);
}

// The warp at the clip's warp time (0.5 s at double speed: 0.25 s): the fly
// target goes once at the first frame, then the player lands 270 short of the
// target, faces it and reports where it stands; a blocked point keeps it put.
TEST_F(OwnBlowsWire, WarpToVictimShortBlockedAndReported) {
  assets.warpTimes[0][0] = 0.5f;
  // Toward a target 200 units along +x: 70 units behind where it stood.
  Put(900, 200, 0);
  const double t0 = now;
  Swing(35, 0, 900);
  w.swing.swingSpeed = 2;
  for (double at : {0.1, 0.2}) {
    now = t0 + at;
    r6app::WarpToVictim(w, g, Wired(), Player(), now);
  }
  EXPECT_EQ(w.playerX, kBlowX);
  EXPECT_FALSE(w.swing.warped);
  now = t0 + 0.25;
  r6app::WarpToVictim(w, g, Wired(), Player(), now);
  EXPECT_TRUE(w.swing.warped);
  EXPECT_NEAR(w.playerX, kBlowX - 70, 1e-3);
  EXPECT_NEAR(w.playerY, kBlowY, 1e-3);
  EXPECT_NEAR(w.playerRotation, 90, 1e-3);
  r6app::WarpToVictim(w, g, Wired(), Player(), now + 1);  // once a swing
  EndCase();

  // A plain swing, or a clip without a warp time, never warps.
  w.playerX = kBlowX, w.playerY = kBlowY;
  Swing(0, 1, 900);
  r6app::WarpToVictim(w, g, Wired(), Player(), now);
  Swing(35, 1, 900);
  assets.warpTimes.clear();
  r6app::WarpToVictim(w, g, Wired(), Player(), now);
  EXPECT_EQ(w.playerX, kBlowX);
  EndCase();

  // The flat map with a wall: a point inside the wall leaves the player put.
  r6test::DataFolder data;
  const r6test::ProcessResult made = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/../../world/terrain_oracle.py", {"walls", data.root});
  ASSERT_EQ(made.exitCode, 0) << made.out;
  std::istringstream wall(made.out);
  std::string word;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  wall >> word >> x0 >> y0 >> x1 >> y1;
  ASSERT_EQ(word, "wall");
  std::string error;
  ASSERT_TRUE(w.terrain.LoadAt(r6test::DataFolder::Reader(), 38000, 38000, error)) << error;
  const float mid = std::floor((y0 + y1) / 2);
  assets.warpTimes[0][0] = 0.5f;
  struct Row {
    const char* label;
    float targetX;  // the point lands 270 short of it
    bool moves;
  } rows[] = {
      {"onto the wall", x0 + 50 + 270, false},
      {"past the wall", x1 + 50 + 270, true},
  };
  std::vector<Lines> want = {{"fly 900 10200 20000", "move 0 90 9930 20000"}, {}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    snapshot.entities.resize(1);
    w.playerX = x0 - 200, w.playerY = mid;
    Put(900, row.targetX - w.playerX, 0);
    Swing(35, 1, 900);
    r6app::WarpToVictim(w, g, Wired(), Player(), now);
    const float endX = row.moves ? row.targetX - 270 : x0 - 200;
    EXPECT_EQ(w.playerX, endX);
    EXPECT_EQ(w.playerY, mid);
    EXPECT_NEAR(w.playerRotation, 90, 1e-3);
    const auto n = [](float v) { return std::to_string(int32_t(v)); };
    want.push_back({"fly 900 " + n(row.targetX) + " " + n(mid),
                    "move 0 90 " + n(endX) + " " + n(mid)});
    EndCase();
  }
  EXPECT_EQ(Cases(want.size()), want);
  w.terrain.Destroy();
}

// Retargeting by a blow: the target is held a second after each change or
// hit; a living attackable target the player is after stays; a skill's blows
// never change it.
TEST_F(OwnBlowsWire, HitVictimRetargets) {
  Put(900, 100, 0);
  Put(901, 150, 0);
  struct Row {
    const char* label;
    uint32_t target;
    bool targetDead, attackTarget, autoAttack, skillSwing;
    double holdAgo;  // seconds since the hold ended; negative: it holds still
    uint32_t targetAfter;
    double holdAfter;  // seconds after now; -1: unchanged
  } rows[] = {
      {"the victim is the target", 900, false, false, false, false, -0.5, 900, 1},
      {"attacking another target", 901, false, true, false, false, 1, 901, -1},
      {"the toggle keeps another target", 901, false, false, true, false, 1, 901, -1},
      {"another target, not attacked", 901, false, false, false, false, 0, 900, 1},
      {"a dead target", 901, true, true, false, false, 1, 900, 1},
      {"no target", 0, false, false, false, false, 1, 900, 1},
      {"within the hold", 0, false, false, false, false, -0.5, 0, -1},
      {"a skill's blow", 0, false, false, false, true, 1, 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    snapshot.entities[2].dead = row.targetDead;
    w.targetVid = row.target;
    w.attackTarget = row.attackTarget;
    w.combat.autoAttack = row.autoAttack;
    Swing(row.skillSwing ? 35 : 0, 0.1);
    const double hold = now - row.holdAgo;
    w.picking.targetHoldUntil = hold;
    r6app::HitVictim(w, g, Wired(), 900, now, 2, 0);
    EXPECT_EQ(w.targetVid, row.targetAfter);
    EXPECT_EQ(w.picking.targetHoldUntil, row.holdAfter < 0 ? hold : now + row.holdAfter);
    EXPECT_EQ(LastHit(900), now);
    EndCase();
    now += 1;
  }
  std::vector<Lines> want;
  for (const Row& row : rows) {
    want.push_back(row.targetAfter != row.target ? Lines{"target 900"} : Lines{});
  }
  EXPECT_EQ(Cases(std::size(rows)), want);
}

// Who the player's blow may push along it: monsters but race 2493, players the
// player may attack, no other kind. Dead or missing victims are left alone.
TEST_F(OwnBlows, HitVictimKnockTable) {
  struct Row {
    const char* label;
    uint8_t type;
    uint16_t race;
    uint8_t empire;
    bool pushed;
  } rows[] = {
      {"a monster", 0, 101, 2, true},        {"a monster of race 2493", 0, 2493, 2, false},
      {"an enemy player", 6, 1, 2, true},    {"a player of the own empire", 6, 1, 1, false},
      {"a stone", 2, 101, 2, false},         {"an NPC", 1, 101, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    snapshot.entities.resize(1);
    w.combatActors.actors.clear();
    r6net::Entity& v = Put(900, 100, 0, row.type);
    v.race = row.race;
    v.empire = row.empire;
    v.affectFlags = kPushable;
    w.targetVid = 900;
    Swing(0, 0.1);
    r6app::HitVictim(w, g, Context(), 900, now, 2, 2.0f);
    const r6app::CombatActors::Actor& a = w.combatActors.actors[900];
    EXPECT_EQ(a.lastHitAt, now);
    EXPECT_EQ(a.slideStart >= 0, row.pushed);
  }
  // Dead or missing: no effect at all.
  w.combatActors.actors.clear();
  snapshot.entities[1].dead = true;
  r6app::HitVictim(w, g, Context(), 900, now, 2, 2.0f);
  r6app::HitVictim(w, g, Context(), 999, now, 2, 2.0f);
  EXPECT_TRUE(w.combatActors.actors.empty());
}

// A new swing, plain or skill, traces its clip from the start.
TEST_F(OwnBlows, ANewSwingResetsTheTrace) {
  Model(1.0f, "COMBO_1");
  touchControls.desktop = true;
  r6m::SkillInfo skill;
  skill.vnum = 35;
  skill.animation = "COMBO_1";
  for (bool plain : {true, false}) {
    SCOPED_TRACE(plain ? "plain" : "skill");
    w.swing = {};
    w.blows.traceLast = 0.7f;
    w.blows.traceLoop = 3;
    if (plain) {
      r6app::StartSwing(w, &assets, Context(), Player(), nullptr, now);
    } else {
      r6app::StartSkill(w, &assets, Context(), Player(), skill, nullptr, now);
    }
    EXPECT_TRUE(w.swing.swinging);
    EXPECT_EQ(w.blows.traceLast, -1);
    EXPECT_EQ(w.blows.traceLoop, 0);
  }
}

// A skill's blow lands at the earliest moment of its clip's hit shapes, not at
// their push.
TEST_F(OwnBlows, ASkillsBlowLandsAtItsFirstHitShape) {
  Model(2.0f, "SKILL/SPIN");
  r6m::SkillInfo skill;
  skill.vnum = 35;
  skill.animation = "SPIN";
  r6m::MotionHits& hits = assets.hitShapes[0][0];
  hits.sweeps.push_back(Sweep(1, 0.7f, 0, 0, 100, 0));
  hits.sweeps.back().s[0] = 0.1f;  // push
  hits.spheres.push_back(Sphere(2, 0.4f, 0.2f, 100));
  hits.spheres.back().s[0] = 0.05f;
  r6app::StartSkill(w, &assets, Context(), Player(), skill, nullptr, now);
  ASSERT_TRUE(w.swing.swinging);
  EXPECT_NEAR(w.swing.hitAt, 0.4, 1e-6);
}

// The clip's hiding time keeps the victim from further blows until it ends;
// the frame drops the marks whose time came.
TEST_F(OwnBlows, HideAfterHitMarksTheVictim) {
  Put(900, 100, 0);
  w.targetVid = 900;
  Swing(0, 0.1);
  w.swing.hideAfterHit = 0.25f;
  r6app::HitVictim(w, g, Context(), 900, now, 2, 0);
  EXPECT_TRUE(r6app::Invisible(w, 900, now + 0.2));
  EXPECT_FALSE(r6app::Invisible(w, 900, now + 0.25));
  EXPECT_FALSE(r6app::Invisible(w, 901, now));
  r6app::ForgetStruckMarks(w.blows, now + 0.2);
  EXPECT_EQ(w.blows.struckUntil.size(), 1u);
  r6app::ForgetStruckMarks(w.blows, now + 0.25);
  EXPECT_TRUE(w.blows.struckUntil.empty());
}

}  // namespace
