// The model showcase on the recording renderer with the robot fixture: its
// draws and bone upload, the debug line, the clip change, the graded or plain
// composite, and a clean stop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "base/input_events.h"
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
  explicit Showcase(AppWorld& w) {
    w.platform.packed["robot.glb"] = r6test::ReadWholeFile(RobotPath());
    w.platform.rootNames = {"notes.txt", "robot.glb"};
    app = std::make_unique<r6app::Application>(w.platform);
    app->clock = [this] { return now; };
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
  for (const auto* d : draws) {
    EXPECT_EQ(r6gfx::rec::programName(d->program), "vs_skinned + fs_model");
    EXPECT_EQ(d->uniform("u_boneBase")->data[0], 0.0f);
    EXPECT_EQ(d->uniform("u_boneBase")->data[1], 1024.0f);
    EXPECT_EQ(d->uniform("u_alpha")->data[0], 1.0f);  // the set starts visible
  }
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

}  // namespace
