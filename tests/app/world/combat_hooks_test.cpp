// The combat actors' hooks over the race models and their clips, the
// wardrobe's run speeds and the terrain: knock-down, damage and motion
// times, run speeds on foot, walking, at a wedding and mounted, fresh
// actions, skills in use, and no blocking without a map.
#include <gtest/gtest.h>

#include <string>

#include "app/world/combat_hooks.h"
#include "net/client/network_client.h"
#include "net/world_records.h"
#include "tests/world/race_assets_test_support.h"
#include "world/race_assets.h"
#include "world/terrain.h"

namespace {

using r6test::RaceModelFile;

// The hooks installed over race assets loaded as graphics start loads them,
// an empty terrain and an idle network client.
class CombatHooks : public testing::Test {
 protected:
  void Start() {
    std::string error;
    ASSERT_TRUE(gpu.Start(r6gfx::RendererType::Recording, 1280, 720, error)) << error;
    r6m::LoadGameAssets(w.assets, w.titleStyles);
    r6app::InstallCombatHooks(actors, w.assets, terrain, network);
  }
  void TearDown() override {
    if (!gpu.running) return;
    r6m::ReleaseWorldGpu(w.assets);
    gpu.Stop();
    EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
        << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
  }

  r6test::RaceAssetsRig w;
  double& now = w.now;
  r6test::ModelDrawRig gpu;
  r6m::Terrain terrain;
  r6m::NetworkClient network;
  r6app::CombatActors actors;
};

TEST_F(CombatHooks, ClipTimesRunSpeedsAndActions) {
  auto& p = w.platform.packed;
  p["races/0/parts.txt"] = "run_speed 280\n";
  p["races/0/model.glb"] = RaceModelFile(w.dir, {"WAIT:1", "WALK:2:240", "WEDDING/WALK:1:50"});
  p["races/8/model.glb"] = RaceModelFile(w.dir, {"WAIT:1"});
  p["races/40/model.glb"] = RaceModelFile(
      w.dir, {"RUN:0.5:300", "HORSE/RUN:1", "BOW/RUN:1", "FRONT_KNOCKDOWN:1.5", "FRONT_STANDUP:0.5",
              "BACK_KNOCKDOWN:2", "DAMAGE:0.4", "BACK_DAMAGE:0.6", "NORMAL_ATTACK:0.8", "SPECIAL:1.25",
              "SPECIAL2:2.5"});
  p["races/41/model.glb"] = RaceModelFile(w.dir, {"FRONT_DAMAGE:0.3", "BACK_STANDUP:0.25", "BACK_KNOCKDOWN:1"});
  p["races/20030/model.glb"] = RaceModelFile(w.dir, {"RUN:1:900"});
  Start();
  const r6app::CombatActors& c = actors;
  ASSERT_TRUE(c.HooksReady());
  r6net::Entity monster;
  monster.race = 40;
  double fall = -1, rise = -1;
  ASSERT_TRUE(c.knockDownTimes(monster, false, fall, rise));
  EXPECT_FLOAT_EQ(float(fall), 1.5f);
  EXPECT_FLOAT_EQ(float(rise), 0.5f);
  ASSERT_TRUE(c.knockDownTimes(monster, true, fall, rise));
  EXPECT_FLOAT_EQ(float(fall), 2);
  EXPECT_FLOAT_EQ(float(rise), 0.5f);  // no BACK_STANDUP: the front one
  EXPECT_FLOAT_EQ(float(c.damageTime(monster, true)), 0.6f);
  EXPECT_FLOAT_EQ(float(c.damageTime(monster, false)), 0.4f);
  EXPECT_FLOAT_EQ(float(c.motionTime(monster, -1)), 0.8f);
  EXPECT_FLOAT_EQ(float(c.motionTime(monster, 0)), 1.25f);
  EXPECT_FLOAT_EQ(float(c.motionTime(monster, 2)), 2.5f);
  EXPECT_FLOAT_EQ(float(c.motionTime(monster, 3)), 1.0f);
  monster.movingSpeed = 150;
  EXPECT_FLOAT_EQ(c.runSpeed(monster), 300 / 0.5f * 1.5f);
  r6net::Entity other;
  other.race = 41;
  fall = rise = -1;
  EXPECT_FALSE(c.knockDownTimes(other, false, fall, rise));
  EXPECT_EQ(fall, -1);  // untouched
  EXPECT_FLOAT_EQ(float(c.damageTime(other, false)), 0.3f);
  EXPECT_EQ(c.runSpeed(other), 0);
  r6net::Entity nobody;
  nobody.race = 999;
  EXPECT_FALSE(c.knockDownTimes(nobody, false, fall, rise));
  EXPECT_EQ(c.damageTime(nobody, false), 0);
  EXPECT_EQ(c.motionTime(nobody, 0), 1.0);

  r6net::Entity player;
  player.type = 6;
  player.race = 8;
  player.movingSpeed = 0;  // counts as 1
  EXPECT_FLOAT_EQ(c.runSpeed(player), 450 * 1 / 100.0f);
  EXPECT_FLOAT_EQ(float(c.motionTime(player, 2)), 0.7f);
  player.race = 0;
  player.movingSpeed = 100;
  EXPECT_FLOAT_EQ(c.runSpeed(player), 280);
  player.walking = true;
  EXPECT_FLOAT_EQ(c.runSpeed(player), 120);
  player.parts[0] = 11902;  // the wedding walk
  EXPECT_FLOAT_EQ(c.runSpeed(player), 50);
  player.mount = 20030;
  EXPECT_FLOAT_EQ(c.runSpeed(player), 900);

  r6net::Entity acting;
  acting.race = 40;
  acting.lastAttackMs = 99000;  // one second before now
  EXPECT_FALSE(c.actionFresh(acting, now));
  EXPECT_TRUE(c.actionFresh(acting, 99.5));
  EXPECT_FALSE(c.usingSkill(acting, now));  // neither monster motion nor skill
  acting.attackSkill = 3;
  EXPECT_TRUE(c.usingSkill(acting, now));   // 1.5 s
  EXPECT_FALSE(c.usingSkill(acting, 100.6));
  acting.mobSkillArg = 2;
  EXPECT_TRUE(c.usingSkill(acting, 101.4));  // SPECIAL2: 2.5 s
  acting.attackSkill = -1;
  EXPECT_TRUE(c.usingSkill(acting, 101.4));
  EXPECT_FALSE(c.blockedAt(10, 10));  // no terrain loaded
}

}  // namespace
