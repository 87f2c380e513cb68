// A dressed character drawn by Mesa's software OpenGL and compared with a
// reviewed picture (tests/world/golden/character.png): greenman as race 0
// idling at a fixed time, the sword on "socket_hand_R" with a refine glow,
// the hat as a one-joint skinned hair on "socket_hat", the shield lying on
// the ground beside it. A missing picture is written from the render and the
// test fails until it is reviewed and kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>


#include "app/application/application.h"
#include "gfx/math.h"
#include "gfx/readback.h"
#include "net/world_records.h"
#include "tests/app/application/app_test_support.h"
#include "tests/support/golden_image.h"
#include "tests/support/run_process.h"

namespace {

const std::string kGolden = std::string(R6M_TEST_SOURCE_DIR) + "/../../world/golden/character.png";

TEST(CharacterGolden, GreenmanDressedWithSwordHatGlowAndShield) {
  const char* env = std::getenv("R6M_FIXTURES_DIR");
  const std::string models = std::string(env && *env ? env : R6M_FIXTURES_DIR) + "/models";
  if (access((models + "/greenman.glb").c_str(), R_OK) != 0) GTEST_SKIP() << "no fixtures in " << models;
  r6test::AppWorld w;
  const std::string data = w.dir / "data";
  ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/greenman_scene.py", {models, data}).exitCode, 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), data).string();
    w.platform.packed[name] = r6test::ReadWholeFile(entry.path().string());
  }
  w.platform.renderers = {int(r6gfx::RendererType::OpenGL)};
  w.platform.surface.nativeWindow = nullptr;  // headless
  w.platform.width = 320;
  w.platform.height = 320;
  w.Build();
  auto app = std::make_unique<r6app::Application>(w.platform);
  app->settings.options.antialias = 0;
  app->settings.options.resolution = 3;
  app->WindowCreated();
  if (!app->Running()) GTEST_SKIP() << "no headless OpenGL context";
  const uint16_t width = uint16_t(app->gfx.sceneWidth), height = uint16_t(app->gfx.sceneHeight);

  r6m::Model* race = app->RaceModel(0);
  ASSERT_NE(race, nullptr);
  r6net::Entity hero;
  hero.parts = {0, 100, 0, 0, 0};
  const r6m::Look look = app->wardrobe.Dress(0, hero);
  ASSERT_NE(look.weapon, nullptr);
  ASSERT_NE(look.hair, nullptr);
  ASSERT_FALSE(look.hair->joints.empty());
  r6m::Model* shield = app->wardrobe.DropModel(300);
  ASSERT_NE(shield, nullptr);

  r6app::Application::Actor actor;
  actor.clip = race->FindAnimation("1_idle");
  ASSERT_GE(actor.clip, 0);
  const float eye[3] = {2.4f, 2.6f, 7.5f}, at[3] = {0.2f, 1.2f, 0}, up[3] = {0, 1, 0};
  float view[16], proj[16];
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
  r6gfx::mtxProj(proj, 45, float(width) / height, 0.1f, 50, r6gfx::getCaps()->homogeneousDepth,
                 r6gfx::Handedness::Right);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float ground[16];
  r6gfx::mtxRotateX(ground, 0);
  ground[12] = 2.0f;
  ground[14] = 1.0f;
  const float fog[4] = {0, 1000, 0, 0};
  app->lastDt = 1.0f / 60;
  // Half a second of frames, so that the glow has its sparks.
  for (int frame = 0; frame < 30; ++frame) {
    app->gfx.skinningTexels = 0;
    r6gfx::setViewRect(0, 0, 0, width, height);
    r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth, 0x303840FF, 1.0f);
    r6gfx::setViewTransform(0, view, proj);
    r6gfx::setUniform(app->gfx.fog, fog);
    app->effectCamera = {};
    app->DrawCharacter(*race, look, identity, actor, 1.25f);
    app->DrawPosed(*shield, ground, -1, 0, true, nullptr, false);
    app->effectRenderer.Flush(0, app->gfx.particleProgram, app->gfx.scene.texColor, app->gfx.particle);
    app->UploadSkinning();
    r6gfx::frame();
  }
  EXPECT_GT(app->effectRenderer.quads, 20);
  std::vector<uint8_t> rgba;
  std::string error;
  ASSERT_TRUE(r6gfx::readTexture(app->gfx.sceneColor, 0, rgba, error)) << error;
  if (r6gfx::getCaps()->originBottomLeft) r6test::RowsTopFirst(rgba, int(width), int(height));
  app->WindowDestroyed();
  EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty());

  r6test::ExpectLikeGolden(kGolden, std::string(R6M_BINARY_DIR) + "/character.actual.png", rgba, int(width),
                           int(height));
}

}  // namespace
