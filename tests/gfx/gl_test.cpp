// Pixels read back from the OpenGL backend on a headless context (Mesa's
// software renderer). Skipped with the reason when no context can be made.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/math.h"
#include "gfx/readback.h"
#include "gfx/shader_registry.h"

#define STB_DXT_IMPLEMENTATION
#include <stb/stb_dxt.h>

namespace {

using namespace r6gfx;

// Draws small scenes through the OpenGL renderer and compares the pixels, texture levels and draw
// counts that come back with values worked out in the tests. The fixture starts the renderer
// before each test and stops it afterwards. In between, a test sets up views, queues draws through
// Quad or by hand, calls frame() to run them, and only then reads the result. Views 0 to 7 begin
// as views of the back buffer in pixels, so vertex coordinates are pixel positions. View settings
// last from frame to frame, so tests that point a view at a target put it back.
constexpr uint16_t kSize = 64;

// Channels are int, so that expected values can be worked out and compared with a tolerance
// without wrapping at 0 or 255.
struct Pixel {
  int r, g, b, a;
};

// Has to match layout_ byte for byte: three floats of position, then two of texture coordinates,
// 20 bytes in all, because the tests memcpy arrays of it into vertex buffers.
struct GlQuadVertex {
  float x, y, z, u, v;
};

void Quiet(bool, const char*) {}

// gtest builds a new fixture for each test, so handles never carry over from one to the next.
// Textures put in textures_ are destroyed by TearDown; a test destroys whatever else it creates,
// or the check for live resources fails.
class Gl : public testing::Test {
 protected:
  void SetUp() override {
    Init init;
    init.type = RendererType::OpenGL;
    init.resolution.width = kSize;
    init.resolution.height = kSize;
    init.log = Quiet;
    // One test asks for a texture that has to be refused and looks for an invalid handle, so
    // misuse must come back to the caller instead of ending the process.
    init.abortOnMisuse = false;
    std::string error;
    if (!r6gfx::init(init, error)) GTEST_SKIP() << "no headless OpenGL context: " << error;
    // Set only once init has succeeded: gtest runs TearDown after a skip too, and it must not
    // destroy handles or shut down a renderer that never started. A failed ASSERT further down
    // still gets the full clean-up.
    running_ = true;
    quad_ = loadProgram("vs_ui", "fs_ui", error);
    ASSERT_TRUE(isValid(quad_)) << error;
    colour_ = loadProgram("vs_color", "fs_color", error);
    ASSERT_TRUE(isValid(colour_)) << error;
    sampler_ = createUniform("s_texColor", UniformType::Sampler);
    tint_ = createUniform("u_tint", UniformType::Vec4);
    layout_.begin()
        .add(Attrib::Position, 3, AttribType::Float)
        .add(Attrib::TexCoord0, 2, AttribType::Float)
        .end();
    // Gives every view the tests draw to its rectangle and projection; the highest one they use is
    // 6. A test with a higher view would have to call Pixels for it first.
    for (ViewId v = 0; v < 8; ++v) Pixels(v, kSize, kSize);
  }

  // Destroys first, runs a frame, and only then counts what is left, so a resource that a test
  // neither destroyed nor put in textures_ shows up as a failure of that test.
  void TearDown() override {
    if (!running_) return;
    destroy(quad_);
    destroy(colour_);
    destroy(sampler_);
    destroy(tint_);
    for (TextureHandle t : textures_) destroy(t);
    frame();
    EXPECT_TRUE(liveResources().empty());
    shutdown();
  }

  // A view in pixels of a w x h target, y downward.
  void Pixels(ViewId view, float w, float h) {
    float proj[16];
    // Bottom is h and top is 0, which turns y downward: y = 0 lands on the upper edge of the view
    // and y = h on the lower one.
    mtxOrtho(proj, 0, w, h, 0, -1, 1, getCaps()->homogeneousDepth);
    setViewRect(view, 0, 0, uint16_t(w), uint16_t(h));
    setViewTransform(view, nullptr, proj);
    // Draws have to run in the order of their submission, since the blending tests work out their
    // colours from that order.
    setViewMode(view, ViewMode::Sequential);
  }

  // A 1 x 1 texture gives the same colour across the whole quad, whatever its texture coordinates.
  // The fixture owns it through textures_, so a caller may drop the handle. Each call makes a new
  // texture, even for a colour used before.
  TextureHandle Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t texel[4] = {r, g, b, a};
    textures_.push_back(createTexture2D(1, 1, false, 1, TextureFormat::RGBA8, 0, copy(texel, 4)));
    return textures_.back();
  }

  // Queues two triangles over x to x + w and y to y + h with the texture stretched across them;
  // nothing reaches the target before frame(). The alpha argument becomes the fourth component of
  // the tint, which the blend tests use as the weight of the source. Without a valid program the
  // draw uses quad_, and without a valid texture none is set. A failed ASSERT in here leaves only
  // this helper: the quad is missing and the test goes on, already marked as failed.
  void Quad(ViewId view, TextureHandle texture, float x, float y, float w, float h,
            uint64_t state = kStateWriteRgb | kStateWriteA, float alpha = 1.0f,
            uint32_t flags = kSamplerFromTexture, ProgramHandle program = {},
            bool flipV = false) {
    TransientVertexBuffer tvb;
    allocTransientVertexBuffer(&tvb, 6, layout_);
    ASSERT_NE(tvb.data, nullptr);
    // Texture rows normally run from v = 0 at the top of the quad to v = 1 at the bottom. A render
    // target stored from the bottom up needs them the other way round to appear upright.
    const float v0 = flipV ? 1.0f : 0.0f, v1 = flipV ? 0.0f : 1.0f;
    const GlQuadVertex v[6] = {{x, y, 0, 0, v0},         {x + w, y, 0, 1, v0},
                             {x + w, y + h, 0, 1, v1}, {x, y, 0, 0, v0},
                             {x + w, y + h, 0, 1, v1}, {x, y + h, 0, 0, v1}};
    std::memcpy(tvb.data, v, sizeof v);
    const float tint[4] = {1, 1, 1, alpha};
    setVertexBuffer(0, &tvb);
    if (isValid(texture)) setTexture(0, sampler_, texture, flags);
    setUniform(tint_, tint);
    setState(state);
    submit(view, isValid(program) ? program : quad_);
  }

  // Returns the back buffer of the last frame() as four bytes a pixel, rows from the top. It holds
  // the size to kSize because At uses kSize as the row length; a test that resizes the back buffer
  // has to call readBackBuffer itself.
  std::vector<uint8_t> Read() {
    std::vector<uint8_t> rgba;
    uint32_t w = 0, h = 0;
    std::string error;
    EXPECT_TRUE(readBackBuffer(rgba, w, h, error)) << error;
    EXPECT_EQ(w, kSize);
    EXPECT_EQ(h, kSize);
    return rgba;
  }

  // Both coordinates must lie within 0 to 63. Pixel 8, 4 starts at byte (4 * 64 + 8) * 4 = 1056.
  static Pixel At(const std::vector<uint8_t>& rgba, int x, int y) {
    const uint8_t* p = &rgba[(size_t(y) * kSize + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  // The default tolerance of 1 allows for rounding on the way to eight bits; the compressed
  // texture test passes a wider one. Failures don't stop the test, so one run can report several
  // wrong pixels.
  static void ExpectPixel(const std::vector<uint8_t>& rgba, int x, int y, Pixel want,
                          int tolerance = 1) {
    const Pixel got = At(rgba, x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.a, want.a, tolerance) << "at " << x << "," << y;
  }

  // Layers 0 .. count - 1 of an array texture with mips, each drawn in a strip.
  void ArrayTextureDraws(int count);

  bool running_ = false;
  ProgramHandle quad_, colour_;
  UniformHandle sampler_, tint_;
  VertexLayout layout_;
  // Owned here until TearDown; a test must not destroy a handle in this list as well.
  std::vector<TextureHandle> textures_;
};

// View 1 covers 16 x 10 pixels from 8, 4, that is columns 8 to 23 and rows 4 to 13. The probes sit
// on its first and last pixels and just past its right and bottom edges, so a rectangle that is
// off by one or measured from the bottom is noticed.
TEST_F(Gl, ClearFillsTheViewRectOnly) {
  setViewClear(0, kClearColor | kClearDepth, 0x336699FF);
  // Clear colours are packed as 0xRRGGBBAA, so this is red with an alpha of 0x80.
  setViewClear(1, kClearColor, 0xFF000080);
  setViewRect(1, 8, 4, 16, 10);  // top-left origin
  touch(0);
  touch(1);
  frame();
  const std::vector<uint8_t> rgba = Read();
  ExpectPixel(rgba, 0, 0, {0x33, 0x66, 0x99, 0xFF});
  ExpectPixel(rgba, 63, 63, {0x33, 0x66, 0x99, 0xFF});
  ExpectPixel(rgba, 8, 4, {0xFF, 0, 0, 0x80});
  ExpectPixel(rgba, 23, 13, {0xFF, 0, 0, 0x80});
  ExpectPixel(rgba, 24, 13, {0x33, 0x66, 0x99, 0xFF});
  ExpectPixel(rgba, 8, 14, {0x33, 0x66, 0x99, 0xFF});
  // A view that is neither touched nor drawn is not cleared.
  setViewClear(0, kClearColor, 0x00FF00FF);
  frame();
  ExpectPixel(Read(), 0, 0, {0x33, 0x66, 0x99, 0xFF});
}

// Works out each channel in floating point and compares it with what GL blended. For red, alpha
// blending gives 200 * 0.5 + 64 * 0.5 = 132, and screen gives 200 * (1 - 64 / 255) + 64, which
// rounds to 214.
TEST_F(Gl, BlendedQuadsFollowTheBlendFormulas) {
  const double dst[3] = {0x40 / 255.0, 0x80 / 255.0, 0xC0 / 255.0};
  const double src[3] = {200 / 255.0, 100 / 255.0, 50 / 255.0};
  const TextureHandle texture = Solid(200, 100, 50, 255);
  struct Case {
    const char* name;
    uint64_t blend;
    double alpha;
  };
  const Case cases[] = {{"alpha", kStateBlendAlpha, 0.5}, {"screen", kStateBlendScreen, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setViewClear(0, kClearColor, 0x4080C080);
    Quad(0, texture, 0, 0, kSize, kSize, kStateWriteRgb | c.blend, float(c.alpha));
    frame();
    Pixel want;
    // Lets the loop below fill the named members by channel index.
    int* channel[3] = {&want.r, &want.g, &want.b};
    for (int i = 0; i < 3; ++i) {
      const double s = src[i] * (c.blend == kStateBlendScreen ? 1.0 : 1.0);
      const double out = c.blend == kStateBlendAlpha ? s * c.alpha + dst[i] * (1 - c.alpha)
                                                     : s * (1 - dst[i]) + dst[i];
      *channel[i] = int(std::lround(std::min(1.0, out) * 255));
    }
    want.a = 0x80;  // alpha is not written
    ExpectPixel(Read(), 32, 32, want);
  }
}

// The scissor is x, y, width and height from the top left, so 10 + 30 = 40 and 20 + 15 = 35 are
// the first column and row outside it. The quad covers the whole target, and each edge is probed
// on both sides.
TEST_F(Gl, ScissorKeepsDrawingInsideItsRectangle) {
  setViewClear(0, kClearColor, 0x000000FF);
  setScissor(10, 20, 30, 15);
  Quad(0, Solid(255, 255, 255, 255), 0, 0, kSize, kSize);
  frame();
  const std::vector<uint8_t> rgba = Read();
  const Pixel white{255, 255, 255, 255}, black{0, 0, 0, 255};
  ExpectPixel(rgba, 10, 20, white);
  ExpectPixel(rgba, 39, 34, white);
  ExpectPixel(rgba, 9, 20, black);
  ExpectPixel(rgba, 40, 34, black);
  ExpectPixel(rgba, 10, 19, black);
  ExpectPixel(rgba, 10, 35, black);
}

// The order lists view ids from first to last. With 3, 1, 0, 2 the red of view 3 is drawn first
// and the green of view 1 covers it; with 1, 3, 0, 2 red ends on top. Green is submitted first in
// both cases, so submission order alone would fail one of them.
TEST_F(Gl, ALaterViewInTheOrderDrawsOverAnEarlierOne) {
  const TextureHandle green = Solid(0, 255, 0, 255), red = Solid(255, 0, 0, 255);
  struct Case {
    ViewId order[4];
    Pixel want;
  };
  const Case cases[] = {{{3, 1, 0, 2}, {0, 255, 0, 255}}, {{1, 3, 0, 2}, {255, 0, 0, 255}}};
  for (const Case& c : cases) {
    setViewOrder(0, 4, c.order);
    Quad(1, green, 0, 0, kSize, kSize);  // submitted first either way
    Quad(3, red, 0, 0, kSize, kSize);
    frame();
    ExpectPixel(Read(), 5, 5, c.want);
  }
}

// Draws a green triangle on red into an offscreen target in view 0, copies that to the back buffer
// in view 6, which runs later, and checks the copy. The probes at 50, 10 and 10, 50 mirror each
// other across the diagonal, so an upside-down copy is caught. The edge itself tells whether
// samples were resolved: blended pixels appear only with multisampling.
TEST_F(Gl, RenderTargetsAreResolvedAndSampledUpright) {
  struct Case {
    uint64_t msaa;
    TextureFormat depth;
    bool mixedEdge;
  };
  const Case cases[] = {{kTextureRt, TextureFormat::D16, false},
                        {kTextureRtMsaaX2, TextureFormat::D24S8, true},
                        {kTextureRtMsaaX4, TextureFormat::D24S8, true}};
  VertexLayout colourLayout;
  colourLayout.begin()
      .add(Attrib::Position, 3, AttribType::Float)
      .add(Attrib::Color0, 4, AttribType::Uint8, true)
      .end();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "msaa bits " << (c.msaa >> 32));
    TextureHandle attachments[2] = {
        createTexture2D(kSize, kSize, false, 1, TextureFormat::RGBA8,
                        c.msaa | kSamplerUClamp | kSamplerVClamp),
        createTexture2D(kSize, kSize, false, 1, c.depth, c.msaa | kTextureRtWriteOnly)};
    // The last argument hands both textures to the frame buffer, so destroy(scene) releases them
    // too; that is why they are not put in textures_.
    const FrameBufferHandle scene = createFrameBuffer(2, attachments, true);
    ASSERT_TRUE(isValid(scene)) << lastError();
    setViewFrameBuffer(0, scene);
    setViewClear(0, kClearColor | kClearDepth, 0xFF0000FF);
    // Green below the diagonal from the top-left corner.
    TransientVertexBuffer tvb;
    allocTransientVertexBuffer(&tvb, 3, colourLayout);
    // Follows colourLayout: position, then a colour read as four normalized bytes, red in the
    // lowest one. 0xFF00FF00 is therefore opaque green.
    struct V {
      float x, y, z;
      uint32_t abgr;
    };
    const V tri[3] = {{0, 0, 0, 0xFF00FF00}, {kSize, kSize, 0, 0xFF00FF00}, {0, kSize, 0, 0xFF00FF00}};
    std::memcpy(tvb.data, tri, sizeof tri);
    setVertexBuffer(0, &tvb);
    setState(kStateWriteRgb | kStateWriteA | kStateWriteZ | kStateDepthTestLess | kStateMsaa);
    submit(0, colour_);
    // Composite to the back buffer the way the frame loop does.
    Quad(6, getTexture(scene, 0), 0, 0, kSize, kSize, kStateWriteRgb | kStateWriteA, 1.0f,
         kSamplerFromTexture, {}, getCaps()->originBottomLeft);
    frame();
    const std::vector<uint8_t> rgba = Read();
    ExpectPixel(rgba, 50, 10, {255, 0, 0, 255});
    ExpectPixel(rgba, 10, 50, {0, 255, 0, 255});
    // Counts the pixels on the diagonal that hold both colours. One with half of its samples green
    // resolves to about 128 in red and in green, inside the band of 30 to 225, while a pure red or
    // green pixel falls outside. More than 32 of the 64 have to be mixed when multisampling, and
    // no more than 32 without it.
    int mixed = 0;
    for (int i = 0; i < kSize; ++i) {
      const Pixel p = At(rgba, i, i);
      if (p.r > 30 && p.r < 225 && p.g > 30 && p.g < 225) ++mixed;
    }
    EXPECT_EQ(mixed > kSize / 2, c.mixedEdge) << mixed << " pixels of the edge are mixed";
    destroy(scene);
    // The target is gone, so view 0 goes back to the back buffer before another frame runs, and
    // its clear is switched off.
    setViewFrameBuffer(0, FrameBufferHandle{});
    setViewClear(0, kClearNone);
  }
}

// A target drawn half red, half blue: once asked for, its mips hold the
// averages of what the frame's views drew.
TEST_F(Gl, RenderTargetMipsFollowItsDrawing) {
  const TextureHandle texture = createTexture2D(
      kSize, kSize, true, 1, TextureFormat::RGBA8, kTextureRt | kSamplerUClamp | kSamplerVClamp);
  const FrameBufferHandle target = createFrameBuffer(1, &texture, true);
  ASSERT_TRUE(isValid(target)) << lastError();
  const TextureHandle red = Solid(255, 0, 0, 255), blue = Solid(0, 0, 255, 255);
  setViewFrameBuffer(1, target);
  setViewClear(1, kClearColor, 0x000000FF);
  // The halves meet at x = 32, a texel boundary on every level down to 2 x 2, so those levels keep
  // pure red and pure blue. Only the 1 x 1 level mixes them, to (255 + 0) / 2, about 128.
  Quad(1, red, 0, 0, kSize / 2.0f, kSize);
  Quad(1, blue, kSize / 2.0f, 0, kSize / 2.0f, kSize);
  generateMips(texture);
  frame();
  uint8_t levels = 0;
  // Halving 64 down to 1 takes six steps, so this ends at 6, the number of the 1 x 1 level when
  // the full size is level 0.
  for (uint32_t side = kSize; side > 1; side /= 2) ++levels;
  std::vector<uint8_t> level;
  std::string error;
  ASSERT_TRUE(readTexture(texture, levels, level, error)) << error;
  ASSERT_EQ(level.size(), 4u);
  EXPECT_NEAR(level[0], 128, 2);
  EXPECT_NEAR(level[2], 128, 2);
  ASSERT_TRUE(readTexture(texture, 1, level, error)) << error;
  const size_t half = kSize / 2;
  EXPECT_EQ(level[0], 255);                       // left column: red
  // Level 1 is 32 texels wide, so this is the blue byte of the last texel in its first row: 31 * 4
  // + 2 = 126.
  EXPECT_EQ(level[(half - 1) * 4 + 2], 255);      // right column: blue
  destroy(target);
  setViewFrameBuffer(1, FrameBufferHandle{});
  setViewClear(1, kClearNone);
}

// A target whose view is dropped for a frame keeps the last frame's pixels:
// neither that frame's clear nor its draws reach it.
TEST_F(Gl, ADroppedViewLeavesItsTargetAsItWas) {
  const TextureHandle texture = createTexture2D(kSize, kSize, false, 1, TextureFormat::RGBA8,
                                                kTextureRt | kSamplerUClamp | kSamplerVClamp);
  const FrameBufferHandle target = createFrameBuffer(1, &texture, true);
  ASSERT_TRUE(isValid(target)) << lastError();
  const TextureHandle blue = Solid(0, 0, 255, 255);
  setViewFrameBuffer(1, target);
  setViewClear(1, kClearColor, 0xFF0000FF);
  // Without a touch or a draw the view would not run, and the target would never get the red that
  // the second frame has to preserve.
  touch(1);
  frame();
  setViewClear(1, kClearColor, 0x00FF00FF);
  Quad(1, blue, 0, 0, kSize / 2.0f, kSize);
  // Called after the clear colour and the quad were given to the view, so it has to discard work
  // that is already queued.
  dropView(1);
  // The back buffer's view still runs.
  setViewClear(0, kClearColor, 0x102030FF);
  touch(0);
  frame();
  std::vector<uint8_t> texels;
  std::string error;
  ASSERT_TRUE(readTexture(texture, 0, texels, error)) << error;
  ASSERT_EQ(texels.size(), size_t(kSize) * kSize * 4);
  // The first and the last texel. The green clear would have changed both and the blue quad the
  // first, so red in both shows that neither one ran.
  for (size_t at : {size_t(0), texels.size() - 4}) {
    EXPECT_EQ(texels[at], 255) << at;
    EXPECT_EQ(texels[at + 1], 0) << at;
    EXPECT_EQ(texels[at + 2], 0) << at;
  }
  ExpectPixel(Read(), 5, 5, {0x10, 0x20, 0x30, 0xFF});
  destroy(target);
  setViewFrameBuffer(1, FrameBufferHandle{});
  setViewClear(1, kClearNone);
  setViewClear(0, kClearNone);
}

// Passes one texel of a float texture through the vertex shader as the colour of a full-size quad.
// The loop goes round twice with different values in the same texel, so the second round also
// proves that an update reaches a texture that has already been drawn with.
TEST_F(Gl, FloatTextureUpdatedByRowsIsReadInTheVertexShader) {
  std::string error;
  // A running number n becomes row n / w and column n - w * (n / w): 1029 in a width of 1024 is
  // row 1, column 5. u_modelViewProj comes from the transform of the view, while u_boneBase is set
  // for each draw below. texelFetch reads the exact texel without filtering.
  ASSERT_TRUE(registerShaderSource("vs_test_fetch", R"(#version 330 core
uniform mat4 u_modelViewProj;
uniform sampler2D s_bones;
uniform vec4 u_boneBase;
in vec3 a_position;
out vec4 v_color0;
void main() {
  gl_Position = u_modelViewProj * vec4(a_position, 1.0);
  int n = int(u_boneBase.x);
  int w = int(u_boneBase.y);
  v_color0 = texelFetch(s_bones, ivec2(n - w * (n / w), n / w), 0);
}
)", error)) << error;
  // Reading a texture in the vertex stage is a capability of its own for each format, so it is
  // checked before the shader relies on it.
  ASSERT_NE(getCaps()->formats[size_t(TextureFormat::RGBA32F)] & kCapsFormatVertex, 0);
  const ProgramHandle fetch = loadProgram("vs_test_fetch", "fs_color", error);
  ASSERT_TRUE(isValid(fetch)) << error;
  const UniformHandle bones = createUniform("s_bones", UniformType::Sampler);
  const UniformHandle base = createUniform("u_boneBase", UniformType::Vec4);
  const TextureHandle texture = createTexture2D(1024, 256, false, 1, TextureFormat::RGBA32F,
                                                kSamplerPoint | kSamplerUvwClamp);
  textures_.push_back(texture);
  // Holds the whole texture on the CPU side, four floats a texel; the updates below send only its
  // first two rows.
  std::vector<float> mirror(1024 * 256 * 4, 0.0f);
  const float values[2][4] = {{0.25f, 0.5f, 0.75f, 1.0f}, {1.0f, 0.0f, 0.5f, 1.0f}};
  for (const auto& value : values) {
    std::memcpy(&mirror[(1024 + 5) * 4], value, sizeof value);  // texel 1029: row 1, column 5
    // Two full rows from the top: 2 * 1024 texels of 16 bytes, 32768 bytes. The changed texel lies
    // in the second row, so an update that stopped after one row would fail.
    updateTexture2D(texture, 0, 0, 0, 0, 1024, 2, copy(mirror.data(), 2 * 1024 * 16));
    const float b[4] = {1029, 1024, 0, 0};
    setUniform(base, b);
    TransientVertexBuffer tvb;
    allocTransientVertexBuffer(&tvb, 6, layout_);
    const GlQuadVertex v[6] = {{0, 0, 0, 0, 0}, {kSize, 0, 0, 0, 0}, {kSize, kSize, 0, 0, 0},
                             {0, 0, 0, 0, 0}, {kSize, kSize, 0, 0, 0}, {0, kSize, 0, 0, 0}};
    std::memcpy(tvb.data, v, sizeof v);
    setVertexBuffer(0, &tvb);
    // Uses stage 1 and leaves stage 0 unset, so the shader's sampler has to be pointed at the
    // stage named here.
    setTexture(1, bones, texture);
    setState(kStateWriteRgb | kStateWriteA);
    submit(0, fetch);
    frame();
    ExpectPixel(Read(), 20, 20,
                {int(value[0] * 255 + 0.5f), int(value[1] * 255 + 0.5f),
                 int(value[2] * 255 + 0.5f), 255});
  }
  destroy(fetch);
  destroy(bones);
  destroy(base);
}

TEST_F(Gl, CompressedBc1TextureIsSampledBack) {
  ASSERT_NE(getCaps()->formats[size_t(TextureFormat::BC1)] & kCapsFormat2D, 0);
  // An 8x8 picture of four solid 4x4 blocks, compressed by stb_dxt.
  const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                 {255, 255, 255, 255}};
  // Four blocks of 8 bytes, row by row: red and green above, blue and white below.
  uint8_t bc1[32];
  for (int block = 0; block < 4; ++block) {
    uint8_t texels[16 * 4];
    for (int i = 0; i < 16; ++i) std::memcpy(texels + 4 * i, colours[block], 4);
    // With the alpha argument at 0, stb_dxt writes an 8-byte BC1 block. Its input is sixteen RGBA
    // texels, 64 bytes, hence the copies of one colour.
    stb_compress_dxt_block(bc1 + 8 * block, texels, 0, STB_DXT_HIGHQUAL);
  }
  const TextureHandle texture =
      createTexture2D(8, 8, false, 1, TextureFormat::BC1, kSamplerPoint, copy(bc1, sizeof bc1));
  ASSERT_TRUE(isValid(texture)) << lastError();
  textures_.push_back(texture);
  // Eight texels stretched over 64 pixels make each 4 x 4 block a 32 x 32 square, so the probes at
  // 16 and 48 fall near the block centres, far from any neighbour.
  Quad(0, texture, 0, 0, kSize, kSize, kStateWriteRgb | kStateWriteA, 1.0f,
       uint32_t(kSamplerPoint | kSamplerUClamp | kSamplerVClamp));
  frame();
  const std::vector<uint8_t> rgba = Read();
  ExpectPixel(rgba, 16, 16, {255, 0, 0, 255}, 4);
  ExpectPixel(rgba, 48, 16, {0, 255, 0, 255}, 4);
  ExpectPixel(rgba, 16, 48, {0, 0, 255, 255}, 4);
  ExpectPixel(rgba, 48, 48, {255, 255, 255, 255}, 4);
}

TEST_F(Gl, ArrayTextureOfSixteenLayersWithMips) {
  ArrayTextureDraws(16);
}

// One layer with the array flag is still a 2D array: without it GL would
// hand the array sampler zeros.
TEST_F(Gl, ArrayTextureOfOneLayer) {
  ArrayTextureDraws(1);
  // A render target with the array flag has to be refused with an invalid handle. As nothing was
  // created, there is nothing to destroy.
  EXPECT_FALSE(isValid(createTexture2D(4, 4, false, 1, TextureFormat::RGBA8,
                                       kTextureRt | kTextureArray)));
}

// Builds a 4 x 4 array texture of count layers, draws layer i as a strip 4 pixels wide at x = 4 *
// i, and checks the middle column of each strip. All levels of a layer share one colour, so the
// result depends on the layer alone and not on the mip or filter chosen. The count can be at most
// 16: the strips then fill the 64 pixels, and the green of layer 15 is still 255 - 240 = 15.
void Gl::ArrayTextureDraws(int count) {
  std::string error;
  ASSERT_TRUE(registerShaderSource("fs_test_array", R"(#version 330 core
uniform sampler2DArray s_layers;
uniform vec4 u_layer;
in vec2 v_texcoord0;
out vec4 o_color;
void main() {
  o_color = texture(s_layers, vec3(v_texcoord0, u_layer.x));
}
)", error)) << error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_test_array", error);
  ASSERT_TRUE(isValid(program)) << error;
  const UniformHandle layers = createUniform("s_layers", UniformType::Sampler);
  const UniformHandle layer = createUniform("u_layer", UniformType::Vec4);
  // 4x4 with mips (4x4, 2x2, 1x1), every level of layer i in its own colour.
  std::vector<uint8_t> data;
  // Gives each layer a colour of its own, so a wrong layer is recognised by its pixels: layer 3 is
  // 48, 207, 111.
  auto colourOf = [](int i) {
    return Pixel{i * 16, 255 - i * 16, (i * 37) % 256, 255};
  };
  for (int i = 0; i < count; ++i) {
    const Pixel c = colourOf(i);
    // The three levels of a layer have 16, 4 and 1 texels and lie back to back, 84 bytes in all,
    // before the next layer starts. This is the order in which createTexture2D takes its data.
    for (int texel = 0; texel < 16 + 4 + 1; ++texel) {
      data.insert(data.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
    }
  }
  const TextureHandle array =
      createTexture2D(4, 4, true, uint16_t(count), TextureFormat::RGBA8,
                      kSamplerMinAnisotropic | kSamplerMagAnisotropic | kTextureArray,
                      copy(data.data(), uint32_t(data.size())));
  ASSERT_TRUE(isValid(array)) << lastError();
  textures_.push_back(array);
  for (int i = 0; i < count; ++i) {
    TransientVertexBuffer tvb;
    allocTransientVertexBuffer(&tvb, 6, layout_);
    const float x = i * 4.0f, w = 4.0f;
    // Texture coordinates past 1 repeat; a tall strip picks small mips too.
    const GlQuadVertex v[6] = {{x, 0, 0, 0, 0},        {x + w, 0, 0, 3, 0},
                             {x + w, kSize, 0, 3, 9}, {x, 0, 0, 0, 0},
                             {x + w, kSize, 0, 3, 9}, {x, kSize, 0, 0, 9}};
    std::memcpy(tvb.data, v, sizeof v);
    // The layer number travels as a float, because the shader passes it as the third texture
    // coordinate.
    const float value[4] = {float(i), 0, 0, 0};
    setUniform(layer, value);
    setVertexBuffer(0, &tvb);
    setTexture(0, layers, array);
    setState(kStateWriteRgb | kStateWriteA);
    submit(0, program);
  }
  frame();
  const std::vector<uint8_t> rgba = Read();
  for (int i = 0; i < count; ++i) ExpectPixel(rgba, i * 4 + 2, 40, colourOf(i));
  destroy(program);
  destroy(layers);
  destroy(layer);
}

// Identical quads in a row go as one draw; quads alternating between two
// textures cost a bind and a draw each, no state set again.
TEST_F(Gl, RepeatedIdenticalDrawsCostOneCallEach) {
  const TextureHandle textures[2] = {Solid(10, 20, 30, 255), Solid(30, 20, 10, 255)};
  // Draws the same 8 x 8 quad again and again, going round the first kinds textures, and returns
  // the API calls of that frame. With one texture all quads merge into one draw. With two, each
  // quad covers the one before it with another texture, so none can merge and every quad is a
  // draw.
  auto callsFor = [&](int quads, int kinds) {
    setViewClear(0, kClearColor, 0x000000FF);
    for (int i = 0; i < quads; ++i) {
      Quad(0, textures[i % kinds], 1, 1, 8, 8, kStateWriteRgb | kStateBlendAlpha, 0.5f);
    }
    frame();
    EXPECT_EQ(getStats()->numDraw, uint32_t(kinds == 1 ? 1 : quads));
    return getStats()->numApiCalls;
  };
  callsFor(10, 2);  // warms the sampler and uniform caches
  // Merged quads add vertices but no calls, so thirty have to cost exactly as many as ten.
  EXPECT_EQ(callsFor(30, 1), callsFor(10, 1));
  const uint32_t ten = callsFor(10, 2);
  const uint32_t thirty = callsFor(30, 2);
  // Taking the difference cancels the fixed cost of a frame: 20 more quads at one bind and one
  // draw each make 40 calls.
  EXPECT_EQ(thirty - ten, 40u);
}

// Quads that follow on with the same program, state, texture, tint and
// scissor are drawn as one; each blends over the one before as when drawn
// apart. Three half-transparent quads over one pixel, red, green and blue
// from one 3 x 1 texture, with the middle one made different in turn.
TEST_F(Gl, QuadsThatFollowOnAreDrawnAsOneInTheirOrder) {
  const uint8_t texels[12] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
  // Makes a new texture from the same texels on each call, so texture and twin look alike but have
  // different handles. Drawing with the twin must split the draw without changing a pixel.
  auto strip = [&] {
    textures_.push_back(createTexture2D(3, 1, false, 1, TextureFormat::RGBA8,
                                        kSamplerPoint | kSamplerUClamp | kSamplerVClamp,
                                        copy(texels, sizeof texels)));
    return textures_.back();
  };
  const TextureHandle texture = strip(), twin = strip();
  struct Case {
    const char* what;
    float middleAlpha;
    bool middleTwin, middleScissor;
    uint32_t draws;
  };
  const Case cases[] = {
      {"all alike: one draw", 0.5f, false, false, 1},
      {"another tint between", 0.25f, false, false, 3},
      {"another texture of the same texels between", 0.5f, true, false, 3},
      {"a scissor between", 0.5f, false, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setViewClear(0, kClearColor | kClearDepth, 0x000000FF);
    // Follows the same blending on the CPU, starting from black. With an alpha of 0.5 throughout,
    // red goes 127.5, 63.75, 31.9, green ends at 63.75 and blue at 127.5. Another order would give
    // other values, so the pixel check covers the order as well as the merging.
    float want[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      const bool middle = i == 1;
      const float alpha = middle ? c.middleAlpha : 0.5f;
      TransientVertexBuffer tvb;
      allocTransientVertexBuffer(&tvb, 6, layout_);
      ASSERT_NE(tvb.data, nullptr);
      // The u coordinate is the centre of texel i, 1/6, 1/2 or 5/6, and is the same at all
      // corners, which makes the quad one flat colour. The quads start at x = 0, 4 and 8 and are
      // 40 wide, so pixel 20, 20 lies in all three.
      const float u = (float(i) + 0.5f) / 3, x = float(i) * 4, w = 40;
      const GlQuadVertex v[6] = {{x, 0, 0, u, 0.5f},      {x + w, 0, 0, u, 0.5f},
                                 {x + w, 40, 0, u, 0.5f}, {x, 0, 0, u, 0.5f},
                                 {x + w, 40, 0, u, 0.5f}, {x, 40, 0, u, 0.5f}};
      std::memcpy(tvb.data, v, sizeof v);
      const float tint[4] = {1, 1, 1, alpha};
      setVertexBuffer(0, &tvb);
      setTexture(0, sampler_, middle && c.middleTwin ? twin : texture);
      setUniform(tint_, tint);
      setState(kStateWriteRgb | kStateWriteA | kStateBlendAlpha);
      // This scissor covers the whole target and cuts nothing off; it only makes the middle quad's
      // settings differ. It holds for one submit, so the third quad differs from the second again
      // and three draws remain.
      if (middle && c.middleScissor) setScissor(0, 0, kSize, kSize);
      submit(0, quad_);
      for (int k = 0; k < 3; ++k) want[k] = (k == i ? 255 : 0) * alpha + want[k] * (1 - alpha);
    }
    frame();
    EXPECT_EQ(getStats()->numDraw, c.draws);
    const std::vector<uint8_t> rgba = Read();
    const Pixel got = At(rgba, 20, 20);
    EXPECT_NEAR(got.r, want[0], 2);
    EXPECT_NEAR(got.g, want[1], 2);
    EXPECT_NEAR(got.b, want[2], 2);
  }
}

// Quads of one texture are gathered into one draw past quads of another
// whose pixels they do not share, edges that touch included, and keep their
// order where they do: half-transparent red and green bands on black, each
// pixel of a row checked against blending the bands one by one in order.
TEST_F(Gl, DisjointQuadsAreGatheredAndOverlapsKeepTheirOrder) {
  const TextureHandle red = Solid(255, 0, 0, 255), green = Solid(0, 255, 0, 255);
  // A column over the full height from x0 up to, but not including, x1; red unless green is set.
  struct Band {
    float x0, x1;
    bool green;
  };
  struct Case {
    const char* what;
    std::vector<Band> bands;
    uint32_t draws;
  };
  // A quad may join an earlier draw of its texture only if it shares no pixels with the draws it
  // would move ahead of. In the last case green 30 to 34 can't join the first green, because red
  // 24 to 40 lies under it. Red 36 to 48 misses that green and joins the red, and green 44 to 60
  // joins the second green: three draws.
  const Case cases[] = {
      {"frames with an icon each, in a row",
       {{0, 16, false}, {4, 12, true}, {16, 32, false}, {20, 28, true}, {32, 48, false},
        {36, 44, true}},
       2},
      {"edges that touch", {{0, 16, false}, {16, 32, true}, {32, 48, false}, {48, 64, true}}, 2},
      {"each overlapping the one before", {{0, 24, false}, {16, 40, true}, {32, 56, false}}, 3},
      {"one overlapping the last only",
       {{0, 16, false}, {8, 24, true}, {40, 56, false}, {44, 60, true}},
       2},
      {"one overlapping the first of two alike",
       {{0, 16, true}, {24, 40, false}, {30, 34, true}, {36, 48, false}, {44, 60, true}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setViewClear(0, kClearColor | kClearDepth, 0x000000FF);
    for (const Band& b : c.bands) {
      Quad(0, b.green ? green : red, b.x0, 0, b.x1 - b.x0, kSize,
           kStateWriteRgb | kStateWriteA | kStateBlendAlpha, 0.5f);
    }
    frame();
    EXPECT_EQ(getStats()->numDraw, c.draws);
    const std::vector<uint8_t> rgba = Read();
    for (int x = 0; x < kSize; ++x) {
      float r = 0, g = 0;
      // A pixel belongs to a band when its centre lies inside. A band from 0 to 16 ends with pixel
      // 15 at 15.5 and one from 16 starts with pixel 16, so bands that touch share no pixel.
      const float centre = float(x) + 0.5f;
      for (const Band& b : c.bands) {
        if (centre < b.x0 || centre >= b.x1) continue;
        // Each band blends half of its colour over half of what is there. Where green follows red,
        // the pixel ends at 63.75 red and 127.5 green; drawn the other way round the two would be
        // swapped, which the tolerance of 2 does not let through.
        r = (b.green ? 0 : 255) * 0.5f + r * 0.5f;
        g = (b.green ? 255 : 0) * 0.5f + g * 0.5f;
      }
      const Pixel got = At(rgba, x, kSize / 2);
      EXPECT_NEAR(got.r, r, 2) << "at x " << x;
      EXPECT_NEAR(got.g, g, 2) << "at x " << x;
    }
  }
}

TEST_F(Gl, DebugTextIsDrawnOverTheBackBuffer) {
  setViewClear(0, kClearColor, 0x000000FF);
  touch(0);
  setDebug(kDebugText);
  dbgTextPrintf(0, 0, 0x0F, "#");
  frame();
  const std::vector<uint8_t> rgba = Read();
  // Counts the pixels with full red in the upper left 8 x 16 area, 128 in all. More than 8 shows
  // that a character was drawn, and fewer than 64 that the area was not simply filled.
  int ink = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) ink += At(rgba, x, y).r == 255 ? 1 : 0;
  }
  EXPECT_GT(ink, 8);
  EXPECT_LT(ink, 64);
  // Lies to the right of the single character, so it has to keep the clear colour.
  ExpectPixel(rgba, 12, 8, {0, 0, 0, 255});
}

}  // namespace

namespace {

TEST_F(Gl, CapsAndStatisticsDescribeTheContext) {
  const Caps* caps = getCaps();
  EXPECT_EQ(caps->rendererType, RendererType::OpenGL);
  EXPECT_TRUE(caps->homogeneousDepth);
  EXPECT_TRUE(caps->originBottomLeft);
  EXPECT_GE(caps->maxTextureLayers, 16u);
  const uint16_t rt = kCapsFormat2D | kCapsFormatFrameBuffer | kCapsFormatMsaa;
  // Compared with the whole mask, since a test for non-zero would pass with only one of the three
  // abilities present.
  EXPECT_EQ(caps->formats[size_t(TextureFormat::RGBA8)] & rt, rt);
  const uint16_t depthRt = kCapsFormatFrameBuffer | kCapsFormatMsaa;
  EXPECT_EQ(caps->formats[size_t(TextureFormat::D24S8)] & depthRt, depthRt);
  for (TextureFormat f : {TextureFormat::BC1, TextureFormat::BC3, TextureFormat::BC7,
                          TextureFormat::ETC2, TextureFormat::ASTC4x4}) {
    EXPECT_NE(caps->formats[size_t(f)] & kCapsFormat2D, 0) << int(f);
  }
  setViewClear(0, kClearColor, 0x000000FF);
  // Timer results arrive a few frames late, later still on a busy machine:
  // draw until one is in, within a bound.
  const Stats* stats = nullptr;
  // Runs at least six frames, then stops at the first one with a timer result; until there is one,
  // gpuTimerFreq is 0. From the sixth frame on it pauses 2 ms a round, 295 times at most. If no
  // result comes at all, the timer checks below fail.
  for (int i = 0; i < 300; ++i) {
    Quad(0, Solid(1, 2, 3, 255), 0, 0, 8, 8);
    frame();
    stats = getStats();
    if (i >= 5 && stats->gpuTimerFreq != 0) break;
    if (i >= 5) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(stats->numDraw, 1u);
  EXPECT_EQ(stats->width, kSize);
  EXPECT_GT(stats->cpuTimerFreq, 0);
  EXPECT_GE(stats->cpuTimeEnd, stats->cpuTimeBegin);
  // GL timer queries count in nanoseconds, so a second has 1000000000 ticks.
  EXPECT_EQ(stats->gpuTimerFreq, 1000000000);
  EXPECT_GT(stats->gpuTimeEnd, stats->gpuTimeBegin);
}

// Shrinks the back buffer from 64 x 64 to 32 x 16 and clears it whole. It reads through
// readBackBuffer because Read insists on a size of kSize.
TEST_F(Gl, ResetResizesTheBackBuffer) {
  reset(32, 16, kResetVsync);
  setViewRect(0, 0, 0, 0, 0);  // the whole target
  setViewClear(0, kClearColor, 0x10203040);
  touch(0);
  frame();
  std::vector<uint8_t> rgba;
  uint32_t w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(readBackBuffer(rgba, w, h, error)) << error;
  EXPECT_EQ(w, 32u);
  EXPECT_EQ(h, 16u);
  // The alpha of the last pixel, row 15 and column 31: (15 * 32 + 31) * 4 + 3 = 2047, the final
  // byte of 2048. It shows that the clear reached the far corner.
  EXPECT_EQ(rgba[(15 * 32 + 31) * 4 + 3], 0x40);
}

}  // namespace

namespace {

// Moves an 8 x 8 quad from the origin by 40, 30 inside the vertex shader. It has to cover 40 to 47
// across and 30 to 37 down, and leave the origin black; a matrix that was not sent, or was sent
// transposed, would not put it there.
TEST_F(Gl, MatrixUniformsReachTheShader) {
  std::string error;
  ASSERT_TRUE(registerShaderSource("vs_test_shift", R"(#version 330 core
uniform mat4 u_modelViewProj;
uniform mat4 u_shift;
in vec3 a_position;
in vec2 a_texcoord0;
out vec2 v_texcoord0;
void main() {
  gl_Position = u_modelViewProj * (u_shift * vec4(a_position, 1.0));
  v_texcoord0 = a_texcoord0;
}
)", error)) << error;
  const ProgramHandle program = loadProgram("vs_test_shift", "fs_ui", error);
  ASSERT_TRUE(isValid(program)) << error;
  const UniformHandle shift = createUniform("u_shift", UniformType::Mat4);
  float m[16];
  mtxTranslate(m, 40, 30, 0);
  // Set before Quad, whose submit is the draw that uses it.
  setUniform(shift, m);
  setViewClear(0, kClearColor, 0x000000FF);
  Quad(0, Solid(255, 255, 0, 255), 0, 0, 8, 8, kStateWriteRgb | kStateWriteA, 1.0f,
       kSamplerFromTexture, program);
  frame();
  const std::vector<uint8_t> rgba = Read();
  ExpectPixel(rgba, 44, 34, {255, 255, 0, 255});
  ExpectPixel(rgba, 4, 4, {0, 0, 0, 255});
  destroy(program);
  destroy(shift);
}

}  // namespace

namespace {

// Draws three coloured strips in one frame, each from another kind of vertex and index buffer,
// with gaps of two pixels between them. Mixed-up buffers or offsets would move a strip or lose it.
TEST_F(Gl, IndexedDrawsFromStaticDynamicAndTransientBuffers) {
  setViewClear(0, kClearColor, 0x000000FF);
  const float opaque[4] = {1, 1, 1, 1};
  setUniform(tint_, opaque);  // kept for all three draws
  // Lists the corners clockwise from the upper left, so the indices 0, 1, 2 and 0, 2, 3 split the
  // rectangle into two triangles.
  auto corners = [](float x, float y, float w, float h) {
    return std::vector<GlQuadVertex>{{x, y, 0, 0, 0}, {x + w, y, 0, 1, 0}, {x + w, y + h, 0, 1, 1},
                                   {x, y + h, 0, 0, 1}};
  };
  // Left third: static vertices, 16-bit static indices (drawn from index 6 on).
  const std::vector<GlQuadVertex> left = corners(0, 0, 20, kSize);
  const VertexBufferHandle vb = createVertexBuffer(copy(left.data(), 4 * sizeof(GlQuadVertex)), layout_);
  // The first six entries name vertex 9, which the buffer of four vertices does not have. Only a
  // draw that starts at index 6, as asked for below, finds the real triangles.
  const uint16_t indices16[12] = {9, 9, 9, 9, 9, 9, 0, 1, 2, 0, 2, 3};
  const IndexBufferHandle ib = createIndexBuffer(copy(indices16, sizeof indices16));
  setVertexBuffer(0, vb);
  setIndexBuffer(ib, 6, 6);
  setTexture(0, sampler_, Solid(255, 0, 0, 255));
  setState(kStateWriteRgb | kStateWriteA);
  submit(0, quad_);
  // Middle third: a dynamic buffer filled after creation, starting at vertex 4.
  const DynamicVertexBufferHandle dvb = createDynamicVertexBuffer(8, layout_);
  const std::vector<GlQuadVertex> middle = corners(22, 0, 20, kSize);
  // Fills vertices 4 to 7 of the eight. The draw names the same start, and its indices 0 to 3
  // count from there, so ignoring the start would fetch vertices that were never written.
  update(dvb, 4, copy(middle.data(), 4 * sizeof(GlQuadVertex)));
  const uint32_t indices32[6] = {0, 1, 2, 0, 2, 3};
  // The flag marks four-byte indices; without it they would be taken as 16-bit ones, like those of
  // the first strip.
  const IndexBufferHandle ib32 = createIndexBuffer(copy(indices32, sizeof indices32), kBufferIndex32);
  setVertexBuffer(0, dvb, 4, 4);
  setIndexBuffer(ib32);
  setTexture(0, sampler_, Solid(0, 255, 0, 255));
  setState(kStateWriteRgb | kStateWriteA);
  submit(0, quad_);
  // Right third: transient vertices and 32-bit transient indices.
  const std::vector<GlQuadVertex> right = corners(44, 0, 20, kSize);
  TransientVertexBuffer tvb;
  allocTransientVertexBuffer(&tvb, 4, layout_);
  std::memcpy(tvb.data, right.data(), 4 * sizeof(GlQuadVertex));
  TransientIndexBuffer tib;
  allocTransientIndexBuffer(&tib, 6, true);
  std::memcpy(tib.data, indices32, sizeof indices32);
  setVertexBuffer(0, &tvb);
  setIndexBuffer(&tib);
  setTexture(0, sampler_, Solid(0, 0, 255, 255));
  setState(kStateWriteRgb | kStateWriteA);
  submit(0, quad_);
  frame();
  const std::vector<uint8_t> rgba = Read();
  ExpectPixel(rgba, 10, 32, {255, 0, 0, 255});
  ExpectPixel(rgba, 32, 32, {0, 255, 0, 255});
  ExpectPixel(rgba, 54, 32, {0, 0, 255, 255});
  // Column 21 lies in the gap between the first strip, which ends at 20, and the second, which
  // starts at 22.
  ExpectPixel(rgba, 21, 32, {0, 0, 0, 255});
  destroy(vb);
  destroy(ib);
  destroy(dvb);
  destroy(ib32);
}

}  // namespace
