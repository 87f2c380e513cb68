// The effect renderer: batching by material address, the texture cache and
// the quad count on the recording renderer; every blend code drawn on Mesa's
// software OpenGL and read back against its formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gfx/readback.h"
#include "gfx/recording.h"
#include "world/effect_renderer.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

namespace {

// Drives the effect renderer through one cycle: Begin takes the file reader, Quad fills batches,
// Flush draws them into view 0, and frame() closes the frame so that the draws or pixels can be
// looked at. Particle holds the shaders and fog uniforms that the draws need, and FullQuad gives
// every test the same geometry. The recording tests inspect the captured draw calls, the state
// test checks flag bits without starting a renderer, and the OpenGL test compares real pixels. All
// GPU objects must be released, and one more frame run, before live resources are counted and the
// renderer is shut down.
void EffectQuiet(bool, const char*) {}

bool StartEffects(r6gfx::RendererType type, uint16_t size = 16) {
  r6gfx::Init init;
  init.type = type;
  init.resolution.width = init.resolution.height = size;
  init.log = EffectQuiet;
  // Misuse is counted instead of ending the process, which lets the OpenGL test assert a count of
  // zero at its end.
  init.abortOnMisuse = false;
  std::string error;
  return r6gfx::init(init, error);
}

struct Particle {
  r6m::ParticleShaders shaders;
  r6m::ShaderObjects made;
  r6gfx::UniformHandle fog, fogColor;

  Particle() {
    std::string error;
    EXPECT_TRUE(r6m::RegisterWorldShaders(error)) << error;
    EXPECT_TRUE(r6m::CreateParticleShaders(shaders, made, error)) << error;
    fog = r6gfx::createUniform("u_fog", r6gfx::UniformType::Vec4);
    fogColor = r6gfx::createUniform("u_fogColor", r6gfx::UniformType::Vec4);
    // With both fog uniforms at zero, the pixels read back can be compared with the plain blend
    // formula.
    const float zero[4] = {0, 0, 0, 0};
    r6gfx::setUniform(fog, zero);
    r6gfx::setUniform(fogColor, zero);
  }
  ~Particle() {
    r6m::DestroyShaderObjects(made);
    for (auto u : {fog, fogColor}) r6gfx::destroy(u);
  }
};

// A quad over the whole view in clip space.
void FullQuad(r6m::EffectRenderer& renderer, const r6m::EffectMaterial& m, uint32_t colour) {
  // Each corner is x, y, z, u, v, in the order left top, left bottom, right top, right bottom,
  // with v = 1 at the top.
  const r6m::EffectRenderer::Corner c[4] = {
      {-1, 1, 0, 0, 1}, {-1, -1, 0, 0, 0}, {1, 1, 0, 1, 1}, {1, -1, 0, 1, 0}};
  renderer.Quad(m, c, colour);
}

class EffectRendererRecording : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StartEffects(r6gfx::RendererType::Recording)); }
  void TearDown() override {
    // A Particle local to the test body is already gone here, so after this Destroy and one frame
    // nothing may be left alive.
    renderer.Destroy();
    r6gfx::frame();
    EXPECT_TRUE(r6gfx::liveResources().empty());
    r6gfx::shutdown();
  }
  r6m::EffectRenderer renderer;
};

TEST_F(EffectRendererRecording, BatchesByMaterialAddressAndCountsQuads) {
  Particle p;
  int reads = 0;
  // Empty bytes stand for a file that cannot be found; the counter shows how often the renderer
  // asks.
  renderer.Begin([&](const std::string&) {
    ++reads;
    return std::vector<uint8_t>();
  });
  r6m::EffectMaterial a, b, missing;
  a.texture = b.texture = "#white";
  // The operation travels in the first component of u_particle, so 7 here against the default 4
  // tells the draws of b and a apart.
  b.colorOperation = 7;
  missing.texture = "fx/none.dds";
  FullQuad(renderer, a, 0xFF0000FF);
  FullQuad(renderer, a, 0xFF0000FF);
  ASSERT_EQ(renderer.batches.size(), 1u);
  // Each quad becomes two triangles, 6 vertices, so two quads in one batch give 12.
  EXPECT_EQ(renderer.batches[0].vertices.size(), 12u);
  FullQuad(renderer, b, 0xFF00FF00);
  // Only the latest batch can grow: going back to a after b opens a new one, which keeps the order
  // of drawing. The batches are a, b, a, missing, sameAsA.
  FullQuad(renderer, a, 0xFF0000FF);
  FullQuad(renderer, missing, 0xFFFFFFFF);
  r6m::EffectMaterial sameAsA = a;  // equal settings, another object
  FullQuad(renderer, sameAsA, 0xFF0000FF);
  EXPECT_EQ(renderer.batches.size(), 5u);
  renderer.Flush(0, p.shaders.particle, p.shaders.texColor, p.shaders.particleUniform);
  EXPECT_TRUE(renderer.batches.empty());
  // Two quads in the first batch and one each for b, the second a and sameAsA make 5 quads, in 4
  // draws.
  EXPECT_EQ(renderer.quads, 5);  // the missing texture's quad is not drawn
  r6gfx::frame();
  const r6gfx::rec::Frame* frame = r6gfx::rec::lastFrame();
  ASSERT_EQ(frame->draws.size(), 4u);
  const auto& first = frame->draws[0];
  EXPECT_EQ(first.numVertices, 12u);
  EXPECT_EQ(first.vertexSource, r6gfx::rec::Source::Transient);
  // Five floats take 20 bytes and the packed colour 4, which gives 24.
  EXPECT_EQ(first.layout->getStride(), 24);
  EXPECT_FLOAT_EQ(first.attribute(0, r6gfx::Attrib::Color0, 0), 1.0f);
  EXPECT_FLOAT_EQ(first.uniform("u_particle")->data[0], 4);
  EXPECT_FLOAT_EQ(frame->draws[1].uniform("u_particle")->data[0], 7);
  EXPECT_EQ(first.state & r6gfx::kStateWriteZ, 0u);
  EXPECT_EQ(first.state & r6gfx::kStateCullMask, 0u);
  EXPECT_EQ(first.state & r6gfx::kStateDepthTestMask, r6gfx::kStateDepthTestLess);
  const auto* white = r6gfx::rec::texture(first.texture(0)->texture);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->width, 1);
  EXPECT_EQ(white->data, std::vector<uint8_t>(4, 0xFF));
  EXPECT_EQ(white->flags & r6gfx::kSamplerPoint, r6gfx::kSamplerPoint);

  // The missing texture was asked for once, and is not read again.
  EXPECT_EQ(reads, 1);
  FullQuad(renderer, missing, 0xFFFFFFFF);
  renderer.Flush(0, p.shaders.particle, p.shaders.texColor, p.shaders.particleUniform);
  EXPECT_EQ(reads, 1);
  // Zero also shows that the count starts over with a flush and does not add to the earlier 5.
  EXPECT_EQ(renderer.quads, 0);
}

TEST(EffectRendererState, BlendCodes) {
  using namespace r6gfx;
  struct Case {
    int32_t src, dst;
    uint64_t wantSrc, wantDst;
  };
  // Source codes 12 and 13 set both factors and override the destination code: {12, 1} gives
  // source alpha and its inverse, not zero for the destination. As destination codes, 12 and 13
  // mean One, like any value outside 1 to 11.
  const Case cases[] = {
      {12, 1, kBlendSrcAlpha, kBlendInvSrcAlpha}, {13, 9, kBlendInvSrcAlpha, kBlendSrcAlpha},
      {0, 12, kBlendOne, kBlendOne},              {14, 13, kBlendOne, kBlendOne},
      {11, 10, kBlendSrcAlphaSat, kBlendInvDstColor}, {-5, 99, kBlendOne, kBlendOne}};
  for (const Case& c : cases) {
    r6m::EffectMaterial m;
    m.sourceBlend = c.src;
    m.destinationBlend = c.dst;
    const uint64_t s = r6m::EffectBlendState(m);
    EXPECT_EQ(s & kStateBlendMask, stateBlendFunc(c.wantSrc, c.wantDst)) << c.src << " " << c.dst;
    EXPECT_EQ(s & (kStateWriteRgb | kStateWriteA), kStateWriteRgb);
  }
  r6m::EffectMaterial off;
  off.blending = false;
  EXPECT_EQ(r6m::EffectBlendState(off) & kStateBlendMask, 0u);
  EXPECT_EQ(r6m::EffectBlendState(off) & kStateWriteA, kStateWriteA);
}

// Blend factor by code, for one channel: c = 0..2 colour, 3 alpha.
float FactorOf(int code, int c, const float* s, const float* d) {
  switch (code) {
    case 1: return 0;
    case 2: return 1;
    case 3: return s[c];
    case 4: return 1 - s[c];
    case 5: return s[3];
    case 6: return 1 - s[3];
    case 7: return d[3];
    case 8: return 1 - d[3];
    case 9: return d[c];
    case 10: return 1 - d[c];
    // With the test's colours this is min(128/255, 1 - 64/255), so the source alpha, about 0.502,
    // wins.
    case 11: return c == 3 ? 1 : std::min(s[3], 1 - d[3]);
    default: return 1;
  }
}

TEST(EffectRendererGl, EveryBlendFactorMatchesItsFormula) {
  constexpr uint16_t kSize = 8;
  if (!StartEffects(r6gfx::RendererType::OpenGL, kSize)) GTEST_SKIP() << "no headless OpenGL context";
  {
    Particle p;
    r6gfx::TextureHandle target = r6gfx::createTexture2D(
        kSize, kSize, false, 1, r6gfx::TextureFormat::RGBA8, r6gfx::kTextureRt | r6gfx::kSamplerUvwClamp);
    // The target is not destroyed by itself below; the last argument hands it to the frame buffer,
    // whose destroy releases both.
    const r6gfx::FrameBufferHandle fb = r6gfx::createFrameBuffer(1, &target, true);
    r6gfx::setViewFrameBuffer(0, fb);
    r6gfx::setViewRect(0, 0, 0, kSize, kSize);
    r6gfx::setViewTransform(0, nullptr, nullptr);
    const uint8_t dstBytes[4] = {0x33, 0x4D, 0x1A, 0x40};
    const uint8_t srcBytes[4] = {0x66, 0x33, 0x99, 0x80};
    // The clear colour has red in the top byte, 0x334D1A40, while the vertex colour below has red
    // in the lowest, 0x80993366. Clearing for each frame gives every case the same destination
    // colour.
    r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth,
                        uint32_t(dstBytes[0]) << 24 | uint32_t(dstBytes[1]) << 16 |
                            uint32_t(dstBytes[2]) << 8 | dstBytes[3]);
    float s[4], d[4];
    for (int i = 0; i < 4; ++i) s[i] = srcBytes[i] / 255.0f, d[i] = dstBytes[i] / 255.0f;
    const uint32_t colour = uint32_t(srcBytes[0]) | uint32_t(srcBytes[1]) << 8 |
                            uint32_t(srcBytes[2]) << 16 | uint32_t(srcBytes[3]) << 24;
    r6m::EffectRenderer renderer;
    renderer.Begin({});

    struct Case {
      bool blending;
      int32_t src, dst;
    };
    std::vector<Case> cases;
    // Code 1 is the zero factor, so it silences the other side and the code under test shows
    // alone, except for 12 and 13, which replace both.
    for (int32_t code = 0; code <= 14; ++code) cases.push_back({true, code, 1});   // as source
    for (int32_t code = 0; code <= 14; ++code) cases.push_back({true, 1, code});   // as destination
    // Here both sides count: red is 0.4 * 0.4 + 0.2 * 0.2 = 0.2, so 51 is read back.
    cases.push_back({true, 3, 9});
    // With blending on, these codes would give black, so seeing the source colour proves that they
    // are ignored.
    cases.push_back({false, 1, 1});
    for (const Case& c : cases) {
      r6m::EffectMaterial m;
      m.texture = "#white";
      m.blending = c.blending;
      m.sourceBlend = c.src;
      m.destinationBlend = c.dst;
      m.colorOperation = 2;  // the vertex colour alone
      FullQuad(renderer, m, colour);
      renderer.Flush(0, p.shaders.particle, p.shaders.texColor, p.shaders.particleUniform);
      r6gfx::frame();
      std::vector<uint8_t> pixels;
      std::string error;
      ASSERT_TRUE(r6gfx::readTexture(target, 0, pixels, error)) << error;
      int srcCode = c.src, dstCode = c.dst;
      // The pairs must be resolved before the range checks below, which would turn 12 and 13 into
      // One. For source 12, red is (102 * 128 + 51 * 127) / 255, about 76.6.
      if (srcCode == 12) srcCode = 5, dstCode = 6;
      else if (srcCode == 13) srcCode = 6, dstCode = 5;
      if (srcCode < 1 || srcCode > 11) srcCode = 2;
      if (dstCode < 1 || dstCode > 11) dstCode = 2;
      for (int ch = 0; ch < 4; ++ch) {
        float want;
        if (!c.blending) {
          want = s[ch];
        } else if (ch == 3) {
          want = d[3];  // blending writes colour only
        } else {
          want = std::clamp(s[ch] * FactorOf(srcCode, ch, s, d) + d[ch] * FactorOf(dstCode, ch, s, d), 0.0f, 1.0f);
        }
        // Pixel 27 of the 8 x 8 target is column 3 of row 3, well inside the quad; the tolerance
        // of 2 steps out of 255 absorbs rounding.
        EXPECT_NEAR(pixels[4 * 27 + size_t(ch)], want * 255, 2.0)
            << "blending " << c.blending << " src " << c.src << " dst " << c.dst << " channel " << ch;
      }
    }
    renderer.Destroy();
    r6gfx::destroy(fb);
  }
  // The block above has closed, so Particle's objects are released too; this frame must pass
  // before the live resources are counted.
  r6gfx::frame();
  EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
  EXPECT_TRUE(r6gfx::liveResources().empty());
  r6gfx::shutdown();
}

}  // namespace
