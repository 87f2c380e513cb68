// The mount under a rider: a rider's blow in kSteed plays the mount's clip
// from the same start (the clip's name read after its last "/"), with the
// mount's sounds of its first moment; a dead rider's mount holds the last
// frame of its death, sounding it through; otherwise it idles or runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/world/entity_pass.h"
#include "tests/app/world/entity_rig.h"
#include "world/race_assets.h"

namespace {

using Mount = r6test::EntityRig;

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(Mount, TheMountFollowsTheRidersBlowAndHoldsItsDeath) {
  auto& p = w.platform.packed;
  p["races/1/model.glb"] =
      Model({"WAIT:1", "HORSE/COMBO_2:0.8", "ATTACK:0.8", "DAMAGE:0.5", "SKILL_CHARGE:1"});
  p["races/20001/model.glb"] = Model(
      {"child=saddle:50", "WAIT:1", "RUN:1", "COMBO_ATTACK1:0.8", "DEAD:2", "SKILL2:1"});
  p["races/20002/model.glb"] = Model({"child=saddle:50", "WAIT:1", "FRONT_DEAD:3"});
  Start();
  r6m::Model* rider = r6m::RaceModel(w.assets, 1);
  r6m::Model* horse = r6m::RaceModel(w.assets, 20001);
  r6m::Model* pony = r6m::RaceModel(w.assets, 20002);
  ASSERT_TRUE(rider && horse && pony);
  std::vector<std::pair<float, int>> played;  // volume, sound
  auto sound = [](int16_t id) { return std::make_shared<const std::vector<int16_t>>(1, id); };
  w.assets.playSound = [&](const r6m::SoundSamples& s, float volume) {
    played.push_back({volume, (*s)[0]});
  };
  const int combo = horse->FindAnimation("COMBO_ATTACK1"), dead = horse->FindAnimation("DEAD");
  w.assets.motionSounds[20001][combo] = {{0.0f, sound(1)}, {0.05f, sound(2)}, {0.4f, sound(3)}};
  w.assets.motionSounds[20001][dead] = {{0.0f, sound(4)}, {1.0f, sound(5)}, {1.5f, sound(6)}};
  settings.options.sound = 0.5f;

  struct Row {
    const char* riderClip;
    bool riderMoving;
    const char* mountClip;
    bool sameStart;  // the rider's start, else the idle's
    bool loops;
  };
  const Row rows[] = {
      {"HORSE/COMBO_2", false, "COMBO_ATTACK1", true, false},
      {"SKILL_CHARGE", false, "SKILL2", true, false},
      {"ATTACK", false, "WAIT", false, true},  // not a blow the mount shares
      {"DAMAGE", false, "WAIT", false, true},  // shared, but this mount lacks it
      {"WAIT", true, "RUN", false, true},
  };
  uint32_t vid = 200;
  for (const Row& row : rows) {
    ++vid;
    r6net::Entity& e = Add(vid, 1, 6, 0, 0);
    e.mount = 20001;
    r6app::RiderState state;
    state.model = rider;
    state.clip = rider->FindAnimation(row.riderClip);
    state.start = 49.7;
    state.speed = 1.25f;
    state.loop = std::string(row.riderClip) == "WAIT";
    state.moving = row.riderMoving;
    state.matrix = kIdentity;
    played.clear();
    r6app::DrawMount(world, g, c, e, *horse, state, 50);
    const r6m::Actor& a = world.entities.mountActors.at(vid);
    EXPECT_EQ(a.clip, horse->FindAnimation(row.mountClip)) << row.riderClip;
    EXPECT_EQ(a.loop, row.loops) << row.riderClip;
    const double idle = row.riderMoving ? 50 : 50 - (vid % 97) * 0.173;
    EXPECT_DOUBLE_EQ(a.clipStart, row.sameStart ? 49.7 : idle) << row.riderClip;
    if (row.mountClip == std::string("COMBO_ATTACK1")) {
      // Its sounds of the first moment, at 0.8 of the sound setting.
      ASSERT_EQ(played.size(), 2u);
      EXPECT_EQ(played[0].second, 1);
      EXPECT_EQ(played[1].second, 2);
      EXPECT_FLOAT_EQ(played[0].first, 0.4f);
    } else {
      EXPECT_TRUE(played.empty()) << row.riderClip;
    }
  }

  // Beyond 2500 units the mount is silent.
  r6net::Entity& far = Add(300, 1, 6, 0, 0);
  far.mount = 20001;
  r6app::RiderState state;
  state.model = rider;
  state.clip = rider->FindAnimation("HORSE/COMBO_2");
  state.start = 60;
  state.loop = false;
  state.matrix = kIdentity;
  state.dx = 2000;
  state.dy = 1600;
  played.clear();
  r6app::DrawMount(world, g, c, far, *horse, state, 60.1);
  EXPECT_EQ(world.entities.mountActors.at(300).clip, combo);
  EXPECT_TRUE(played.empty());

  // A dead rider: the mount's death from then, held on its last frame, its
  // sounds played in order as their moments pass.
  r6net::Entity& fallen = Add(400, 1, 6, 0, 0);
  fallen.mount = 20001;
  fallen.dead = true;
  state.dx = state.dy = 0;
  state.clip = rider->FindAnimation("WAIT");
  state.loop = true;
  played.clear();
  const double times[] = {70, 70.5, 71.2, 73, 80};
  const std::vector<int> heard[] = {{4}, {4}, {4, 5}, {4, 5, 6}, {4, 5, 6}};
  for (size_t i = 0; i < 5; ++i) {
    r6app::DrawMount(world, g, c, fallen, *horse, state, times[i]);
    const r6m::Actor& a = world.entities.mountActors.at(400);
    EXPECT_EQ(a.clip, dead);
    EXPECT_FALSE(a.loop);
    EXPECT_DOUBLE_EQ(a.clipStart, 70);
    std::vector<int> ids;
    for (const auto& s : played) ids.push_back(s.second);
    EXPECT_EQ(ids, heard[i]) << times[i];
  }
  // Held on its last frame: the saddle stands where the clip ends.
  const int saddle = horse->FindNode("saddle");
  EXPECT_NEAR(horse->nodeMatrices[size_t(saddle) * 16 + 13], 51, 1e-4);
  // Up again: the death's sound index is dropped.
  fallen.dead = false;
  r6app::DrawMount(world, g, c, fallen, *horse, state, 81);
  EXPECT_EQ(world.entities.mountSoundIndex.count(400), 0u);

  // Without "DEAD" the mount falls by "FRONT_DEAD".
  r6net::Entity& other = Add(401, 1, 6, 0, 0);
  other.mount = 20002;
  other.dead = true;
  r6app::DrawMount(world, g, c, other, *pony, state, 90);
  r6app::DrawMount(world, g, c, other, *pony, state, 99);
  EXPECT_EQ(world.entities.mountActors.at(401).clip, pony->FindAnimation("FRONT_DEAD"));
  EXPECT_DOUBLE_EQ(world.entities.mountActors.at(401).clipStart, 90);
  EXPECT_NEAR(pony->nodeMatrices[size_t(pony->FindNode("saddle")) * 16 + 13], 51, 1e-4);
}

}  // namespace
