// Studio mode's figure drawn by Mesa's software OpenGL and compared with a
// reviewed picture (tests/world/golden/studio_figure.png): the fixture's
// greenman as race 0 with its sword, turned 20 degrees and held 1.25 s into
// its idle clip, seen from the studio camera. A missing picture is written
// from the render and the test fails until it is reviewed and kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>


#include "app/application/application.h"
#include "app/screens/screens.h"
#include "gfx/readback.h"
#include "tests/app/application/app_test_support.h"
#include "tests/support/golden_image.h"
#include "tests/support/run_process.h"

namespace {

const std::string kGolden = std::string(R6M_TEST_SOURCE_DIR) + "/../../world/golden/studio_figure.png";

TEST(StudioGolden, FigureHeldAtItsMoment) {
  const char* env = std::getenv("R6M_FIXTURES_DIR");
  const std::string models = std::string(env && *env ? env : R6M_FIXTURES_DIR) + "/models";
  if (access((models + "/greenman.glb").c_str(), R_OK) != 0) GTEST_SKIP() << "no fixtures in " << models;
  r6test::AppWorld w;
  const std::string data = w.dir / "data";
  ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/../../world/greenman_scene.py", {models, data}).exitCode, 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), data).string();
    w.platform.packed[name] = r6test::ReadWholeFile(entry.path().string());
  }
  w.platform.renderers = {int(r6gfx::RendererType::OpenGL)};
  w.platform.surface.nativeWindow = nullptr;  // headless
  w.platform.width = 256;
  w.platform.height = 320;
  // race armor weapon hair clip at rotation height distance field-of-view
  r6test::ScopedEnv studio("R6M_STUDIO", "0 0 100 0 1_idle 1.25 20 1.3 40 9");
  r6test::ScopedEnv window("R6M_STUDIO_WINDOW", nullptr);
  auto app = std::make_unique<r6app::Application>(w.platform);
  ASSERT_TRUE(app->screens.studioMode);
  double now = 50;
  app->clock = [&now] { return now; };
  app->settings.options.antialias = 0;
  app->settings.options.resolution = 3;
  // Chosen as a user would: the golden was drawn graded, with no software defaults.
  app->settings.saved = {"antialias", "resolution", "new_graphics"};
  app->WindowCreated();
  if (!app->Running()) GTEST_SKIP() << "no headless OpenGL context";
  const uint16_t width = uint16_t(app->gfx.sceneWidth), height = uint16_t(app->gfx.sceneHeight);

  // The clip starts three seconds after the first figure frame and holds at
  // 1.25 s; frames past that draw the same pose with the glow running.
  for (int frame = 0; frame < 300; ++frame) {
    now += 1.0 / 60;
    app->Frame();
  }
  ASSERT_GE(app->screens.studio.startTime, 0);
  EXPECT_GE(now - app->screens.studio.startTime, 1.25);
  std::vector<uint8_t> rgba;
  std::string error;
  ASSERT_TRUE(r6gfx::readTexture(app->gfx.sceneColor, 0, rgba, error)) << error;
  if (r6gfx::getCaps()->originBottomLeft) r6test::RowsTopFirst(rgba, int(width), int(height));
  app->WindowDestroyed();
  EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty());

  r6test::ExpectLikeGolden(kGolden, std::string(R6M_BINARY_DIR) + "/studio_figure.actual.png", rgba, int(width),
                           int(height));
}

}  // namespace
