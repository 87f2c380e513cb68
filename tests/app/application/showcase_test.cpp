// The model showcase on the recording renderer with the robot fixture: its
// draws and bone upload, the debug line, the clip change, the graded or plain
// composite, and a clean stop; and on Mesa's software OpenGL, the robot in its
// materials' colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "base/input_events.h"
#include "gfx/readback.h"
#include "gfx/recording.h"
#include "tests/app/application/app_test_support.h"
#include "world/model.h"

namespace {

using r6test::AppWorld;

std::string RobotPath() {
  const char* env = std::getenv("R6M_FIXTURES_DIR");
  return std::string(env && *env ? env : R6M_FIXTURES_DIR) + "/models/robot.glb";
}

struct Showcase {
  explicit Showcase(AppWorld& w, bool plainLook = false) {
    w.platform.packed["robot.glb"] = r6test::ReadWholeFile(RobotPath());
    w.platform.rootNames = {"notes.txt", "robot.glb"};
    app = std::make_unique<r6app::Application>(w.platform);
    app->clock = [this] { return now; };
    if (plainLook) app->settings.options.new_graphics = false;
    app->WindowCreated();
  }
  ~Showcase() {
    app->WindowDestroyed();
    EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
        << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
  }
  double now = 100.0;
  std::unique_ptr<r6app::Application> app;
};

class ShowcaseTest : public testing::Test {
 protected:
  void SetUp() override {
    if (access(RobotPath().c_str(), R_OK) != 0) GTEST_SKIP() << "no fixture at " << RobotPath();
  }
};

TEST_F(ShowcaseTest, TheRobotDrawsAPrimitiveEachWithItsBonesInOneRow) {
  AppWorld w;
  Showcase s(w);
  r6app::Application& app = *s.app;
  ASSERT_EQ(app.showcaseName, "robot.glb");
  ASSERT_EQ(app.showcaseModel.joints.size(), 43u);
  app.Frame();
  const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
  const auto draws = f->drawsIn(0);
  ASSERT_EQ(draws.size(), app.showcaseModel.primitives.size());
  // Pieces on one joint each draw alone unless eight of one material merge into a skinned draw.
  size_t skinned = 0;
  for (const auto* d : draws) {
    const std::string program = r6gfx::rec::programName(d->program);
    EXPECT_EQ(d->uniform("u_alpha")->data[0], 1.0f);  // the set starts visible
    // The robot has neither images, a light map nor shine: the plain shader.
    if (program == "vs_model + fs_model_plain") continue;
    EXPECT_EQ(program, "vs_skinned + fs_model_plain");
    ++skinned;
    ASSERT_NE(d->uniform("u_boneBase"), nullptr);
    EXPECT_EQ(d->uniform("u_boneBase")->data[0], 0.0f);
    EXPECT_EQ(d->uniform("u_boneBase")->data[1], 1024.0f);
  }
  EXPECT_GT(skinned, 0u);
  EXPECT_EQ(app.gfx.models.skinningTexels, 172u);
  const r6gfx::rec::TextureData* bones = r6gfx::rec::texture(app.gfx.models.skinning);
  ASSERT_NE(bones, nullptr);
  EXPECT_EQ(bones->updates, 1u);
  // The row holds the pose: the first matrix is what Pose wrote.
  EXPECT_EQ(0, std::memcmp(bones->data.data(), app.gfx.models.skinningBuffer.data(), 172 * 16));
  EXPECT_EQ(f->textRow(2), " robot.glb  |  Robot_Dance  (toca para cambiar)");
  EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
}

TEST_F(ShowcaseTest, ATouchMovesToTheNextClip) {
  AppWorld w;
  Showcase s(w);
  s.app->Frame();
  r6m::TouchEvent end;
  end.phase = 3;
  s.now = 103;
  s.app->OnTouch(end);
  s.app->Frame();
  EXPECT_EQ(r6gfx::rec::lastFrame()->textRow(2), " robot.glb  |  Robot_Death  (toca para cambiar)");
  EXPECT_EQ(s.app->animationStart, 103);
}

// Only the last finger's lift moves on: a second finger lifted (phase 4)
// while another still rests keeps the clip.
TEST_F(ShowcaseTest, ASecondFingerLiftedKeepsTheClip) {
  AppWorld w;
  Showcase s(w);
  s.app->Frame();
  const std::string first = r6gfx::rec::lastFrame()->textRow(2);
  r6m::TouchEvent lift;
  lift.phase = 4;
  s.now = 103;
  s.app->OnTouch(lift);
  s.app->Frame();
  EXPECT_EQ(r6gfx::rec::lastFrame()->textRow(2), first);
  EXPECT_EQ(s.app->animationStart, 100);
  lift.phase = 3;
  s.app->OnTouch(lift);
  s.app->Frame();
  EXPECT_EQ(r6gfx::rec::lastFrame()->textRow(2), " robot.glb  |  Robot_Death  (toca para cambiar)");
}

TEST_F(ShowcaseTest, TheGradedLookDecidesTheCompositeAndTheShine) {
  AppWorld w;
  Showcase s(w);
  r6app::Application& app = *s.app;
  for (bool graded : {true, false}) {
    SCOPED_TRACE(graded);
    app.settings.options.new_graphics = graded;
    app.Frame();
    const auto draws = r6gfx::rec::lastFrame()->drawsIn(6);
    ASSERT_EQ(draws.size(), 1u);
    const r6gfx::rec::Draw& d = *draws[0];
    EXPECT_EQ(r6m::gShineScale, graded ? 1.8f : 1.0f);
    EXPECT_EQ(app.FogReach(), graded ? 1.4f : 1.0f);
    EXPECT_EQ(d.texture(0)->texture, app.gfx.sceneColor);
    EXPECT_EQ(d.state, r6gfx::kStateWriteRgb | r6gfx::kStateWriteA);
    if (!graded) {
      EXPECT_EQ(r6gfx::rec::programName(d.program), "vs_ui + fs_ui");
      continue;
    }
    EXPECT_EQ(r6gfx::rec::programName(d.program), "vs_ui + fs_grade");
    const float* grade = d.uniform("u_grade")->data;
    const float* texel = d.uniform("u_gradeTexel")->data;
    const float want[4] = {1.06f, 1.10f, 1.22f, 0.35f};
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(grade[k], want[k]);
    EXPECT_FLOAT_EQ(texel[0], 1.0f / float(app.gfx.sceneWidth));
    EXPECT_FLOAT_EQ(texel[1], 1.0f / float(app.gfx.sceneHeight));
    EXPECT_FLOAT_EQ(texel[2], 0.06f);
    EXPECT_FLOAT_EQ(texel[3], 1.0f);
  }
}

TEST_F(ShowcaseTest, AFullBoneTextureSkipsTheModelAndShadowsGoToTheirView) {
  AppWorld w;
  Showcase s(w);
  r6app::Application& app = *s.app;
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // 43 joints need 172 texels: 171 left is too few.
  app.gfx.models.skinningTexels = r6app::kSkinningTexels - 171;
  r6m::DrawPosed(app.gfx.models, app.showcaseModel, identity, 0, 0, true, nullptr, false);
  EXPECT_EQ(app.gfx.models.skinningTexels, r6app::kSkinningTexels - 171);
  app.gfx.models.skinningTexels = r6app::kSkinningTexels - 172;
  app.gfx.models.characterShadows = 1;
  r6m::DrawPosed(app.gfx.models, app.showcaseModel, identity, 0, 0, true, nullptr, false);
  EXPECT_EQ(app.gfx.models.skinningTexels, r6app::kSkinningTexels);
  app.gfx.models.characterShadows = 0;
  r6gfx::frame();
  const r6gfx::rec::Frame* f = r6gfx::rec::lastFrame();
  const size_t n = app.showcaseModel.primitives.size();
  ASSERT_EQ(f->drawsIn(0).size(), n);
  ASSERT_EQ(f->drawsIn(8).size(), n);
  EXPECT_EQ(r6gfx::rec::programName(f->drawsIn(8)[0]->program), "vs_skinned + fs_shadowcast");
  EXPECT_EQ(f->drawsIn(0)[0]->uniform("u_boneBase")->data[0], float(r6app::kSkinningTexels - 172));
}

// The robot's materials have colour factors and no textures: orange (its
// body), grey and black. Lit by the model light, a pixel of a material is its
// factor times one brightness, so orange pixels must make up much of the
// robot; a model drawn in its texture's white alone has none.
TEST_F(ShowcaseTest, TheRobotShowsItsMaterialsColoursOnSoftwareOpenGl) {
  AppWorld w;
  w.platform.renderers = {int(r6gfx::RendererType::OpenGL)};
  w.platform.surface.nativeWindow = nullptr;  // headless
  w.platform.width = 320;
  w.platform.height = 240;
  Showcase s(w, true);
  r6app::Application& app = *s.app;
  if (!app.Running()) GTEST_SKIP() << "no headless OpenGL context";
  for (int frame = 0; frame < 3; ++frame) {
    s.now += 0.25;
    app.Frame();
  }
  std::vector<uint8_t> rgba;
  uint32_t width = 0, height = 0;
  std::string error;
  ASSERT_TRUE(r6gfx::readBackBuffer(rgba, width, height, error)) << error;
  const float body[3] = {0.7379f, 0.3641f, 0.0479f};  // the "Main" material's factor
  const uint32_t clear = r6app::kSceneClear;
  int robot = 0, orange = 0, white = 0;
  for (uint32_t y = 40; y < height; ++y) {  // below the debug text
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
      if (p[0] == (clear >> 24) && p[1] == (clear >> 16 & 0xFF) && p[2] == (clear >> 8 & 0xFF)) {
        continue;
      }
      ++robot;
      if (p[0] > 90 && std::abs(int(p[0]) - int(p[1])) < 8 && std::abs(int(p[1]) - int(p[2])) < 8) {
        ++white;
      }
      // The brightness that best explains the pixel, then each channel against it.
      const float dot = (p[0] * body[0] + p[1] * body[1] + p[2] * body[2]) / 255.0f;
      const float light = dot / (body[0] * body[0] + body[1] * body[1] + body[2] * body[2]);
      bool near = light >= 0.3f && light <= 1.2f;
      for (int k = 0; k < 3; ++k) near = near && std::abs(p[k] - body[k] * light * 255) <= 12;
      if (near) ++orange;
    }
  }
  ASSERT_GT(robot, 2000) << "the robot is not in the picture";
  EXPECT_GT(orange, robot / 4) << orange << " of " << robot << " robot pixels are orange, " << white
                               << " are light grey";
}

}  // namespace
