// Measuring and queuing text, and the one draw of a font flush, on the
// recording renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/gfx/draw_test_support.h"
#include "ui/kit/font.h"
#include "ui/kit/translation.h"

namespace {

using r6m::Font;

// Whether n vertices at a and at b hold the same bytes; a blank text queues none, and the
// empty list's null data must not reach memcmp.
bool SameVertices(const Font::Vertex* a, const Font::Vertex* b, size_t n) {
  return n == 0 || std::memcmp(a, b, n * sizeof(Font::Vertex)) == 0;
}

class FontText : public r6test::Recording {
 protected:
  void SetUp() override {
    Recording::SetUp();
    std::string error;
    ASSERT_TRUE(font.Load(r6test::DejaVu("DejaVuSans.ttf"), 15, error, 0, 512)) << error;
    program = r6gfx::loadProgram("vs_text", "fs_text", error);
    ASSERT_TRUE(r6gfx::isValid(program)) << error;
    sampler = r6gfx::createUniform("s_glyphs", r6gfx::UniformType::Sampler);
  }
  void TearDown() override {
    r6m::SetAppLanguage("es");
    font.Destroy();
    r6gfx::destroy(program);
    r6gfx::destroy(sampler);
    Recording::TearDown();
  }

  Font font;
  r6gfx::ProgramHandle program;
  r6gfx::UniformHandle sampler;
};

TEST_F(FontText, WidthIsTheSumOfRoundedAdvancesOfTheTranslatedText) {
  EXPECT_EQ(font.Width(U""), 0);
  Font empty;
  EXPECT_EQ(empty.Width(U"Cerrar"), 0);
  const float spanish = font.Width(U"Cerrar");
  auto step = [&](char32_t c) { return std::round(font.Find(c).advance); };
  EXPECT_EQ(font.Advance('r'), step('r'));
  EXPECT_EQ(spanish, step('C') + step('e') + 3 * step('r') + step('a'));
  r6m::SetAppLanguage("en");
  EXPECT_EQ(font.Width(U"Cerrar"), font.Width(U"Close"));
  EXPECT_NE(font.Width(U"Cerrar"), spanish);
}

TEST_F(FontText, AddPlacesGlyphCellsOnWholePixelsFromTheRoundedPen) {
  font.Add(U"Ab", 10.5f, 20.4f, 0x123456);
  ASSERT_EQ(font.vertices.size(), 12u);
  const Font::Glyph& a = font.Find('A');
  const Font::Glyph& b = font.Find('b');
  const float s = float(font.atlasSize);
  const Font::Vertex* v = font.vertices.data();
  // Corner order of each quad: top-left, top-right, bottom-right twice
  // split along the diagonal.
  const float ax0 = 11.0f + a.left, ay0 = 20.0f + a.top;
  const float expectA[6][4] = {{ax0, ay0, 0, 0},
                               {ax0 + a.width, ay0, 1, 0},
                               {ax0 + a.width, ay0 + a.height, 1, 1},
                               {ax0, ay0, 0, 0},
                               {ax0 + a.width, ay0 + a.height, 1, 1},
                               {ax0, ay0 + a.height, 0, 1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(v[i].x, expectA[i][0]) << i;
    EXPECT_EQ(v[i].y, expectA[i][1]) << i;
    EXPECT_EQ(v[i].z, 0) << i;
    EXPECT_FLOAT_EQ(v[i].u, (a.atlasX + expectA[i][2] * a.width) / s) << i;
    EXPECT_FLOAT_EQ(v[i].v, (a.atlasY + expectA[i][3] * a.height) / s) << i;
  }
  EXPECT_EQ(v[6].x, 11.0f + std::round(a.advance) + b.left);
  for (const Font::Vertex& q : font.vertices) {
    EXPECT_EQ(q.x, std::round(q.x));
    EXPECT_EQ(q.y, std::round(q.y));
  }
}

TEST_F(FontText, PenRoundsHalvesAwayFromZero) {
  struct Case {
    float x, y, pen, base;
  };
  for (const Case c :
       {Case{10.5f, 20.4f, 11, 20}, Case{-2.5f, -0.5f, -3, -1}, Case{3.49f, 7.5f, 3, 8}}) {
    font.vertices.clear();
    font.Add(U"I", c.x, c.y, 0);
    ASSERT_EQ(font.vertices.size(), 6u);
    EXPECT_EQ(font.vertices[0].x, c.pen + font.Find('I').left) << c.x;
    EXPECT_EQ(font.vertices[0].y, c.base + font.Find('I').top) << c.y;
  }
}

// The shadowed text queues what the two plain adds queue, byte for byte:
// texts with blanks (no cell, only a step) make the second pass close up.
TEST_F(FontText, AShadowedTextQueuesTheShadowThenTheTextAsTwoAddsDo) {
  struct Case {
    std::u32string text;
    float x, y, shadowY;
  };
  const Case cases[] = {{U"Hola", 10.5f, 20.4f, 21.4f},
                        {U"  a b  c ", -2.5f, 7.5f, 9.5f},
                        {U"   ", 3, 4, 5},
                        {U"x", 0.49999997f, -0.5f, 0.5f},
                        {U"\u00e1 \u00f1 \u2026", 100.25f, 30, 31.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(&c - cases));
    font.vertices.clear();
    const float plainWidth = font.Add(c.text, c.x, c.shadowY, 0);
    EXPECT_EQ(font.Add(c.text, c.x, c.y, 0x12AB34), plainWidth);
    const std::vector<Font::Vertex> two(font.vertices.begin(), font.vertices.end());
    font.vertices.clear();
    font.Add(U"before", 1, 2, 0xFFFFFF);  // the passes land after what was queued
    const size_t before = font.vertices.size();
    EXPECT_EQ(font.AddShadowed(c.text, c.x, c.y, c.shadowY, 0x12AB34), plainWidth);
    ASSERT_EQ(font.vertices.size(), before + two.size());
    EXPECT_TRUE(SameVertices(font.vertices.data() + before, two.data(), two.size()));
  }
}

// A centred text is measured while it is queued; it must land byte for byte
// where a plain add at x - Width / 2 puts it: halves, a start rounding to -0,
// blanks, a start far out, and one far enough out that floats stop holding
// whole pixels.
TEST_F(FontText, ACentredTextQueuesWhatAnAddAtHalfItsWidthLeftQueues) {
  struct Case {
    std::u32string text;
    float x, y;
  };
  const Case cases[] = {{U"Hola", 100.5f, 20.4f},
                        {U" a  b ", -2.5f, 7.5f},
                        {U"i", 0.2f, 3},  // starts left of zero, rounding to -0 or -1
                        {U"   ", 3, 4},
                        {U"Lejos", 4.19e6f, 5},  // just inside where starts add up exactly
                        {U"Lejos", 9.0e6f, 5},
                        {U"Lejos", -3.3e7f, 5},
                        {U"\u00e1 \u00f1 \u2026", 1000.25f, 30}};
  for (const Case& c : cases) {
    for (const bool shadow : {false, true}) {
      SCOPED_TRACE("case " + std::to_string(&c - cases) + (shadow ? " shadowed" : ""));
      font.vertices.clear();
      const float from = c.x - font.Width(c.text) / 2;
      if (shadow) {
        font.AddShadowed(c.text, from, c.y, c.y + 1, 0x12AB34);
      } else {
        font.Add(c.text, from, c.y, 0x12AB34);
      }
      const std::vector<Font::Vertex> expected(font.vertices.begin(), font.vertices.end());
      font.vertices.clear();
      font.Add(U"before", 1, 2, 0xFFFFFF);  // only the centred text moves
      const std::vector<Font::Vertex> before(font.vertices.begin(), font.vertices.end());
      if (shadow) {
        font.AddShadowedCentred(c.text, c.x, c.y, c.y + 1, 0x12AB34);
      } else {
        font.AddCentred(c.text, c.x, c.y, 0x12AB34);
      }
      ASSERT_EQ(font.vertices.size(), before.size() + expected.size());
      EXPECT_EQ(std::memcmp(font.vertices.data(), before.data(), before.size() * sizeof(Font::Vertex)),
                0);
      EXPECT_TRUE(SameVertices(font.vertices.data() + before.size(), expected.data(),
                               expected.size()));
    }
  }
}

// The queue grows as texts come: what was queued before survives each growth.
TEST_F(FontText, AGrowingQueueKeepsWhatWasQueuedBefore) {
  font.Add(U"primero", 5, 10, 0x00FF00);
  const std::vector<Font::Vertex> first(font.vertices.begin(), font.vertices.end());
  for (int i = 0; i < 200; ++i) font.AddShadowed(U"una linea de texto", 5, 30.0f + i, 31.0f + i, 0xFF);
  ASSERT_GT(font.vertices.size(), 200 * first.size());
  EXPECT_EQ(std::memcmp(font.vertices.data(), first.data(), first.size() * sizeof(Font::Vertex)), 0);
  font.vertices.shrink_to_fit();
  EXPECT_EQ(std::memcmp(font.vertices.data(), first.data(), first.size() * sizeof(Font::Vertex)), 0);
  font.vertices.clear();
  font.vertices.shrink_to_fit();
  EXPECT_TRUE(font.vertices.empty());
  font.Add(U"otra vez", 5, 10, 0x00FF00);
  EXPECT_FALSE(font.vertices.empty());
}

// Texts queued again in a later frame are taken from the last frame's
// placements: whatever moved, changed, came in between or was reloaded, the
// queue must hold what a font with no history queues for the same calls.
TEST_F(FontText, TextsQueuedAgainLandWhereAFontWithoutHistoryPutsThem) {
  enum Kind { kPlain, kShadowed, kCentred, kShadowedCentred };
  struct Call {
    Kind kind;
    std::u32string text;
    float x, y;
  };
  struct Frame {
    std::vector<std::vector<Call>> flushes;  // the calls between two flushes
    bool reload = false;
  };
  const std::vector<Call> usual = {{kPlain, U"Hola", 10, 20},
                                   {kShadowedCentred, U"mundo", 100.5f, 40},
                                   {kShadowed, U" a b ", 5, 60},
                                   {kCentred, U"fin", -20, 80}};
  std::vector<Call> moved = usual, changed = usual, longer = usual, far = usual, fewer = usual;
  moved[0].x = 11;            // the pen starts elsewhere
  moved[1].x = 130;           // a centred text moves as a whole
  changed[0].text = U"Hole";  // as long, other characters
  longer[0].text = U"Hola!";  // all that follows lies further on in the record
  far[1].x = 9.0e6f;          // placed from its start, as pixels stop adding up
  fewer.pop_back();
  std::vector<Call> inserted = usual;
  inserted.insert(inserted.begin(), Call{kShadowed, U"nuevo", 1, 2});
  // A text that grows ends the record: the characters after it ("defg")
  // still read as the old next texts' but were placed for other starts.
  const std::vector<Call> three = {{kPlain, U"ab", 10, 20}, {kPlain, U"cdef", 10, 40},
                                   {kPlain, U"gh", 10, 60}};
  const std::vector<Call> grown = {{kPlain, U"abc", 10, 20}};
  const std::vector<Call> after = {{kPlain, U"abc", 10, 20}, {kPlain, U"defg", 10, 40}};
  const std::vector<Frame> frames = {{{usual}},          {{usual}},
                                     {{moved}},          {{usual, usual}},
                                     {{changed}},        {{longer}},
                                     {{usual}},          {{far}},
                                     {{far}},            {{inserted}},
                                     {{fewer}},          {{usual}},
                                     {{usual}, true},    {{usual, moved}},
                                     {{three}},          {{grown}},
                                     {{after}}};
  const std::u32string every = U"Holamundo abfinenuv!cdegh";
  auto load = [&](Font& f) {
    std::string error;
    ASSERT_TRUE(f.Load(r6test::DejaVu("DejaVuSans.ttf"), 15, error, 0, 512)) << error;
    f.Add(every, 0, 0, 0);  // the same atlas places in every font
    f.vertices.clear();
  };
  auto queue = [](Font& f, const Call& c) {
    switch (c.kind) {
      case kPlain:
        f.Add(c.text, c.x, c.y, 0x12AB34);
        break;
      case kShadowed:
        f.AddShadowed(c.text, c.x, c.y, c.y + 1, 0x12AB34);
        break;
      case kCentred:
        f.AddCentred(c.text, c.x, c.y, 0x12AB34);
        break;
      case kShadowedCentred:
        f.AddShadowedCentred(c.text, c.x, c.y, c.y + 1, 0x12AB34);
        break;
    }
  };
  load(font);
  for (size_t n = 0; n < frames.size(); ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    if (frames[n].reload) load(font);
    Font fresh;
    load(fresh);
    for (const std::vector<Call>& calls : frames[n].flushes) {
      for (const Call& c : calls) {
        queue(font, c);
        queue(fresh, c);
      }
      ASSERT_EQ(font.vertices.size(), fresh.vertices.size());
      EXPECT_EQ(std::memcmp(font.vertices.data(), fresh.vertices.data(),
                            fresh.vertices.size() * sizeof(Font::Vertex)),
                0);
      font.Flush(0, program, sampler);
      fresh.Flush(0, program, sampler);
    }
    fresh.Destroy();
    EndFrame();
  }
}

TEST_F(FontText, SpacesQueueNothingButMoveThePenByTheirRoundedAdvance) {
  font.Add(U"   ", 0, 0, 0);
  EXPECT_TRUE(font.vertices.empty());
  font.Add(U"i i", 0, 30, 0);
  ASSERT_EQ(font.vertices.size(), 12u);
  const float step = std::round(font.Find('i').advance) + std::round(font.Find(' ').advance);
  EXPECT_EQ(font.vertices[6].x - font.vertices[0].x, step);
}

TEST_F(FontText, ColourIsStoredRedFirstAndAlwaysOpaque) {
  font.Add(U"x", 0, 0, 0xAB112233);
  ASSERT_EQ(font.vertices.size(), 6u);
  uint8_t bytes[4];
  std::memcpy(bytes, &font.vertices[0].abgr, 4);
  EXPECT_EQ(bytes[0], 0x11);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x33);
  EXPECT_EQ(bytes[3], 0xFF);
}

TEST_F(FontText, NothingIsQueuedWithoutAFace) {
  Font empty;
  empty.Add(U"abc", 0, 0, 0);
  EXPECT_TRUE(empty.vertices.empty());
  font.Add(U"", 0, 0, 0);
  EXPECT_TRUE(font.vertices.empty());
}

// The left edges of the glyph quads of one recorded draw, in order.
std::vector<float> QuadLefts(const r6gfx::rec::Draw& draw) {
  std::vector<float> lefts;
  for (uint32_t v = 0; v < draw.numVertices; v += 6) {
    lefts.push_back(draw.attribute(v, r6gfx::Attrib::Position, 0));
  }
  return lefts;
}

// Random lines in every shipped face at several sizes: a mark queued at
// x + Width(line) lands where it lands when queued in one piece with the
// line, its pen Width(line) from the line's rounded pen. A measure that
// drifts from the drawing puts what follows over the line's last glyphs or
// past a gap, so the blank before a following run is eaten or doubled.
TEST_F(FontText, WidthIsWhereTheDrawnLineEndsInEveryShippedFace) {
  const std::string folder = std::string(R6M_TEST_SOURCE_DIR) + "/../../../assets/fonts/";
  const char* const faces[] = {"NotoSans-400.ttf",        "NotoSans-700.ttf",
                               "Marcellus-400.ttf",       "Cinzel-700.ttf",
                               "BarlowCondensed-500.ttf", "BarlowCondensed-600.ttf",
                               "BarlowCondensed-700.ttf"};
  const float sizes[] = {9, 13.5f, 19.07f, 27.24f, 41.4f};
  const std::u32string pool =
      U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789      "
      U"\u00b7.,:;!\u00a1?\u00bf-+%/()[]\u00e1\u00e9\u00ed\u00f3\u00fa\u00f1\u00e7\u00df"
      U"\u00c1\u00c9\u00d1\u00dc\u2026\u00ab\u00bb";
  std::mt19937 random(30);
  for (const char* face : faces) {
    for (const float size : sizes) {
      SCOPED_TRACE(std::string(face) + " at " + std::to_string(size) + " px");
      Font shipped;
      std::string error;
      ASSERT_TRUE(shipped.Load(folder + face, size, error, 0, 1024)) << error;
      struct Line {
        std::u32string text;
        float x;
      };
      std::vector<Line> lines;
      for (int n = 0; n < 24; ++n) {
        Line line{{}, float(random() % 30000) / 100};
        const size_t length = 1 + random() % 30;
        for (size_t i = 0; i < length; ++i) line.text += pool[random() % pool.size()];
        shipped.Add(line.text + U"|", line.x, 50, 0xFFFFFF);
        shipped.Flush(0, program, sampler);
        shipped.Add(line.text, line.x, 50, 0xFFFFFF);
        shipped.Add(U"|", line.x + shipped.Width(line.text), 50, 0xFFFFFF);
        shipped.Flush(0, program, sampler);
        lines.push_back(std::move(line));
      }
      const r6gfx::rec::Frame& frame = EndFrame();
      ASSERT_EQ(frame.draws.size(), 2 * lines.size());
      const float bar = float(shipped.Find(U'|').left);
      for (size_t n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE("line " + std::to_string(n));
        const std::vector<float> whole = QuadLefts(frame.draws[2 * n]);
        const std::vector<float> pieces = QuadLefts(frame.draws[2 * n + 1]);
        EXPECT_EQ(pieces, whole);
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(whole.back() - bar - std::round(lines[n].x), shipped.Width(lines[n].text));
      }
    }
  }
}

TEST_F(FontText, FlushSubmitsEveryQueuedTextAsOneDrawWithTheAtlas) {
  font.Add(U"Hola", 5, 20, 0xFFFFFF);
  font.Add(U"mundo", 5, 40, 0xFF0000);
  const size_t queued = font.vertices.size();
  ASSERT_EQ(queued, 9u * 6u);
  font.Flush(3, program, sampler);
  EXPECT_TRUE(font.vertices.empty());
  font.Flush(3, program, sampler);  // nothing left: no second draw
  const r6gfx::rec::Frame& frame = EndFrame();
  ASSERT_EQ(frame.draws.size(), 1u);
  const r6gfx::rec::Draw& draw = frame.draws[0];
  EXPECT_EQ(draw.view, 3);
  EXPECT_EQ(draw.program, program);
  EXPECT_EQ(draw.numVertices, queued);
  EXPECT_EQ(draw.vertexSource, r6gfx::rec::Source::Transient);
  EXPECT_EQ(draw.state, r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);
  EXPECT_EQ(draw.depth, 0u);
  const r6gfx::rec::TextureBinding* atlas = draw.texture(0);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->texture, font.texture);
  EXPECT_EQ(atlas->sampler, sampler);
  EXPECT_EQ(atlas->samplerFlags,
            r6gfx::kSamplerPoint | r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
  EXPECT_EQ(draw.layout->stride, 24);
  EXPECT_FLOAT_EQ(draw.attribute(0, r6gfx::Attrib::Color0, 0), 1.0f);
  EXPECT_FLOAT_EQ(draw.attribute(uint32_t(queued) - 1, r6gfx::Attrib::Color0, 1), 0.0f);
}

// The queue keeps a record per glyph and writes the corners only when read
// or drawn: a read between two texts must not leave the second one out, and
// the draw must carry the very corners read.
TEST_F(FontText, TheDrawCarriesTheCornersReadFromTheQueueAfterEveryText) {
  font.Add(U"Hola", 5, 20, 0xFFFFFF);
  const std::vector<Font::Vertex> first(font.vertices.begin(), font.vertices.end());
  ASSERT_EQ(first.size(), 4u * 6u);
  font.Add(U"mundo", 5.5f, 40, 0xFF0000);
  ASSERT_EQ(font.vertices.size(), 9u * 6u);
  const std::vector<Font::Vertex> both(font.vertices.begin(), font.vertices.end());
  EXPECT_EQ(std::memcmp(both.data(), first.data(), first.size() * sizeof(Font::Vertex)), 0);
  EXPECT_EQ(both[24].x, 6.0f + float(font.Find('m').left));
  EXPECT_EQ(both[24].abgr, 0xFF0000FFu);
  font.Flush(0, program, sampler);
  const r6gfx::rec::Frame& frame = EndFrame();
  ASSERT_EQ(frame.draws.size(), 1u);
  ASSERT_EQ(frame.draws[0].vertices.size(), both.size() * sizeof(Font::Vertex));
  EXPECT_EQ(std::memcmp(frame.draws[0].vertices.data(), both.data(), frame.draws[0].vertices.size()),
            0);
}

TEST_F(FontText, FlushWithoutTransientSpaceDropsTheQueue) {
  // Use up the frame's transient space first.
  r6gfx::VertexLayout big;
  big.begin().add(r6gfx::Attrib::Position, 4, r6gfx::AttribType::Float).end();
  const uint32_t left = r6gfx::getAvailTransientVertexBuffer(UINT32_MAX, big);
  r6gfx::TransientVertexBuffer hog;
  r6gfx::allocTransientVertexBuffer(&hog, left, big);
  ASSERT_NE(hog.data, nullptr);
  font.Add(U"lost", 0, 10, 0);
  font.Flush(0, program, sampler);
  EXPECT_TRUE(font.vertices.empty());
  EXPECT_TRUE(EndFrame().draws.empty());
  font.Add(U"kept", 0, 10, 0);  // the next frame has room again
  font.Flush(0, program, sampler);
  EXPECT_EQ(EndFrame().draws.size(), 1u);
}

}  // namespace
