// The application's share of the world content: loading the game assets
// hands the run speeds to the network client, the effect title styles to the
// name tags and the hooks to the combat actors; graphics stop forgets every
// cache and leaves no GPU object behind.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/application/application.h"
#include "app/world/world_frame.h"
#include "tests/app/application/app_test_support.h"
#include "tests/world/race_assets_test_support.h"
#include "world/race_assets.h"

namespace {

using r6test::AppWorld;

TEST(GameAssets, TheApplicationHandsTheWorldContentOnAndForgetsItAtGraphicsStop) {
  AppWorld w;
  auto& p = w.platform.packed;
  p["races/0/parts.txt"] = "run_speed 280\n";
  p["races/5/model.glb"] = r6test::RaceModelFile(w.dir, {"WAIT:1"});
  p["fx/a.txt"] = "Group Particle\n{\nGroup EmitterProperty\n{\n}\nGroup ParticleProperty\n{\n}\n}\n";
  p["effects/titles.txt"] = "2\thead\tfx/a.txt\n";
  w.Build();
  auto app = std::make_unique<r6app::Application>(w.platform);
  app->WindowCreated();
  ASSERT_TRUE(app->Running());

  // The run speeds of the player races went to the network client.
  EXPECT_FLOAT_EQ(app->network.runSpeeds[0], 280);
  EXPECT_EQ(app->network.runSpeeds[1], 0);
  EXPECT_EQ(app->nameTags.effectTitleStyles, std::set<int>{2});
  EXPECT_TRUE(app->world.combatActors.HooksReady());
  ASSERT_NE(r6m::RaceModel(app->raceAssets, 5), nullptr);

  // Graphics stop forgets everything that pointed into the caches.
  app->WindowDestroyed();
  EXPECT_TRUE(app->raceAssets.raceModels.empty());
  EXPECT_TRUE(app->raceAssets.titleEffects.empty());
  EXPECT_TRUE(app->raceAssets.effectLibrary.cache.empty());
  EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
      << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
}

}  // namespace
