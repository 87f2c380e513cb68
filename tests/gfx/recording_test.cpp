// The front end through the recording backend: what drawing code submits is
// kept exactly, bad use is caught, and leaks are visible.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "gfx/math.h"
#include "gfx/recording.h"
#include "gfx/shader_registry.h"

namespace {

using namespace r6gfx;

// Filled by KeepLog, which the fixture installs as the log callback, and emptied by each Start(),
// so a test sees the messages since its last start.
std::vector<std::string> gLog;

// Copies the text into a string of its own, so an entry doesn't depend on how long the caller's
// buffer lives. The prefix tells errors from information.
void KeepLog(bool error, const char* text) {
  gLog.push_back(std::string(error ? "E " : "I ") + text);
}

// Copied byte for byte into streams described by QuadLayout(), so the field order and the 20 bytes
// must agree with the default layout there.
struct QuadVertex {
  float x, y, z, u, v;
};

// Position and texture coordinates; three of those make the wider stride.
VertexLayout QuadLayout(uint8_t texCoords = 2) {
  VertexLayout layout;
  // A layout counts as usable after end(); allocating with an unfinished one is a misuse. The
  // stride comes to 3 * 4 + 2 * 4 = 20 bytes by default and 24 with three texture coordinates.
  layout.begin()
      .add(Attrib::Position, 3, AttribType::Float)
      .add(Attrib::TexCoord0, texCoords, AttribType::Float)
      .end();
  return layout;
}

// Submits one quad at x from transient vertices and indices, the first index
// being firstIndex, textured through the sampler.
void SubmitTransientQuad(ProgramHandle program, UniformHandle sampler, TextureHandle texture,
                         float x, uint16_t firstIndex) {
  TransientVertexBuffer tvb;
  TransientIndexBuffer tib;
  allocTransientVertexBuffer(&tvb, 4, QuadLayout());
  allocTransientIndexBuffer(&tib, 6);
  // A failed ASSERT returns from this helper alone; the calling test goes on, with the failure
  // noted.
  ASSERT_NE(tvb.data, nullptr);
  ASSERT_NE(tib.data, nullptr);
  const QuadVertex v[4] = {{x, 0, 0, 0, 0}, {x + 1, 0, 0, 1, 0}, {x + 1, 1, 0, 1, 1},
                           {x, 1, 0, 0, 1}};
  std::memcpy(tvb.data, v, sizeof v);
  // The two triangles are 0-1-2 and 0-2-3. Replacing the very first index leaves a mark that tests
  // can read back from the record; it must stay within 0 to 3, as there are four vertices.
  const uint16_t index[6] = {firstIndex, 1, 2, 0, 2, 3};
  std::memcpy(tib.data, index, sizeof index);
  setVertexBuffer(0, &tvb);
  setIndexBuffer(&tib);
  setTexture(0, sampler, texture);
  // Submitting with the default flags also drops the bindings made above, so each call has to bind
  // everything again.
  submit(0, program);
}

// One transient stream asked for: the room seen before it, where it lands.
struct TransientStep {
  // Points at the caller's layout, which must outlive the run over the steps.
  const VertexLayout* layout;
  uint32_t num;
  // With 0 here the step ends after the room check, so num and startVertex play no part.
  uint32_t room;         // getAvail for 1000 before the allocation
  // Counted in vertices of this step's own stride: 4 with a stride of 24 means byte 96.
  uint32_t startVertex;  // where it lands
  // Ends the current frame before the step, which gives the whole space back.
  bool newFrame = false;
};

// Plays the steps in order against one shared space, so each expectation depends on all steps
// since the last new frame. The first step of a frame must land at vertex 0, because that is where
// the base address for the pointer checks comes from.
template <size_t N>
void RunTransientSteps(const TransientStep (&steps)[N]) {
  TransientVertexBuffer tvb;
  const uint8_t* base = nullptr;
  for (const TransientStep& step : steps) {
    // The distance from the array's start is the step's index, which names the failing step in the
    // output.
    SCOPED_TRACE(std::to_string(&step - steps));
    if (step.newFrame) frame();
    EXPECT_EQ(getAvailTransientVertexBuffer(1000, *step.layout), step.room);
    // Asking for vertices when none fit would return null and count as a misuse.
    if (step.room == 0) continue;
    allocTransientVertexBuffer(&tvb, step.num, *step.layout);
    ASSERT_NE(tvb.data, nullptr);
    EXPECT_EQ(tvb.startVertex, step.startVertex);
    if (step.startVertex == 0) base = tvb.data;  // each frame's first stream
    // Ties the reported start vertex to the real address: the bytes skipped must be whole vertices
    // of this stride, counted from the frame's first stream.
    EXPECT_EQ(tvb.data, base + size_t(step.startVertex) * step.layout->stride);
  }
}

// Starts the front end on the recording backend before each test and shuts it down afterwards.
// Tests usually submit, call frame() and then read rec::lastFrame(), which shows the last finished
// frame and not the one being built. Tests needing other limits call TearDown() and then Start()
// with their own.
class Recording : public testing::Test {
 protected:
  void SetUp() override { Start(Limits()); }
  // Some tests call shutdown() themselves, so this one can be the second call in a row.
  void TearDown() override { shutdown(); }

  void Start(const Limits& limits) {
    gLog.clear();
    Init init;
    init.type = RendererType::Recording;
    // The debug text grid follows from this size: 640 pixels give the 80 columns that a later test
    // expects.
    init.resolution.width = 640;
    init.resolution.height = 360;
    init.limits = limits;
    init.log = KeepLog;
    // With aborting off, misuse shows up in misuseCount() and lastError(), which many tests
    // compare before and after a call.
    init.abortOnMisuse = false;
    std::string error;
    // The local variable hides the function of the same name, so the call needs its namespace.
    ASSERT_TRUE(r6gfx::init(init, error)) << error;
  }

  // A textured quad the way the HUD kit submits one.
  void SubmitQuad(ViewId view, ProgramHandle program, UniformHandle sampler, TextureHandle texture,
                  float x, float y, float w, float h) {
    const VertexLayout layout = QuadLayout();
    // Checked first so that a full transient space fails here, before any allocation is counted as
    // a misuse.
    ASSERT_EQ(getAvailTransientVertexBuffer(6, layout), 6u);
    TransientVertexBuffer tvb;
    allocTransientVertexBuffer(&tvb, 6, layout);
    // Two triangles without an index buffer, so two corners appear twice: six vertices of 20
    // bytes, 120 bytes a quad.
    const QuadVertex v[6] = {{x, y, 0, 0, 0},         {x + w, y, 0, 1, 0},
                             {x + w, y + h, 0, 1, 1}, {x, y, 0, 0, 0},
                             {x + w, y + h, 0, 1, 1}, {x, y + h, 0, 0, 1}};
    std::memcpy(tvb.data, v, sizeof v);
    setVertexBuffer(0, &tvb);
    setTexture(0, sampler, texture);
    setState(kStateWriteRgb | kStateBlendAlpha);
    submit(view, program);
  }

  TextureHandle SmallTexture(uint64_t flags = kTextureNone) {
    // Exactly 2 x 2 texels of 4 bytes. Data of another size than the texture needs is refused, so
    // the dimensions and this array belong together.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9};
    return createTexture2D(2, 2, false, 1, TextureFormat::RGBA8, flags, copy(texels, 16));
  }
};

TEST_F(Recording, KeepsEverySubmitWithItsStateTexturesUniformsAndVertices) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_ui", error);
  ASSERT_TRUE(isValid(program)) << error;
  const UniformHandle sampler = createUniform("s_texColor", UniformType::Sampler);
  const UniformHandle tint = createUniform("u_tint", UniformType::Vec4);
  const TextureHandle texture = SmallTexture(kSamplerNone);

  float proj[16], model[16];
  // The depth range comes from the renderer's caps, so the matrix suits whichever convention the
  // backend reports.
  mtxOrtho(proj, 0, 640, 360, 0, -1, 1, getCaps()->homogeneousDepth);
  mtxTranslate(model, 5, 6, 0);
  setViewRect(4, 0, 0, 640, 360);
  setViewTransform(4, nullptr, proj);
  setViewMode(4, ViewMode::Sequential);

  const VertexLayout layout = QuadLayout();
  TransientVertexBuffer tvb;
  allocTransientVertexBuffer(&tvb, 6, layout);
  ASSERT_NE(tvb.data, nullptr);
  const QuadVertex v[6] = {{10, 20, 0, 0, 0},  {110, 20, 0, 1, 0}, {110, 70, 0, 1, 1},
                           {10, 20, 0, 0, 0},  {110, 70, 0, 1, 1}, {10, 70, 0, 0, 1}};
  std::memcpy(tvb.data, v, sizeof v);
  const float tintValue[4] = {1, 1, 1, 0.25f};
  setVertexBuffer(0, &tvb);
  // The texture was made with kSamplerNone, so the clamp flags found in the record can only come
  // from this call.
  setTexture(0, sampler, texture, uint32_t(kSamplerUClamp | kSamplerVClamp));
  setUniform(tint, tintValue);
  setTransform(model);
  setScissor(1, 2, 300, 200);
  setState(kStateWriteRgb | kStateBlendScreen);
  // The third argument is the depth, a sort key that the record keeps as given.
  submit(4, program, 7);
  frame();

  const rec::Frame* f = rec::lastFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->draws.size(), 1u);
  const rec::Draw& d = f->draws[0];
  EXPECT_EQ(d.view, 4);
  EXPECT_EQ(rec::programName(d.program), "vs_ui + fs_ui");
  EXPECT_EQ(d.state, kStateWriteRgb | kStateBlendScreen);
  EXPECT_EQ(d.depth, 7u);
  EXPECT_TRUE(d.scissored);
  EXPECT_EQ(d.scissor, (rec::Rect{1, 2, 300, 200}));
  EXPECT_TRUE(d.hasTransform);
  // Compared bit for bit: the matrix must be stored as passed, without any recalculation.
  EXPECT_EQ(std::memcmp(d.model, model, sizeof model), 0);
  EXPECT_EQ(d.vertexSource, rec::Source::Transient);
  ASSERT_EQ(d.numVertices, 6u);
  // Vertex 2 is the lower right corner, with x = 110; vertex 5 is the lower left, whose second
  // texture coordinate is 1. Reading by attribute also checks that the layout was kept with the
  // draw.
  EXPECT_EQ(d.attribute(2, Attrib::Position, 0), 110.0f);
  EXPECT_EQ(d.attribute(5, Attrib::TexCoord0, 1), 1.0f);
  ASSERT_EQ(d.textures.size(), 1u);
  EXPECT_EQ(d.textures[0].texture, texture);
  EXPECT_EQ(d.textures[0].flags, uint32_t(kSamplerUClamp | kSamplerVClamp));
  EXPECT_EQ(d.textures[0].samplerFlags, uint32_t(kSamplerUClamp | kSamplerVClamp));
  const rec::UniformValue* t = d.uniform("u_tint");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->data[3], 0.25f);
  // Binding a texture through the sampler doesn't add an entry here: the tint is the one uniform
  // listed.
  ASSERT_EQ(d.uniformsSet.size(), 1u);
  EXPECT_EQ(d.uniformsSet[0].name, "u_tint");
  const rec::View* view = f->findView(4);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->mode, ViewMode::Sequential);
  EXPECT_EQ(std::memcmp(view->proj, proj, sizeof proj), 0);
  EXPECT_EQ(getStats()->numDraw, 1u);

  destroy(program);
  destroy(sampler);
  destroy(tint);
  destroy(texture);
}

TEST_F(Recording, UniformValuesPersistUntilSetAgain) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_ui", error);
  const UniformHandle sampler = createUniform("s_texColor", UniformType::Sampler);
  const UniformHandle tint = createUniform("u_tint", UniformType::Vec4);
  const TextureHandle texture = SmallTexture();
  const float half[4] = {1, 1, 1, 0.5f}, red[4] = {1, 0, 0, 1};
  setUniform(tint, half);
  SubmitQuad(0, program, sampler, texture, 0, 0, 10, 10);
  SubmitQuad(0, program, sampler, texture, 0, 0, 10, 10);
  setUniform(tint, red);
  SubmitQuad(0, program, sampler, texture, 0, 0, 10, 10);
  frame();
  SubmitQuad(0, program, sampler, texture, 0, 0, 10, 10);  // next frame: still red
  // A copy, because the next frame() makes lastFrame() show another frame. The quad submitted just
  // above belongs to that next frame and must not appear in this one.
  const rec::Frame first = *rec::lastFrame();
  frame();
  const rec::Frame* second = rec::lastFrame();

  ASSERT_EQ(first.draws.size(), 3u);
  EXPECT_EQ(first.draws[0].uniformsSet.size(), 1u);
  // uniformsSet lists what was set since the draw before, so the second quad has none, while
  // uniform() still finds the value in force, 0.5.
  EXPECT_EQ(first.draws[1].uniformsSet.size(), 0u);
  EXPECT_EQ(first.draws[1].uniform("u_tint")->data[3], 0.5f);
  // The second component tells the two tints apart: 1 in half, 0 in red.
  EXPECT_EQ(first.draws[2].uniform("u_tint")->data[1], 0.0f);
  ASSERT_EQ(second->draws.size(), 1u);
  EXPECT_EQ(second->draws[0].uniform("u_tint")->data[1], 0.0f);
  destroy(program);
  destroy(sampler);
  destroy(tint);
  destroy(texture);
}

TEST_F(Recording, SubmitForgetsWhatTheDiscardFlagsSay) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_ui", error);
  const UniformHandle sampler = createUniform("s_texColor", UniformType::Sampler);
  const TextureHandle texture = SmallTexture();
  const VertexLayout layout = QuadLayout();
  TransientVertexBuffer tvb;
  allocTransientVertexBuffer(&tvb, 3, layout);
  // The content doesn't matter here, but the memory is filled so that the recorded vertices have
  // defined values.
  std::memset(tvb.data, 0, tvb.size);
  setVertexBuffer(0, &tvb);
  setTexture(0, sampler, texture);
  setState(kStateWriteRgb);
  // kDiscardNone leaves the bindings for the next submit. That one uses the default flags and
  // clears them after its own draw, so the third finds no texture, no vertices and the default
  // state, yet is still recorded.
  submit(1, program, 0, kDiscardNone);
  submit(1, program);  // same bindings, then all discarded
  submit(1, program);
  frame();
  const rec::Frame* f = rec::lastFrame();
  ASSERT_EQ(f->draws.size(), 3u);
  EXPECT_EQ(f->draws[1].textures.size(), 1u);
  EXPECT_EQ(f->draws[1].state, kStateWriteRgb);
  EXPECT_EQ(f->draws[2].textures.size(), 0u);
  EXPECT_EQ(f->draws[2].vertexSource, rec::Source::None);
  EXPECT_EQ(f->draws[2].state, kStateDefault);
  destroy(program);
  destroy(sampler);
  destroy(texture);
}

// Depth buffers are packed depth and stencil: a depth clear that kept the
// stencil would cost a read-modify-write of every sample.
TEST_F(Recording, ADepthClearTakesTheStencilAlong) {
  struct Case {
    // The flags passed to setViewClear and those expected in the record; they differ just where
    // depth is asked for without stencil.
    uint16_t asked, recorded;
  };
  const Case cases[] = {
      {kClearColor, kClearColor},
      {kClearDepth, kClearDepth | kClearStencil},
      {kClearColor | kClearDepth, kClearColor | kClearDepth | kClearStencil},
      {kClearStencil, kClearStencil},
      {kClearNone, kClearNone},
  };
  for (const Case& c : cases) {
    setViewClear(3, c.asked, 0x10203040, 1.0f, 0);
    // A view without draws enters the record when it is touched; otherwise findView would return
    // null.
    touch(3);
    frame();
    const rec::View* v = rec::lastFrame()->findView(3);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->clearFlags, c.recorded) << "asked " << c.asked;
    EXPECT_EQ(v->clearStencil, 0);
  }
}

TEST_F(Recording, ViewsRunInTheirOrderAndEmptyViewsOnlyWhenTouched) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_color", "fs_color", error);
  // Position in the array is position in the frame: view 8 runs first and view 4 last.
  const ViewId order[9] = {8, 5, 0, 6, 1, 2, 7, 3, 4};
  setViewOrder(0, 9, order);
  setViewClear(0, kClearColor | kClearDepth, 0x2A2F3AFF, 1.0f, 0);
  setViewClear(2, kClearColor, 0xFF0000FF);  // set up but neither touched nor drawn
  VertexLayout layout;
  layout.begin().add(Attrib::Position, 3, AttribType::Float).add(Attrib::Color0, 4, AttribType::Uint8, true).end();
  // Submitted as 4, 8, 6, which is deliberately not the order set above, so submission order can't
  // pass for view order.
  for (ViewId view : {4, 8, 6}) {
    TransientVertexBuffer tvb;
    allocTransientVertexBuffer(&tvb, 3, layout);
    std::memset(tvb.data, 0, tvb.size);
    setVertexBuffer(0, &tvb);
    submit(view, program);
  }
  touch(0);
  frame();
  const rec::Frame* f = rec::lastFrame();
  std::vector<ViewId> ids;
  for (const rec::View& v : f->views) ids.push_back(v.id);
  // Views 8, 0, 6 and 4 hold places 0, 2, 3 and 8 of the order. View 0 has no draws and is there
  // through its touch; view 2 has a clear set but is left out.
  EXPECT_EQ(ids, (std::vector<ViewId>{8, 0, 6, 4}));
  EXPECT_EQ(f->findView(0)->numDraws, 0u);
  EXPECT_EQ(f->findView(0)->clearRgba, 0x2A2F3AFFu);
  // The draws are listed in view order as well, so view 4's draw comes last although it was
  // submitted first.
  EXPECT_EQ(f->draws[0].view, 8);
  EXPECT_EQ(f->draws[2].view, 4);

  // The same order holds the next frame; a view named twice is refused.
  const uint32_t misuses = misuseCount();
  const ViewId twice[2] = {3, 3};
  // The refused call must leave the earlier order whole, which the next frame shows: view 8 still
  // comes before view 4, although 4 was touched first.
  setViewOrder(0, 2, twice);
  EXPECT_EQ(misuseCount(), misuses + 1);
  touch(4);
  touch(8);
  frame();
  EXPECT_EQ(rec::lastFrame()->views.front().id, 8);
  destroy(program);
}

// A dropped view leaves the frame with its clear; the other views' draws
// keep their own transforms and uniform values, and a draw submitted after
// the drop brings the view back.
TEST_F(Recording, ADroppedViewTakesNoPartUnlessDrawnOnAgain) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_ui", error);
  ASSERT_TRUE(isValid(program)) << error;
  const UniformHandle sampler = createUniform("s_texColor", UniformType::Sampler);
  const UniformHandle tint = createUniform("u_tint", UniformType::Vec4);
  const TextureHandle texture = SmallTexture();
  setViewClear(3, kClearColor | kClearDepth, 0xFFFFFFFF);
  setViewClear(4, kClearColor, 0x000000FF);
  // Draws of views 3 and 4 interleaved, each with a transform and tint of its own.
  auto draw = [&](ViewId view, float n) {
    float model[16];
    // For a pure translation n lands in model[12], and the tint holds n too, so each draw can be
    // recognized by both values.
    mtxTranslate(model, n, 0, 0);
    const float value[4] = {n, n, n, 1};
    setTransform(model);
    setUniform(tint, value);
    SubmitQuad(view, program, sampler, texture, 0, 0, 8, 8);
  };
  struct Case {
    const char* what;
    bool again;  // view 3 drawn on after the drop
  };
  for (const Case& c : {Case{"dropped", false}, Case{"drawn on again", true}}) {
    SCOPED_TRACE(c.what);
    // The touch comes before the drop and doesn't save the view: without a later draw it is
    // missing from the frame.
    touch(3);
    draw(3, 1);
    draw(4, 2);
    draw(3, 3);
    draw(4, 4);
    dropView(3);
    if (c.again) draw(3, 5);
    frame();
    const rec::Frame* f = rec::lastFrame();
    const rec::View* dropped = f->findView(3);
    // Also guards the reads below, since the pointer is non-null exactly when the view was drawn
    // on again.
    ASSERT_EQ(dropped != nullptr, c.again);
    const auto kept = f->drawsIn(4);
    ASSERT_EQ(kept.size(), 2u);
    for (size_t i = 0; i < kept.size(); ++i) {
      // View 4 was drawn with 2 and 4. Had removing view 3's draws shifted transforms or uniform
      // values, these would show 1, 3 or 5 instead.
      const float n = float(2 + 2 * i);
      EXPECT_EQ(kept[i]->model[12], n);
      ASSERT_NE(kept[i]->uniform("u_tint"), nullptr);
      EXPECT_EQ(kept[i]->uniform("u_tint")->data[0], n);
    }
    if (c.again) {
      EXPECT_EQ(dropped->clearFlags, kClearColor | kClearDepth | kClearStencil);
      const auto later = f->drawsIn(3);
      // The two draws made before the drop stay gone; the view returns with its clear and the one
      // later draw, whose n is 5.
      ASSERT_EQ(later.size(), 1u);
      EXPECT_EQ(later[0]->model[12], 5);
      EXPECT_EQ(later[0]->uniform("u_tint")->data[0], 5);
    }
    EXPECT_EQ(getStats()->numDraw, c.again ? 3u : 2u);
  }
  // Only this frame: the next one clears and draws the view as set up.
  touch(3);
  frame();
  ASSERT_NE(rec::lastFrame()->findView(3), nullptr);
  const uint32_t misuses = misuseCount();
  // Valid view ids end at kMaxViews - 1, so this is the first one out of range.
  dropView(kMaxViews);
  EXPECT_EQ(misuseCount(), misuses + 1);
  destroy(program);
  destroy(sampler);
  destroy(tint);
  destroy(texture);
}

TEST_F(Recording, DepthModesSortDrawsWithinAView) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_color", "fs_color", error);
  VertexLayout layout;
  layout.begin().add(Attrib::Position, 3, AttribType::Float).end();
  struct Case {
    ViewMode mode;
    std::vector<uint32_t> expected;
  };
  // The draws arrive with depths 5, 1, 9. Sequential and Default give them back in that order, and
  // the depth modes sort them upwards or downwards.
  const Case cases[] = {{ViewMode::Sequential, {5, 1, 9}},
                        {ViewMode::Default, {5, 1, 9}},
                        {ViewMode::DepthAscending, {1, 5, 9}},
                        {ViewMode::DepthDescending, {9, 5, 1}}};
  for (const Case& c : cases) {
    setViewMode(2, c.mode);
    for (uint32_t depth : {5u, 1u, 9u}) {
      TransientVertexBuffer tvb;
      allocTransientVertexBuffer(&tvb, 3, layout);
      std::memset(tvb.data, 0, tvb.size);
      setVertexBuffer(0, &tvb);
      submit(2, program, depth);
    }
    // Each mode gets a frame of its own, so the record holds just the three draws of this case.
    frame();
    std::vector<uint32_t> depths;
    for (const rec::Draw& d : rec::lastFrame()->draws) depths.push_back(d.depth);
    EXPECT_EQ(depths, c.expected) << int(c.mode);
  }
  destroy(program);
}

TEST_F(Recording, StaticAndIndexedDrawsKeepTheirData) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_color", "fs_color", error);
  VertexLayout layout;
  layout.begin().add(Attrib::Position, 3, AttribType::Float).add(Attrib::Color0, 4, AttribType::Uint8, true).end();
  // Sixteen bytes, matching the layout above: three floats, then four color bytes. On a
  // little-endian machine the lowest byte of abgr is red and the highest alpha, so 0xFF0000FF is
  // opaque red.
  struct V {
    float x, y, z;
    uint32_t abgr;
  };
  const V vertices[4] = {{0, 0, 0, 0xFF0000FF}, {1, 0, 0, 0xFF00FF00}, {1, 1, 0, 0xFFFF0000}, {0, 1, 0, 0x80FFFFFF}};
  const VertexBufferHandle vb = createVertexBuffer(copy(vertices, sizeof vertices), layout);
  const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  const IndexBufferHandle ib = createIndexBuffer(copy(indices, sizeof indices), kBufferIndex32);
  const DynamicVertexBufferHandle dvb = createDynamicVertexBuffer(4, layout);
  // Writes vertices 0 and 1 of the array to places 2 and 3 of the dynamic buffer, leaving its
  // first half alone.
  update(dvb, 2, copy(vertices, 2 * sizeof(V)));
  setVertexBuffer(0, vb);
  // Starts at the fourth index and takes three, so the draw uses 0, 2, 3 and its index(2) is 3.
  setIndexBuffer(ib, 3, 3);
  submit(0, program);
  setVertexBuffer(0, dvb, 2, 2);
  submit(0, program);
  frame();
  const rec::Frame* f = rec::lastFrame();
  ASSERT_EQ(f->draws.size(), 2u);
  const rec::Draw& indexed = f->draws[0];
  EXPECT_EQ(indexed.vertexSource, rec::Source::Static);
  EXPECT_TRUE(indexed.index32);
  EXPECT_EQ(indexed.numIndices, 3u);
  EXPECT_EQ(indexed.index(2), 3u);
  // Vertex 3 has the color 0x80FFFFFF: alpha is 0x80 = 128, and the normalized attribute reads it
  // as 128/255.
  EXPECT_FLOAT_EQ(indexed.attribute(3, Attrib::Color0, 3), 128.0f / 255.0f);
  const rec::Draw& dynamic = f->draws[1];
  EXPECT_EQ(dynamic.vertexSource, rec::Source::Dynamic);
  EXPECT_EQ(dynamic.attribute(1, Attrib::Position, 0), 1.0f);  // vertex 3 of the buffer
  // The whole buffer is kept, 4 * 16 = 64 bytes, not just the part updated or drawn.
  EXPECT_EQ(rec::buffer(dvb)->data.size(), 4 * sizeof(V));
  destroy(program);
  destroy(vb);
  destroy(ib);
  destroy(dvb);
}

TEST_F(Recording, IndicesPastTheVertexBufferAreReported) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_color", "fs_color", error);
  VertexLayout layout;
  layout.begin().add(Attrib::Position, 3, AttribType::Float).end();
  const float vertices[4][3] = {};
  const VertexBufferHandle vb = createVertexBuffer(copy(vertices, sizeof vertices), layout);
  struct Case {
    const char* what;
    std::vector<uint32_t> indices;
    uint32_t startVertex;
    bool index32;
    bool reported;
  };
  // The buffer has four vertices, so 3 is the last valid index and 4 is the first one reported.
  // Starting at vertex 2 leaves two vertices, so index 2 would reach vertex 4 although the number
  // itself looks small enough.
  const Case cases[] = {
      {"all inside, 16-bit", {0, 1, 2, 3, 2, 1}, 0, false, false},
      {"all inside, 32-bit", {0, 1, 3}, 0, true, false},
      {"one index at the count", {0, 1, 4}, 0, true, true},
      {"far past, 16-bit", {0, 65535, 1}, 0, false, true},
      {"inside the buffer but past the drawn range", {0, 1, 2}, 2, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    IndexBufferHandle ib;
    if (k.index32) {
      ib = createIndexBuffer(copy(k.indices.data(), uint32_t(k.indices.size() * 4)), kBufferIndex32);
    } else {
      // Without kBufferIndex32 the buffer is read as 16-bit indices, so the values have to be
      // narrowed first; 65535 still fits.
      std::vector<uint16_t> narrow(k.indices.begin(), k.indices.end());
      ib = createIndexBuffer(copy(narrow.data(), uint32_t(narrow.size() * 2)));
    }
    const uint32_t before = misuseCount();
    setVertexBuffer(0, vb, k.startVertex);
    setIndexBuffer(ib);
    submit(0, program);
    frame();
    // One report per draw, however many of its indices lie outside.
    EXPECT_EQ(misuseCount() - before, k.reported ? 1u : 0u) << lastError();
    if (k.reported) {
      EXPECT_NE(lastError().find("past its"), std::string::npos) << lastError();
    }
    destroy(ib);
  }
  destroy(vb);
  destroy(program);
}

TEST_F(Recording, ASamplerOfTheWrongKindIsCaughtByName) {
  std::string error;
  // The shader has one array sampler and one plain 2D sampler, so either can be given a texture of
  // the wrong kind while the other is right.
  ASSERT_TRUE(registerShaderSource("fs_layers_probe", R"(#version 330 core
uniform sampler2DArray s_layers;
uniform sampler2D s_texColor;
in vec2 v_texcoord0;
out vec4 o_color;
void main() { o_color = texture(s_layers, vec3(v_texcoord0, 0.0)) + texture(s_texColor, v_texcoord0); }
)", error)) << error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_layers_probe", error);
  ASSERT_TRUE(isValid(program)) << error;
  const UniformHandle layers = createUniform("s_layers", UniformType::Sampler);
  const UniformHandle plain = createUniform("s_texColor", UniformType::Sampler);
  const TextureHandle flat = SmallTexture();
  const TextureHandle stack = createTexture2D(2, 2, false, 3, TextureFormat::RGBA8);
  // A single layer with kTextureArray is still an array texture: the cases below accept it on
  // s_layers and refuse it on s_texColor. The flag decides here, not the layer count.
  const TextureHandle single = createTexture2D(2, 2, false, 1, TextureFormat::RGBA8, kTextureArray);
  struct Case {
    TextureHandle onLayers, onPlain;
    const char* named;  // null: accepted
  };
  const Case cases[] = {{stack, flat, nullptr},
                        {flat, flat, "s_layers"},
                        {stack, stack, "s_texColor"},
                        {single, flat, nullptr},
                        {stack, single, "s_texColor"}};
  for (const Case& k : cases) {
    const uint32_t before = misuseCount();
    setTexture(1, layers, k.onLayers);
    setTexture(0, plain, k.onPlain);
    // The mismatch is counted once per draw, and the message must name the sampler at fault.
    submit(0, program);
    EXPECT_EQ(misuseCount() - before, k.named ? 1u : 0u) << lastError();
    if (k.named) {
      EXPECT_NE(lastError().find(k.named), std::string::npos) << lastError();
    }
    frame();
  }
  for (TextureHandle t : {flat, stack, single}) destroy(t);
  destroy(layers);
  destroy(plain);
  destroy(program);
}

TEST_F(Recording, TransientSpaceRunsOutVisiblyAndComesBackNextFrame) {
  // Limits are read at init, so the fixture's front end is shut down before Start() runs with
  // smaller ones.
  TearDown();
  Limits limits;
  limits.transientVbSize = 1000;
  Start(limits);
  const VertexLayout layout = QuadLayout();  // 20 bytes a vertex
  EXPECT_EQ(getAvailTransientVertexBuffer(80, layout), 50u);
  TransientVertexBuffer tvb;
  // Takes 48 * 20 = 960 of the 1000 bytes; the 40 left hold two more vertices.
  allocTransientVertexBuffer(&tvb, 48, layout);
  EXPECT_NE(tvb.data, nullptr);
  EXPECT_EQ(getAvailTransientVertexBuffer(6, layout), 2u);
  const uint32_t misuses = misuseCount();
  // Six are asked for where two fit: the allocation fails as a whole, with a null pointer, instead
  // of giving fewer.
  allocTransientVertexBuffer(&tvb, 6, layout);
  EXPECT_EQ(tvb.data, nullptr);
  EXPECT_EQ(misuseCount(), misuses + 1);
  // Asked for where running out is expected: refused without a misuse,
  // and what fits still comes.
  EXPECT_FALSE(tryAllocTransientVertexBuffer(&tvb, 3, layout));
  EXPECT_EQ(tvb.data, nullptr);
  EXPECT_EQ(misuseCount(), misuses + 1);
  // The refused requests used up nothing, so this one still lands at vertex 48 and fills the space
  // to the last byte.
  EXPECT_TRUE(tryAllocTransientVertexBuffer(&tvb, 2, layout));
  EXPECT_NE(tvb.data, nullptr);
  EXPECT_EQ(tvb.startVertex, 48u);
  EXPECT_EQ(getAvailTransientVertexBuffer(1, layout), 0u);
  frame();
  // The statistics tell of the frame just ended, while the room below is already that of the new
  // one.
  EXPECT_EQ(getStats()->transientVbUsed, 1000u);
  EXPECT_EQ(getAvailTransientVertexBuffer(80, layout), 50u);
  // An unfinished layout is still the caller's fault.
  VertexLayout unfinished;
  // end() is left out. Even the variant that tolerates a full space counts this as a misuse, so
  // the total rises to two.
  unfinished.begin().add(Attrib::Position, 3, AttribType::Float);
  EXPECT_FALSE(tryAllocTransientVertexBuffer(&tvb, 3, unfinished));
  EXPECT_EQ(misuseCount(), misuses + 2);
}

// Streams of different strides share the space: each starts on a whole
// vertex (index) of its own size past what is used, and the room left is
// counted from there.
TEST_F(Recording, TransientStreamsOfMixedSizesStartOnTheirOwnWholeSteps) {
  TearDown();
  Limits limits;
  limits.transientVbSize = 1000;
  limits.transientIbSize = 100;
  Start(limits);
  const VertexLayout quad = QuadLayout();  // 20 bytes a vertex
  const VertexLayout wide = QuadLayout(3);  // 24 bytes a vertex
  // The third number is the room before the step. After 24 bytes, the next whole step of 20 is
  // vertex 2 at byte 40, and (1000 - 40) / 20 = 48 vertices fit. Later, 80 bytes round up to 96
  // for the wide layout, which leaves 904 / 24 = 37 whole vertices.
  const TransientStep steps[] = {{&wide, 1, 41, 0},   // 24 used
                                 {&quad, 2, 48, 2},   // starts at 40; 80 used
                        {&wide, 3, 37, 4},   // starts at 96; 168 used
                        {&quad, 41, 41, 9},  // starts at 180; exactly to 1000
                        {&quad, 1, 0, 0}};
  RunTransientSteps(steps);
  TransientIndexBuffer tib;
  allocTransientIndexBuffer(&tib, 3, false);  // 6 bytes
  ASSERT_NE(tib.data, nullptr);
  // The 6 bytes used round up to 8, the next whole 32-bit index, and (100 - 8) / 4 = 23. The
  // allocation then starts at index 8 / 4 = 2 and uses up the space.
  EXPECT_EQ(getAvailTransientIndexBuffer(1000, true), 23u);  // from 8
  allocTransientIndexBuffer(&tib, 23, true);
  ASSERT_NE(tib.data, nullptr);
  EXPECT_EQ(tib.startIndex, 2u);
  EXPECT_EQ(getAvailTransientIndexBuffer(1, false), 0u);
  frame();
}

// A uniform made in the slot of one destroyed is recorded by its own name,
// in every frame after.
TEST_F(Recording, AUniformRemadeInAFreedSlotIsRecordedByItsNewName) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_ui", error);
  ASSERT_TRUE(isValid(program)) << error;
  const UniformHandle sampler = createUniform("s_texColor", UniformType::Sampler);
  const TextureHandle texture = SmallTexture();
  const float value[4] = {1, 2, 3, 4};
  auto drawWith = [&](UniformHandle u) {
    setUniform(u, value);
    SubmitQuad(0, program, sampler, texture, 0, 0, 8, 8);
    frame();
    const rec::Frame* f = rec::lastFrame();
    // The name is returned only for a frame with exactly one draw that set exactly one uniform;
    // otherwise the fallback text makes the comparison fail.
    return f && f->draws.size() == 1 && f->draws[0].uniformsSet.size() == 1
               ? std::string(f->draws[0].uniformsSet[0].name)
               : std::string("no draw");
  };
  const UniformHandle first = createUniform("u_first", UniformType::Vec4);
  EXPECT_EQ(drawWith(first), "u_first");
  destroy(first);
  frame();  // the slot is freed after the frame
  // Slots come back once every other one was taken: fill up to the freed one.
  std::vector<UniformHandle> made;
  // A default-made handle is invalid, which lets the loop below run until the freed slot turns up.
  UniformHandle second;
  std::string name;
  for (int i = 0; i < 1000 && !isValid(second); ++i) {
    // Each name must be new, because creating a uniform under an existing name gives back the
    // existing handle and takes no slot.
    name = "u_fill_" + std::to_string(i);
    const UniformHandle u = createUniform(name.c_str(), UniformType::Vec4);
    ASSERT_TRUE(isValid(u));
    (u.idx == first.idx ? second : made.emplace_back()) = u;
  }
  // Fails if 1000 uniforms didn't bring the slot back. Otherwise name holds the last one made,
  // which is the uniform in that slot.
  ASSERT_TRUE(isValid(second));
  EXPECT_EQ(drawWith(second), name);
  // Drawn a second time to cover a later frame too, not just the first one after the slot was
  // reused.
  EXPECT_EQ(drawWith(second), name);
  destroy(second);
  for (UniformHandle u : made) destroy(u);
  destroy(texture);
  destroy(sampler);
  destroy(program);
}

// A stream of the stride written last continues right after it; a stream
// of another stride, or the first of a new frame, starts from its own whole
// step as ever.
TEST_F(Recording, TransientStreamsOfTheLastStrideFollowOnDirectly) {
  TearDown();
  Limits limits;
  limits.transientVbSize = 1000;
  Start(limits);
  const VertexLayout quad = QuadLayout();  // 20 bytes a vertex
  const VertexLayout wide = QuadLayout(3);  // 24 bytes a vertex
  // Worked through: 48 bytes round up to 60 for the quad layout, leaving 940 / 20 = 47. Two quad
  // vertices reach 100, itself a whole step, so the next stream starts there at vertex 5. The wide
  // stream then starts at 120 = 5 * 24 with no gap. The step with newFrame has its full 41
  // vertices again.
  const TransientStep steps[] = {{&wide, 1, 41, 0},   // 24 used
                                 {&wide, 1, 40, 1},   // 48 used
                        {&quad, 2, 47, 3},   // starts at 60; 100 used
                        {&quad, 1, 45, 5},   // 120 used
                        {&wide, 3, 36, 5},   // 120 is a whole wide step; 192 used
                        {&quad, 40, 40, 10},  // starts at 200; exactly to 1000
                        {&quad, 1, 0, 0},
                        {&wide, 1, 41, 0, true},
                        {&quad, 1, 48, 2}};
  RunTransientSteps(steps);
  frame();
}

// The record keeps the transient streams where they were written: it must
// not change while the next frame writes its own into the same space.
TEST_F(Recording, ARecordedFrameKeepsItsTransientDataWhileTheNextIsDrawn) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_ui", error);
  ASSERT_TRUE(isValid(program)) << error;
  const UniformHandle sampler = createUniform("s_texColor", UniformType::Sampler);
  const TextureHandle texture = SmallTexture();
  auto drawQuad = [&](float x, uint16_t firstIndex) {
    SubmitTransientQuad(program, sampler, texture, x, firstIndex);
  };
  struct Case {
    int frames;  // frames submitted before the one looked at
  };
  // The frame looked at follows none, one, two or five others, so the check doesn't rest on a
  // single position in the sequence of frames.
  for (const Case c : {Case{0}, Case{1}, Case{2}, Case{5}}) {
    SCOPED_TRACE(c.frames);
    for (int i = 0; i < c.frames; ++i) {
      drawQuad(100 + float(i), 2);
      frame();
    }
    drawQuad(7, 0);
    frame();
    const rec::Draw seen = rec::lastFrame()->draws.at(0);
    // The bytes are copied out because the recorded draw refers to streams kept where they were
    // written; comparing the draw with itself later would prove nothing.
    const std::vector<uint8_t> vertices(seen.vertices.begin(), seen.vertices.end());
    const std::vector<uint8_t> indices(seen.indices.begin(), seen.indices.end());
    EXPECT_EQ(seen.attribute(0, Attrib::Position, 0), 7.0f);
    EXPECT_EQ(seen.index(0), 0u);
    // The next frame fills the transient space before it is submitted.
    for (int i = 0; i < 3; ++i) drawQuad(50, 3);
    // No frame() has run since the last look, so this is still the earlier frame's record, read
    // after three quads went into the space of the next.
    const rec::Draw& still = rec::lastFrame()->draws.at(0);
    EXPECT_EQ(std::vector<uint8_t>(still.vertices.begin(), still.vertices.end()), vertices);
    EXPECT_EQ(std::vector<uint8_t>(still.indices.begin(), still.indices.end()), indices);
    frame();
    // Once submitted, the new frame replaces the record, and its own x and first index show.
    EXPECT_EQ(rec::lastFrame()->draws.at(0).attribute(0, Attrib::Position, 0), 50.0f);
    EXPECT_EQ(rec::lastFrame()->draws.at(0).index(0), 3u);
  }
  destroy(texture);
  destroy(sampler);
  destroy(program);
}

TEST_F(Recording, ACopiedFrameKeepsWhatItRecordedWhileLaterFramesAreDrawn) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_ui", error);
  ASSERT_TRUE(isValid(program)) << error;
  const UniformHandle sampler = createUniform("s_texColor", UniformType::Sampler);
  const UniformHandle tint = createUniform("u_tint", UniformType::Vec4);
  const TextureHandle texture = SmallTexture();
  auto drawQuad = [&](float x, uint16_t firstIndex, float alpha) {
    const float value[4] = {1, 1, 1, alpha};
    setUniform(tint, value);
    SubmitTransientQuad(program, sampler, texture, x, firstIndex);
  };
  drawQuad(7, 0, 0.25f);
  drawQuad(8, 1, 0.5f);
  frame();
  const rec::Frame copied = *rec::lastFrame();
  // Built empty and then assigned, so copy assignment is tested as well as the copy constructor
  // above.
  rec::Frame assigned;
  assigned = copied;
  // Later frames write other vertices, indices and values where these were.
  for (int i = 0; i < 3; ++i) {
    // Positions, first index and tint all differ from the copied frame, so a copy still sharing
    // storage with the backend would show at least one of them.
    drawQuad(50 + float(i), 3, 0.75f);
    drawQuad(60 + float(i), 3, 1.0f);
    frame();
  }
  // The cast gives both pointers the same type; a braced list of two different pointer types can't
  // be deduced in a range-for.
  for (const rec::Frame* f : {&copied, static_cast<const rec::Frame*>(&assigned)}) {
    ASSERT_EQ(f->draws.size(), 2u);
    for (int d = 0; d < 2; ++d) {
      SCOPED_TRACE(d);
      const rec::Draw& draw = f->draws[d];
      // Draw d was made with x = 7 + d, first index d and alpha 0.25 * (d + 1), so one formula
      // serves both draws.
      EXPECT_EQ(draw.attribute(0, Attrib::Position, 0), 7.0f + float(d));
      EXPECT_EQ(draw.index(0), uint32_t(d));
      ASSERT_NE(draw.uniform("u_tint"), nullptr);
      EXPECT_EQ(draw.uniform("u_tint")->data[3], 0.25f * float(d + 1));
      ASSERT_EQ(draw.uniformsSet.size(), 1u);
      EXPECT_EQ(draw.uniformsSet[0].data[3], 0.25f * float(d + 1));
      ASSERT_EQ(draw.textures.size(), 1u);
      EXPECT_EQ(draw.textures[0].texture, texture);
    }
  }
  destroy(texture);
  destroy(tint);
  destroy(sampler);
  destroy(program);
}

TEST_F(Recording, UsingADestroyedHandleIsCaughtAndIgnored) {
  std::string error;
  const ProgramHandle program = loadProgram("vs_ui", "fs_ui", error);
  const UniformHandle sampler = createUniform("s_texColor", UniformType::Sampler);
  const TextureHandle texture = SmallTexture();
  destroy(texture);
  const uint32_t before = misuseCount();
  // The stale handle is caught as soon as it is bound, before any submit.
  setTexture(0, sampler, texture);
  EXPECT_EQ(misuseCount(), before + 1);
  EXPECT_NE(lastError().find("destroyed"), std::string::npos) << lastError();
  destroy(texture);  // twice
  EXPECT_EQ(misuseCount(), before + 2);
  // A texture destroyed between setTexture and submit drops the draw.
  const TextureHandle other = SmallTexture();
  setTexture(0, sampler, other);
  destroy(other);
  // The binding was valid when made, so the check has to be repeated at submit. It adds a single
  // misuse, and the draw is left out of the frame.
  submit(0, program);
  EXPECT_EQ(misuseCount(), before + 3);
  setTexture(0, createUniform("u_tint", UniformType::Vec4), SmallTexture());
  EXPECT_NE(lastError().find("not a sampler"), std::string::npos);
  frame();
  EXPECT_TRUE(rec::lastFrame()->draws.empty());
}

TEST_F(Recording, IndicesComeBackOnlyAfterEveryFreshOneWasUsed) {
  const uint8_t texel[4] = {1, 2, 3, 4};
  const TextureHandle first = createTexture2D(1, 1, false, 1, TextureFormat::RGBA8, 0, copy(texel, 4));
  destroy(first);
  // Destruction takes effect at the end of the frame, so the index is free for reuse only from
  // here on.
  frame();
  TextureHandle last;
  // Makes 4095 further textures, one for each remaining index of a table of 4096. None may take
  // the first index, although it is free the whole time.
  for (int i = 1; i < 4096; ++i) {
    last = createTexture2D(1, 1, false, 1, TextureFormat::RGBA8, 0, copy(texel, 4));
    EXPECT_NE(last.idx, first.idx);
    destroy(last);
  }
  // Lets go of the last texture, and with it the pile of destroyed ones from the loop.
  frame();
  const uint8_t other[8] = {5, 6, 7, 8, 5, 6, 7, 8};
  const TextureHandle reused = createTexture2D(2, 1, false, 1, TextureFormat::RGBA8, 0, copy(other, 8));
  EXPECT_EQ(reused.idx, first.idx);
  ASSERT_NE(rec::texture(reused), nullptr);
  EXPECT_EQ(rec::texture(reused)->width, 2);
  // Byte 4 starts the second texel. The first texture had just four bytes, so this shows that the
  // slot holds the new data and not the old.
  EXPECT_EQ(rec::texture(reused)->data[4], 5);
  destroy(reused);
}

TEST_F(Recording, LiveResourcesListWhatWasNotDestroyed) {
  std::string error;
  EXPECT_TRUE(liveResources().empty());
  const ShaderHandle vs = createShader("vs_ui");
  const ShaderHandle fs = createShader("fs_ui");
  // With false the program doesn't take over the shaders, so they stay alive after destroy(shared)
  // and need their own destroy calls.
  const ProgramHandle shared = createProgram(vs, fs, false);
  const UniformHandle tint = createUniform("u_tint", UniformType::Vec4);
  // The same name gives the same handle, but each creation counts: the uniform stays alive until
  // both have been destroyed.
  const UniformHandle again = createUniform("u_tint", UniformType::Vec4);
  EXPECT_EQ(tint, again);
  const FrameBufferHandle fb = createFrameBuffer(64, 32, TextureFormat::RGBA8);
  const Memory* pending = alloc(16);
  const std::vector<std::string> live = liveResources();
  ASSERT_EQ(live.size(), 7u);  // 2 shaders, program, texture, frame buffer, uniform, memory
  // The list goes by kind and not by creation: the program stands at 2, after the two shaders, and
  // the memory block comes last.
  EXPECT_NE(live[2].find("vs_ui + fs_ui"), std::string::npos) << live[2];
  EXPECT_NE(live[6].find("memory"), std::string::npos) << live[6];
  // Creating the buffer takes over the memory block, and the buffer itself is destroyed at once.
  destroy(createIndexBuffer(pending));  // hands the block on

  destroy(shared);  // keeps its shaders
  destroy(fb);      // takes its texture along
  destroy(tint);
  frame();
  std::vector<std::string> left = liveResources();
  // Two shaders and the uniform remain: one of its two creations has been undone, the other is
  // still held through again.
  ASSERT_EQ(left.size(), 3u);
  EXPECT_NE(left[0].find("vs_ui"), std::string::npos);
  EXPECT_NE(left[2].find("u_tint"), std::string::npos);
  destroy(again);
  destroy(vs);
  destroy(fs);
  frame();
  EXPECT_TRUE(liveResources().empty());
  // Called here so that the leak report can be read; the fixture's TearDown() then calls it once
  // more.
  shutdown();
  EXPECT_TRUE(lastShutdownLeaks().empty());
}

TEST_F(Recording, ShutdownReleasesAndReportsForgottenObjects) {
  // Both handles are dropped on purpose, so shutdown is left to find the objects.
  createTexture2D(4, 4, false, 1, TextureFormat::R8);
  createUniform("u_light", UniformType::Vec4);
  shutdown();
  // The report outlives the shutdown that made it and lists the texture before the uniform.
  ASSERT_EQ(lastShutdownLeaks().size(), 2u);
  EXPECT_NE(lastShutdownLeaks()[0].find("4x4 R8"), std::string::npos) << lastShutdownLeaks()[0];
  EXPECT_NE(lastShutdownLeaks()[1].find("u_light"), std::string::npos);
}

TEST_F(Recording, UnknownShaderNamesFailWithTheName) {
  std::string error;
  EXPECT_FALSE(isValid(loadProgram("vs_ui", "fs_nowhere", error)));
  EXPECT_NE(error.find("fs_nowhere"), std::string::npos) << error;
  const ShaderHandle missing = createShader("vs_nowhere");
  EXPECT_FALSE(isValid(missing));
  // With true the program owns its shaders, and that holds when creation fails too: the valid
  // fragment shader is released, which the empty list below confirms.
  EXPECT_FALSE(isValid(createProgram(missing, createShader("fs_ui"), true)));
  EXPECT_NE(lastError().find("vs_nowhere"), std::string::npos) << lastError();
  EXPECT_TRUE(liveResources().empty());  // the fragment shader went with the failure
}

TEST_F(Recording, TexturesTheRendererCannotTakeFailWithAClearText) {
  Caps caps = *getCaps();
  // A zero entry means that the format has no use at all, while the next line leaves RGBA32F
  // usable as a plain 2D texture but not as a render target.
  caps.formats[size_t(TextureFormat::ASTC4x4)] = 0;
  caps.formats[size_t(TextureFormat::RGBA32F)] = kCapsFormat2D;
  rec::overrideCaps(caps);
  std::vector<uint8_t> block(16);
  EXPECT_FALSE(isValid(createTexture2D(4, 4, false, 1, TextureFormat::ASTC4x4, 0,
                                       copy(block.data(), 16))));
  EXPECT_EQ(lastError(), "createTexture2D: texture format ASTC4x4 is not supported by this renderer");
  EXPECT_FALSE(isValid(createTexture2D(4, 4, false, 1, TextureFormat::RGBA32F, kTextureRt)));
  EXPECT_NE(lastError().find("cannot be rendered to"), std::string::npos);
  // Data that does not match the size is refused rather than read past.
  EXPECT_FALSE(isValid(createTexture2D(4, 4, true, 1, TextureFormat::RGBA8, 0, copy(block.data(), 16))));
  // With a full mip chain 4 x 4 RGBA8 takes 64 + 16 + 4 = 84 bytes, and the text names the 16 that
  // were given.
  EXPECT_NE(lastError().find("16 bytes"), std::string::npos) << lastError();
  // A refused creation must also release the memory passed to it, or the blocks would be listed
  // here.
  EXPECT_TRUE(liveResources().empty());
  EXPECT_FALSE(gLog.empty());
}

TEST_F(Recording, TextureUpdatesLandInTheStoredTexels) {
  const TextureHandle bones = createTexture2D(1024, 256, false, 1, TextureFormat::RGBA32F,
                                              kSamplerPoint | kSamplerUvwClamp);
  std::vector<float> rows(2 * 1024 * 4);
  // Each float holds its own index, so a texel found in the wrong place gives away where it came
  // from.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = float(i);
  updateTexture2D(bones, 0, 0, 0, 0, 1024, 2, copy(rows.data(), uint32_t(rows.size() * 4)));
  const rec::TextureData* t = rec::texture(bones);
  ASSERT_NE(t, nullptr);
  float texel[4];
  std::memcpy(texel, t->data.data() + (1024 + 3) * 16, 16);  // row 1, column 3
  // Row 1, column 3 is texel 1027; with four floats each, its first value is 4108.
  EXPECT_EQ(texel[0], float((1024 + 3) * 4));
  EXPECT_EQ(t->updates, 1u);

  // A sub-rectangle from rows with padding.
  const TextureHandle atlas = createTexture2D(8, 8, false, 1, TextureFormat::RG8);
  // Each row is three texels of two bytes and four bytes of padding, which makes the pitch of 10
  // passed below. The zeros must not reach the texture.
  const uint8_t cell[2 * 10] = {1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0};
  updateTexture2D(atlas, 0, 0, 5, 6, 3, 2, copy(cell, sizeof cell), 10);
  const std::vector<uint8_t>& d = rec::texture(atlas)->data;
  // The cell goes to x 5, y 6, so its first byte lands at (6 * 8 + 5) * 2 = 106 and its last, 12,
  // at 127, the final byte of the texture.
  EXPECT_EQ(d[(6 * 8 + 5) * 2], 1);
  EXPECT_EQ(d[(7 * 8 + 7) * 2 + 1], 12);
  const uint32_t misuses = misuseCount();
  // Columns 6 to 8 would be needed, but the last one is 7; the update is refused as a misuse.
  updateTexture2D(atlas, 0, 0, 6, 6, 3, 2, copy(cell, sizeof cell), 10);  // past the edge
  EXPECT_EQ(misuseCount(), misuses + 1);
  destroy(bones);
  destroy(atlas);
}

TEST_F(Recording, DebugTextIsKeptPerCell) {
  setDebug(kDebugText);
  dbgTextPrintf(1, 15, 0x0F, "%s | %.0f fps", "Recording", 59.6);
  frame();
  const rec::Frame* f = rec::lastFrame();
  EXPECT_TRUE(f->textEnabled);
  EXPECT_EQ(f->textColumns, 80);
  // Column 0 was never written and reads as a space, while the blanks after the text are cut off.
  // The format rounds 59.6 to 60.
  EXPECT_EQ(f->textRow(15), " Recording | 60 fps");
  // A cell keeps its color attribute in the bits above the character's eight; row 15, column 1 is
  // cell 15 * 80 + 1 = 1201.
  EXPECT_EQ(f->textCells[15 * 80 + 1] >> 8, 0x0F);
  dbgTextClear();
  frame();
  EXPECT_EQ(rec::lastFrame()->textRow(15), "");
}

// Every frame's record shows the text as it stands, written that frame or
// long before, and after the window changed size.
TEST_F(Recording, DebugTextShowsInEveryFrameUntilChanged) {
  setDebug(kDebugText);
  dbgTextPrintf(0, 2, 0x0F, "uno");
  frame();
  // Nothing is written between the two frames, so the second record must show the text by itself.
  frame();
  EXPECT_EQ(rec::lastFrame()->textRow(2), "uno");
  dbgTextPrintf(0, 3, 0x0F, "dos");
  frame();
  EXPECT_EQ(rec::lastFrame()->textRow(2), "uno");
  EXPECT_EQ(rec::lastFrame()->textRow(3), "dos");
  reset(320, 240, 0);
  frame();
  EXPECT_EQ(rec::lastFrame()->textColumns, 40);
  // Cells are 8 x 16 pixels, so 320 x 240 gives 40 columns and 15 rows. Text that still fits keeps
  // its row through the change.
  EXPECT_EQ(rec::lastFrame()->textCells.size(), 40u * 15u);
  EXPECT_EQ(rec::lastFrame()->textRow(3), "dos");
  dbgTextClear();
  frame();
  EXPECT_EQ(rec::lastFrame()->textRow(2), "");
}

}  // namespace

namespace {

// Runs without the fixture, so nothing here starts the front end. Default-made handles are
// invalid, and destroying them must not count as misuse; the count is compared with its earlier
// value because tests before this one may have raised it.
TEST(RecordingLifecycle, ReleasingNoneIsHarmlessEvenAfterShutdown) {
  const uint32_t before = r6gfx::misuseCount();
  r6gfx::destroy(r6gfx::TextureHandle{});
  r6gfx::destroy(r6gfx::ProgramHandle{});
  EXPECT_EQ(r6gfx::misuseCount(), before);
}

}  // namespace
