// The map's ambient effects on the recording renderer: the 4000-unit reach,
// the cap of 48 running, an effect that finished stays finished until the
// map changes, unknown and hostile names, and the effect basis with the
// placement rotation against GLM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/world/snow.h"
#include "tests/app/world/world_rig.h"
#include "world/effect_instance.h"

namespace {

// An emitter without particles: the finite one ends with its half-second
// cycle, the looping one never ends.
const char* kFinite =
    "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 0.5\n}\n"
    "Group ParticleProperty\n{\n}\n}\n";
const char* kLooping =
    "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 0.5\nCycleLoopEnable 1\n}\n"
    "Group ParticleProperty\n{\n}\n}\n";

class MapEffectsTest : public r6test::WorldRig {
 protected:
  void SetUp() override {
    r6test::WorldRig::SetUp();
    assets.platform.packed["fx/fire.mse"] = kLooping;
    assets.platform.packed["fx/puff.mse"] = kFinite;
    LoadedMap("m");
    w.camera.effectDt = 0.3f;
  }
  r6m::MapEffect Effect(const std::string& name, float x, float y, float z = 0) {
    r6m::MapEffect e;
    e.name = name;
    e.x = x;
    e.y = y;
    e.z = z;
    return e;
  }
  void Update() {
    const r6m::WindowContext c = Context();
    Frame([&] { r6app::UpdateMapEffects(w, g, c); });
  }
  int Running() const {
    int n = 0;
    for (const auto& s : w.mapEffects.states) n += s.instance ? 1 : 0;
    return n;
  }
  bool Plays(size_t i) const { return w.mapEffects.states.at(i).instance != nullptr; }
};

TEST_F(MapEffectsTest, EffectsPlayWithin4000UnitsAndAreDestroyedAtIt) {
  w.playerX = 1000;
  w.playerY = 2000;
  w.terrain.effects = {Effect("fx/fire.mse", 1000 + 3999.9f, 2000),
                       Effect("fx/fire.mse", 1000, 2000 - 4000),
                       Effect("fx/fire.mse", 1000 - 2400, 2000 + 3200)};  // 4000 on a slant
  Update();
  EXPECT_TRUE(Plays(0));
  EXPECT_FALSE(Plays(1));
  EXPECT_FALSE(Plays(2));
  // Walking away by 0.2 puts the first at 4000.1: destroyed, not paused.
  w.playerX = 1000 - 0.2f;
  Update();
  EXPECT_FALSE(Plays(0));
  // Coming back starts it from its beginning.
  w.playerX = 1000;
  Update();
  ASSERT_TRUE(Plays(0));
  EXPECT_FLOAT_EQ(w.mapEffects.states[0].instance->time, 0.3f);
}

TEST_F(MapEffectsTest, AtMost48RunAndTheRestStartWhenRoomIsMade) {
  for (int i = 0; i < 60; ++i) w.terrain.effects.push_back(Effect("fx/fire.mse", 10.0f * i, 0));
  Update();
  EXPECT_EQ(Running(), 48);
  for (size_t i = 0; i < 48; ++i) EXPECT_TRUE(Plays(i)) << i;
  // Stepping 4095 east leaves the first ten behind; the others fill the room.
  w.playerX = 4095;
  Update();
  EXPECT_EQ(Running(), 48);
  for (size_t i = 0; i < 10; ++i) EXPECT_FALSE(Plays(i)) << i;
  for (size_t i = 10; i < 58; ++i) EXPECT_TRUE(Plays(i)) << i;
}

TEST_F(MapEffectsTest, AFinishedEffectStaysFinishedUntilTheMapChanges) {
  w.terrain.effects = {Effect("fx/puff.mse", 100, 100), Effect("fx/fire.mse", 200, 100)};
  Update();
  ASSERT_TRUE(Plays(0));
  Update();  // 0.6 s: past the half-second cycle
  EXPECT_FALSE(Plays(0));
  EXPECT_TRUE(w.mapEffects.states[0].finished);
  for (float x : {0.0f, 9000.0f, 0.0f}) {  // nearby, away and back
    w.playerX = x;
    Update();
    EXPECT_FALSE(Plays(0)) << x;
  }
  EXPECT_TRUE(Plays(1));
  // Another map: the list is built again and the effect plays once more.
  w.terrain.mapName = "n";
  Update();
  EXPECT_TRUE(Plays(0));
  EXPECT_FALSE(w.mapEffects.states[0].finished);
  EXPECT_EQ(w.mapEffects.mapName, "n");
}

TEST_F(MapEffectsTest, UnknownAndHostileNamesAreSkippedWithoutLeavingTheDataFolders) {
  assets.platform.packed["secret.mse"] = kLooping;
  w.terrain.effects = {Effect("fx/none.mse", 0, 0), Effect("../secret.mse", 0, 0),
                       Effect("/secret.mse", 0, 0), Effect(std::string("fx/fire.mse\0x", 13), 0, 0),
                       Effect("fx/../../secret.mse", 0, 0), Effect("fx/fire.mse", 0, 0)};
  for (int frame = 0; frame < 2; ++frame) Update();
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(Plays(i)) << i;
  EXPECT_TRUE(Plays(5));
  for (const std::string& asked : assets.platform.asked) {
    EXPECT_EQ(asked.find(".."), std::string::npos) << asked;
    EXPECT_NE(asked.front(), '/') << asked;
    EXPECT_EQ(asked.find('\0'), std::string::npos) << asked;
  }
  EXPECT_EQ(Asked("secret.mse"), 0);
}

TEST_F(MapEffectsTest, TheWorldMatrixIsTheBasisThenThePlacementAsGlm) {
  // The basis alone: effect (x, y, z) to scene (x, z, -y), read either way.
  const glm::mat4 basis = glm::make_mat4(r6app::kEffectBasis);
  EXPECT_EQ(basis * glm::vec4(1, 2, 3, 1), glm::vec4(1, 3, -2, 1));
  const glm::vec4 v(1, 2, 3, 1);
  glm::vec4 rows(0);  // a row vector times the stored rows
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) rows[j] += v[i] * r6app::kEffectBasis[i * 4 + j];
  }
  EXPECT_EQ(rows, glm::vec4(1, 3, -2, 1));

  w.playerX = 500;
  r6m::MapEffect e = Effect("fx/fire.mse", 900, -300, 75);
  e.angles[0] = 40;
  e.angles[1] = -15;
  e.angles[2] = 120;
  w.terrain.effects = {e};
  Update();
  ASSERT_TRUE(Plays(0));
  // Placed at the world point (x, z, y), not relative to the player.
  glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(900, 75, -300));
  m = glm::rotate(m, glm::radians(-40.0f), glm::vec3(0, 0, 1));
  m = glm::rotate(m, glm::radians(-15.0f), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(120.0f), glm::vec3(0, 1, 0));
  const glm::mat4 world = m * basis;
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(w.mapEffects.states[0].matrix[i], glm::value_ptr(world)[i], 1e-3f) << i;
}

}  // namespace
