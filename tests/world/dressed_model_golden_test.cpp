// A dressed character drawn by Mesa's software OpenGL and compared with a
// reviewed picture (tests/world/golden/character.png): greenman as race 0
// idling at a fixed time, the sword on "socket_hand_R" with a refine glow,
// the hat as a one-joint skinned hair on "socket_hat", the shield lying on
// the ground beside it. A missing picture is written from the render and the
// test fails until it is reviewed and kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/math.h"
#include "gfx/readback.h"
#include "net/world_records.h"
#include "tests/support/golden_image.h"
#include "tests/support/run_process.h"
#include "tests/world/race_assets_test_support.h"
#include "world/dressed_model_draw.h"
#include "world/race_assets.h"

namespace {

const std::string kGolden = std::string(R6M_TEST_SOURCE_DIR) + "/golden/character.png";
constexpr uint16_t kDressedSize = 320;

// The scene as graphics start makes it for a 320 x 320 window at full scene
// resolution without multisampling: the scene buffer on view 0 drawn in
// submission order, the fog values and the particle program.
struct Scene {
  bool Start(std::string& error) {
    if (!gpu.Start(r6gfx::RendererType::OpenGL, kDressedSize, kDressedSize, error)) return false;
    r6gfx::TextureHandle targets[2] = {
        r6gfx::createTexture2D(kDressedSize, kDressedSize, false, 1, r6gfx::TextureFormat::RGBA8,
                               r6gfx::kTextureRt | r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp),
        r6gfx::createTexture2D(kDressedSize, kDressedSize, false, 1, r6gfx::TextureFormat::D24S8,
                               r6gfx::kTextureRt | r6gfx::kTextureRtWriteOnly)};
    buffer = r6gfx::createFrameBuffer(2, targets, true);
    color = targets[0];
    r6gfx::setViewFrameBuffer(0, buffer);
    r6gfx::setViewMode(0, r6gfx::ViewMode::Sequential);
    using UT = r6gfx::UniformType;
    fog = r6gfx::createUniform("u_fog", UT::Vec4);
    fogColor = r6gfx::createUniform("u_fogColor", UT::Vec4);
    if (!r6m::CreateParticleShaders(particles, gpu.made, error)) return false;
    return r6gfx::isValid(buffer);
  }
  // The frame's bone texels into the bone texture, whole rows.
  void UploadSkinning() {
    r6m::ModelDraw& d = gpu.draw;
    const uint32_t texels = std::min(d.skinningTexels, r6m::kSkinningTexels);
    if (texels == 0) return;
    const uint32_t rows = (texels + r6m::kSkinningWidth - 1) / r6m::kSkinningWidth;
    r6gfx::updateTexture2D(d.skinning, 0, 0, 0, 0, uint16_t(r6m::kSkinningWidth), uint16_t(rows),
                           r6gfx::copy(d.skinningBuffer.data(), rows * r6m::kSkinningWidth * 16));
  }
  void Stop() {
    if (!gpu.running) return;
    for (r6gfx::UniformHandle u : {fog, fogColor}) {
      if (r6gfx::isValid(u)) r6gfx::destroy(u);
    }
    if (r6gfx::isValid(buffer)) r6gfx::destroy(buffer);
    gpu.Stop();
  }

  r6test::ModelDrawRig gpu;
  r6gfx::FrameBufferHandle buffer;
  r6gfx::TextureHandle color;
  r6gfx::UniformHandle fog, fogColor;
  r6m::ParticleShaders particles;  // made into gpu.made
};

TEST(CharacterGolden, GreenmanDressedWithSwordHatGlowAndShield) {
  const char* env = std::getenv("R6M_FIXTURES_DIR");
  const std::string models = std::string(env && *env ? env : R6M_FIXTURES_DIR) + "/models";
  if (access((models + "/greenman.glb").c_str(), R_OK) != 0) GTEST_SKIP() << "no fixtures in " << models;
  r6test::RaceAssetsRig w;
  const std::string data = w.dir / "data";
  ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/greenman_scene.py", {models, data}).exitCode, 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), data).string();
    w.platform.packed[name] = r6test::ReadWholeFile(entry.path().string());
  }
  Scene scene;
  std::string why;
  if (!scene.Start(why)) {
    scene.Stop();
    GTEST_SKIP() << "no headless OpenGL context: " << why;
  }
  r6m::RaceAssets& a = w.assets;
  r6m::LoadGameAssets(a, w.titleStyles);
  const uint16_t width = kDressedSize, height = kDressedSize;

  r6m::Model* race = r6m::RaceModel(a, 0);
  ASSERT_NE(race, nullptr);
  r6net::Entity hero;
  hero.parts = {0, 100, 0, 0, 0};
  const r6m::Outfit look = a.wardrobe.Dress(0, hero);
  ASSERT_NE(look.weapon, nullptr);
  ASSERT_NE(look.hair, nullptr);
  ASSERT_FALSE(look.hair->joints.empty());
  r6m::Model* shield = a.wardrobe.DropModel(300);
  ASSERT_NE(shield, nullptr);

  r6m::Actor actor;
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
  a.frameStep = 1.0f / 60;
  r6m::ModelDraw& draw = scene.gpu.draw;
  // Half a second of frames, so that the glow has its sparks.
  for (int frame = 0; frame < 30; ++frame) {
    draw.skinningTexels = 0;
    r6gfx::setViewRect(0, 0, 0, width, height);
    r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth, 0x303840FF, 1.0f);
    r6gfx::setViewTransform(0, view, proj);
    r6gfx::setUniform(scene.fog, fog);
    a.effectCamera = {};
    r6m::DrawDressedModel(a, draw, *race, look, identity, actor, 1.25f);
    r6m::DrawPosed(draw, *shield, ground, -1, 0, true, nullptr, false);
    a.effectRenderer.Flush(0, scene.particles.particle, draw.scene.texColor,
                            scene.particles.particleUniform);
    scene.UploadSkinning();
    r6gfx::frame();
  }
  EXPECT_GT(a.effectRenderer.quads, 20);
  std::vector<uint8_t> rgba;
  std::string error;
  ASSERT_TRUE(r6gfx::readTexture(scene.color, 0, rgba, error)) << error;
  if (r6gfx::getCaps()->originBottomLeft) r6test::RowsTopFirst(rgba, int(width), int(height));
  r6m::ReleaseWorldGpu(a);
  scene.Stop();
  EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty());

  r6test::ExpectLikeGolden(kGolden, std::string(R6M_BINARY_DIR) + "/character.actual.png", rgba, int(width),
                           int(height));
}

}  // namespace
