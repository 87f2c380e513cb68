// The ghost of the building being placed on the recording renderer, with a
// model written by race_model.py: its transform turns by the rotation and
// stands at the point around the player, drawn see-through at 0.55, and the
// model alpha is 1 again afterwards.
#include <gtest/gtest.h>

#include <cmath>

#include "features/social/build.h"
#include "gfx/recording.h"
#include "tests/world/race_assets_test_support.h"

namespace {

class BuildGhostTest : public testing::Test {
 protected:
  void SetUp() override {
    w.platform.packed["races/14001/model.glb"] = r6test::RaceModelFile(w.dir, {"WAIT:1"});
    std::string error;
    ASSERT_TRUE(gpu.Start(r6gfx::RendererType::Recording, 640, 480, error)) << error;
    r6m::LoadGameAssets(w.assets, w.titleStyles);
    b.placer.open = true;
    b.placed = 14001;
  }
  void TearDown() override {
    if (!gpu.running) return;
    r6m::ReleaseWorldGpu(w.assets);
    gpu.Stop();
  }
  // The scene draws of one ghost at ground height 7 around the player at (1000, 2000).
  std::vector<const r6gfx::rec::Draw*> Ghost() {
    r6app::DrawBuildGhost(b, &w.assets, &gpu.draw, 1000, 2000, 7);
    EXPECT_FLOAT_EQ(gpu.draw.scene.alpha, 1) << "put back after the ghost";
    r6gfx::frame();
    gpu.draw.skinningTexels = 0;
    return r6gfx::rec::lastFrame()->drawsIn(0);
  }

  r6test::RaceAssetsRig w;
  r6test::ModelDrawRig gpu;
  r6app::BuildState b;
};

TEST_F(BuildGhostTest, TurnsByTheRotationAndStandsAtThePointSeeThrough) {
  const struct {
    int32_t rotation;
    float c, s;
  } cases[] = {{0, 1, 0}, {90, 0, 1}, {-15, 0.96592583f, -0.25881905f}, {345, 0.96592583f, -0.25881905f}};
  for (const auto& c : cases) {
    b.rotation = c.rotation;
    b.x = 1300;
    b.y = 1400;
    const auto draws = Ghost();
    ASSERT_FALSE(draws.empty()) << c.rotation;
    const float* m = draws[0]->model;
    const float expected[16] = {c.c, 0, -c.s, 0, 0, 1, 0, 0, c.s, 0, c.c, 0, 300, 7, -600, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-5) << c.rotation << " at " << i;
    const r6gfx::rec::UniformValue* alpha = draws[0]->uniform("u_alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_FLOAT_EQ(alpha->data[0], 0.55f);
    EXPECT_EQ(draws[0]->state & r6gfx::kStateBlendMask, r6gfx::kStateBlendAlpha) << "blended";
  }
}

TEST_F(BuildGhostTest, NothingWhileClosedOrWithoutAModel) {
  b.placer.open = false;
  EXPECT_TRUE(Ghost().empty());
  b.placer.open = true;
  b.placed = 14002;
  EXPECT_TRUE(Ghost().empty());
  EXPECT_EQ(w.Asked("races/14002/model.glb"), 1);
}

}  // namespace
