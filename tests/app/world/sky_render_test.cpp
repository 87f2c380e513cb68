// The sky drawn by Mesa's software renderer and read back: the gradient's
// 96 strips against the formula computed in Python, and sky box faces seen
// from inside, upright and not mirrored, in four directions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/sky_water.h"
#include "app/world/world_frame.h"
#include "gfx/math.h"
#include "gfx/readback.h"
#include "tests/app/world/sky_oracle.h"
#include "tests/support/app_platform.h"
#include "tests/support/png_bytes.h"
#include "tests/support/quiet_renderer.h"
#include "ui/kit/hud_shaders.h"

namespace {

constexpr uint32_t kSkyW = 320, kSkyH = 480;

class SkyRender : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!r6test::StartQuietRenderer(r6gfx::RendererType::OpenGL, kSkyW, kSkyH, error))
      GTEST_SKIP() << "no headless OpenGL context: " << error;
    running_ = true;
    ASSERT_TRUE(r6m::CreateHudShaders(shaders, error)) << error;
    const bool homogeneous = r6gfx::getCaps()->homogeneousDepth;
    float proj[16];
    r6gfx::mtxOrtho(proj, 0, float(kSkyW), float(kSkyH), 0, -1, 1, homogeneous);
    r6gfx::setViewRect(5, 0, 0, kSkyW, kSkyH);
    r6gfx::setViewTransform(5, nullptr, proj);
    r6gfx::setViewMode(5, r6gfx::ViewMode::Sequential);
    r6gfx::setViewClear(5, r6gfx::kClearColor | r6gfx::kClearDepth, 0x000000FF);
    services.hudShaders = &shaders;
    services.width = kSkyW;
    services.height = kSkyH;
    services.homogeneousDepth = homogeneous;
    settings.options.clouds = false;
    context.platform = &platform;
    context.settings = &settings;
  }
  void TearDown() override {
    if (!running_) return;
    world.mapEnvironment.ReleaseTextures();
    r6m::DestroyHudShaders(shaders);
    r6gfx::frame();
    EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
    r6gfx::shutdown();
  }

  // Draws the sky looking from `eye` at the player's chest and reads it back.
  bool Render(glm::vec3 eye, float angle, std::vector<uint8_t>& rgba) {
    const glm::mat4 view = glm::lookAtRH(eye, glm::vec3(0, 120, 0), glm::vec3(0, 1, 0));
    const glm::vec3 offset = eye;
    const bool covered = r6app::DrawSky(world, services, context, angle, glm::value_ptr(view),
                                        glm::value_ptr(offset), 0);
    r6gfx::frame();
    uint32_t w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(r6gfx::readBackBuffer(rgba, w, h, error)) << error;
    EXPECT_EQ(w, kSkyW);
    EXPECT_EQ(h, kSkyH);
    return covered;
  }
  static std::array<int, 3> Pixel(const std::vector<uint8_t>& rgba, uint32_t x, uint32_t y) {
    const size_t at = (size_t(y) * kSkyW + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
  }

  bool running_ = false;
  r6m::HudShaders shaders;
  r6app::WorldFrame world;
  r6app::WorldServices services;
  r6app::Settings settings;
  r6test::AppPlatform platform;
  r6m::WindowContext context;
};

TEST_F(SkyRender, GradientStripsMatchTheFormula) {
  std::vector<float> gradient;
  for (int k = 0; k < 30; ++k) gradient.push_back(float((k * 37 + 11) % 100) / 99);
  const std::vector<r6test::SkyCase> cases = {
      {0.5f, 0.3f, 4, 1, gradient},
      {0.5f, -0.2f, 4, 1, gradient},
      {1.0f, 0.1f, 0, -1, std::vector<float>(gradient.begin(), gradient.begin() + 6)},
      {0.0f, -0.1f, 0, -1, std::vector<float>(gradient.begin() + 6, gradient.begin() + 12)},
  };
  const std::vector<r6test::StripColours> want = r6test::OracleStrips(cases);
  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE("case " + std::to_string(n));
    ASSERT_EQ(want[n].size(), 96u);
    world.mapEnvironment.gradient = cases[n].gradient;
    world.mapEnvironment.gradientLevelUpper = cases[n].upper;
    world.mapEnvironment.gradientLevelLower = cases[n].lower;
    settings.options.fov = cases[n].fov;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(Render({0, 500, 1500}, cases[n].angle, rgba));
    for (uint32_t i = 0; i < 96; ++i) {
      const uint32_t row = i * kSkyH / 96 + kSkyH / 96 / 2;  // inside the strip, clear of the next
      for (uint32_t x : {0u, kSkyW / 2, kSkyW - 1}) {
        const auto got = Pixel(rgba, x, row);
        for (size_t k = 0; k < 3; ++k) {
          EXPECT_NEAR(got[k], want[n][i][k], 2) << "strip " << i << " x " << x << " ch " << k;
        }
      }
    }
  }
}

// Strips wholly below the ground's line are left out; the one the line
// crosses and all above it are drawn as before.
TEST_F(SkyRender, GradientLeavesOutStripsBehindTheGround) {
  std::vector<float> gradient;
  for (int k = 0; k < 30; ++k) gradient.push_back(0.2f + 0.6f * float((k * 37 + 11) % 100) / 99);
  const std::vector<r6test::SkyCase> cases = {{0.5f, 0.3f, 4, 1, gradient}};
  const std::vector<r6test::StripColours> want = r6test::OracleStrips(cases);
  ASSERT_EQ(want[0].size(), 96u);
  world.mapEnvironment.gradient = gradient;
  world.mapEnvironment.gradientLevelUpper = 4;
  world.mapEnvironment.gradientLevelLower = 1;
  settings.options.fov = 0.5f;
  for (const float line : {-2.0f, 0.0f, 1.0f - 2.0f * 30.5f / 96}) {
    SCOPED_TRACE("line " + std::to_string(line));
    world.sky.groundCover = line;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(Render({0, 500, 1500}, 0.3f, rgba));
    for (uint32_t i = 0; i < 96; ++i) {
      const bool hidden = 1 - 2 * float(i) / 96 <= line;
      const uint32_t row = i * kSkyH / 96 + kSkyH / 96 / 2;
      const auto got = Pixel(rgba, kSkyW / 2, row);
      for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(got[k], hidden ? 0 : want[0][i][k], 2) << "strip " << i << " ch " << k;
      }
    }
  }
}

// A face picture of four quadrants, each its own colour for this face.
std::array<std::array<uint8_t, 3>, 4> Quadrants(int face) {
  const uint8_t v = uint8_t(60 + 40 * face);
  return {{{v, 0, 0}, {0, v, 0}, {0, 0, v}, {v, v, 255}}};  // TL, TR, BL, BR
}

std::string QuadrantPng(int face) {
  const auto q = Quadrants(face);
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const auto& c = q[size_t((y >= 32) * 2 + (x >= 32))];
      rgba.insert(rgba.end(), {c[0], c[1], c[2], 255});
    }
  }
  const r6test::Bytes b = r6test::Png(64, 64, rgba);
  return std::string(b.begin(), b.end());
}

// The strips write alpha as well: with the backdrop left uncleared, what
// they cover comes out opaque, and what the ground's line leaves out is
// left alone for the ground. A sky box leaves its clear in place.
TEST_F(SkyRender, GradientPaintsEveryPixelAboveTheGroundOpaque) {
  std::vector<float> gradient;
  for (int k = 0; k < 30; ++k) gradient.push_back(float((k * 37 + 11) % 100) / 99);
  world.mapEnvironment.gradient = gradient;
  world.mapEnvironment.gradientLevelUpper = 4;
  world.mapEnvironment.gradientLevelLower = 1;
  settings.options.fov = 0.5f;
  r6gfx::setViewClear(5, r6gfx::kClearColor, 0x10203000);  // alpha 0
  for (const float line : {-2.0f, 0.0f}) {
    SCOPED_TRACE("line " + std::to_string(line));
    world.sky.groundCover = line;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(Render({0, 500, 1500}, 0.3f, rgba));
    EXPECT_TRUE(world.sky.paintsEveryPixel);
    int wrong = 0;
    for (uint32_t y = 0; y < kSkyH; ++y) {
      // Rows below the line keep the clear; a strip reaches a row past its end.
      const bool ground = line > -2 && y > kSkyH / 2;
      for (uint32_t x = 0; x < kSkyW; ++x) {
        wrong += rgba[(size_t(y) * kSkyW + x) * 4 + 3] != (ground ? 0 : 255);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  world.mapEnvironment.gradient.clear();
  world.mapEnvironment.facePaths[0] = "sky/front.png";
  platform.packed["sky/front.png"] = QuadrantPng(0);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(Render({0, 500, 1500}, 0.3f, rgba));
  EXPECT_FALSE(world.sky.paintsEveryPixel);
}

TEST_F(SkyRender, SkyBoxFacesUprightAroundTheCamera) {
  const char* names[6] = {"front", "back", "left", "right", "top", "bottom"};
  for (int f = 0; f < 6; ++f) {
    const std::string path = std::string("sky/") + names[f] + ".png";
    world.mapEnvironment.facePaths[f] = path;
    platform.packed[path] = QuadrantPng(f);
  }
  settings.options.fov = 0;  // 30 degrees: one face fills the screen
  struct Case {
    glm::vec3 eye;  // looking from here at the player
    int face;
  };
  const Case cases[] = {
      {{0, 120, -1500}, 0},  // along +z: front
      {{0, 120, 1500}, 1},   // along -z: back
      {{-1500, 120, 0}, 2},  // along +x: left
      {{1500, 120, 0}, 3},   // along -x: right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(names[c.face]);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(Render(c.eye, 0, rgba));
    const auto q = Quadrants(c.face);
    const uint32_t xs[2] = {kSkyW / 4, 3 * kSkyW / 4}, ys[2] = {kSkyH / 4, 3 * kSkyH / 4};
    for (int k = 0; k < 4; ++k) {
      const auto got = Pixel(rgba, xs[k % 2], ys[k / 2]);
      for (size_t ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(got[ch], q[size_t(k)][ch], 2) << "quadrant " << k << " channel " << ch;
      }
    }
  }
}

}  // namespace
