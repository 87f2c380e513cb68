// Others' blows: who may strike whom, the defend radii from their file, and
// the trace of other players' swings frame by frame on a fake clock, with the
// hit shapes read from a "hits.txt" by the race loader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "app/world/defend_radius.h"
#include "app/world/hit_blow.h"
#include "app/world/others_blows.h"
#include "app/world/world_frame.h"
#include "tests/app/world/actor_hooks.h"
#include "tests/world/race_assets_test_support.h"
#include "ui/tables/game_tables.h"
#include "world/race_tables.h"

namespace {

// Race 7 appears in none of the defends files below, so a default fighter gets the fallback radius
// of 50. Reach cases that need another radius must pass a listed race.
r6net::Entity Fighter(uint32_t vid, uint8_t type, float x, float y, uint16_t race = 7) {
  r6net::Entity e;
  e.vid = vid;
  e.type = type;
  e.race = race;
  e.position = {x, y, 0};
  return e;
}

// The combat actors' hooks as a flat, open map without skills would answer.
void PlainHooks(r6app::CombatActors& a) { r6test::OpenGroundHooks(a, 1, 1, 0.5, 1); }

TEST(OthersMayStrike, RulesInOrder) {
  // The defaults make two players of one empire with no guild, PK mode or flag, a pair that may
  // not fight. Each row changes only what its rule looks at. The type is the victim's; the
  // attacker is always type 6.
  struct Case {
    const char* what;
    uint8_t type = 6;
    uint8_t pk = 0, victimPk = 0;
    uint32_t guild = 0, victimGuild = 0;
    uint8_t empire = 1, victimEmpire = 1;
    bool flag = false;
    bool same = false;
    bool strikes;
  };
  // Several rows set conditions that pull in opposite directions, so they pin the order of the
  // rules and not just the outcome. The flagged victim of the attacker's own guild also belongs to
  // another empire and is still refused, so the PK 4 guild rule comes before both. PK 2 against PK
  // 3 gives no verdict by itself: the empire decides next.
  const std::vector<Case> cases = {
      {.what = "itself", .type = 0, .same = true, .strikes = false},
      {.what = "a monster", .type = 0, .strikes = true},
      {.what = "kind 2", .type = 2, .strikes = true},
      {.what = "an NPC", .type = 1, .victimEmpire = 2, .strikes = false},
      {.what = "kind 4", .type = 4, .flag = true, .strikes = false},
      {.what = "PK 4, own guild, though flagged", .pk = 4, .guild = 9, .victimGuild = 9,
       .victimEmpire = 2, .flag = true, .strikes = false},
      {.what = "PK 4 without a guild, flagged", .pk = 4, .flag = true, .strikes = true},
      {.what = "the state flag", .flag = true, .strikes = true},
      {.what = "PK 2", .pk = 2, .strikes = true},
      {.what = "PK 2 on PK 3 falls through", .pk = 2, .victimPk = 3, .strikes = false},
      {.what = "PK 2 on PK 3 of another empire", .pk = 2, .victimPk = 3, .victimEmpire = 2,
       .strikes = true},
      {.what = "PK 4, other guild", .pk = 4, .guild = 9, .victimGuild = 8, .strikes = true},
      {.what = "PK 4, no guilds", .pk = 4, .strikes = false},
      {.what = "PK 4 on PK 3", .pk = 4, .victimPk = 3, .guild = 9, .victimGuild = 8,
       .strikes = false},
      {.what = "another empire", .victimEmpire = 3, .strikes = true},
      {.what = "guilds at war", .guild = 5, .victimGuild = 6, .strikes = true},
      {.what = "guilds at peace", .guild = 5, .victimGuild = 7, .strikes = false},
      {.what = "no guild, no war", .guild = 5, .strikes = false},
      {.what = "peaceful players", .strikes = false},
  };
  // The war is listed in both directions, so the 5 against 6 row says nothing about whether a
  // one-way entry would be enough.
  const std::set<std::pair<uint32_t, uint32_t>> wars = {{5, 6}, {6, 5}};
  for (const Case& k : cases) {
    // Sharing the vid is all that marks a fighter as itself. That row uses type 0, which may
    // otherwise be struck, so only the identity check can refuse it.
    r6net::Entity a = Fighter(1, 6, 0, 0, 0), v = Fighter(k.same ? 1 : 2, k.type, 0, 0, 0);
    a.pkMode = k.pk, v.pkMode = k.victimPk;
    a.guild = k.guild, v.guild = k.victimGuild;
    a.empire = k.empire, v.empire = k.victimEmpire;
    v.stateFlagB = k.flag;
    EXPECT_EQ(r6app::OthersMayStrike(wars, a, v), k.strikes) << k.what;
  }
}

class OthersBlowsTest : public testing::Test {
 protected:
  // The clips belong to race 0, the race Attacker uses, and last 1 s each. Rows of "hits.txt"
  // refer to them by these names, so a test that needs another clip must add it here before
  // calling Hits.
  void SetUp() override {
    auto model = std::make_shared<r6m::Model>();
    for (const char* name : {"COMBO_1", "COMBO_2", "SKILL/SKILL_A"}) {
      r6m::Model::Animation a;
      a.name = name;
      a.duration = 1;
      model->animations.push_back(a);
    }
    rig.assets.raceModels[0] = model;
    model_ = model.get();
    g.assets = &rig.assets;
    c.platform = &rig.platform;
    c.snapshot = &snapshot;
    c.tables = &tables;
    // Vid 1 is the player's own character. Tests use other vids for everyone else, except where
    // the own character is the point.
    snapshot.mainVid = 1;
    w.playerX = 0, w.playerY = 0;
  }
  // Rows of "hits.txt" for the warrior race, read by the race loader.
  void Hits(const std::string& rows) {
    // A row gives the clip, W for a sweep or S for a sphere, the hit id and the kind. A sweep ends
    // with its clip time and the two ends of its segment; a sphere with start, length, radius and
    // centre. The attacker faces +y and the file's -y is ahead, so -100 lands at world y 100.
    // Tests that call this again count on the new rows replacing the old shapes.
    rig.platform.packed["races/0/hits.txt"] = rows;
    r6m::LoadRaceSounds(rig.assets, 0, *model_);
  }
  // An attacker at the origin facing +y, its action begun at 10 s.
  r6net::Entity Attacker(int speed = 100, int arg = 0) {
    // The action argument picks the combo clip: 0 and 13 play COMBO_1, 15 plays COMBO_2.
    r6net::Entity a = Fighter(50, 6, 0, 0, 0);
    a.lastAttackMs = 10000;
    a.attackSpeed = speed;
    a.attackArg = arg;
    return a;
  }
  // Each call acts as one frame and moves the attacker's entry in w.othersBlows forward, so the
  // result depends on the calls before it. Times should rise within a swing; clear the swings to
  // replay one from its start.
  std::vector<r6app::OthersBlow> At(double now) {
    std::vector<r6app::OthersBlow> blows;
    r6app::FindOthersBlows(w, g, c, now, blows);
    return blows;
  }

  r6test::RaceAssetsRig rig;
  // Borrowed from rig.assets.raceModels[0], which owns the model. Replacing that entry would leave
  // this pointer dangling.
  r6m::Model* model_ = nullptr;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
  r6app::WorldServices g;
  r6app::WorldFrame w;
};

// A sweep at clip time 0.3: a segment 100 units ahead of the attacker.
constexpr const char* kSweep = "COMBO_1 W 7 2 0 0.3 -30 -100 30 -100\n";

TEST_F(OthersBlowsTest, AttackSpeedScalesTheClipTime) {
  Hits(kSweep);
  snapshot.entities = {Attacker(150), Fighter(60, 0, 0, 150)};
  // 0.199 s at speed 150 is clip time 0.2985, just short of the sweep at 0.3.
  EXPECT_TRUE(At(10.199).empty());
  const auto blows = At(10.2);  // 1.5 x 0.2 s
  ASSERT_EQ(blows.size(), 1u);
  EXPECT_EQ(blows[0].attacker, 50u);
  EXPECT_EQ(blows[0].victim, 60u);
  EXPECT_EQ(blows[0].hitId, 7);
  EXPECT_EQ(blows[0].kind, 2);
  // Below 1 the speed counts as 100.
  w.othersBlows.swings.clear();
  snapshot.entities = {Attacker(0), Fighter(60, 0, 0, 150)};
  EXPECT_TRUE(At(10.29).empty());
  EXPECT_EQ(At(10.3).size(), 1u);
}

TEST_F(OthersBlowsTest, EachMomentIsTracedOnce) {
  // The times 0.25 and 0.5 are exact in binary, so a frame can fall precisely on a sweep. A frame
  // covers the clip time after the last traced moment up to and including its own, which is why
  // the repeated 10.25 finds nothing.
  Hits("COMBO_1 W 7 2 0 0.25 -30 -100 30 -100\nCOMBO_1 W 8 1 0 0.5 -30 -100 30 -100\n");
  snapshot.entities = {Attacker(), Fighter(60, 0, 0, 150)};
  const auto first = At(10.25);  // the sweep at exactly t
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].hitId, 7);
  EXPECT_TRUE(At(10.25).empty());  // the same clip time again
  // A victim stepping in after the moment is not struck by it.
  snapshot.entities.push_back(Fighter(61, 0, 10, 150));
  EXPECT_TRUE(At(10.26).empty());
  // A frame gap passing the second sweep: both victims, once each.
  const auto later = At(10.9);
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0].hitId, 8);
  EXPECT_EQ(later[1].victim, 61u);
}

TEST_F(OthersBlowsTest, TwoSweepsPassedInOneFrameBothStrike) {
  Hits("COMBO_1 W 7 2 0 0.3 -30 -100 30 -100\nCOMBO_1 W 8 1 0 0.5 -30 -100 30 -100\n");
  snapshot.entities = {Attacker(), Fighter(60, 0, 0, 150)};
  // This frame leaves the trace at 0.1, so the next one spans 0.1 to 0.6 and passes both sweeps.
  // The same victim is struck twice because the limit is kept per hit id.
  EXPECT_TRUE(At(10.1).empty());
  const auto blows = At(10.6);
  ASSERT_EQ(blows.size(), 2u);
  EXPECT_EQ(blows[0].hitId, 7);
  EXPECT_EQ(blows[1].hitId, 8);
}

TEST_F(OthersBlowsTest, AtMostSixteenVictimsAHitId) {
  Hits("COMBO_1 W 7 2 0 0.3 -200 -100 200 -100\n");
  snapshot.entities = {Attacker()};
  // The victims stand from x -160 to 160 on the sweep's own line, which runs from -200 to 200, and
  // at most about 189 units from the attacker. All 17 are in reach, so only the cap can leave one
  // out, and it takes them in snapshot order.
  for (uint32_t i = 0; i < 17; ++i) {
    snapshot.entities.push_back(Fighter(100 + i, 0, -160 + 20 * float(i), 100));
  }
  const auto blows = At(10.5);
  ASSERT_EQ(blows.size(), 16u);
  EXPECT_EQ(blows.back().victim, 115u);  // the 17th, vid 116, gets nothing
}

TEST_F(OthersBlowsTest, ReachOfSweepsAndSpheres) {
  // Two limits apply together: the victim's distance from the attacker and its distance from the
  // shape. A sphere reaches its radius plus the defend radius, 100 + 50 = 150. A sweep reaches
  // somewhat further than the defend radius: with 50, a victim 70 units off is struck and one 71.5
  // off is not.
  struct Case {
    const char* what;
    const char* hits;
    r6net::Entity victim;
    size_t blows;
  };
  r6net::Entity far = Fighter(60, 0, 0, 400), wide = Fighter(60, 0, 0, 400, 2493);
  // At y 200 this victim is 100 units off the segment, too far for the fallback radius of 50 but
  // within reach with the 80 listed for race 101.
  r6net::Entity bigRadius = Fighter(60, 0, 0, 200, 101), npc = Fighter(60, 1, 0, 150);
  r6net::Entity dead = Fighter(60, 0, 0, 150);
  dead.dead = true;
  const std::vector<Case> cases = {
      {"a sweep beyond 300 units", "COMBO_1 W 7 2 0 0.3 -30 -400 30 -400\n", far, 0},
      {"race 2493 within 500", "COMBO_1 W 7 2 0 0.3 -30 -400 30 -400\n", wide, 1},
      {"70 units off the segment", "COMBO_1 W 7 2 0 0.3 -30 -100 30 -100\n",
       Fighter(60, 0, 0, 170), 1},
      {"71 units off the segment", "COMBO_1 W 7 2 0 0.3 -30 -100 30 -100\n",
       Fighter(60, 0, 0, 171.5f), 0},
      {"a point segment", "COMBO_1 W 7 2 0 0.3 0 -100 0 -100\n", Fighter(60, 0, 69, 100), 1},
      {"the file's radius", "COMBO_1 W 7 2 0 0.3 -30 -100 30 -100\n", bigRadius, 1},
      {"an NPC", "COMBO_1 W 7 2 0 0.3 -30 -100 30 -100\n", npc, 0},
      {"a dead victim", "COMBO_1 W 7 2 0 0.3 -30 -100 30 -100\n", dead, 0},
      {"a sphere within 1000", "COMBO_1 S 7 2 0 0.2 0.3 100 0 -900\n", Fighter(60, 0, 0, 990),
       1},
      {"a sphere beyond 1000", "COMBO_1 S 7 2 0 0.2 0.3 100 0 -1000\n",
       Fighter(60, 0, 0, 1000), 0},
      {"a sphere's edge", "COMBO_1 S 7 2 0 0.2 0.3 100 0 -100\n", Fighter(60, 0, 150, 100), 1},
      {"beyond the edge", "COMBO_1 S 7 2 0 0.2 0.3 100 0 -100\n", Fighter(60, 0, 151, 100), 0},
      {"a sphere that ended", "COMBO_1 S 7 2 0 0.05 0.1 100 0 -100\n", Fighter(60, 0, 0, 100), 0},
      {"a sphere still on", "COMBO_1 S 7 2 0 0.05 0.2 100 0 -100\n", Fighter(60, 0, 0, 100), 1},
      {"a sphere yet to come", "COMBO_1 S 7 2 0 0.6 0.1 100 0 -100\n", Fighter(60, 0, 0, 100), 0},
  };
  // This must be in place before the first trace that needs a radius, because the file is read
  // only once.
  rig.platform.packed["text/defends.txt"] = "101 80";
  for (const Case& k : cases) {
    w.othersBlows.swings.clear();
    Hits(k.hits);
    // Traced up to 0.2 s alone, then up to 0.5 s beside the victim.
    snapshot.entities = {Attacker()};
    // The entry now stands at 0.2 before the victim appears. A sphere from 0.05 lasting 0.1 ended
    // at 0.15 and misses it, while one lasting 0.2 runs to 0.25 and still strikes.
    EXPECT_TRUE(At(10.2).empty());
    snapshot.entities.push_back(k.victim);
    EXPECT_EQ(At(10.5).size(), k.blows) << k.what;
  }
}

TEST_F(OthersBlowsTest, WhoseSwingsAreTraced) {
  Hits("COMBO_2 W 7 2 0 0.3 -30 -100 30 -100\n");
  struct Case {
    const char* what;
    r6net::Entity attacker;
    double now;
    size_t blows;
  };
  r6net::Entity step2 = Attacker(100, 15), step1 = Attacker(100, 13);
  // Each copy differs from the striking step 2 attacker in one property, so a missing blow can be
  // put down to that property alone.
  r6net::Entity dead = step2, monster = step2, own = step2, far = step2, none = step2;
  dead.dead = true;
  monster.type = 0;
  own.vid = 1;
  far.position = {0, 5001, 0};
  none.lastAttackMs = -1;
  const std::vector<Case> cases = {
      {"combo step 2", step2, 10.5, 1},
      {"step 1 has no hits", step1, 10.5, 0},
      {"a dead attacker", dead, 10.5, 0},
      {"a monster", monster, 10.5, 0},
      {"the own character", own, 10.5, 0},
      {"beyond 5000 units of the player", far, 10.5, 0},
      {"no action", none, 10.5, 0},
      {"an action over 4 s old", step2, 14.01, 0},
  };
  for (const Case& k : cases) {
    w.othersBlows.swings.clear();
    // The victim stands 150 units ahead of its attacker wherever that is, so the far case fails on
    // the distance to the player and not for want of reach.
    r6net::Entity victim = Fighter(60, 0, k.attacker.position[0], k.attacker.position[1] + 150);
    snapshot.entities = {k.attacker, victim};
    EXPECT_EQ(At(k.now).size(), k.blows) << k.what;
  }
}

TEST_F(OthersBlowsTest, SkillClipsByMotion) {
  // The record sits under key 3 but has motion 4, and the attacker sends 4, so a lookup by table
  // key would find nothing. The animation name SKILL_A leads to the clip SKILL/SKILL_A.
  r6m::SkillInfo skill;
  skill.job = 0;
  skill.motion = 4;
  skill.animation = "SKILL_A";
  tables.skillBook.skills[3] = skill;
  Hits("SKILL/SKILL_A W 7 2 0 0.3 -30 -100 30 -100\n");
  // If the attack speed of 50 counted, the moment at 0.3 would come only after 0.6 s.
  r6net::Entity a = Attacker(50);
  a.attackSkill = 4;
  snapshot.entities = {a, Fighter(60, 0, 0, 150)};
  EXPECT_TRUE(At(10.29).empty());  // skills play at their own pace
  EXPECT_EQ(At(10.3).size(), 1u);
  a.attackSkill = 5;  // no record
  w.othersBlows.swings.clear();
  snapshot.entities[0] = a;
  EXPECT_TRUE(At(10.5).empty());
}

TEST_F(OthersBlowsTest, EntriesGoFiveSecondsAfterTheirStart) {
  Hits(kSweep);
  snapshot.entities = {Attacker(), Fighter(60, 0, 0, 150)};
  At(10.5);
  ASSERT_EQ(w.othersBlows.swings.count(50), 1u);
  snapshot.entities.clear();  // the attacker left the view
  // The action began at 10 s, so the entry is exactly five seconds old here and stays; it goes
  // only once it is older. This cleanup works without the attacker in the snapshot.
  At(15);
  EXPECT_EQ(w.othersBlows.swings.count(50), 1u);
  At(15.01);
  EXPECT_EQ(w.othersBlows.swings.count(50), 0u);
  // A new action starts the entry over: the same victim is struck again.
  snapshot.entities = {Attacker(), Fighter(60, 0, 0, 150)};
  At(10.5);
  // Both frames reach clip time 0.5, so without a fresh entry for the new start the second would
  // find nothing left to trace.
  snapshot.entities[0].lastAttackMs = 11000;
  EXPECT_EQ(At(11.5).size(), 1u);
}

TEST_F(OthersBlowsTest, TheTraceShakesTheVictimNeverThePlayer) {
  Hits(kSweep);
  // The player's character stands 60 units off the segment, close enough for the sweep, so its
  // untouched shake time is not a matter of reach.
  snapshot.entities = {Fighter(1, 6, 0, 160, 0), Attacker(), Fighter(60, 0, 0, 150)};
  w.combatActors.actors[1].mode = 2;
  w.combatActors.actors[60].mode = 0;
  PlainHooks(w.combatActors);
  r6app::TraceOthersBlows(w, g, c, 10.5);
  EXPECT_DOUBLE_EQ(w.combatActors.actors[60].shakeUntil, 10.6);
  EXPECT_EQ(w.combatActors.actors[60].reaction, 1);  // a flinch, no knock-down
  EXPECT_EQ(w.combatActors.actors[1].shakeUntil, 0);
}

TEST_F(OthersBlowsTest, DefendRadiiReadOnceUpToTheFirstBadPair) {
  // Reading stops at "abc", so the 90 for race 103 is never taken and its radius comes from the
  // body table's 70. Race 101, before the break, keeps its 80.
  rig.platform.packed["text/defends.txt"] = "101 80 102 abc 103 90";
  w.bodyTable[103] = 70;
  w.bodyTable[-1] = 0;
  EXPECT_FLOAT_EQ(r6app::DefendRadius(w, c, Fighter(1, 0, 0, 0, 101)), 80);
  EXPECT_FLOAT_EQ(r6app::DefendRadius(w, c, Fighter(1, 0, 0, 0, 102)), 50);  // at least 50
  EXPECT_FLOAT_EQ(r6app::DefendRadius(w, c, Fighter(1, 0, 0, 0, 103)), 70);  // the body's
  EXPECT_EQ(rig.Asked("text/defends.txt"), 1);
}

TEST_F(OthersBlowsTest, AMissingDefendsFileIsAskedForOnce) {
  w.bodyTable[-1] = 0;
  EXPECT_FLOAT_EQ(r6app::DefendRadius(w, c, Fighter(1, 0, 0, 0, 101)), 50);
  // The failed read is remembered too; otherwise each lookup would ask for the file again.
  EXPECT_FLOAT_EQ(r6app::DefendRadius(w, c, Fighter(1, 0, 0, 0, 101)), 50);
  EXPECT_EQ(rig.Asked("text/defends.txt"), 1);
}

TEST_F(OthersBlowsTest, TheHitShowsWhereTheCharacterIsDrawn) {
  // Vid 60 is listed twice to show which entry wins, and the player's snapshot position differs
  // from w.playerX and w.playerY to show which source is used for the own character.
  snapshot.entities = {Fighter(1, 6, 500, 500, 0), Fighter(60, 0, 30, 40), Fighter(60, 0, 70, 80)};
  w.playerX = 510, w.playerY = 490;  // the player moved on since the snapshot
  float x = 0, y = 0;
  ASSERT_TRUE(r6app::HitBlowPoint(w, c, 1, x, y));
  EXPECT_EQ(x, 510);
  EXPECT_EQ(y, 490);
  ASSERT_TRUE(r6app::HitBlowPoint(w, c, 60, x, y));
  EXPECT_EQ(x, 70);  // the last of the vid's entries
  EXPECT_EQ(y, 80);
  EXPECT_FALSE(r6app::HitBlowPoint(w, c, 61, x, y));
}

}  // namespace
