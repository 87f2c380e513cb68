// The world's shaders on Mesa's software renderer against CPU versions of
// their formulas: fog, model lighting (the lit-only and plain variants
// beside it), alpha test and shine, shadow casting, particles, tree leaves,
// text outlines, terrain layers and shadows, grading, and bone matrices read
// across a row end. Skipped without a headless context. Beside them, what
// each variant of a source keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/math.h"
#include "gfx/readback.h"
#include "gfx/shader_reflect.h"
#include "gfx/shader_registry.h"
#include "world/world_shaders.h"

namespace {

using namespace r6gfx;
using Colour = std::array<float, 4>;

// Edge of the square target in pixels. The grading ramp depends on it: x * 16 reaches 240 and 255
// - x * 8 falls to 135, so both stay inside a byte. In the terrain test a pixel spans 400 / 16 =
// 25 units, four to a tile.
constexpr uint16_t kSize = 16;
// Opaque blue, the same colour as the 0x0000FFFF view clear in SetUp. Tests expect it where a
// shader cuts the pixel, so the two values must change together.
constexpr Colour kClear = {0.0f, 0.0f, 1.0f, 1.0f};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }

// The shared fog factor.
float Fog(const float fog[4], float distance) {
  // The divisor is held at 1 or more, so an end at or before the start gives a ramp one unit long
  // instead of a division by zero or a reversed fog. With start 4 and end 3, distance 5.2 gives
  // 1.2, clamped to full fog.
  return fog[2] * Clamp01((distance - fog[0]) / std::max(fog[1] - fog[0], 1.0f));
}

// The shared diffuse lighting, per channel.
std::array<float, 3> Lit(const float n[3], const float light[4], const float diffuse[4],
                         const float ambient[4]) {
  const float nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const float ll = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
  // Dividing by both lengths lets callers pass vectors that are not normalised, but neither may be
  // zero. A surface turned away from the light gets 0 here, so the ambient part alone remains.
  const float facing =
      std::max((n[0] * light[0] + n[1] * light[1] + n[2] * light[2]) / (nl * ll), 0.0f);
  return {Clamp01(ambient[0] + diffuse[0] * facing), Clamp01(ambient[1] + diffuse[1] * facing),
          Clamp01(ambient[2] + diffuse[2] * facing)};
}

// Rounds as an 8-bit texture stores a colour. Expected values go through it and back, so they
// start from what the shader samples: 0.5 becomes 128, which reads back as about 0.502.
uint8_t Byte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

// Fixture that draws into a small offscreen target and reads it back. A test sets its view
// transform, binds textures and uniforms, calls Draw, then Pixels, which ends the frame. Programs,
// uniforms and textures are kept in the fixture and released in TearDown, so tests destroy nothing
// themselves.
class Shaders : public testing::Test {
 protected:
  void SetUp() override {
    Init init;
    init.type = RendererType::OpenGL;
    init.resolution.width = kSize;
    init.resolution.height = kSize;
    init.log = [](bool, const char*) {};
    init.abortOnMisuse = false;
    std::string error;
    // A skip here leaves running_ false. TearDown still runs after a skipped SetUp, and it uses
    // that flag to avoid touching a renderer that was not started.
    if (!r6gfx::init(init, error)) GTEST_SKIP() << "no headless OpenGL context: " << error;
    running_ = true;
    ASSERT_TRUE(r6m::RegisterWorldShaders(error)) << error;
    colour_ = createTexture2D(kSize, kSize, false, 1, TextureFormat::RGBA8,
                              kTextureRt | kSamplerUClamp | kSamplerVClamp);
    // The last argument hands colour_ to the frame buffer: TearDown destroys target_ alone and
    // still expects no live resource. Destroying colour_ as well would release it twice.
    target_ = createFrameBuffer(1, &colour_, true);
    setViewFrameBuffer(0, target_);
    setViewRect(0, 0, 0, kSize, kSize);
    setViewClear(0, kClearColor, 0x0000FFFF);
  }

  void TearDown() override {
    if (!running_) return;
    // Handles go first, then a frame runs, then the misuse count and the live list are read while
    // the renderer still exists. A test that leaks a handle or misuses a call therefore fails here
    // even if its pixels matched.
    for (auto& [name, p] : programs_) destroy(p);
    for (auto& [name, u] : uniforms_) destroy(u);
    for (TextureHandle t : textures_) destroy(t);
    destroy(target_);
    frame();
    EXPECT_EQ(misuseCount(), 0u) << lastError();
    EXPECT_TRUE(liveResources().empty());
    shutdown();
  }

  ProgramHandle Program(const std::string& vs, const std::string& fs) {
    // Cached under the two names joined, so loops over cases load a pair once. A failed load
    // records a test failure and leaves the entry invalid, so the next request tries again.
    auto& p = programs_[vs + fs];
    if (!isValid(p)) {
      std::string error;
      p = loadProgram(vs.c_str(), fs.c_str(), error);
      EXPECT_TRUE(isValid(p)) << error;
    }
    return p;
  }
  UniformHandle Uniform(const std::string& name, UniformType type = UniformType::Vec4, uint16_t n = 1) {
    // Type and count matter on the first request for a name; later calls get the stored handle
    // whatever they pass. An array such as u_layers must therefore be requested with its full size
    // of 16 the first time.
    auto& u = uniforms_[name];
    if (!isValid(u)) u = createUniform(name.c_str(), type, n);
    return u;
  }
  void Set(const std::string& name, const float* v, uint16_t n = 1) {
    setUniform(Uniform(name, UniformType::Vec4, n), v, n);
  }
  void SetMat(const std::string& name, const float* m) { setUniform(Uniform(name, UniformType::Mat4), m); }
  void Bind(uint8_t stage, const std::string& sampler, TextureHandle t) {
    setTexture(stage, Uniform(sampler, UniformType::Sampler), t);
  }
  TextureHandle Texture(uint16_t w, uint16_t h, TextureFormat f, const std::vector<uint8_t>& data,
                        uint16_t layers = 1, uint64_t flags = kSamplerPoint | kSamplerUvwClamp) {
    // Handles are collected so that textures outlive the frame that draws them. For an array
    // texture the data holds its layers one after another. The default point sampling and clamping
    // return stored texels unblended, which the CPU formulas rely on.
    textures_.push_back(createTexture2D(w, h, false, layers, f, flags, copy(data.data(), uint32_t(data.size()))));
    return textures_.back();
  }
  TextureHandle Solid(const Colour& c) {
    // One texel, so the texture coordinates of the vertices do not affect the result.
    return Texture(1, 1, TextureFormat::RGBA8, {Byte(c[0]), Byte(c[1]), Byte(c[2]), Byte(c[3])});
  }
  // Vertices of any layout through the transient buffer, drawn as triangles.
  void Draw(const VertexLayout& layout, const std::vector<float>& vertices, ProgramHandle program,
            const float* model = nullptr) {
    // Counts vertices from bytes: a model square has 60 floats, 240 bytes, and at a stride of 40
    // that is 6 vertices. The floats pushed for a vertex must fill the stride exactly; a byte
    // colour takes the place of one float.
    const uint32_t count = uint32_t(vertices.size() * 4 / layout.stride);
    TransientVertexBuffer tvb;
    allocTransientVertexBuffer(&tvb, count, layout);
    std::memcpy(tvb.data, vertices.data(), vertices.size() * 4);
    setVertexBuffer(0, &tvb);
    if (model) setTransform(model);
    // Only the write bits are set and no blending is asked for, so the shader's own colour and
    // alpha land in the target and can be compared directly.
    setState(kStateWriteRgb | kStateWriteA);
    submit(0, program);
  }
  // The target after the frame, bottom row first.
  std::vector<uint8_t> Pixels() {
    // The submitted draws must finish in a frame before the texture can be read. A Draw and Pixels
    // pair is thus one frame that starts from the view's clear, which is why a cut pixel reads as
    // kClear and not as the previous case.
    frame();
    std::vector<uint8_t> data;
    std::string error;
    EXPECT_TRUE(readTexture(colour_, 0, data, error)) << error;
    return data;
  }
  static void ExpectPixel(const std::vector<uint8_t>& p, int x, int y, const Colour& want,
                          const char* what) {
    // Rows are tightly packed, four bytes to a pixel, with y counted from the bottom. The
    // comparison below allows 2 steps of 255 for rounding differences between the shader and the
    // CPU formula.
    const uint8_t* got = &p[(size_t(y) * kSize + x) * 4];
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(int(got[c]), int(Byte(want[size_t(c)])), 2)
          << what << " at " << x << "," << y << " channel " << c;
    }
  }

  // Eye space -1..1 squared fills the view; every corner lies `d` from the
  // eye plane, so the interpolated distance is sqrt(2 + d²) everywhere.
  void EyeSquare() {
    float proj[16];
    // A right-handed view looks down -z, which is why the squares are written at -d. Their depth
    // must lie between 0.1 and 1000 or they are clipped away.
    mtxOrtho(proj, -1, 1, -1, 1, 0.1f, 1000, getCaps()->homogeneousDepth, Handedness::Right);
    setViewTransform(0, nullptr, proj);
  }

  bool running_ = false;
  TextureHandle colour_;
  FrameBufferHandle target_;
  std::map<std::string, ProgramHandle> programs_;
  std::map<std::string, UniformHandle> uniforms_;
  std::vector<TextureHandle> textures_;
};

// Ten floats to a vertex, 40 bytes. ModelSquare pushes its values in this same order, so a change
// to one needs the same change in the other.
VertexLayout ModelLayout() {
  VertexLayout l;
  l.begin()
      .add(Attrib::Position, 3, AttribType::Float)
      .add(Attrib::Normal, 3, AttribType::Float)
      .add(Attrib::TexCoord0, 2, AttribType::Float)
      .add(Attrib::TexCoord1, 2, AttribType::Float)
      .end();
  return l;
}

// Two triangles over the eye square at depth d with one normal.
std::vector<float> ModelSquare(float d, const float n[3]) {
  const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  std::vector<float> v;
  for (const auto& c : corners) {
    v.insert(v.end(), {c[0], c[1], -d, n[0], n[1], n[2], 0.5f, 0.5f, 0.5f, 0.5f});
  }
  return v;
}

TEST_F(Shaders, ModelsLightFogAlphaTestAndShineAsTheFormulas) {
  EyeSquare();
  struct Case {
    // As the expected values below use them: specular x is the shine strength and w above 0.5
    // selects the light map; alpha x is the alpha written and y the cut threshold, 0 for no test;
    // fog holds start, end and strength.
    const char* what;
    Colour texel;
    float specular[4];
    float alpha[4];
    float fog[4];
    float depth;
  };
  const Colour lightmap = {0.3f, 0.6f, 0.9f, 1}, sphere = {0.4f, 0.2f, 0.6f, 1};
  // Neither this normal nor the light below has length 1, so a shader that forgot to normalise
  // them would miss the expected colours.
  const float normal[3] = {0.3f, 0.2f, 1.0f};
  const float light[4] = {0.5f, 0.4f, 1.0f, 0}, diffuse[4] = {0.6f, 0.5f, 0.4f, 1},
              ambient[4] = {0.2f, 0.25f, 0.3f, 1}, fogColour[4] = {0.9f, 0.8f, 0.1f, 1};
  // The material's factor multiplies the texel (its alpha too, kept at 1 here).
  const float factor[4] = {0.9f, 0.6f, 1.0f, 1.0f};
  // At depth 5 the fog distance is sqrt(2 + 25), about 5.2. An end of twice that gives exactly
  // half fog. For the reversed ranges, 5.2 lies past the start of 4 and gives full fog, while
  // depth 3 gives about 3.3, short of the start of 6, and none. The other cases have strength 0.
  const Case cases[] = {
      {"lit, no test, the draw's alpha out", {0.8f, 0.5f, 0.4f, 0.2f}, {0, 0, 0, 0}, {0.7f, 0, 0, 0}, {0, 100, 0, 0}, 5},
      {"alpha test passes", {0.8f, 0.5f, 0.4f, 0.6f}, {0, 0, 0, 0}, {1, 0.5f, 0, 0}, {0, 100, 0, 0}, 5},
      {"alpha test cuts", {0.8f, 0.5f, 0.4f, 0.3f}, {0, 0, 0, 0}, {1, 0.5f, 0, 0}, {0, 100, 0, 0}, 5},
      {"light map", {0.8f, 0.5f, 0.4f, 1}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 100, 0, 0}, 5},
      {"shine masked by alpha", {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.1f, 0.2f, 0}, {1, 0, 0, 0}, {0, 100, 0, 0}, 5},
      {"fog halfway", {0.8f, 0.5f, 0.4f, 1}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 2 * std::sqrt(27.0f), 1, 0}, 5},
      {"fog ends before it starts: beyond", {0.8f, 0.5f, 0.4f, 1}, {0, 0, 0, 0}, {1, 0, 0, 0}, {4, 3, 1, 0}, 5},
      {"fog ends before it starts: before", {0.8f, 0.5f, 0.4f, 1}, {0, 0, 0, 0}, {1, 0, 0, 0}, {6, 3, 1, 0}, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const TextureHandle base = Solid(k.texel), shine = Solid(sphere), map = Solid(lightmap);
    // Binds and sets everything again because each call draws and ends a frame of its own. An
    // invalid texture stands for the case's base texel and a null tint for the shared factor.
    auto draw = [&](const char* fs, TextureHandle texture = {}, const float* tint = nullptr) {
      Bind(0, "s_texColor", r6gfx::isValid(texture) ? texture : base);
      Bind(2, "s_sphere", shine);
      Bind(3, "s_lightmap", map);
      Set("u_specular", k.specular);
      Set("u_alpha", k.alpha);
      Set("u_light", light);
      Set("u_lightDiffuse", diffuse);
      Set("u_lightAmbient", ambient);
      Set("u_baseColor", tint ? tint : factor);
      Set("u_fog", k.fog);
      Set("u_fogColor", fogColour);
      Draw(ModelLayout(), ModelSquare(k.depth, normal), Program("vs_model", fs));
      return Pixels();
    };
    const std::vector<uint8_t> p = draw("fs_model");
    // Without a light map or shine the lit-only shader gives the same bytes.
    if (k.specular[0] == 0 && k.specular[3] == 0) {
      // Compared byte for byte, without the tolerance of ExpectPixel, so a variant has to do the
      // same arithmetic as the full shader and not just come close.
      EXPECT_EQ(draw("fs_model_lit"), p);
      // Nor does the plain one for a material whose image is the white: the
      // factor alone, its alpha tested.
      const float alone[4] = {k.texel[0], k.texel[1], k.texel[2], k.texel[3]};
      const TextureHandle white = Solid({1, 1, 1, 1});
      EXPECT_EQ(draw("fs_model_plain", white, alone), draw("fs_model", white, alone));
    }
    Colour want = kClear;
    // The texel is rounded to bytes before the factor applies, in the order the shader meets them.
    // Red 0.8 is stored as 204, reads back as 0.8 and becomes 0.72 with the factor 0.9.
    const Colour c = {Byte(k.texel[0]) / 255.0f * factor[0], Byte(k.texel[1]) / 255.0f * factor[1],
                      Byte(k.texel[2]) / 255.0f * factor[2], Byte(k.texel[3]) / 255.0f};
    // Equal alpha passes; only a smaller one is cut. With threshold 0.5 the texel alpha 0.6 is
    // drawn, while 0.3 leaves the clear colour in want.
    if (!(k.alpha[1] > 0 && c[3] < k.alpha[1])) {
      const auto lit = Lit(normal, light, diffuse, ambient);
      const float f = Fog(k.fog, std::sqrt(2 + k.depth * k.depth));
      for (int ch = 0; ch < 3; ++ch) {
        // The light map replaces the computed light instead of multiplying it. Shine is added
        // after lighting and before fog, scaled by the texel's alpha: red is 0.4 * 0.502 * 0.5,
        // about 0.1. Specular y and z do not enter this result.
        const float l = k.specular[3] > 0.5f ? Byte(lightmap[size_t(ch)]) / 255.0f : lit[size_t(ch)];
        const float shine = Byte(sphere[size_t(ch)]) / 255.0f * c[3] * k.specular[0];
        want[size_t(ch)] = Mix(c[size_t(ch)] * l + shine, fogColour[ch], f);
      }
      // The output alpha comes from the draw, not from the texel, and fog leaves it alone. In the
      // first case the texel has 0.2 and the target gets 0.7.
      want[3] = k.alpha[0];
    }
    // The corners' distances are equal, so every pixel holds the same value.
    for (int y : {0, 7, 15}) ExpectPixel(p, y, 15 - y, want, k.what);
  }
}

TEST_F(Shaders, ShadowCastersWriteTheirGreyBesideTheAlphaTest) {
  EyeSquare();
  const float normal[3] = {0, 0, 1};
  // With the threshold at 0.5, alpha 0.8 writes the flat grey with alpha 1, and alpha 0.2 leaves
  // the clear colour.
  for (float texelAlpha : {0.8f, 0.2f}) {
    Bind(0, "s_texColor", Solid({1, 1, 1, texelAlpha}));
    const float alpha[4] = {1, 0.5f, 0, 0};
    Set("u_alpha", alpha);
    Draw(ModelLayout(), ModelSquare(5, normal), Program("vs_model", "fs_shadowcast"));
    const Colour want = texelAlpha >= 0.5f ? Colour{0.55f, 0.55f, 0.55f, 1} : kClear;
    ExpectPixel(Pixels(), 8, 8, want, "shadow cast");
  }
}

// Eight floats' worth to a vertex, 32 bytes: the four colour bytes, read as 0..1, fill the space
// of one float.
VertexLayout ParticleLayout() {
  VertexLayout l;
  l.begin()
      .add(Attrib::Position, 3, AttribType::Float)
      .add(Attrib::Color0, 4, AttribType::Uint8, true)
      .add(Attrib::TexCoord0, 2, AttribType::Float)
      .add(Attrib::TexCoord1, 2, AttribType::Float)
      .end();
  return l;
}

// A particle square (corner offsets zero) or a leaf card spread from its
// centre by view-space offsets.
std::vector<float> ParticleSquare(float d, const uint8_t rgba[4], bool leaf) {
  const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  uint32_t packed;
  // The colour's bytes travel through the float array bit for bit. A numeric conversion instead of
  // the copy would change them, and the layout reads this slot back as four bytes.
  std::memcpy(&packed, rgba, 4);
  float colour;
  std::memcpy(&colour, &packed, 4);
  std::vector<float> v;
  for (const auto& c : corners) {
    // A leaf puts all its vertices on the centre and carries the corner in the second coordinate
    // pair. A vertex shader that ignored those offsets would draw nothing, as the triangles would
    // have no area.
    const float x = leaf ? 0 : c[0], y = leaf ? 0 : c[1];
    v.insert(v.end(), {x, y, -d, colour, 0.5f, 0.5f, leaf ? c[0] : 0, leaf ? c[1] : 0});
  }
  return v;
}

TEST_F(Shaders, ParticlesColourCutAndFogByTheirOperation) {
  EyeSquare();
  const Colour texel = {0.6f, 0.3f, 0.5f, 0.8f};
  const uint8_t vertex[4] = {102, 204, 51, 153};
  const float vc[4] = {102 / 255.0f, 204 / 255.0f, 51 / 255.0f, 153 / 255.0f};
  const float fog[4] = {0, 2 * std::sqrt(27.0f), 1, 0}, fogColour[4] = {0.1f, 0.9f, 0.9f, 1};
  struct Case {
    float particle[4];
    bool leaf;
  };
  // Particle x is the operation, y the alpha cut and z the share of fog. Texel alpha 0.8 times
  // vertex alpha 0.6 is 0.48, so the cuts at 0.5 and 0.9 leave the clear colour, while the leaf's
  // 84 / 255, about 0.33, passes and is half fogged.
  const Case cases[] = {{{2, 0, 0, 0}, false}, {{3, 0, 0, 0}, false}, {{7, 0, 0, 0}, false},
                        {{4, 0, 1, 0}, false}, {{5, 0.5f, 0.5f, 0}, false},
                        {{4, 0.9f, 0, 0}, false}, {{4, 84 / 255.0f, 1, 0}, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.particle[0]);
    SCOPED_TRACE(k.leaf ? "leaf" : "particle");
    Bind(0, "s_texColor", Solid(texel));
    Set("u_particle", k.particle);
    Set("u_fog", fog);
    Set("u_fogColor", fogColour);
    Draw(ParticleLayout(), ParticleSquare(5, vertex, k.leaf),
         Program(k.leaf ? "vs_treeleaf" : "vs_particle", "fs_particle"));
    const std::vector<uint8_t> p = Pixels();
    const Colour t = {Byte(texel[0]) / 255.0f, Byte(texel[1]) / 255.0f, Byte(texel[2]) / 255.0f,
                      Byte(texel[3]) / 255.0f};
    Colour want = kClear;
    const float a = t[3] * vc[3];
    if (!(a < k.particle[1])) {
      const float f = k.particle[2] * Fog(fog, std::sqrt(2.0f + 25.0f));
      for (size_t ch = 0; ch < 3; ++ch) {
        // The product is the default and serves operations 4 and 5; 2 takes the vertex colour, 3
        // the texel, and 7 their sum held at 1. Green passes that limit here, with about 0.3 +
        // 0.8. The alpha is the product whichever operation is chosen.
        float rgb = t[ch] * vc[ch];
        if (k.particle[0] == 2) rgb = vc[ch];
        if (k.particle[0] == 3) rgb = t[ch];
        if (k.particle[0] == 7) rgb = std::min(t[ch] + vc[ch], 1.0f);
        want[ch] = Mix(rgb, fogColour[ch], f);
      }
      want[3] = a;
    }
    // Leaf cards fill the view only when spread in view space.
    for (int at : {1, 8, 14}) ExpectPixel(p, at, at, want, "particle");
  }
}

TEST_F(Shaders, TextKeepsItsColourAndDarkensWhereOnlyTheOutlineCovers) {
  float proj[16];
  // Bottom 1 and top 0 make y run down the view, so the unit square of corners covers it with its
  // origin at the top left.
  mtxOrtho(proj, 0, 1, 1, 0, -1, 1, getCaps()->homogeneousDepth);
  setViewTransform(0, nullptr, proj);
  VertexLayout l;
  l.begin()
      .add(Attrib::Position, 3, AttribType::Float)
      .add(Attrib::Color0, 4, AttribType::Uint8, true)
      .add(Attrib::TexCoord0, 2, AttribType::Float)
      .end();
  const uint8_t rgba[4] = {200, 100, 50, 204};
  float colour;
  std::memcpy(&colour, rgba, 4);
  // Red is the letter's own coverage and green the outline's. {1, 0.5} keeps the full colour, {0,
  // 0.6} turns black with alpha 0.6 * 0.8 = 0.48, and {0.5, 1} halves the colour at alpha 0.8. {0,
  // 0} needs the floor of 0.001 in the divisor below to give 0 instead of a division by zero.
  const float glyphs[][2] = {{1, 0.5f}, {0, 0.6f}, {0, 0}, {0.5f, 1}};
  for (const auto& g : glyphs) {
    Bind(0, "s_glyphs", Texture(1, 1, TextureFormat::RG8, {Byte(g[0]), Byte(g[1])}));
    std::vector<float> v;
    const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) v.insert(v.end(), {c[0], c[1], 0, colour, 0.5f, 0.5f});
    Draw(l, v, Program("vs_text", "fs_text"));
    const float r = Byte(g[0]) / 255.0f, gg = Byte(g[1]) / 255.0f;
    const float coverage = std::max(r, gg);
    const Colour want = {rgba[0] / 255.0f * r / std::max(coverage, 0.001f),
                         rgba[1] / 255.0f * r / std::max(coverage, 0.001f),
                         rgba[2] / 255.0f * r / std::max(coverage, 0.001f), coverage * rgba[3] / 255.0f};
    ExpectPixel(Pixels(), 4, 4, want, "glyph");
  }
}

TEST_F(Shaders, GradingFollowsItsStepsOnFlatGreyAndARamp) {
  float proj[16];
  mtxOrtho(proj, 0, 1, 1, 0, -1, 1, getCaps()->homogeneousDepth);
  setViewTransform(0, nullptr, proj);
  VertexLayout l;
  l.begin().add(Attrib::Position, 3, AttribType::Float).add(Attrib::TexCoord0, 2, AttribType::Float).end();
  // In the order used below: gain, contrast about 0.5, saturation and sharpening. In texel, x and
  // y are the size of one scene texel, z is the lift of dark tones and w the weight of the graded
  // result, full here.
  const float grade[4] = {1.06f, 1.10f, 1.22f, 0.35f};
  const float texel[4] = {1.0f / kSize, 1.0f / kSize, 0.06f, 1.0f};
  for (bool ramp : {false, true}) {
    SCOPED_TRACE(ramp ? "ramp" : "flat grey");
    std::vector<uint8_t> scene(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        uint8_t* s = &scene[(size_t(y) * kSize + x) * 4];
        s[0] = ramp ? uint8_t(x * 16) : 128;
        s[1] = ramp ? uint8_t(y * 12) : 128;
        s[2] = ramp ? uint8_t(255 - x * 8) : 128;
        s[3] = 255;
      }
    }
    Bind(0, "s_texColor", Texture(kSize, kSize, TextureFormat::RGBA8, scene));
    Set("u_grade", grade);
    Set("u_gradeTexel", texel);
    std::vector<float> v;
    const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) v.insert(v.end(), {c[0], c[1], 0, c[0], c[1]});
    Draw(l, v, Program("vs_ui", "fs_grade"));
    const std::vector<uint8_t> p = Pixels();
    // Neighbours past the border repeat the edge texel, matching the clamped sampler the scene is
    // bound with. The steps of 5 and 3 below reach row and column 0 and 15, so this is tested too.
    auto at = [&](int x, int y, int ch) {
      x = std::clamp(x, 0, kSize - 1);
      y = std::clamp(y, 0, kSize - 1);
      return scene[(size_t(y) * kSize + x) * 4 + ch] / 255.0f;
    };
    for (int row = 0; row < kSize; row += 5) {
      for (int x = 0; x < kSize; x += 3) {
        const int y = kSize - 1 - row;  // v runs down the view, rows up
        float s[3];
        for (int ch = 0; ch < 3; ++ch) {
          const float c = at(x, y, ch);
          const float blur = (at(x + 1, y, ch) + at(x - 1, y, ch) + at(x, y + 1, ch) + at(x, y - 1, ch)) / 4;
          // Flat grey 128 has no difference to sharpen: 0.502 * 1.06 is 0.532, the lift makes it
          // 0.538 and the contrast 0.542, which is byte 138. The order matters, as the lift works
          // on the gained value and the contrast on the lifted one.
          float v2 = (c + (c - blur) * grade[3]) * grade[0];
          v2 = v2 + texel[2] * std::pow(1 - v2, 3.0f);
          s[ch] = (v2 - 0.5f) * grade[1] + 0.5f;
        }
        const float luma = 0.299f * s[0] + 0.587f * s[1] + 0.114f * s[2];
        Colour want;
        for (int ch = 0; ch < 3; ++ch) {
          // Saturation above 1 pushes channels away from the luma, so values may leave 0..1. They
          // are clamped here once, after the last step and not between steps.
          want[size_t(ch)] = Mix(at(x, y, ch), Clamp01(Mix(luma, s[ch], grade[2])), texel[3]);
        }
        want[3] = 1;
        ExpectPixel(p, x, row, want, "graded");
        if (!ramp) {
          // Grey must stay neutral, so red and blue are compared exactly; the tolerance above
          // would let a slight tint through.
          EXPECT_EQ(p[(size_t(row) * kSize + x) * 4], p[(size_t(row) * kSize + x) * 4 + 2]);
        }
      }
    }
  }
}

TEST_F(Shaders, TerrainBlendsTileLayersShadowsAndTheBlockedTint) {
  // Four by four tiles of 100 units over the view; the model matrix lays the
  // ground (x, z) onto the screen (x, -z).
  const float model[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
  float proj[16];
  // With the model matrix above, z = 0 lies at the top of the view and z = 400 at the bottom, so
  // the target's row 0 shows the far end of the ground.
  mtxOrtho(proj, 0, 400, -400, 0, -1, 1, getCaps()->homogeneousDepth);
  setViewTransform(0, nullptr, proj);
  const Colour layers[3] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.9f, 0.1f, 1}, {0.1f, 0.1f, 0.9f, 1}};
  std::vector<uint8_t> layerData;
  for (const Colour& c : layers) layerData.insert(layerData.end(), {Byte(c[0]), Byte(c[1]), Byte(c[2]), 255});
  // Tile values: 0 and 9 (above the count of 3) paint layer 0.
  const uint8_t tileValue[4][4] = {{1, 2, 3, 0}, {2, 9, 1, 3}, {3, 1, 2, 2}, {0, 3, 1, 1}};
  // The 256 by 256 tiles have a border of one texel on each side, so tile (i, j) sits at (i + 1, j
  // + 1). The border stays 0 and paints layer 0, which is what the outermost half tile blends
  // towards.
  std::vector<uint8_t> tiles(258 * 258, 0);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) tiles[size_t(j + 1) * 258 + size_t(i + 1)] = tileValue[j][i];
  }
  std::vector<uint8_t> attributes(256 * 256, 0);
  // Indexed z * 256 + x without a border, unlike the tiles: this is the cell at x 200 to 300 and z
  // 100 to 200.
  attributes[size_t(1) * 256 + 2] = 3;  // odd: blocked
  attributes[size_t(2) * 256 + 1] = 4;  // even: not
  const float baked = 0.6f, carried = 0.3f;
  const TextureHandle layerArray = Texture(1, 1, TextureFormat::RGBA8, layerData, 3);
  const TextureHandle tileMap = Texture(258, 258, TextureFormat::R8, tiles);
  const TextureHandle cells = Texture(256, 256, TextureFormat::R8, attributes);
  const TextureHandle bakedMap = Texture(1, 1, TextureFormat::R8, {Byte(baked)});
  const TextureHandle characters = Texture(1, 1, TextureFormat::R8, {Byte(carried)});
  // Applied after the model matrix, it takes the ground point (200, 200) to the middle of the
  // character shadow map and the edges of the 400 unit square to -1 and 1.
  const float shadowMtx[16] = {1 / 200.0f, 0, 0, 0, 0, 1 / 200.0f, 0, 0, 0, 0, 0, 0, -1, 1, 0, 1};
  const float normal[3] = {0, 1, 0};
  const float light[4] = {0.2f, 1, 0.1f, 0}, diffuse[4] = {0.5f, 0.5f, 0.5f, 1},
              ambient[4] = {0.3f, 0.3f, 0.3f, 1};
  struct Case {
    const char* what;
    float terrain[4];
    float shadowInfo[4];
  };
  // Terrain x is the layer count and y above 0.5 turns the blocked tint on, so the second case is
  // tinted too. Shadow info x is the strength of the character shadow and w above 0.5 drops the
  // baked map. The character map is a single texel, so flipping it must not change the result.
  const Case cases[] = {{"baked shadow, no characters", {3, 0, 0, 0}, {0, 0, 0, 0}},
                        {"character shadow fading out, baked map ignored", {3, 1, 0, 0}, {1, 0, 1 / 64.0f, 1}},
                        {"both shadows, flipped, blocked cells tinted", {3, 1, 0, 0}, {0.8f, 1, 1 / 64.0f, 0}}};
  VertexLayout l;
  l.begin().add(Attrib::Position, 3, AttribType::Float).add(Attrib::Normal, 3, AttribType::Float).end();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bind(0, "s_terrain", layerArray);
    Bind(1, "s_tiles", tileMap);
    Bind(2, "s_attributes", cells);
    Bind(3, "s_shadow", bakedMap);
    Bind(4, "s_charshadow", characters);
    const float sector[4] = {0, 0, 0, 0}, fog[4] = {0, 100, 0, 0};
    std::vector<float> layerScales(16 * 4, 1.0f);
    Set("u_sector", sector);
    Set("u_terrain", k.terrain);
    Set("u_layers", layerScales.data(), 16);
    Set("u_light", light);
    Set("u_lightDiffuse", diffuse);
    Set("u_lightAmbient", ambient);
    Set("u_fog", fog);
    SetMat("u_shadowMtx", shadowMtx);
    Set("u_shadowInfo", k.shadowInfo);
    std::vector<float> v;
    const float corners[6][2] = {{0, 0}, {400, 0}, {400, 400}, {0, 0}, {400, 400}, {0, 400}};
    for (const auto& c : corners) v.insert(v.end(), {c[0], 0, c[1], normal[0], normal[1], normal[2]});
    Draw(l, v, Program("vs_terrain", "fs_terrain"), model);
    const std::vector<uint8_t> p = Pixels();
    const auto lit = Lit(normal, light, diffuse, ambient);
    auto layerOf = [&](int i, int j) {
      i = std::clamp(i, 0, 257);
      j = std::clamp(j, 0, 257);
      const int value = tiles[size_t(j) * 258 + size_t(i)];
      return value >= 1 && value <= 3 ? value - 1 : 0;
    };
    for (int row = 0; row < kSize; ++row) {
      for (int col = 0; col < kSize; ++col) {
        // The ground lies 0.2 % beyond where it is drawn, scaled about the eye.
        const float x = (col + 0.5f) * 400 / kSize / 1.002f;
        const float z = (400 - (row + 0.5f) * 400 / kSize) / 1.002f;
        const float tx = x * 0.01f, tz = z * 0.01f;
        // Layers blend between tile centres, hence the half tile shift. For the first column x is
        // 12.475, so qx is about -0.375, bx is -1 and gx 0.625: the border texel weighs 0.375 and
        // tile 0 the rest.
        const float qx = tx - 0.5f, qz = tz - 0.5f;
        const int bx = int(std::floor(qx)), bz = int(std::floor(qz));
        const float gx = qx - bx, gz = qz - bz;
        float s = k.shadowInfo[3] > 0.5f ? 1.0f : Byte(baked) / 255.0f;
        if (k.shadowInfo[0] > 0) {
          const float sx = x / 200 - 1, sy = -z / 200 + 1;
          // The character shadow fades smoothly between 0.8 and 0.98 of the way to the map's edge
          // and is gone beyond. In the first column m is about 0.94, which leaves about 0.14 of
          // it. Near the middle the third case gives 0.6 * (1 - 0.8 * 0.7), about 0.26.
          const float m = std::max(std::abs(sx), std::abs(sy));
          const float e = Clamp01((m - 0.8f) / 0.18f);
          const float edge = 1 - e * e * (3 - 2 * e);
          s *= Mix(1, Byte(carried) / 255.0f, k.shadowInfo[0] * edge);
        }
        Colour want;
        for (size_t ch = 0; ch < 3; ++ch) {
          auto layer = [&](int i, int j) { return Byte(layers[layerOf(i, j)][ch]) / 255.0f; };
          const float base = Mix(Mix(layer(bx + 1, bz + 1), layer(bx + 2, bz + 1), gx),
                                 Mix(layer(bx + 1, bz + 2), layer(bx + 2, bz + 2), gx), gz);
          want[ch] = base * lit[ch] * s;
        }
        // The tint uses the cell the point lies in, without the half tile shift, so it ends
        // sharply at cell borders. It is mixed in after light and shadow and is therefore not
        // darkened by them.
        const int cx = std::clamp(int(std::floor(tx)), 0, 255), cz = std::clamp(int(std::floor(tz)), 0, 255);
        if (k.terrain[1] > 0.5f && attributes[size_t(cz) * 256 + size_t(cx)] % 2 == 1) {
          const float tint[3] = {1, 0.1f, 0.1f};
          for (size_t ch = 0; ch < 3; ++ch) want[ch] = Mix(want[ch], tint[ch], 0.55f);
        }
        want[3] = 1;
        ExpectPixel(p, col, row, want, "terrain");
      }
    }
  }
}

TEST_F(Shaders, SkinnedVerticesReadTheirBonesAcrossARowEnd) {
  EyeSquare();
  // The bone moves a square from far off the view back onto it; its matrix
  // starts 2 texels before the end of row 0, so two columns lie on row 1.
  std::vector<float> bones(1024 * 2 * 4, 0.0f);
  const float bone[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -50, 0, 0, 1};
  // Eight floats are two matrix columns, or two texels: these fill 1022 and 1023, and the next
  // copy starts row 1. The translation is in the last column, so a shader that does not carry on
  // into the next row misses it and leaves the square 50 units off the view.
  std::memcpy(&bones[1022 * 4], bone, 8 * 4);
  std::memcpy(&bones[1024 * 4], bone + 8, 8 * 4);
  const TextureHandle boneTexture =
      Texture(1024, 2, TextureFormat::RGBA32F,
              std::vector<uint8_t>(reinterpret_cast<uint8_t*>(bones.data()),
                                   reinterpret_cast<uint8_t*>(bones.data()) + bones.size() * 4));
  VertexLayout l;
  l.begin()
      .add(Attrib::Position, 3, AttribType::Float)
      .add(Attrib::Normal, 3, AttribType::Float)
      .add(Attrib::TexCoord0, 2, AttribType::Float)
      .add(Attrib::Indices, 4, AttribType::Float)
      .add(Attrib::Weight, 4, AttribType::Float)
      .end();
  std::vector<float> v;
  const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const auto& c : corners) {
    // Bone 1 of this draw is the one at texel 1022 (base 1018 + 4).
    v.insert(v.end(), {c[0] + 50, c[1], -5, 0, 0, 1, 0.5f, 0.5f, 1, 0, 0, 0, 1, 0, 0, 0});
  }
  // Base x is the draw's first bone texel and y the texture's row width. White ambient with no
  // diffuse makes the light 1 everywhere, so a pixel is white exactly where the moved square
  // covers it.
  const float base[4] = {1018, 1024, 0, 0}, alpha[4] = {1, 0, 0, 0}, none[4] = {0, 0, 0, 0},
              white[4] = {1, 1, 1, 1}, fog[4] = {0, 100, 0, 0};
  Bind(0, "s_texColor", Solid({1, 1, 1, 1}));
  Bind(1, "s_bones", boneTexture);
  Bind(2, "s_sphere", Solid({0, 0, 0, 1}));
  Bind(3, "s_lightmap", Solid({0, 0, 0, 1}));
  Set("u_boneBase", base);
  Set("u_alpha", alpha);
  Set("u_specular", none);
  Set("u_lightAmbient", white);
  Set("u_baseColor", white);
  Set("u_lightDiffuse", none);
  Set("u_light", white);
  Set("u_fog", fog);
  Draw(l, v, Program("vs_skinned", "fs_model"));
  const std::vector<uint8_t> p = Pixels();
  for (int at : {0, 8, 15}) ExpectPixel(p, at, at, {1, 1, 1, 1}, "skinned square");
}

// The variants of a source (the embedding resolves their blocks) carry only
// what their materials use: their uniforms, which every draw of them sets,
// and their texture reads, which a software rasteriser makes for every
// pixel whichever branch it takes.
TEST(ShaderVariants, HoldOnlyTheirOwnUniformsAndReads) {
  std::string error;
  ASSERT_TRUE(r6m::RegisterWorldShaders(error)) << error;
  struct Case {
    const char* name;
    // The names in declaration order, joined by single spaces. The whole string is compared, so
    // reordering declarations in a shader fails the test as much as adding one.
    const char* uniforms;
    int reads;
  };
  const Case cases[] = {
      {"fs_model", "s_texColor s_sphere s_lightmap u_specular u_light u_lightDiffuse u_lightAmbient "
                   "u_baseColor u_alpha u_fog u_fogColor", 3},
      {"fs_model_lit", "s_texColor u_light u_lightDiffuse u_lightAmbient u_baseColor u_alpha u_fog "
                       "u_fogColor", 1},
      {"fs_model_plain", "u_light u_lightDiffuse u_lightAmbient u_baseColor u_alpha u_fog u_fogColor", 0},
      {"fs_terrain_ground", "s_ground s_attributes s_charshadow u_terrain u_shadowInfo u_shadowBox "
                            "u_fog u_fogColor", 6},
      {"fs_terrain_ground_shadowed", "s_ground s_charshadow u_shadowInfo u_shadowBox u_fog u_fogColor", 5},
      {"fs_terrain_ground_plain", "s_ground u_fog u_fogColor", 1},
      {"vs_terrain", "u_modelView u_proj u_model u_shadowMtx u_sector", 0},
      {"vs_terrain_compose", "u_sector", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const ShaderSource* s = findShaderSource(k.name);
    ASSERT_NE(s, nullptr);
    std::vector<UniformDecl> declared;
    ASSERT_TRUE(parseUniforms(s->text, declared, error)) << error;
    std::string names;
    for (const UniformDecl& d : declared) names += (names.empty() ? "" : " ") + d.name;
    EXPECT_EQ(names, k.uniforms);
    int reads = 0;
    // Counts places in the text, not reads made at run time: a helper that samples once and is
    // called four times counts as one. The opening bracket keeps longer names such as textureLod
    // from matching.
    for (const char* call : {"texture(", "texelFetch("}) {
      for (size_t at = s->text.find(call); at != std::string::npos; at = s->text.find(call, at + 1)) ++reads;
    }
    EXPECT_EQ(reads, k.reads);
    // The search starts at index 1 to pass over the # that opens the #version line. A further #
    // means a variant block was left unresolved.
    EXPECT_EQ(s->text.find('#', 1), std::string::npos) << "a directive left after #version";
  }
}

}  // namespace
