// The sky, clouds and water on the recording renderer: the gradient's strips
// against the formula computed in Python, the sky box and cloud transforms
// against GLM, the cloud layer's fade and scroll, lazy texture loads with
// names from map data kept inside the data folders, and the water's frame,
// level and texture retries.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/world/sky_water.h"
#include "app/world/world_frame.h"
#include "tests/app/hud/window_rig.h"
#include "tests/app/world/sky_oracle.h"
#include "tests/support/png_bytes.h"
#include "world/posed.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

namespace {

namespace rec = r6gfx::rec;
constexpr uint32_t kW = 1280, kH = 720;

// Packs a solid picture as the string that platform.packed stores. The colour is red in the top
// byte down to alpha in the lowest, so 0x10203FFF would give a first data byte of 0x10. The
// iterator constructor keeps the zero bytes a PNG contains, where a C string would stop at the
// first one.
std::string PngText(uint32_t rgba, int w = 2, int h = 2) {
  const r6test::Bytes b = r6test::SolidPng(w, h, rgba);
  return std::string(b.begin(), b.end());
}

// Fills n floats from 0 to 1 from a fixed seed. The exact numbers may differ between standard
// libraries, which does no harm: the oracle is handed the same vector as the code under test.
std::vector<float> Gradient(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<float> g(n);
  for (float& v : g) v = unit(random);
  return g;
}

class SkyWaterTest : public r6test::WindowRig {
 protected:
  // The order matters here: the base rig comes first and the shader programs are made before their
  // handles are copied into services. The services hold plain pointers to shaders and models, so
  // both must stay fixture members. Clouds start switched off so that a sky test counts only the
  // sky's own draws, and a test of the clouds turns them on.
  void SetUp() override {
    WindowRig::SetUp();
    std::string error;
    ASSERT_TRUE(r6m::RegisterWorldShaders(error)) << error;
    ASSERT_TRUE(r6m::CreateParticleShaders(particles, made, error)) << error;
    models.scene.texColor = particles.texColor;
    services.hudShaders = &shaders;
    services.models = &models;
    services.particleProgram = particles.particle;
    services.particle = particles.particleUniform;
    services.treeLeafProgram = particles.treeLeaf;
    services.width = kW;
    services.height = kH;
    settings.options.clouds = false;
    settings.options.fov = 0.5f;
  }
  // Undoes SetUp in reverse. Textures, water, terrain and shader objects go while the base rig is
  // still up, and the base goes last.
  void TearDown() override {
    world.mapEnvironment.ReleaseTextures();
    r6app::ReleaseWater(world.water);
    world.terrain.Destroy();
    r6m::DestroyShaderObjects(made);
    WindowRig::TearDown();
  }

  // A right-handed look from `eye` at the player's chest.
  void Look(glm::vec3 eyeAt) {
    // Keeps the eye as well as the view, since Sky hands both to DrawSky and the two have to
    // agree. A test that never calls this runs with an identity view, which is good enough for the
    // gradient strips but not for checking a transform.
    eye = eyeAt;
    view = glm::lookAtRH(eye, glm::vec3(0, 120, 0), glm::vec3(0, 1, 0));
  }
  // Draws into the current frame and passes on DrawSky's answer, true when the background was
  // covered. The draws can be inspected only after EndFrame. Each call also moves the cloud scroll
  // on by dt, so an extra call changes what the next one shows.
  bool Sky(float angle = 0.2f, float dt = 0.1f) {
    return r6app::DrawSky(world, services, Context(), angle, glm::value_ptr(view),
                          glm::value_ptr(eye), dt);
  }
  int Asked(const std::string& path) const {
    int n = 0;
    for (const auto& p : platform.asked) n += p == path;
    return n;
  }
  // The view-5 transform that puts a scene point where P x V x T(eye) puts it.
  glm::mat4 Backdrop(glm::vec3 at, float fov, float aspect, float nearZ, float farZ,
                     bool homogeneous) const {
    const float f = glm::radians(fov), w = float(kW), h = float(kH);
    const glm::mat4 p = homogeneous ? glm::perspectiveRH_NO(f, aspect, nearZ, farZ)
                                    : glm::perspectiveRH_ZO(f, aspect, nearZ, farZ);
    const glm::mat4 o = homogeneous ? glm::orthoLH_NO(0.0f, w, h, 0.0f, -1.0f, 1.0f)
                                    : glm::orthoLH_ZO(0.0f, w, h, 0.0f, -1.0f, 1.0f);
    // The renderer multiplies the model by the view's own projection o, so the model has to start
    // with the inverse of o. What is left on the screen is then o x inverse(o) x P x V x T = P x V
    // x T. Both p and o must use the same depth range, or the cancelling fails in z.
    return glm::inverse(o) * p * view * glm::translate(glm::mat4(1), at);
  }
  static void ExpectMatrix(const float* got, const glm::mat4& want) {
    const float* w = glm::value_ptr(want);
    for (int k = 0; k < 16; ++k) {
      // The tolerance is relative for large elements and absolute for small ones: an element of
      // 5000 may be off by 0.5, one of 0.2 by 0.0001. GLM stores columns one after another, so
      // element 13 is the y translation.
      EXPECT_NEAR(got[k], w[k], 1e-4 * std::max(1.0f, std::fabs(w[k]))) << "element " << k;
    }
  }

  r6app::WorldFrame world;
  r6app::WorldServices services;
  r6m::ModelDraw models;
  r6m::ParticleShaders particles;
  r6m::ShaderObjects made;
  glm::vec3 eye{0, 500, 1500};
  glm::mat4 view{1};
};

TEST_F(SkyWaterTest, GradientStripsFollowTheFormula) {
  // Four upper levels and one lower need 6 x (4 + 1) = 30 floats. The other cases cover a lower
  // level of -1 with only six floats, arrays longer than needed (36 and 31 floats for five
  // levels), and angles on both sides of the horizon and beyond one radian.
  std::vector<r6test::SkyCase> cases = {
      {0.5f, 0.3f, 4, 1, Gradient(30, 1)},   {0.5f, -0.25f, 4, 1, Gradient(30, 2)},
      {0.0f, 0.05f, 4, 1, Gradient(30, 3)},  {1.0f, 0.6f, 0, -1, Gradient(6, 4)},
      {1.0f, -0.4f, 0, -1, Gradient(6, 5)},  {0.25f, 0.1f, 2, 3, Gradient(30, 6)},
      {0.75f, -0.6f, 3, 2, Gradient(36, 7)}, {0.5f, 1.2f, 1, 0, Gradient(6, 8)},
      {0.5f, -1.3f, 4, 1, Gradient(31, 9)},
  };
  // All cases go to the oracle in one call, and its answers come back in the same order, 96 strips
  // of colour for each case.
  const std::vector<r6test::StripColours> want = r6test::OracleStrips(cases);
  for (size_t n = 0; n < cases.size(); ++n) {
    const r6test::SkyCase& sc = cases[n];
    SCOPED_TRACE("case " + std::to_string(n));
    ASSERT_EQ(want[n].size(), 96u);
    world.mapEnvironment.gradient = sc.gradient;
    world.mapEnvironment.gradientLevelUpper = sc.upper;
    world.mapEnvironment.gradientLevelLower = sc.lower;
    settings.options.fov = sc.fov;
    EXPECT_TRUE(Sky(sc.angle));
    const auto draws = EndFrame().drawsIn(5);
    ASSERT_EQ(draws.size(), 1u);
    const rec::Draw& d = *draws[0];
    EXPECT_EQ(d.program, shaders.shapesProgram);
    ASSERT_EQ(d.numVertices, 96u * 6u);
    for (uint32_t i = 0; i < 96; ++i) {
      // The six vertices are reduced to their bounding box, so the test holds the strip's extent
      // but not the order in which its corners are written.
      float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
      for (uint32_t v = 6 * i; v < 6 * i + 6; ++v) {
        for (int k = 0; k < 3; ++k) {
          const float got = d.attribute(v, r6gfx::Attrib::Color0, uint8_t(k)) * 255;
          // One level of rounding either way is accepted, because the colour went through a byte;
          // the extra 0.01 absorbs the error of scaling by 255 in floats.
          EXPECT_NEAR(got, want[n][i][size_t(k)], 1.01) << "strip " << i << " channel " << k;
        }
        EXPECT_FLOAT_EQ(d.attribute(v, r6gfx::Attrib::Color0, 3), 1);
        const float x = d.attribute(v, r6gfx::Attrib::Position, 0);
        const float y = d.attribute(v, r6gfx::Attrib::Position, 1);
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
      EXPECT_FLOAT_EQ(top, float(i) * kH / 96) << i;
      // Each strip reaches one pixel into the next, which hides seams between them. Strips are 720
      // / 96 = 7.5 pixels high, so strip 1 starts at 7.5 and ends at 7.5 + 7.5 + 1 = 16.
      EXPECT_FLOAT_EQ(bottom, float(i) * kH / 96 + float(kH) / 96 + 1) << i;
      EXPECT_EQ(left, 0);
      EXPECT_EQ(right, float(kW));
    }
  }
}

TEST_F(SkyWaterTest, AGradientTooShortForItsLevelsLeavesTheBackground) {
  settings.options.clouds = true;  // the clouds go with it
  platform.packed["sky/c.png"] = PngText(0xFFFFFFFF);
  // Both scales must be set, or the cloud layer would be left out for its own reason and the count
  // of two draws would fail.
  world.mapEnvironment.cloudScale[0] = world.mapEnvironment.cloudScale[1] = 1000;
  world.mapEnvironment.cloudTexturePath = "sky/c.png";
  struct Case {
    int upper, lower;
    size_t size;
    bool covers;
  };
  // The need is 6 floats per level with at least one level: 4 and 1 need 30, so 29 is one short,
  // while -5 and -5 still need 6. The huge levels guard the arithmetic. INT_MAX + INT_MAX wraps to
  // -2 in 32 bits, and a need of -12 floats would look satisfied by 30. Likewise 6 x 357913942 =
  // 2147483652, which is 2^31 + 4 and turns negative as an int.
  const Case cases[] = {
      {4, 1, 29, false},        {4, 1, 30, true},
      {INT_MAX, 1, 30, false},  {4, INT_MAX, 30, false},
      {INT_MAX, INT_MAX, 30, false},  // 6 x (U + L) in 32 bits would wrap
      {-5, -5, 6, true},        {-5, -5, 5, false},
      {357913942, 0, 30, false},  // 6 x U just above 2^31
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.upper) + " " + std::to_string(c.lower) + " " +
                 std::to_string(c.size));
    world.mapEnvironment.gradient = Gradient(c.size, 11);
    world.mapEnvironment.gradientLevelUpper = c.upper;
    world.mapEnvironment.gradientLevelLower = c.lower;
    EXPECT_EQ(Sky(), c.covers);
    // Covered means two draws, gradient and clouds. Without a usable gradient neither is drawn,
    // and the caller learns from the return value that the background still shows.
    EXPECT_EQ(EndFrame().drawsIn(5).size(), c.covers ? 2u : 0u);
  }
}

TEST_F(SkyWaterTest, SkyBoxFacesWithTheBackdropTransform) {
  // The position in this list is the index into facePaths and faceTextures. The draws are expected
  // in the same order.
  const char* names[6] = {"front", "back", "left", "right", "top", "bottom"};
  for (int f = 0; f < 6; ++f) {
    const std::string path = std::string("sky/") + names[f] + ".png";
    world.mapEnvironment.facePaths[f] = path;
    // The face number goes into the red byte, 0x10 for the front up to 0x15 for the bottom, so
    // that a face bound to the wrong texture is noticed below.
    platform.packed[path] = PngText(0x10203000u | uint32_t(f) << 24 | 0xFF);
  }
  world.mapEnvironment.gradient = Gradient(30, 1);  // not drawn under a sky box
  Look({300, 500, -1200});
  // Where each face lies: the axis and side of its plane.
  const int axis[6] = {2, 2, 0, 0, 1, 1};
  const float side[6] = {1000, -1000, 1000, -1000, 1000, -1000};
  // The second pass finds the textures already loaded, which is what lets the count of requests at
  // the end be one in spite of two frames.
  for (bool homogeneous : {false, true}) {
    SCOPED_TRACE(homogeneous ? "depth -1..1" : "depth 0..1");
    services.homogeneousDepth = homogeneous;
    EXPECT_TRUE(Sky());
    const auto draws = EndFrame().drawsIn(5);
    ASSERT_EQ(draws.size(), 6u);
    // The option runs from 0 to 1 and maps to 30 to 100 degrees, so 0.5 gives 65.
    const float fov = 30 + 70 * 0.5f;
    // Placing the box at the eye cancels the translation in the view, leaving only its rotation:
    // the box never gets nearer however far the camera moves. Its corners lie 1000 x sqrt(3),
    // about 1732, from the eye, well inside the far plane of 10000.
    const glm::mat4 want = Backdrop(eye, fov, float(kW) / kH, 10, 10000, homogeneous);
    for (int f = 0; f < 6; ++f) {
      SCOPED_TRACE(names[f]);
      const rec::Draw& d = *draws[size_t(f)];
      EXPECT_EQ(d.program, shaders.quadProgram);
      EXPECT_EQ(d.state, r6gfx::kStateWriteRgb);
      EXPECT_EQ(d.depth, 0u);
      ExpectMatrix(d.model, want);
      ASSERT_NE(d.texture(0), nullptr);
      EXPECT_EQ(d.texture(0)->texture, world.mapEnvironment.faceTextures[f]);
      // Both directions must clamp. With repeat, filtering at a face's border would mix in the
      // opposite edge and show the cube's seams.
      EXPECT_EQ(d.texture(0)->samplerFlags & r6gfx::kSamplerUvwClamp,
                r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
      const rec::TextureData* t = rec::texture(d.texture(0)->texture);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->data[0], 0x10 + f);  // the face's own picture
      const rec::UniformValue* tint = d.uniform("u_tint");
      ASSERT_NE(tint, nullptr);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(tint->data[k], 1);
      ASSERT_EQ(d.numVertices, 6u);
      for (uint32_t v = 0; v < 6; ++v) {
        EXPECT_EQ(d.attribute(v, r6gfx::Attrib::Position, uint8_t(axis[f])), side[f]) << v;
        for (int k = 0; k < 3; ++k) {
          // Together with the check above, this puts every vertex on a corner of a cube with a
          // half side of 1000.
          EXPECT_EQ(std::fabs(d.attribute(v, r6gfx::Attrib::Position, uint8_t(k))), 1000);
        }
      }
    }
  }
  // Loaded once per environment.
  EXPECT_EQ(Asked("sky/front.png"), 1);
}

TEST_F(SkyWaterTest, MissingFacesAndHostileNames) {
  platform.packed["sky/front.png"] = PngText(0xFF0000FF);
  // The names that climb out of the folder do have pictures behind them. If such a name were let
  // through, the picture would load and the draw count would change, so the test cannot pass
  // merely because the file is absent.
  platform.packed["../sky/back.png"] = PngText(0x00FF00FF);
  platform.packed["sky/../../top.png"] = PngText(0x00FF00FF);
  world.mapEnvironment.gradient = Gradient(30, 1);
  struct Case {
    const char* name;
    std::string front, back, top;
    size_t draws;
    uint32_t program;  // of the first draw
  };
  // The front face alone decides between box and gradient. With it, other faces may be missing and
  // are just left out; without it the gradient is drawn even though the back face could be loaded,
  // as in the last case.
  const Case cases[] = {
      {"only the front face", "sky/front.png", "", "", 1, shaders.quadProgram.idx},
      {"hostile faces are bare", "sky/front.png", "../sky/back.png", "sky/../../top.png", 1,
       shaders.quadProgram.idx},
      {"a hostile front face gives the gradient", "../sky/back.png", "", "", 1,
       shaders.shapesProgram.idx},
      {"a missing front face gives the gradient", "sky/missing.png", "sky/front.png", "", 1,
       shaders.shapesProgram.idx},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without faces, so that a texture left from the case before cannot stand in
    // for one that should have failed.
    world.mapEnvironment.ReleaseTextures();
    world.mapEnvironment.facePaths[0] = c.front;
    world.mapEnvironment.facePaths[1] = c.back;
    world.mapEnvironment.facePaths[4] = c.top;
    platform.asked.clear();
    EXPECT_TRUE(Sky());
    const auto draws = EndFrame().drawsIn(5);
    ASSERT_EQ(draws.size(), c.draws);
    EXPECT_EQ(draws[0]->program.idx, c.program);
    // It is not enough that nothing is drawn: the name has to be refused before the platform is
    // asked for it.
    for (const auto& p : platform.asked) EXPECT_EQ(p.find(".."), std::string::npos) << p;
    // A face that failed is not tried again until the environment is loaded again.
    platform.asked.clear();
    Sky();
    EndFrame();
    EXPECT_TRUE(platform.asked.empty());
  }
}

TEST_F(SkyWaterTest, CloudLayerOverTheSky) {
  settings.options.clouds = true;
  platform.packed["sky/clouds.png"] = PngText(0x808080FF);
  auto& env = world.mapEnvironment;
  env.gradient = Gradient(30, 1);
  // The scale is the full width of the layer, so x runs to 1000 and z to 500 on either side.
  // Unequal values in each pair below catch a swap of the two axes.
  env.cloudScale[0] = 2000, env.cloudScale[1] = 1000;
  env.cloudTextureScale[0] = 4, env.cloudTextureScale[1] = 2;
  env.cloudSpeed[0] = 0.5f, env.cloudSpeed[1] = 0.25f;
  env.cloudHeight = 3000;
  env.cloudTexturePath = "sky/clouds.png";
  Look({-400, 700, 900});
  for (bool homogeneous : {false, true}) {
    SCOPED_TRACE(homogeneous ? "depth -1..1" : "depth 0..1");
    services.homogeneousDepth = homogeneous;
    // Every DrawSky call advances the scroll. Without this reset the second pass would expect 0.05
    // and find 0.1.
    env.cloudOffset[0] = env.cloudOffset[1] = 0;
    EXPECT_TRUE(Sky(0.2f, 0.1f));
    const auto draws = EndFrame().drawsIn(5);
    ASSERT_EQ(draws.size(), 2u);  // the gradient, then the clouds over it
    const rec::Draw& d = *draws[1];
    EXPECT_EQ(d.program, particles.particle);
    // This blend gives source + sky x (1 - source). Black therefore leaves the sky as it is, which
    // is why the layer's edge fades in colour while its alpha stays at 1.
    EXPECT_EQ(d.state, r6gfx::kStateWriteRgb |
                           r6gfx::stateBlendFunc(r6gfx::kBlendOne, r6gfx::kBlendInvSrcColor));
    EXPECT_EQ(d.depth, 0u);
    ASSERT_NE(d.texture(0), nullptr);
    EXPECT_EQ(d.texture(0)->sampler, particles.texColor);
    EXPECT_EQ(d.texture(0)->texture, env.cloudTexture);
    const rec::UniformValue* u = d.uniform("u_particle");
    ASSERT_NE(u, nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(u->data[k], 0);
    // The layer hangs 3000 above the eye and moves with it. Its projection is fixed at 45 degrees
    // and an aspect of 1.33333, and so follows neither the field of view option nor the window's
    // shape.
    ExpectMatrix(d.model, Backdrop(eye + glm::vec3(0, 3000, 0), 45, 1.33333f, 50, 999999,
                                   homogeneous));
    // A grid of 24 x 24 cells with six vertices each: 24 x 24 x 6 = 3456.
    ASSERT_EQ(d.numVertices, 3456u);
    // Every vertex on the plane y = 0 within the scale, its grey level fading
    // smoothly to black at the round edge, its texture place scaled and scrolled.
    for (uint32_t v = 0; v < d.numVertices; ++v) {
      const float x = d.attribute(v, r6gfx::Attrib::Position, 0);
      const float z = d.attribute(v, r6gfx::Attrib::Position, 2);
      EXPECT_EQ(d.attribute(v, r6gfx::Attrib::Position, 1), 0);
      // Dividing by the half extents turns the 2000 x 1000 rectangle into a square from -1 to 1.
      // The fade is round in these units, so it is an ellipse in the scene, and the square's
      // corners lie outside it at r = 1.414.
      const float gx = x / 1000, gz = z / 500, r = std::hypot(gx, gz);
      ASSERT_LE(std::fabs(gx), 1.0001f);
      ASSERT_LE(std::fabs(gz), 1.0001f);
      // The scroll is added after the texture scale and already includes this frame: 0.5 x 0.1 =
      // 0.05. At the right edge, gx = 1, the value is (0.5 + 0.5) x 4 + 0.05 = 4.05.
      EXPECT_NEAR(d.attribute(v, r6gfx::Attrib::TexCoord0, 0), (gx / 2 + 0.5f) * 4 + 0.05f, 1e-4);
      EXPECT_NEAR(d.attribute(v, r6gfx::Attrib::TexCoord0, 1), (gz / 2 + 0.5f) * 2 + 0.025f,
                  1e-4);
      const float grey = d.attribute(v, r6gfx::Attrib::Color0, 0) * 255;
      EXPECT_EQ(d.attribute(v, r6gfx::Attrib::Color0, 1) * 255, grey);
      EXPECT_EQ(d.attribute(v, r6gfx::Attrib::Color0, 3), 1);
      if (r >= 0.9999f) {
        EXPECT_EQ(grey, 0) << gx << " " << gz;
      } else if (r <= 0.85f) {
        EXPECT_EQ(grey, 255) << gx << " " << gz;
      } else {
        EXPECT_GT(grey, 0) << gx << " " << gz;
        EXPECT_LT(grey, 255) << gx << " " << gz;
      }
    }
    // Exact levels inside the fade (computed apart): grid steps are 1/12.
    struct Fade {
      float gx, gz, grey;
    };
    const Fade fades[] = {{0, 0, 255},        {11.f / 12, 0, 149}, {11.f / 12, 1.f / 12, 139},
                          {-11.f / 12, -1.f / 12, 139}, {0.5f, -0.75f, 186}, {1, 1, 0}};
    for (const Fade& f : fades) {
      bool found = false;
      for (uint32_t v = 0; v < d.numVertices && !found; ++v) {
        const float gx = d.attribute(v, r6gfx::Attrib::Position, 0) / 1000;
        const float gz = d.attribute(v, r6gfx::Attrib::Position, 2) / 500;
        // Grid points are 1/12 apart, so a tolerance of 0.0001 can match only the one wanted.
        // Neighbouring triangles repeat a point, and the first copy found is enough.
        if (std::fabs(gx - f.gx) > 1e-4 || std::fabs(gz - f.gz) > 1e-4) continue;
        found = true;
        EXPECT_EQ(d.attribute(v, r6gfx::Attrib::Color0, 0) * 255, f.grey) << f.gx << " " << f.gz;
      }
      EXPECT_TRUE(found) << f.gx << " " << f.gz;
    }
  }
}

// The offset gains 0.3 x 0.1 = 0.03 a frame and stands at 0.99 after 33 frames. The next step
// would pass 1, and the offset then becomes 0 itself, not the remainder 0.02. The six frames left
// bring it to 0.18, so there is one wrap in 40 frames. The slow axis reaches only 0.012 and shows
// that the axes wrap independently.
TEST_F(SkyWaterTest, CloudScrollWrapsToZero) {
  settings.options.clouds = true;
  platform.packed["sky/clouds.png"] = PngText(0x808080FF);
  auto& env = world.mapEnvironment;
  env.gradient = Gradient(30, 1);
  env.cloudScale[0] = env.cloudScale[1] = 1000;
  env.cloudSpeed[0] = 0.3f;
  env.cloudSpeed[1] = 0.003f;
  env.cloudTexturePath = "sky/clouds.png";
  float before = 0;
  int wraps = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Sky(0.2f, 0.1f);
    EndFrame();
    const float u = env.cloudOffset[0];
    ASSERT_LT(u, 1);
    if (u < before) {
      ++wraps;
      EXPECT_EQ(u, 0);
      EXPECT_GT(before, 0.95f);
    }
    before = u;
  }
  EXPECT_EQ(wraps, 1);
  EXPECT_NEAR(env.cloudOffset[1], 40 * 0.1f * 0.003f, 1e-5);
}

TEST_F(SkyWaterTest, CloudsNeedTheirOptionScaleAndTexture) {
  auto& env = world.mapEnvironment;
  env.gradient = Gradient(30, 1);
  env.cloudScale[0] = env.cloudScale[1] = 1000;
  struct Case {
    const char* name;
    bool option;
    float scale;
    std::string path;
    bool drawn;
  };
  // Each of the first five cases takes away one condition and must lose the clouds but keep the
  // gradient. In the case without a scale only the first axis is zero, which already suffices.
  const Case cases[] = {
      {"option off", false, 1000, "sky/c.png", false},
      {"no scale", true, 0, "sky/c.png", false},
      {"no path", true, 1000, "", false},
      {"missing picture", true, 1000, "sky/none.png", false},
      {"hostile path", true, 1000, "../sky/c.png", false},
      {"all there", true, 1000, "sky/c.png", true},
  };
  platform.packed["sky/c.png"] = PngText(0xFFFFFFFF);
  platform.packed["../sky/c.png"] = PngText(0xFFFFFFFF);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the cloud texture too, so that every case has to load its own.
    world.mapEnvironment.ReleaseTextures();
    settings.options.clouds = c.option;
    env.cloudScale[0] = c.scale;
    env.cloudTexturePath = c.path;
    platform.asked.clear();
    EXPECT_TRUE(Sky());
    EXPECT_EQ(EndFrame().drawsIn(5).size(), c.drawn ? 2u : 1u);
    for (const auto& p : platform.asked) EXPECT_EQ(p.find(".."), std::string::npos) << p;
  }
  // A cloud picture that is missing is looked for again every frame.
  world.mapEnvironment.ReleaseTextures();
  settings.options.clouds = true;
  env.cloudTexturePath = "sky/late.png";
  platform.asked.clear();
  for (int frame = 0; frame < 3; ++frame) {
    Sky();
    EndFrame();
  }
  EXPECT_EQ(Asked("sky/late.png"), 3);
  // A picture that turns up later is used in the very next frame, without releasing the
  // environment first.
  platform.packed["sky/late.png"] = PngText(0xFFFFFFFF);
  Sky();
  EXPECT_EQ(EndFrame().drawsIn(5).size(), 2u);
}

// Water: a one-sector map with a water mesh, built in place.
class WaterTest : public SkyWaterTest {
 protected:
  void SetUp() override {
    SkyWaterTest::SetUp();
    r6gfx::VertexLayout layout;
    layout.begin()
        .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::Color0, 4, r6gfx::AttribType::Uint8, true)
        .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
        .end();
    // One triangle of zero bytes is enough, because the water tests look at textures, uniforms and
    // transforms and not at the mesh's shape.
    std::vector<uint8_t> bytes(layout.getSize(3), 0);
    r6m::Terrain::Sector sector;
    sector.loaded = true;
    sector.water = r6gfx::createVertexBuffer(r6gfx::copy(bytes.data(), uint32_t(bytes.size())),
                                             layout);
    world.terrain.sectors.push_back(std::move(sector));
    world.terrain.sectorsX = world.terrain.sectorsY = 1;
    world.terrain.mapName = "lake";
    // Puts the player inside the only sector, near its corner.
    world.playerX = world.playerY = 100;
  }
  // Makes pictures first to last, both included, each with its own number as the red byte.
  // DrawnFrame reads that byte back to tell which picture was bound.
  void PutWater(int first, int last) {
    for (int i = first; i <= last; ++i) {
      char path[32];
      std::snprintf(path, sizeof path, "maps/water/%02d.png", i);
      platform.packed[path] = PngText(uint32_t(i) << 24 | 0xFF, 1, 1);
    }
  }
  // The picture number the water was drawn with, 0 when it was not drawn.
  int DrawnFrame(double now) {
    r6app::DrawWater(world, services, Context(), now);
    const auto draws = EndFrame().drawsIn(0);
    if (draws.empty()) return 0;
    const rec::TextureData* t = rec::texture(draws[0]->texture(0)->texture);
    return t ? t->data[0] : -1;
  }
};

TEST_F(WaterTest, AnimationFrameEvery70Milliseconds) {
  PutWater(1, 30);
  // The picture is floor(now / 0.07) mod 30, plus 1. At 2.15 s that is 30 mod 30 = 0, picture 1
  // again; at 100 s it is 1428 mod 30 = 18, picture 19. Just before zero the floor is -1, which
  // has to wrap to 29 and give picture 30, not a negative index.
  const std::pair<double, int> cases[] = {
      {0.0, 1},  {0.069, 1}, {0.07, 2}, {0.5, 8},    {2.0, 29},
      {2.09, 30}, {2.15, 1},  {2.2, 2},  {100.0, 19}, {-0.01, 30},
  };
  for (const auto& [now, picture] : cases) EXPECT_EQ(DrawnFrame(now), picture) << now;
  r6app::DrawWater(world, services, Context(), 3);
  const auto draws = EndFrame().drawsIn(0);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->program, particles.particle);
  EXPECT_EQ(draws[0]->texture(0)->sampler, particles.texColor);
  EXPECT_FLOAT_EQ(draws[0]->model[13], world.water.level);  // raised by the level
}

TEST_F(WaterTest, LevelStaysBetweenMinus15AndZero) {
  PutWater(1, 30);
  for (unsigned seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    // Clears the running segment, so each seed starts like a fresh map and not in the middle of
    // the last seed's movement.
    world.water.segmentStart = world.water.segmentDuration = 0;
    world.water.segmentFrom = world.water.segmentTo = world.water.level = 0;
    // Both start at the opposite end of the range, so the first level replaces them.
    float lowest = 0, highest = -15;
    int segments = 0;
    double lastStart = -1;
    for (int step = 0; step < 60 * 600; ++step) {  // ten minutes at 60 frames a second
      const double now = step / 60.0;  // from the very first instant
      r6app::DrawWater(world, services, Context(), now);
      const float level = world.water.level;
      ASSERT_GE(level, -15) << now;
      ASSERT_LE(level, 0) << now;
      ASSERT_GE(world.water.segmentDuration, 1);
      ASSERT_LE(world.water.segmentDuration, 3);
      lowest = std::min(lowest, level);
      highest = std::max(highest, level);
      if (world.water.segmentStart != lastStart) ++segments, lastStart = world.water.segmentStart;
      if (step % 600 == 0) EndFrame();  // keep the transient space fresh
    }
    r6gfx::frame();
    // Segments last at most 3 s, so 600 s hold about 200 even if all were of the longest kind. A
    // count above that shows the lengths do vary.
    EXPECT_GT(segments, 200);
    EXPECT_LT(lowest, -10);
    EXPECT_EQ(highest, 0);
  }
  for (auto& t : world.water.textures) EXPECT_TRUE(r6gfx::isValid(t));
  // TearDown releases the water once more, so ReleaseWater has to bear being called twice.
  ReleaseWater(world.water);
  for (auto& t : world.water.textures) EXPECT_FALSE(r6gfx::isValid(t));
}

TEST_F(WaterTest, MissingPicturesAreRetriedAfterFiveSeconds) {
  // Which pictures one call looked for.
  auto looked = [this](double now) {
    platform.asked.clear();
    r6app::DrawWater(world, services, Context(), now);
    r6gfx::frame();
    std::vector<int> numbers;
    for (const auto& p : platform.asked) {
      int n = 0;
      // sscanf reports 1 as soon as the number is read, whatever follows it, so the ending needs
      // its own check. %d reads a padded 08 as decimal 8.
      if (std::sscanf(p.c_str(), "maps/water/%d.png", &n) == 1 && p.ends_with(".png")) {
        numbers.push_back(n);
      }
    }
    return numbers;
  };
  auto range = [](int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
  };
  EXPECT_EQ(looked(10), range(1, 30));
  EXPECT_FALSE(world.water.allLoaded);
  EXPECT_TRUE(looked(14).empty());
  PutWater(1, 10);
  EXPECT_TRUE(looked(15.0).empty());  // not more than 5 s yet
  EXPECT_EQ(looked(15.01), range(1, 30));
  EXPECT_FALSE(world.water.allLoaded);
  EXPECT_EQ(DrawnFrame(15.05), 6);  // 215 mod 30 = 5: a loaded picture draws
  // The wait runs from the last attempt, 15.01, not from the first: 20.02 - 15.01 = 5.01 s.
  // Drawing at 15.05 did not restart it.
  EXPECT_EQ(looked(20.02), range(11, 30));  // only the missing ones
  PutWater(11, 30);
  EXPECT_EQ(looked(25.03), range(11, 30));
  EXPECT_TRUE(world.water.allLoaded);
  EXPECT_TRUE(looked(100).empty());  // never again once all are there
}

// A frame whose picture is missing still draws its water, with no picture
// bound, like the frames that have one in all else.
TEST_F(WaterTest, AFrameWithoutItsPictureIsDrawnBare) {
  PutWater(1, 10);
  r6app::DrawWater(world, services, Context(), 0.5);  // 8: loaded
  // Both calls share one recorded frame so that the draws can be compared side by side. The second
  // comes only 1 s after the first, too soon for another search.
  r6app::DrawWater(world, services, Context(), 1.5);  // 22: missing
  const auto draws = EndFrame().drawsIn(0);
  ASSERT_EQ(draws.size(), 2u);
  ASSERT_NE(draws[0]->texture(0), nullptr);
  EXPECT_EQ(rec::texture(draws[0]->texture(0)->texture)->data[0], 8);
  EXPECT_EQ(draws[1]->texture(0), nullptr);
  EXPECT_EQ(draws[1]->program, draws[0]->program);
  EXPECT_EQ(draws[1]->state, draws[0]->state);
  EXPECT_EQ(draws[1]->numVertices, draws[0]->numVertices);
  EXPECT_EQ(std::vector<float>(draws[1]->uniform("u_particle")->data,
                               draws[1]->uniform("u_particle")->data + 4),
            (std::vector<float>{3, 0, 1, 0}));
}

TEST_F(WaterTest, PatchServerIsAskedForTheFolderFirst) {
  PutWater(1, 30);
  std::vector<std::string> wanted;
  bool answer = false;
  // The function refers to locals of this test, so nothing may draw water through services after
  // the body ends.
  services.want = [&](const std::string& folder) {
    wanted.push_back(folder);
    return answer;
  };
  r6app::DrawWater(world, services, Context(), 10);
  EndFrame();
  // One question for the whole folder, not one for each of the 30 pictures.
  EXPECT_EQ(wanted, (std::vector<std::string>{"maps/water/"}));
  EXPECT_TRUE(platform.asked.empty());  // the attempt was skipped
  // A skipped attempt does not count: the next frame asks again and loads.
  answer = true;
  // Only half a second has passed. Had the skipped attempt started the five second wait, nothing
  // would load here.
  r6app::DrawWater(world, services, Context(), 10.5);
  EndFrame();
  EXPECT_EQ(wanted.size(), 2u);
  EXPECT_TRUE(world.water.allLoaded);
  // Well past the retry time, yet the server is left alone because every picture is loaded.
  r6app::DrawWater(world, services, Context(), 30);
  EndFrame();
  EXPECT_EQ(wanted.size(), 2u);
}

}  // namespace
