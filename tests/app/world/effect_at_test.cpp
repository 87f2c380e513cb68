// Effects played once at a world point: the burst's place and turn, its
// sounds by distance, a name without a file read once, the burst that follows
// its character; and the emoticons over characters at their model's height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/world/effect_at.h"
#include "app/world/projectiles.h"
#include "tests/app/world/world_rig.h"
#include "world/motion_events.h"
#include "world/race_tables.h"

namespace {

const char* kEffectAtFinite =
    "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 5\n}\n"
    "Group ParticleProperty\n{\n}\n}\n";

r6net::Entity EffectCharacter(uint32_t vid, float x, float y, uint16_t race = 0) {
  r6net::Entity e;
  e.vid = vid;
  e.race = race;
  e.position = {x, y, 0};
  return e;
}

class EffectAt : public r6test::WorldRig {
 protected:
  void SetUp() override {
    r6test::WorldRig::SetUp();
    auto& p = assets.platform.packed;
    p["fx/puff.mse"] = kEffectAtFinite;
    for (const char* name : {"hit", "emoticon_3", "emoticon_11"}) {
      p[std::string("effects/") + name + ".txt"] = "fx/puff.mse\r\nignored\n";
    }
    assets.assets.playSound = [this](const r6m::SoundSamples&, float volume) {
      volumes.push_back(volume);
    };
    const r6m::EffectData* puff = r6m::FindEffect(assets.assets, "fx/puff.mse");
    ASSERT_NE(puff, nullptr);
    assets.assets.effectSounds[puff].push_back(
        std::make_shared<const std::vector<int16_t>>(std::vector<int16_t>(10, 1)));
    snapshot.mainVid = 1;
    w.playerX = 1000;
    w.playerY = 2000;
  }
  const r6app::Burst& Last() const { return *w.flights.bursts.back(); }

  std::vector<float> volumes;
};

// The burst stands at the point, `height` above the floor, turned about the
// effect's own up axis before its axes become the world's.
TEST_F(EffectAt, TheBurstIsTurnedThenPlacedAtThePoint) {
  struct Case {
    float angle;
    float x[3], y[3], up[3];  // where the effect's own axes point in the world
  };
  const Case cases[] = {
      {0, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {90, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {180, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
  };
  for (const Case& k : cases) {
    r6app::PlayEffectAt(w, g, "hit", 1300, 2400, 0, k.angle, 30);
    const float* m = Last().matrix;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m[i], k.x[i], 1e-6) << k.angle;
      EXPECT_NEAR(m[4 + i], k.y[i], 1e-6) << k.angle;
      EXPECT_NEAR(m[8 + i], k.up[i], 1e-6) << k.angle;
    }
    EXPECT_FLOAT_EQ(m[12], 1300);
    EXPECT_FLOAT_EQ(m[13], 30);  // no map: floor 0
    EXPECT_FLOAT_EQ(m[14], 2400);
    EXPECT_EQ(Last().followVid, 0u);
  }
  EXPECT_EQ(w.flights.bursts.size(), 3u);
}

// Heard within 2500 units of the player, fading with distance.
TEST_F(EffectAt, SoundsFadeWithDistanceAndStopBeyondReach) {
  r6app::PlayEffectAt(w, g, "hit", 1000 + 2600, 2000, 0, 0, 0);
  EXPECT_TRUE(volumes.empty());
  EXPECT_EQ(w.flights.bursts.size(), 1u);  // still seen
  r6app::PlayEffectAt(w, g, "hit", 1000, 2000 + 1250, 0, 0, 0);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_NEAR(volumes[0], 0.4, 1e-6);
  r6app::PlayEffectAt(w, g, "hit", 1000, 2000, 0, 0, 0);
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_NEAR(volumes[1], 0.8, 1e-6);
}

// A name without a file plays nothing and its file is not read again.
TEST_F(EffectAt, AMissingEffectIsReadOnce) {
  for (int i = 0; i < 3; ++i) r6app::PlayEffectAt(w, g, "nothing", 1000, 2000, 0, 0, 0);
  EXPECT_TRUE(w.flights.bursts.empty());
  EXPECT_TRUE(volumes.empty());
  EXPECT_EQ(Asked("effects/nothing.txt"), 1);
  r6app::PlayEffectAt(w, g, "hit", 1000, 2000, 0, 0, 0);
  r6app::PlayEffectAt(w, g, "hit", 1000, 2000, 0, 0, 0);
  EXPECT_EQ(Asked("effects/hit.txt"), 1);
}

// Emoticons follow their character at the height of its race model, 180
// without one; the own character's stands at the player's moved place.
TEST_F(EffectAt, EmoticonsFollowTheirCharacterAtItsHeight) {
  assets.platform.packed["races/12/model.glb"] =
      r6test::RaceModelFile(assets.dir, {"size=100", "WAIT:1"});
  snapshot.entities = {EffectCharacter(1, 900, 1900), EffectCharacter(7, 1500, 2500, 12),
                       EffectCharacter(8, 1600, 2600, 99)};
  struct Case {
    uint32_t vid;
    int n;
    float x, height, y;
  };
  const Case cases[] = {
      {1, 3, 1000, 180, 2000},  // moved place, not the server's; race 0 has no model
      {7, 11, 1500, 100, 2500},
      {8, 3, 1600, 180, 2600},
  };
  for (const Case& k : cases) {
    r6app::ShowEmoticon(w, g, snapshot.entities[k.vid == 1 ? 0 : k.vid == 7 ? 1 : 2], 1, k.n);
    ASSERT_FALSE(w.flights.bursts.empty());
    EXPECT_EQ(Last().followVid, k.vid);
    EXPECT_FLOAT_EQ(Last().height, k.height) << k.vid;
    EXPECT_FLOAT_EQ(Last().matrix[12], k.x) << k.vid;
    EXPECT_FLOAT_EQ(Last().matrix[13], k.height) << k.vid;
    EXPECT_FLOAT_EQ(Last().matrix[14], k.y) << k.vid;
  }
  // An emoticon without an effect shows nothing.
  r6app::ShowEmoticon(w, g, snapshot.entities[1], 1, 5);
  EXPECT_EQ(w.flights.bursts.size(), 3u);

  // The character walks on: its emoticon goes along, at the same height.
  snapshot.entities[1].position = {1700, 2700, 0};
  const r6m::WindowContext c = Context();
  Frame([&] { r6app::UpdateProjectiles(w, g, c); });
  const r6app::Burst& follows = *w.flights.bursts[1];
  EXPECT_FLOAT_EQ(follows.matrix[12], 1700);
  EXPECT_FLOAT_EQ(follows.matrix[13], 100);
  EXPECT_FLOAT_EQ(follows.matrix[14], 2700);
}

}  // namespace
