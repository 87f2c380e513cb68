// Shots in flight: the server fly's skip lines, the sky shot's bounds against
// the C library generator, homing on a moving target, bursts with and without
// sound, a miss beyond Range, the trail's length, taper and colour, bursts that
// follow a character, and the ground markers by drop level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/world/projectiles.h"
#include "tests/app/world/world_rig.h"
#include "world/motion_events.h"
#include "world/race_tables.h"

namespace {

const char* kFlightFinite =
    "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 0.5\n}\n"
    "Group ParticleProperty\n{\n}\n}\n";
const char* kFlightLooping =
    "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 0.5\nCycleLoopEnable 1\n}\n"
    "Group ParticleProperty\n{\n}\n}\n";

r6net::Entity Character(uint32_t vid, float x, float y, float rotation = 0) {
  r6net::Entity e;
  e.vid = vid;
  e.position = {x, y, 0};
  e.rotation = rotation;
  return e;
}

class ProjectilesTest : public r6test::WorldRig {
 protected:
  void SetUp() override {
    r6test::WorldRig::SetUp();
    assets.platform.packed["fx/puff.mse"] = kFlightFinite;
    assets.platform.packed["fx/glow.mse"] = kFlightLooping;
    assets.platform.packed["fx/arrow.msf"] =
        "InitialVelocity 1000\nRange 3000\nBombRange 50\nBombEffect \"fx/puff.mse\"\n";
    assets.platform.packed["fx/bolt.msf"] =
        "InitialVelocity 600\nHomingFlag 1\nHomingStartTime 0\nHomingMaxAngle 360\n"
        "Range 100000\nBombRange 40\nBombEffect \"fx/puff.mse\"\nAttachFile \"fx/glow.mse\"\n";
    assets.assets.flyNames[5] = "fx/arrow.msf";
    assets.assets.flyNames[6] = "fx/bolt.msf";
    assets.assets.flyNames[10] = "fx/arrow.msf";
    assets.assets.playSound = [this](const r6m::SoundSamples&, float volume) {
      volumes.push_back(volume);
    };
    snapshot.mainVid = 1;
    snapshot.entities = {Character(1, 0, 0), Character(2, 1250, 0, 90)};
    // The bomb plays one sound.
    const r6m::EffectData* puff = r6m::FindEffect(assets.assets, "fx/puff.mse");
    ASSERT_NE(puff, nullptr);
    assets.assets.effectSounds[puff].push_back(
        std::make_shared<const std::vector<int16_t>>(std::vector<int16_t>(10, 1)));
  }
  void Launch(uint32_t type, uint32_t source, uint32_t target) {
    r6net::ServerFly fly;
    fly.type = type;
    fly.startVid = source;
    fly.endVid = target;
    r6app::LaunchServerFly(w, g, Context(), fly);
  }
  void Update() {
    const r6m::WindowContext c = Context();
    Frame([&] { r6app::UpdateProjectiles(w, g, c); });
  }
  // Frames until no shot is left; false when they never end.
  bool FlyOut(int frames = 600) {
    for (int i = 0; i < frames && !w.flights.projectiles.empty(); ++i) Update();
    return w.flights.projectiles.empty();
  }
  size_t Shots() const { return w.flights.projectiles.size(); }

  std::vector<float> volumes;
};

TEST_F(ProjectilesTest, SkippedFliesSayWhy) {
  r6test::ClearWorldLog();
  Launch(99, 2, 1);
  EXPECT_TRUE(r6test::WorldLogged("fly 99 skipped: no script"));
  EXPECT_EQ(Shots(), 0u);
  for (int i = 0; i < 32; ++i) Launch(5, 2, 1);
  EXPECT_EQ(Shots(), 32u);
  EXPECT_FALSE(r6test::WorldLogged("too many in flight"));
  Launch(5, 2, 1);
  EXPECT_TRUE(r6test::WorldLogged("fly 5 skipped: too many in flight"));
  EXPECT_EQ(Shots(), 32u);
}

TEST_F(ProjectilesTest, FliesWithoutCharactersOrScriptAreDroppedSilently) {
  r6test::ClearWorldLog();
  assets.assets.flyNames[8] = "fx/none.msf";
  Launch(8, 2, 1);   // no script file
  Launch(5, 77, 1);  // source not in view
  Launch(5, 2, 77);  // target not in view
  snapshot.entities.clear();
  Launch(5, 2, 1);
  EXPECT_EQ(Shots(), 0u);
  EXPECT_FALSE(r6test::WorldLogged("skipped"));
}

// The sky shot against the C library generator with the same seeds.
TEST_F(ProjectilesTest, SkyShotRisesAheadOfTheSourceWithinItsBounds) {
  for (unsigned seed : {1u, 7u, 42u, 1234u, 99999u}) {
    w.flights.projectiles.clear();
    std::srand(seed);
    const double r1 = std::rand() / 2147483648.0, r2 = std::rand() / 2147483648.0,
                 r3 = std::rand() / 2147483648.0;
    std::srand(seed);
    Launch(10, 2, 1);
    ASSERT_EQ(Shots(), 1u);
    const r6app::Projectile& p = *w.flights.projectiles[0];
    EXPECT_EQ(p.targetVid, 0u);
    EXPECT_FLOAT_EQ(p.flight.position[0], 1250);
    EXPECT_FLOAT_EQ(p.flight.position[1], 200);
    EXPECT_FLOAT_EQ(p.flight.position[2], 0);
    const double a = (r1 * 60 - 30 + 90) * M_PI / 180, reach = 2000 + r2 * 3000;
    EXPECT_NEAR(p.target[0], 1250 + reach * std::sin(a), 0.05) << seed;
    EXPECT_NEAR(p.target[1], 1200 + r3 * 1500, 0.05) << seed;
    EXPECT_NEAR(p.target[2], reach * std::cos(a), 0.05) << seed;
    // Within 30 degrees of the source's facing (+x), 2000 to 5000 ahead.
    const double dx = p.target[0] - 1250, dy = p.target[2];
    const double along = std::hypot(dx, dy);
    EXPECT_GE(along, 2000 - 0.1);
    EXPECT_LE(along, 5000 + 0.1);
    EXPECT_LE(std::fabs(std::atan2(dy, dx)), 30 * M_PI / 180 + 1e-4);
    EXPECT_GE(p.target[1], 1200);
    EXPECT_LE(p.target[1], 2700);
  }
}

TEST_F(ProjectilesTest, HomingFollowsAMovingTargetAndBurstsWithSound) {
  settings.options.sound = 0.5f;
  Launch(6, 2, 1);  // the monster at 1250 shoots the player
  ASSERT_EQ(Shots(), 1u);
  EXPECT_EQ(w.flights.projectiles[0]->effects.size(), 1u);
  Update();
  const size_t asked = assets.platform.asked.size();
  // The player steps aside; the target point goes with it.
  w.playerX = 300;
  w.playerY = 400;
  Update();
  const r6app::Projectile& p = *w.flights.projectiles[0];
  EXPECT_FLOAT_EQ(p.target[0], 300);
  EXPECT_FLOAT_EQ(p.target[1], 100);
  EXPECT_FLOAT_EQ(p.target[2], 400);
  ASSERT_TRUE(FlyOut());
  EXPECT_EQ(assets.platform.asked.size(), asked);  // no file read in flight or at the hit
  ASSERT_EQ(w.flights.bursts.size(), 1u);
  ASSERT_EQ(volumes.size(), 1u);  // the hit lies by the player: full distance share
  EXPECT_NEAR(volumes[0], 0.8 * 0.5, 1e-5);
  // The burst ends with its effect.
  for (int i = 0; i < 120 && !w.flights.bursts.empty(); ++i) Update();
  EXPECT_TRUE(w.flights.bursts.empty());
}

TEST_F(ProjectilesTest, HitsFarAwayAreSilentAndMissesLeaveNoBurst) {
  // The player stands 2600 from where the shot lands.
  snapshot.entities = {Character(1, 0, 0), Character(2, 3000, 0), Character(3, 2600, 0)};
  Launch(5, 2, 3);
  ASSERT_TRUE(FlyOut());
  EXPECT_EQ(w.flights.bursts.size(), 1u);
  EXPECT_TRUE(volumes.empty());
  w.flights.bursts.clear();

  // At 1250: half the distance share.
  snapshot.entities = {Character(1, 0, 0), Character(2, 2000, 0), Character(3, 1250, 0)};
  Launch(5, 2, 3);
  ASSERT_TRUE(FlyOut());
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_NEAR(volumes[0], 0.5 * 0.8, 1e-4);
  w.flights.bursts.clear();

  // Beyond Range (3000) the shot ends without a burst.
  snapshot.entities = {Character(1, 0, 0), Character(2, 0, 9000), Character(3, 0, 0)};
  Launch(5, 2, 3);
  ASSERT_TRUE(FlyOut());
  EXPECT_TRUE(w.flights.bursts.empty());
}

TEST_F(ProjectilesTest, BurstFollowingACharacterThatLeftJumpsToThePlayer) {
  auto b = std::make_unique<r6app::Burst>();
  b->instance.Start(r6m::FindEffect(assets.assets, "fx/glow.mse"));
  b->followVid = 2;
  b->height = 30;
  w.flights.bursts.push_back(std::move(b));
  Update();
  EXPECT_FLOAT_EQ(w.flights.bursts[0]->matrix[12], 1250);
  EXPECT_FLOAT_EQ(w.flights.bursts[0]->matrix[13], 30);
  snapshot.entities = {Character(1, 0, 0)};
  w.playerX = 40;
  w.playerY = -60;
  Update();
  EXPECT_FLOAT_EQ(w.flights.bursts[0]->matrix[12], 40);
  EXPECT_FLOAT_EQ(w.flights.bursts[0]->matrix[14], -60);
}

// What a character's clip events start (a burst at its target, a flight) joins
// the world's lists, where the flights fly and the bursts follow their
// character; no flight starts beyond the 32 in the air.
TEST_F(ProjectilesTest, AClipsBurstsAndFlightsJoinTheWorldsLists) {
  const r6m::FlyData* bolt = assets.assets.flyLibrary.Find("fx/bolt.msf");
  ASSERT_NE(bolt, nullptr);
  r6m::MotionScene scene;
  r6m::MotionScene::Burst b;
  b.effect = r6m::FindEffect(assets.assets, "fx/glow.mse");
  for (int i = 0; i < 16; ++i) b.matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
  b.follow = 2;
  b.height = 30;
  scene.newBursts.push_back(b);
  r6m::MotionScene::Launch l;
  l.fly = bolt;
  l.target = 2;
  const float from[3] = {0, 100, 0}, to[3] = {1250, 100, 0};
  std::copy(from, from + 3, l.from);
  std::copy(to, to + 3, l.to);
  scene.launches.push_back(l);
  r6app::TakeMotionShots(w, g, scene, 1);
  ASSERT_EQ(w.flights.bursts.size(), 1u);
  ASSERT_EQ(Shots(), 1u);
  EXPECT_EQ(w.flights.projectiles[0]->targetVid, 2u);
  EXPECT_EQ(w.flights.projectiles[0]->effects.size(), 1u);  // the bolt's attached glow
  Update();
  EXPECT_FLOAT_EQ(w.flights.bursts[0]->matrix[12], 1250);  // on the character it follows
  EXPECT_FLOAT_EQ(w.flights.bursts[0]->matrix[13], 30);
  EXPECT_GT(w.flights.projectiles[0]->flight.distance, 0);
  ASSERT_TRUE(FlyOut());

  scene.newBursts.clear();
  for (size_t i = 0; i < 40; ++i) r6app::TakeMotionShots(w, g, scene, 1);
  EXPECT_EQ(Shots(), r6app::kMaxProjectiles);
}

TEST_F(ProjectilesTest, TrailKeepsItsLengthTapersAndSwapsRedAndBlue) {
  r6m::FlyData fly;
  fly.trail = true;
  fly.trailLength = 0.5f;
  fly.trailSize = 2;
  fly.trailColour = 0x80112233;
  r6app::Projectile p;
  p.flight.data = &fly;
  g.assets->effectCamera = {};  // forward −z: the ribbon spreads across x
  const float origin[3] = {10, 0, 20};
  r6m::EffectRenderer& r = g.assets->effectRenderer;
  for (int i = 0; i <= 10; ++i) {
    p.flight.time = 0.1f * float(i);
    p.flight.position[0] = 0;
    p.flight.position[1] = 100 * float(i);
    p.flight.position[2] = 0;
    r.batches.clear();
    r6app::DrawFlyTrail(p, g, origin);
  }
  // Samples of the last half second: times 0.5 to 1.0.
  ASSERT_EQ(p.trail.size(), 6u);
  EXPECT_NEAR(p.trail.back().time, 0.5f, 1e-5);
  ASSERT_EQ(r.batches.size(), 1u);
  EXPECT_EQ(r.batches[0].material, &r6app::kTrail);
  const auto& v = r.batches[0].vertices;
  ASSERT_EQ(v.size(), 5u * 6u);
  for (size_t q = 0; q < 5; ++q) {
    const auto* k = &v[q * 6];  // n+, n−, o+ | o+, n−, o−
    const float newer = 1 - 0.1f * float(q) / 0.5f, older = 1 - 0.1f * float(q + 1) / 0.5f;
    EXPECT_NEAR((k[0].x - k[1].x) / 2, newer * 8, 1e-3) << q;
    EXPECT_NEAR((k[2].x - k[5].x) / 2, older * 8, 1e-3) << q;
    EXPECT_NEAR(k[0].x + k[1].x, -2 * origin[0], 1e-3);
    EXPECT_NEAR(k[0].z, -origin[2], 1e-3);
    EXPECT_EQ(k[0].u, 0.5f);
    EXPECT_EQ(k[0].colour, 0x80332211u);
  }
  // The oldest end tapers to nothing.
  EXPECT_NEAR(v[4 * 6 + 5].x + origin[0], 0, 1e-3);

  // A rectangular ribbon keeps its width.
  fly.trailRect = true;
  r.batches.clear();
  p.flight.time = 1.1f;
  p.flight.position[1] = 1100;
  r6app::DrawFlyTrail(p, g, origin);
  for (size_t q = 0; q < r.batches[0].vertices.size(); q += 6) {
    EXPECT_NEAR((r.batches[0].vertices[q].x - r.batches[0].vertices[q + 1].x) / 2, 8, 1e-3);
  }
}

TEST_F(ProjectilesTest, GroundMarkersOnlyBelowDropLevelOne) {
  const r6m::EffectData* sparkle = r6m::FindEffect(assets.assets, "fx/glow.mse");
  ASSERT_NE(sparkle, nullptr);
  r6net::GroundItem a, b;
  a.vid = 10;
  a.x = 100;
  a.y = 200;
  b.vid = 11;
  snapshot.groundItems = {a, b};
  const auto keep = [&] {
    const r6m::WindowContext c = Context();
    Frame([&] { r6app::KeepDropMarkers(w, g, c, sparkle); });
  };
  for (int level : {-1, 0}) {
    settings.options.drop_level = level;
    w.flights.dropMarkers.clear();
    keep();
    ASSERT_EQ(w.flights.dropMarkers.size(), 2u) << level;
    EXPECT_FLOAT_EQ(w.flights.dropMarkers.at(10).matrix[12], 100);
    EXPECT_FLOAT_EQ(w.flights.dropMarkers.at(10).matrix[14], 200);
  }
  snapshot.groundItems = {b};
  keep();
  EXPECT_EQ(w.flights.dropMarkers.count(10u), 0u);
  for (int level : {1, 2, 5}) {
    settings.options.drop_level = level;
    w.flights.dropMarkers.clear();
    keep();
    EXPECT_TRUE(w.flights.dropMarkers.empty()) << level;
  }
  // No effect: no marker.
  settings.options.drop_level = 0;
  const r6m::WindowContext c = Context();
  Frame([&] { r6app::KeepDropMarkers(w, g, c, nullptr); });
  EXPECT_TRUE(w.flights.dropMarkers.empty());
}

// A fisher's new fishing burst takes over from its previous one, which stops
// emitting; another fisher's burst leaves it running.
TEST_F(ProjectilesTest, AFishersNewFishingBurstStopsItsPreviousOne) {
  auto fishing = [&](uint32_t vid) {
    r6m::MotionScene scene;
    r6m::MotionScene::Burst b;
    b.effect = r6m::FindEffect(assets.assets, "fx/glow.mse");
    b.fishing = true;
    scene.newBursts.push_back(b);
    r6app::TakeMotionShots(w, g, scene, vid);
  };
  auto emitting = [&](size_t i) {
    const auto& systems = w.flights.bursts[i]->instance.systems;
    return !systems.empty() && systems[0].emitting;
  };
  fishing(3);
  fishing(4);
  ASSERT_EQ(w.flights.bursts.size(), 2u);
  EXPECT_TRUE(emitting(0));
  EXPECT_TRUE(emitting(1));
  fishing(3);
  ASSERT_EQ(w.flights.bursts.size(), 3u);
  EXPECT_FALSE(emitting(0));
  EXPECT_TRUE(emitting(1));
  EXPECT_TRUE(emitting(2));
  EXPECT_EQ(w.flights.bursts[2]->fisherVid, 3u);
}

}  // namespace
