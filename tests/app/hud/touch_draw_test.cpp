// The touch overlay's textures and drawing on the recording renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/hud/touch_controls.h"
#include "gfx/recording.h"
#include "tests/support/run_process.h"
#include "tests/support/quiet_renderer.h"

namespace {

using r6m::TouchControls;


// Each draw's centre, half-size and tint.
struct Seen {
  float x, y, half, r, g, b, a;
  // Holds the raw index of the texture handle, which the tests compare with the idx of the handles
  // they know.
  uint16_t texture;
};

// Runs TouchControls against the recording renderer, so a test can read back what was submitted:
// it makes the draw calls, closes the frame with EndFrame and turns the recorded draws into
// centres, sizes and tints with Quads. The program and uniforms made here are passed into each
// draw call, because TouchControls takes them as arguments.
class TouchDraw : public testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, but TearDown still runs.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(r6test::StartQuietRenderer(r6gfx::RendererType::Recording, 1280, 720, error))
        << error;
    program = r6gfx::loadProgram("vs_ui", "fs_ui", error);
    ASSERT_TRUE(r6gfx::isValid(program)) << error;
    sampler = r6gfx::createUniform("s_texColor", r6gfx::UniformType::Sampler);
    tint = r6gfx::createUniform("u_tint", r6gfx::UniformType::Vec4);
  }
  // The misuse count is read after the destroys and before the shutdown, so a wrong handle passed
  // to destroy also fails the test.
  void TearDown() override {
    touch.DestroyTextures();
    r6gfx::destroy(program);
    r6gfx::destroy(sampler);
    r6gfx::destroy(tint);
    EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
    r6gfx::shutdown();
  }
  // Draws can be read only once frame() has closed the frame they were submitted in. The reference
  // points at the recorder's own frame, so read it or copy from it before ending another one.
  static const r6gfx::rec::Frame& EndFrame() {
    r6gfx::frame();
    return *r6gfx::rec::lastFrame();
  }
  // Rebuilds each quad from vertices 0 and 2, which are opposite corners in the order Quad emits
  // them. Corners (90, 40) and (110, 60) give centre (100, 50) and half-size 10. The half-size
  // comes from x alone, so it describes the height too only while the quads are squares.
  static std::vector<Seen> Quads(const r6gfx::rec::Frame& f) {
    std::vector<Seen> out;
    for (const r6gfx::rec::Draw& d : f.draws) {
      const float x0 = d.attribute(0, r6gfx::Attrib::Position, 0);
      const float x1 = d.attribute(2, r6gfx::Attrib::Position, 0);
      const float y0 = d.attribute(0, r6gfx::Attrib::Position, 1);
      const float y1 = d.attribute(2, r6gfx::Attrib::Position, 1);
      const float* c = d.uniform("u_tint")->data;
      out.push_back({(x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, c[0], c[1], c[2], c[3],
                     d.texture(0)->texture.idx});
    }
    return out;
  }
  TouchControls touch;
  r6gfx::ProgramHandle program;
  r6gfx::UniformHandle sampler, tint;
};

// The Python script computes the three images independently and writes them to its standard output
// as raw RGBA bytes, in the order ring, disc, face.
TEST_F(TouchDraw, TexturesEqualTheirFormulasPixelForPixel) {
  touch.CreateTextures();
  const r6test::ProcessResult oracle =
      r6test::RunPython(R6M_TEST_SOURCE_DIR "/touch_textures.py", {});
  ASSERT_EQ(oracle.exitCode, 0);
  ASSERT_EQ(oracle.out.size(), 3u * 128 * 128 * 4);
  const r6gfx::TextureHandle made[3] = {touch.ringTexture, touch.discTexture, touch.faceTexture};
  const char* names[3] = {"ring", "disc", "face"};
  for (int i = 0; i < 3; ++i) {
    const r6gfx::rec::TextureData* t = r6gfx::rec::texture(made[i]);
    ASSERT_NE(t, nullptr) << names[i];
    EXPECT_EQ(t->width, 128);
    EXPECT_EQ(t->height, 128);
    EXPECT_EQ(t->mips, 1);
    EXPECT_EQ(t->format, r6gfx::TextureFormat::RGBA8);
    EXPECT_EQ(t->flags & r6gfx::kSamplerMask, r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
    // One image is 128 · 128 · 4 = 65536 bytes, so the disc, for example, starts at byte 65536 of
    // the output.
    const std::string want = oracle.out.substr(size_t(i) * 65536, 65536);
    ASSERT_EQ(t->data.size(), want.size()) << names[i];
    int wrong = 0, first = -1;
    for (size_t b = 0; b < want.size(); ++b) {
      // The counter goes up only for a differing byte, because && stops before wrong++ when the
      // bytes match; its old value 0 marks the first difference. The cast matters where char is
      // signed: byte 195 would otherwise compare as -61.
      if (t->data[b] != uint8_t(want[b]) && wrong++ == 0) first = int(b);
    }
    EXPECT_EQ(wrong, 0) << names[i] << ": first wrong byte " << first;
  }
  // The centre pixels.
  const auto* face = r6gfx::rec::texture(touch.faceTexture);
  // With an even width no single pixel is the middle; this takes (63, 63), one of the four around
  // it, at byte offset 32508. Adding 1, 2 or 3 selects green, blue or alpha.
  const size_t centre = (63 * 128 + 63) * 4;
  EXPECT_EQ(face->data[centre + 1], 195);
  EXPECT_EQ(face->data[centre + 2], 79);
  EXPECT_EQ(face->data[centre + 3], 251);
  EXPECT_EQ(r6gfx::rec::texture(touch.ringTexture)->data[centre + 3], 38);
}

// The uv array is left, top, right, bottom: vertex 0 must get (0.25, 0.5) and vertex 2 (0.75, 1).
// The second call passes no uv to check the default range of 0 to 1.
TEST_F(TouchDraw, QuadDrawsTwoTrianglesWithTheGivenColourAndCorners) {
  touch.CreateTextures();
  const float rgba[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  const float uv[4] = {0.25f, 0.5f, 0.75f, 1};
  TouchControls::Quad(7, program, sampler, tint, touch.discTexture, 100, 50, 10, rgba, uv);
  TouchControls::Quad(7, program, sampler, tint, touch.ringTexture, 0, 0, 1, rgba, nullptr);
  const r6gfx::rec::Frame& f = EndFrame();
  ASSERT_EQ(f.draws.size(), 2u);
  const r6gfx::rec::Draw& d = f.draws[0];
  EXPECT_EQ(d.view, 7);
  ASSERT_EQ(d.numVertices, 6u);
  // (x, y, u, v) of the six corners: two triangles of the square.
  const float want[6][4] = {{90, 40, 0.25f, 0.5f}, {110, 40, 0.75f, 0.5f}, {110, 60, 0.75f, 1},
                            {90, 40, 0.25f, 0.5f}, {110, 60, 0.75f, 1},    {90, 60, 0.25f, 1}};
  for (uint32_t v = 0; v < 6; ++v) {
    EXPECT_FLOAT_EQ(d.attribute(v, r6gfx::Attrib::Position, 0), want[v][0]) << v;
    EXPECT_FLOAT_EQ(d.attribute(v, r6gfx::Attrib::Position, 1), want[v][1]) << v;
    EXPECT_FLOAT_EQ(d.attribute(v, r6gfx::Attrib::Position, 2), 0) << v;
    EXPECT_FLOAT_EQ(d.attribute(v, r6gfx::Attrib::TexCoord0, 0), want[v][2]) << v;
    EXPECT_FLOAT_EQ(d.attribute(v, r6gfx::Attrib::TexCoord0, 1), want[v][3]) << v;
  }
  // Compared for equality, so any additional state bit, such as an alpha write, fails as well.
  EXPECT_EQ(d.state, r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
  EXPECT_EQ(d.texture(0)->texture, touch.discTexture);
  EXPECT_EQ(d.texture(0)->flags, r6gfx::kSamplerFromTexture);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(d.uniform("u_tint")->data[i], rgba[i]);
  // no uv: the whole texture
  EXPECT_FLOAT_EQ(f.draws[1].attribute(2, r6gfx::Attrib::TexCoord0, 0), 1);
  EXPECT_FLOAT_EQ(f.draws[1].attribute(0, r6gfx::Attrib::TexCoord0, 1), 0);
}

// Vertices are not checked here, only the number of discs and the ones at known places. Disc
// spacing is a quarter of the disc's diameter: 8.04 / 4 = 2.01 for the core and (8.04 + 3) / 4 =
// 2.76 for the outline, which gives 12 + 1 and 8 + 1 discs on an arm 24.59 long.
TEST_F(TouchDraw, ChevronArmsAreRowsOfDiscsOutlinedThenFilled) {
  touch.CreateTextures();
  struct Case {
    float size, thickness;
    int outlinePerArm, corePerArm;
  };
  // An arm of size s is s·√(1 + 0.8²) long; discs = trunc(length / spacing) + 1, at least 2.
  const Case cases[] = {
      {19.2f, 8.04f, 9, 13},  // 24.59 long: spacing 2.76 and 2.01
      {1, 8, 2, 2},            // shorter than two spacings: one disc at each end
  };
  for (const Case& c : cases) {
    touch.Chevron(2, program, sampler, tint, 500, 300, c.size, c.thickness, 0.5f);
    const std::vector<Seen> q = Quads(EndFrame());
    // Both arms are drawn twice, once as outline and once as core: 2 · 9 + 2 · 13 = 44 quads in
    // the first case. The indices below rely on this order, with the outline first so that the
    // core lies on top.
    ASSERT_EQ(q.size(), size_t(2 * c.outlinePerArm + 2 * c.corePerArm)) << c.size;
    const Seen& firstOutline = q[0];
    EXPECT_FLOAT_EQ(firstOutline.x, 500 - c.size);  // the left end
    EXPECT_FLOAT_EQ(firstOutline.y, 300 + 0.55f * c.size);
    EXPECT_NEAR(firstOutline.half, (c.thickness + 3) / 2, 1e-3);
    EXPECT_NEAR(firstOutline.r, 40 / 255.0, 1e-6);
    EXPECT_FLOAT_EQ(firstOutline.a, 0.5f);
    // The first arm runs from the left end up to the apex, so its last outline disc sits on the
    // apex.
    const Seen& apex = q[size_t(c.outlinePerArm - 1)];
    EXPECT_NEAR(apex.x, 500, 1e-3);
    EXPECT_NEAR(apex.y, 300 - 0.25f * c.size, 1e-3);
    const Seen& lastCore = q.back();
    EXPECT_NEAR(lastCore.x, 500 + c.size, 1e-3);  // the right end
    EXPECT_NEAR(lastCore.half, c.thickness / 2, 1e-3);
    EXPECT_NEAR(lastCore.g, 214 / 255.0, 1e-6);
    EXPECT_EQ(lastCore.texture, touch.discTexture.idx);
  }
}

TEST_F(TouchDraw, AttackButtonDrawsUnlessHiddenOrCovered) {
  touch.Layout(1000, 500);
  struct Case {
    bool shown, covered;
    // -1 means nobody holds the button, 4 is a finger and -3 is the attack key; either kind of
    // hold raises the ring's alpha from 0.8 to 1.
    int32_t finger;
    size_t quads;
    float ringAlpha;
  };
  const Case cases[] = {
      {true, false, -1, 3, 0.8f}, {true, false, 4, 3, 1.0f}, {true, false, -3, 3, 1.0f},
      {false, false, -1, 0, 0},   {true, true, -1, 0, 0},
  };
  for (const Case& c : cases) {
    touch.showAttack = c.shown;
    touch.attackFinger = c.finger;
    // The same TouchControls serves all cases, so a window left from an earlier one would still
    // cover the button.
    touch.windows.clear();
    if (c.covered) {
      // The window starts one pixel inside the button's right edge and spans the full height, so a
      // slight overlap is already enough to hide the button.
      touch.windows.push_back({touch.attackCentre.x + touch.attackRadius - 1, 0, 10, 500});
    }
    touch.Draw(3, program, sampler, tint, 0);
    const r6gfx::rec::Frame& f = EndFrame();
    const std::vector<Seen> q = Quads(f);
    ASSERT_EQ(q.size(), c.quads) << c.shown << c.covered;
    const r6gfx::rec::View* view = f.findView(3);
    if (c.quads == 0) continue;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rect.width, 1000);
    EXPECT_EQ(view->rect.height, 500);
    EXPECT_NEAR(q[0].x, touch.attackCentre.x, 1e-3);
    EXPECT_NEAR(q[0].half, touch.attackRadius, 1e-3);
    EXPECT_EQ(q[1].texture, touch.ringTexture.idx);
    EXPECT_FLOAT_EQ(q[1].a, c.ringAlpha);
    EXPECT_NEAR(q[2].half, 0.28f * touch.attackRadius, 1e-3);
  }
}

// Sprites with distinct sizes and textures so each quad names its slot.
std::vector<r6gfx::TextureHandle> GiveSprites(TouchControls& t, bool all) {
  std::vector<r6gfx::TextureHandle> made;
  for (int s = 0; s < TouchControls::kSlotCount; ++s) {
    // Leaves the slots after kLockClosed without a texture, which is how the "mobile art" case
    // gets a joystick with no active base, lit arrows or forward sprite.
    if (!all && s > TouchControls::kLockClosed) break;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    made.push_back(r6gfx::createTexture2D(1, 1, false, 1, r6gfx::TextureFormat::RGBA8, 0,
                                          r6gfx::copy(pixel, 4)));
    // The slot stores only the index; the returned handles are what the caller must pass to
    // Release.
    t.sprites[s].texture = made.back().idx;
    t.sprites[s].size = 7.0f * float(s + 1);  // half-size 3 (s + 1)
  }
  return made;
}

// The slot of each quad's texture; -1 for the generated ones.
std::vector<int> Slots(const std::vector<Seen>& q, const std::vector<r6gfx::TextureHandle>& made) {
  std::vector<int> out;
  for (const auto& s : q) {
    int slot = -1;
    for (size_t i = 0; i < made.size(); ++i) {
      // The position in made equals the slot number because GiveSprites fills the slots from 0
      // without gaps.
      if (made[i].idx == s.texture) slot = int(i);
    }
    out.push_back(slot);
  }
  return out;
}

// Takes the list by reference and empties it, so a second call destroys nothing twice.
void Release(std::vector<r6gfx::TextureHandle>& made) {
  for (r6gfx::TextureHandle h : made) r6gfx::destroy(h);
  made.clear();
}

TEST_F(TouchDraw, JoystickShowsItsStateAndTheWayToTheLock) {
  using T = TouchControls;
  struct Case {
    const char* what;
    bool all;
    float fx, fy;  // finger from the origin (300, 400)
    bool armed;
    double armedFor;
    std::vector<int> slots;  // -1: a generated texture (chevron discs, glow, dots)
  };
  // The slots are listed in drawing order. For the armed and "mobile art" cases the final knob is
  // left out here and appended in the loop.
  const std::vector<Case> cases = {
      {"resting", true, 10, 0, false, 0, {T::kBase, T::kKnob}},
      {"up and right", true, 40, -40, false, 0,
       {T::kBaseActive, T::kUpLit, T::kRightLit, T::kForward, T::kKnob}},
      {"armed half", true, 0, -294, true, 0.5,
       {T::kBaseActive, T::kForward, T::kLockGlow, T::kLockOpen}},
      {"armed full", true, 0, -294, true, 1.5, {T::kBaseActive, T::kForward, T::kLockGlow,
                                                 T::kLockClosed}},
      {"mobile art", false, 0, -100, false, 0, {T::kBase}},
  };
  for (const Case& c : cases) {
    TouchControls t;
    t.Layout(1000, 800);
    std::vector<r6gfx::TextureHandle> made = GiveSprites(t, c.all);
    t.joystickFinger = 1;
    t.joystickOrigin = {300, 400};
    t.joystickPoint = {300 + c.fx, 400 + c.fy};
    t.lockArmed = c.armed;
    t.armTime = 10;
    // The lock's progress is the drawing time minus armTime: 10.5 - 10 is half of the one second
    // needed, and 1.5 counts as full.
    t.DrawJoystick(3, program, sampler, tint, 10 + c.armedFor);
    const std::vector<Seen> q = Quads(EndFrame());
    std::vector<int> named;
    for (int s : Slots(q, made)) {
      if (s >= 0) named.push_back(s);
    }
    std::vector<int> want = c.slots;
    if (c.armed) want.push_back(T::kKnob);
    if (std::string(c.what) == "mobile art") want.push_back(T::kKnob);
    EXPECT_EQ(named, want) << c.what;
    const Seen& last = q.back();
    if (c.armed) {
      EXPECT_FLOAT_EQ(last.y, 106) << "the knob sits on the lock";
      // 33 dots at half progress, 65 when full: outline and core
      const size_t dots = c.armedFor < 1 ? 33 : 65;
      // Four listed sprites, the knob and two quads per dot: 5 + 66 = 71 at half progress, 5 + 130
      // = 135 when full.
      EXPECT_EQ(q.size(), c.slots.size() + 1 + 2 * dots) << c.what;
    }
    if (std::string(c.what) == "mobile art") {
      EXPECT_NEAR(last.y, 400 - 74.4f, 1e-3) << "the knob pulled back";
      // Two sprites plus two chevrons of 44 discs each, 90 quads in all.
      EXPECT_EQ(q.size(), 2 + 2 * 2 * (9 + 13)) << "chevrons without the forward sprite";
    }
    t.DestroyTextures();
    Release(made);
  }
  // without the base sprite nothing is drawn; the lock engaged draws glow, lock, forward
  TouchControls t;
  t.Layout(1000, 800);
  // Sets the engaged lock directly, with no joystick finger down, so only the lock's own sprites
  // may appear.
  t.lockOn = true;
  t.lockPoint = {300, 106};
  t.DrawJoystick(3, program, sampler, tint, 0);
  EXPECT_TRUE(EndFrame().draws.empty());
  std::vector<r6gfx::TextureHandle> made = GiveSprites(t, true);
  t.DrawJoystick(3, program, sampler, tint, 0);
  const std::vector<Seen> q = Quads(EndFrame());
  EXPECT_EQ(Slots(q, made), (std::vector<int>{T::kLockGlow, T::kLockClosed, T::kForward}));
  EXPECT_NEAR(q[0].a, 155 / 255.0, 1e-5);
  // Works out as 106 - 12 - 39.6 = 54.4: sprites are drawn at 6/7 of their size, and 28 and 77 are
  // the sizes GiveSprites sets for slots 3 and 10.
  EXPECT_NEAR(q[2].y, 106 - 0.5f * 28 * 6 / 7 - 0.6f * 77 * 6 / 7, 1e-3);
  t.DestroyTextures();
  Release(made);
}

}  // namespace
