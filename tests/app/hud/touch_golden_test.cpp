// The attack button and an armed joystick drawn by OpenGL on a headless
// context (Mesa llvmpipe), compared with reviewed pictures under golden/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/touch_controls.h"
#include "gfx/readback.h"
#include "tests/support/golden_image.h"
#include "tests/support/quiet_renderer.h"

namespace {

using r6m::TouchControls;

constexpr uint16_t kWidth = 480, kHeight = 400;


// Draws the controls with real OpenGL, so blending and texture sampling are tested as well, not
// only the submitted quads. Each test puts its draws into view 0 of a single frame and ends with
// Compare, which closes that frame and checks its pixels.
class TouchGolden : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!r6test::StartQuietRenderer(r6gfx::RendererType::OpenGL, kWidth, kHeight, error))
      GTEST_SKIP() << "no headless OpenGL context: " << error;
    // Set before the asserts below, so TearDown cleans up after a failed program load but leaves
    // the renderer alone when the test was skipped for lack of a context.
    running = true;
    program = r6gfx::loadProgram("vs_ui", "fs_ui", error);
    ASSERT_TRUE(r6gfx::isValid(program)) << error;
    sampler = r6gfx::createUniform("s_texColor", r6gfx::UniformType::Sampler);
    tint = r6gfx::createUniform("u_tint", r6gfx::UniformType::Vec4);
    // The quads overlap and are blended, so the picture depends on keeping the order of
    // submission.
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    r6gfx::setViewClear(0, r6gfx::kClearColor, 0x304030FF);
    r6gfx::touch(0);
    touch.Layout(kWidth, kHeight);
  }
  void TearDown() override {
    if (!running) return;
    touch.DestroyTextures();
    r6gfx::destroy(program);
    r6gfx::destroy(sampler);
    r6gfx::destroy(tint);
    // Lets a frame pass after the destroys before checking that no resource is left alive.
    r6gfx::frame();
    EXPECT_TRUE(r6gfx::liveResources().empty());
    EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
    r6gfx::shutdown();
  }
  // A failed ASSERT leaves only this helper, not the calling test, so it should stay the last call
  // of a test.
  void Compare(const std::string& name) {
    r6gfx::frame();
    std::vector<uint8_t> rgba;
    uint32_t w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(r6gfx::readBackBuffer(rgba, w, h, error)) << error;
    r6test::ExpectLikeGolden(std::string(R6M_TEST_SOURCE_DIR) + "/golden/" + name + ".png",
                             std::string(R6M_BINARY_DIR) + "/" + name + ".actual.png", rgba,
                             int(w), int(h));
  }
  bool running = false;
  TouchControls touch;
  r6gfx::ProgramHandle program;
  r6gfx::UniformHandle sampler, tint;
};

TEST_F(TouchGolden, AttackButtonIdleAndHeld) {
  touch.showAttack = true;
  touch.Draw(0, program, sampler, tint, 0);
  // The held look beside it, moved left.
  touch.attackFinger = 2;
  // Both looks go into the same frame; the shift keeps the held button from being drawn over the
  // idle one.
  touch.attackCentre.x -= 120;
  touch.Draw(0, program, sampler, tint, 0);
  Compare("touch_attack");
}

TEST_F(TouchGolden, ArmedJoystickWithTheWayToTheLock) {
  // The generated textures stand in for the joystick art.
  touch.CreateTextures();
  // Only slots 0 to 3 get art. The handles still belong to touch, so DestroyTextures in TearDown
  // frees them and the sprites need no release.
  const r6gfx::TextureHandle art[4] = {touch.ringTexture, touch.discTexture, touch.discTexture,
                                       touch.ringTexture};
  const float sizes[4] = {140, 60, 50, 50};
  for (int s = 0; s < 4; ++s) {
    touch.sprites[s].texture = art[s].idx;
    touch.sprites[s].size = sizes[s];
  }
  touch.Draw(0, program, sampler, tint, 0);  // sets the view over the screen
  touch.joystickFinger = 1;
  touch.joystickOrigin = {120, 330};
  touch.joystickPoint = {125, 60};
  touch.lockArmed = true;
  touch.armTime = 10;
  // 0.6 s after armTime, so the way to the lock is drawn partly filled.
  touch.DrawJoystick(0, program, sampler, tint, 10.6);
  // A second joystick moved down-right, not armed: the chevrons and a pulled-back knob.
  touch.joystickOrigin = {330, 330};
  // The finger is 100 right of and 70 below the new origin.
  touch.joystickPoint = {430, 400};
  touch.lockArmed = false;
  touch.DrawJoystick(0, program, sampler, tint, 10.6);
  Compare("touch_joystick");
}

}  // namespace
