// Triangle counts and vertex positions of every shape, and the one draw of a
// flush, on the recording renderer; the fans' pixels beside fans from the
// centre on OpenGL (Mesa's software renderer).
#include "ui/kit/shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/math.h"
#include "gfx/readback.h"
#include "tests/gfx/draw_test_support.h"

namespace {

using r6m::Box;
using r6m::Paint;
using r6m::Shapes;

constexpr float kPi = 3.14159265358979f;
constexpr float kNear = 1e-3f;

size_t Triangles(const Shapes& s) { return s.vertices.size() / 3; }

double SignedArea(const Shapes& s, size_t first = 0) {
  double area = 0;
  for (size_t i = first; i + 2 < s.vertices.size(); i += 3) {
    const auto &a = s.vertices[i], &b = s.vertices[i + 1], &c = s.vertices[i + 2];
    area += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
  }
  return area;
}

float Distance(const Shapes::Vertex& v, float x, float y) { return std::hypot(v.x - x, v.y - y); }
float Distance(const Shapes::Point& p, float x, float y) { return std::hypot(p.x - x, p.y - y); }

// The outline of a batch holding one fan: its first point, then the second
// point of every triangle and the last triangle's third.
std::vector<Shapes::Point> Outline(const Shapes& s, size_t first = 0) {
  std::vector<Shapes::Point> out;
  if (s.vertices.size() < first + 3) return out;
  out.push_back({s.vertices[first].x, s.vertices[first].y});
  for (size_t i = first; i + 2 < s.vertices.size(); i += 3) {
    out.push_back({s.vertices[i + 1].x, s.vertices[i + 1].y});
  }
  out.push_back({s.vertices.back().x, s.vertices.back().y});
  return out;
}

// Every triangle of the batch shares the fan's first point.
bool OneFan(const Shapes& s) {
  for (size_t i = 0; i < s.vertices.size(); i += 3) {
    if (s.vertices[i].x != s.vertices[0].x || s.vertices[i].y != s.vertices[0].y) return false;
  }
  return true;
}

uint8_t AlphaOf(const Shapes& s) { return uint8_t(s.vertices.at(0).abgr >> 24); }

TEST(ShapesPaint, AlphaIsClampedAndRoundedAndColourGoesRedFirst) {
  struct Case {
    float alpha;
    uint8_t byte;
  };
  for (const Case c : {Case{1.7f, 255}, Case{-0.2f, 0}, Case{0.5f, 128}, Case{1, 255},
                       Case{0.2f, 51}, Case{NAN, 0}}) {
    EXPECT_EQ(r6m::PackPaint({0, c.alpha}) >> 24, c.byte) << c.alpha;
  }
  uint8_t bytes[4];
  const uint32_t abgr = r6m::PackPaint({0xAABBCC, 1});
  std::memcpy(bytes, &abgr, 4);
  EXPECT_EQ(bytes[0], 0xAA);
  EXPECT_EQ(bytes[1], 0xBB);
  EXPECT_EQ(bytes[2], 0xCC);
  EXPECT_EQ(bytes[3], 0xFF);
}

TEST(ShapesRoundRect, SquareCornersGiveTwoFillTrianglesCoveringTheBoxExactly) {
  Shapes s;
  s.RoundRect(Box{10, 20, 30, 40}, 0, Paint{0xFF0000, 1}, 0, Paint{0, 1});
  ASSERT_EQ(Triangles(s), 2u);
  EXPECT_NEAR(std::fabs(SignedArea(s)), 30.0 * 40.0, 1e-3);
  for (const auto& v : s.vertices) {
    EXPECT_GE(v.x, 10 - kNear);
    EXPECT_LE(v.x, 40 + kNear);
    EXPECT_GE(v.y, 20 - kNear);
    EXPECT_LE(v.y, 60 + kNear);
  }
  EXPECT_EQ(AlphaOf(s), 255);
}

TEST(ShapesRoundRect, BorderAndFillCountsFollowTheirPaintsAndWidths) {
  struct Case {
    float fillAlpha, border, borderAlpha;
    size_t triangles;
  };
  // The fill fans its 28 outline points from the first: 26 triangles.
  for (const Case c : {Case{0, 2, 1, 56}, Case{1, 2, 1, 82}, Case{1, 0, 1, 26}, Case{0, 0, 1, 0},
                       Case{1, 2, 0, 26}, Case{0, 2, 0, 0}}) {
    Shapes s;
    s.RoundRect(Box{0, 0, 50, 20}, 6, Paint{0xFFFFFF, c.fillAlpha}, c.border,
                Paint{0, c.borderAlpha});
    EXPECT_EQ(Triangles(s), c.triangles)
        << "fill " << c.fillAlpha << " border " << c.border << " at " << c.borderAlpha;
  }
}

TEST(ShapesRoundRect, BorderRingFillsExactlyTheSpaceBetweenTheContours) {
  Shapes s;
  s.RoundRect(Box{0, 0, 60, 30}, 0, Paint{0, 0}, 3, Paint{0xFFFFFF, 1});
  // Square corners: two triangles a side, none of the repeated corner points.
  ASSERT_EQ(Triangles(s), 8u);
  EXPECT_NEAR(std::fabs(SignedArea(s)), 60.0 * 30.0 - 54.0 * 24.0, 1e-2);
}

TEST(ShapesRoundRect, FourRadiiPutEachCornerOnItsOwnCircle) {
  const float radii[4] = {0, 4, 8, 12};
  const float borders[4] = {0, 0, 0, 0};
  const Box box{100, 50, 80, 40};
  Shapes s;
  s.RoundRect(box, radii, Paint{0xFFFFFF, 1}, borders, Paint{0, 0});
  // The square top-left corner is one point, the three round ones seven each.
  ASSERT_EQ(Triangles(s), 20u);
  ASSERT_TRUE(OneFan(s));
  const std::vector<Shapes::Point> outline = Outline(s);
  ASSERT_EQ(outline.size(), 22u);
  EXPECT_NEAR(outline[0].x, 100, kNear);
  EXPECT_NEAR(outline[0].y, 50, kNear);
  const float cx[4] = {100, 180 - 4, 180 - 8, 100 + 12}, cy[4] = {50, 50 + 4, 90 - 8, 90 - 12};
  const float start[4] = {kPi, 1.5f * kPi, 0, 0.5f * kPi};
  for (int corner = 1; corner < 4; ++corner) {
    for (int i = 0; i <= 6; ++i) {
      const auto& v = outline[size_t(1 + (corner - 1) * 7 + i)];
      const float a = start[corner] + i * (kPi / 2) / 6;
      EXPECT_NEAR(v.x, cx[corner] + radii[corner] * std::cos(a), kNear) << corner << " " << i;
      EXPECT_NEAR(v.y, cy[corner] + radii[corner] * std::sin(a), kNear) << corner << " " << i;
    }
  }
  // Clockwise on screen (y down) means a positive signed area here.
  EXPECT_GT(SignedArea(s), 0);
}

TEST(ShapesRoundRect, RadiiClampToHalfTheShorterSide) {
  Shapes s;
  s.RoundRect(Box{0, 0, 100, 20}, 50, Paint{0xFFFFFF, 1}, 0, Paint{0, 0});
  // A pill: the ends are half circles of radius 10 about (10, 10) and (90, 10);
  // where two corners meet at an end's middle their shared point counts once.
  const std::vector<Shapes::Point> outline = Outline(s);
  ASSERT_EQ(outline.size(), 26u);
  for (const Shapes::Point& p : outline) {
    if (p.x < 10 - kNear) {
      EXPECT_NEAR(Distance(p, 10, 10), 10, kNear);
    }
    if (p.x > 90 + kNear) {
      EXPECT_NEAR(Distance(p, 90, 10), 10, kNear);
    }
  }
  const double pill = 80.0 * 20.0 + kPi * 100.0;
  EXPECT_NEAR(SignedArea(s), pill, pill * 0.01);
}

TEST(ShapesRoundRect, InnerRadiusLosesTheWiderOfTheTwoBordersAtItsCorner) {
  const float radii[4] = {10, 10, 10, 10};
  const float borders[4] = {4, 2, 0, 0};
  Shapes s;
  s.RoundRect(Box{0, 0, 100, 50}, radii, Paint{0xFFFFFF, 1}, borders, Paint{0, 0});
  const std::vector<Shapes::Point> outline = Outline(s);
  ASSERT_EQ(outline.size(), 28u);
  // Inner top-left corner: radius 10 - max(4, 2) = 6 about (4 + 6, 2 + 6).
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(Distance(outline[i], 10, 8), 6, kNear);
  // Inner top-right: 10 - max(2, 0) = 8 about (100 - 8, 2 + 8).
  for (size_t i = 7; i < 14; ++i) EXPECT_NEAR(Distance(outline[i], 92, 10), 8, kNear);
  // Inner bottom-right keeps 10.
  for (size_t i = 14; i < 21; ++i) EXPECT_NEAR(Distance(outline[i], 90, 40), 10, kNear);
}

TEST(ShapesDisc, SegmentsFromAngleZeroOnTheCircle) {
  Shapes s;
  s.Disc(50, 60, 10, Paint{0x00FF00, 0.5f});
  const size_t n = size_t(r6m::DiscSegments(10));
  ASSERT_EQ(Triangles(s), n - 2);
  ASSERT_TRUE(OneFan(s));
  const std::vector<Shapes::Point> outline = Outline(s);
  ASSERT_EQ(outline.size(), n);
  for (size_t i = 0; i < n; ++i) {
    const float a = float(i) * 2 * kPi / float(n);
    EXPECT_NEAR(outline[i].x, 50 + 10 * std::cos(a), kNear);
    EXPECT_NEAR(outline[i].y, 60 + 10 * std::sin(a), kNear);
  }
  EXPECT_EQ(AlphaOf(s), 128);
}

// A chord of an n-gon sits r * (1 - cos(pi / n)) inside its circle.
double ChordGap(double r, int n) { return r * (1 - std::cos(3.14159265358979 / n)); }

TEST(ShapesDisc, SegmentsFollowTheRadiusWithinAQuarterPixel) {
  struct Case {
    float radius;
    int segments;  // where the tolerance alone doesn't decide it
  };
  // A 4-pixel minimap mark takes 8; a disc past about 81 px keeps 40.
  for (const Case c : {Case{0, 8}, Case{0.5f, 8}, Case{2, 8}, Case{3, 8}, Case{4, 0}, Case{7, 0},
                       Case{10, 0}, Case{22, 0}, Case{33, 0}, Case{47, 0}, Case{80, 0},
                       Case{82, 40}, Case{500, 40}, Case{-2, 8}, Case{NAN, 8}}) {
    const int n = r6m::DiscSegments(c.radius);
    EXPECT_EQ(n % 4, 0) << c.radius;
    if (c.segments) {
      EXPECT_EQ(n, c.segments) << c.radius;
      continue;
    }
    // Within the tolerance, and four fewer would not be.
    EXPECT_LE(ChordGap(c.radius, n), 0.25) << c.radius;
    EXPECT_GT(ChordGap(c.radius, n - 4), 0.25) << c.radius;
    Shapes s;
    s.Disc(0, 0, c.radius, Paint{0, 1});
    EXPECT_EQ(Triangles(s), size_t(n - 2)) << c.radius;
  }
}

TEST(ShapesArc, RingGaugesRunClockwiseFromTheTop) {
  struct Case {
    float fraction;
    size_t segments;
    float endAngle;
  };
  // The outer radius 22 takes 24 segments a turn: within a quarter pixel.
  ASSERT_EQ(r6m::TurnSegments(22, 48), 24);
  EXPECT_LE(ChordGap(22, 24), 0.25);
  EXPECT_GT(ChordGap(22, 20), 0.25);
  for (const Case c : {Case{0.25f, 6, 0}, Case{1.5f, 24, 1.5f * kPi}, Case{0.5f, 12, 0.5f * kPi},
                       Case{0.01f, 1, -0.5f * kPi + 0.02f * kPi}}) {
    Shapes s;
    s.Ring(100, 100, 20, 4, Paint{0xFFFFFF, 1}, c.fraction);
    ASSERT_EQ(Triangles(s), 2 * c.segments) << c.fraction;
    // Outer point at the start is straight up; the last outer point is the end.
    EXPECT_NEAR(s.vertices[0].x, 100, kNear);
    EXPECT_NEAR(s.vertices[0].y, 100 - 22, kNear);
    const auto& last = s.vertices[3 * (2 * c.segments - 2) + 1];
    EXPECT_NEAR(last.x, 100 + 22 * std::cos(c.endAngle), 2e-3f) << c.fraction;
    EXPECT_NEAR(last.y, 100 + 22 * std::sin(c.endAngle), 2e-3f) << c.fraction;
    // Inner corners lie on the inner radius.
    EXPECT_NEAR(Distance(s.vertices[2], 100, 100), 18, kNear);
  }
  // A large ring keeps 48 a turn.
  Shapes large;
  large.Ring(0, 0, 300, 4, Paint{0, 1}, 1);
  EXPECT_EQ(Triangles(large), 96u);
  Shapes none;
  none.Ring(0, 0, 10, 2, Paint{0, 1}, 0);
  none.Ring(0, 0, 10, 2, Paint{0, 1}, -3);
  none.Ring(0, 0, 10, 2, Paint{0, 1}, NAN);
  EXPECT_TRUE(none.vertices.empty());
}

TEST(ShapesArc, NegativeSweepTurnsCounterClockwise) {
  Shapes s;
  s.Arc(0, 0, 10, 2, Paint{0, 1}, 0, -kPi / 2);
  // The outer radius 11 takes 16 segments a turn, so 4 for the quarter.
  ASSERT_EQ(Triangles(s), 8u);
  // Second boundary: one segment of a 16th of a turn, counter-clockwise.
  const float a = -kPi / 8;
  EXPECT_NEAR(s.vertices[1].x, 11 * std::cos(a), kNear);
  EXPECT_NEAR(s.vertices[1].y, 11 * std::sin(a), kNear);
  EXPECT_LT(s.vertices[1].y, 0);  // above the start on screen
  Shapes zero;
  zero.Arc(0, 0, 10, 2, Paint{0, 1}, 1, 0);
  EXPECT_TRUE(zero.vertices.empty());
}

TEST(ShapesDiscLevel, FillsFromTheBottomUpToTheLevel) {
  Shapes half;
  half.DiscLevel(0, 0, 10, 0.5f, Paint{0xFFFFFF, 1});
  // Half of the 16 segments a turn of radius 10 takes.
  ASSERT_EQ(Triangles(half), 7u);
  for (const auto& v : half.vertices) EXPECT_GE(v.y, -kNear);  // below the centre line
  const double halfPolygon = 0.5 * 8 * 100 * std::sin(kPi / 8);
  EXPECT_NEAR(std::fabs(SignedArea(half)), halfPolygon, 1e-2);

  Shapes low;
  low.DiscLevel(0, 0, 10, 0.25f, Paint{0xFFFFFF, 1});
  for (const auto& v : low.vertices) EXPECT_GE(v.y, 5 - kNear);  // chord at r * (1 - 2 * 0.25)

  Shapes full, disc;
  full.DiscLevel(3, 4, 10, 1, Paint{0x123456, 1});
  disc.Disc(3, 4, 10, Paint{0x123456, 1});
  ASSERT_EQ(full.vertices.size(), disc.vertices.size());
  EXPECT_EQ(std::memcmp(full.vertices.data(), disc.vertices.data(),
                        disc.vertices.size() * sizeof(Shapes::Vertex)),
            0);
  Shapes over;
  over.DiscLevel(3, 4, 10, 2, Paint{0x123456, 1});
  EXPECT_EQ(over.vertices.size(), disc.vertices.size());

  Shapes none;
  none.DiscLevel(0, 0, 10, 0, Paint{0, 1});
  none.DiscLevel(0, 0, 10, -1, Paint{0, 1});
  EXPECT_TRUE(none.vertices.empty());
}

TEST(ShapesLine, BandOfTheWidthWithSquareEndsAtThePoints) {
  Shapes s;
  s.Line(0, 0, 10, 0, 4, Paint{0xFFFFFF, 1});
  ASSERT_EQ(Triangles(s), 2u);
  const float expected[6][2] = {{0, 2}, {10, 2}, {10, -2}, {0, 2}, {10, -2}, {0, -2}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(s.vertices[i].x, expected[i][0], kNear) << i;
    EXPECT_NEAR(s.vertices[i].y, expected[i][1], kNear) << i;
  }
  Shapes slanted;
  slanted.Line(1, 1, 4, 5, 2, Paint{0, 1});
  EXPECT_NEAR(std::fabs(SignedArea(slanted)), 5.0 * 2.0, 1e-3);
  Shapes none;
  none.Line(3, 3, 3, 3, 5, Paint{0, 1});
  EXPECT_TRUE(none.vertices.empty());
}

TEST(ShapesLine, TransparentPaintStillAppendsItsTriangles) {
  Shapes s;
  s.Disc(0, 0, 5, Paint{0, 0});
  s.Line(0, 0, 1, 1, 1, Paint{0, 0});
  EXPECT_EQ(Triangles(s), size_t(r6m::DiscSegments(5)) - 2 + 2);
}

// A fan from the outline's first point against the centre's fan of the same
// outline: both cover each pixel once, so half-transparent shapes over black
// come out the same byte for byte. Fractional places, the smallest discs
// and square corners are where a wrong fan or a doubled edge would show.
TEST(ShapesOnOpenGl, FansFromTheOutlineDrawTheCentresFansPixels) {
  constexpr uint16_t kSize = 128;
  std::string error;
  if (!r6test::StartOpenGl(kSize, error)) GTEST_SKIP() << "no headless OpenGL context: " << error;
  const r6test::RendererStop stop;
  const r6gfx::ProgramHandle program = r6gfx::loadProgram("vs_color", "fs_color", error);
  ASSERT_TRUE(r6gfx::isValid(program)) << error;

  struct Drawn {
    Shapes shape;
    float cx, cy;  // where the centre's fan starts
  };
  std::vector<Drawn> drawn;
  const Paint paint{0xFF8040, 0.5f};
  const float radii[] = {0.6f, 1.3f, 2, 2.5f, 3.7f, 4, 6.2f, 9.7f};
  for (size_t k = 0; k < std::size(radii); ++k) {
    const float cx = 8.5f + 14.0f * float(k) + 0.25f * float(k % 3), cy = 10.3f + 0.5f * float(k % 2);
    drawn.push_back({Shapes(), cx, cy});
    drawn.back().shape.Disc(cx, cy, radii[k], paint);
  }
  drawn.push_back({Shapes(), 40, 50});
  drawn.back().shape.Disc(40, 50, 22.4f, paint);
  struct Rect {
    Box box;
    float radii[4];
  };
  const Rect rects[] = {{{70.5f, 30.25f, 20, 11}, {0, 0, 0, 0}},
                        {{95, 30, 28.5f, 17}, {6, 6, 6, 6}},
                        {{68.25f, 52.5f, 55, 12}, {40, 40, 40, 40}},
                        {{4, 80, 50, 40}, {0, 4, 8, 12}},
                        {{60.6f, 72.4f, 30, 30}, {0.3f, 0.3f, 0.3f, 0.3f}},
                        {{96.5f, 72, 26, 50}, {13, 0, 13, 0}}};
  const float none[4] = {0, 0, 0, 0};
  for (const Rect& r : rects) {
    drawn.push_back({Shapes(), r.box.x + r.box.w / 2, r.box.y + r.box.h / 2});
    drawn.back().shape.RoundRect(r.box, r.radii, paint, none, Paint{0, 0});
  }

  auto draw = [&](bool fromCentre) -> std::vector<uint8_t> {
    r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth, 0x000000FF);
    Shapes batch;
    for (const Drawn& d : drawn) {
      EXPECT_TRUE(OneFan(d.shape));
      if (!fromCentre) {
        batch.vertices.insert(batch.vertices.end(), d.shape.vertices.begin(), d.shape.vertices.end());
        continue;
      }
      const std::vector<Shapes::Point> outline = Outline(d.shape);
      const uint32_t abgr = d.shape.vertices[0].abgr;
      for (size_t k = 0; k < outline.size(); ++k) {
        const Shapes::Point& a = outline[k];
        const Shapes::Point& b = outline[(k + 1) % outline.size()];
        batch.Triangle(d.cx, d.cy, a.x, a.y, b.x, b.y, abgr);
      }
    }
    batch.Flush(0, program);
    r6gfx::frame();
    std::vector<uint8_t> rgba;
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(r6gfx::readBackBuffer(rgba, w, h, error)) << error;
    return rgba;
  };
  const std::vector<uint8_t> fans = draw(false), centres = draw(true);
  ASSERT_EQ(fans.size(), size_t(kSize) * kSize * 4);
  ASSERT_EQ(centres.size(), fans.size());
  size_t painted = 0, differing = 0;
  for (size_t k = 0; k < fans.size(); k += 4) {
    painted += centres[k] != 0 ? 1 : 0;
    differing += std::memcmp(&fans[k], &centres[k], 4) != 0 ? 1 : 0;
  }
  EXPECT_GT(painted, 5000u);
  EXPECT_EQ(differing, 0u) << "of " << painted << " painted pixels";
  r6gfx::destroy(program);
  r6gfx::frame();
}

class ShapesFlush : public r6test::Recording {
 protected:
  void SetUp() override {
    Recording::SetUp();
    std::string error;
    program = r6gfx::loadProgram("vs_color", "fs_color", error);
    ASSERT_TRUE(r6gfx::isValid(program)) << error;
  }
  void TearDown() override {
    r6gfx::destroy(program);
    Recording::TearDown();
  }
  r6gfx::ProgramHandle program;
};

TEST_F(ShapesFlush, WholeBatchIsOneDrawWithMultisamplingAndItEmpties) {
  Shapes s;
  s.RoundRect(Box{0, 0, 40, 20}, 5, Paint{0x336699, 0.8f}, 1, Paint{0xFFFFFF, 1});
  s.Disc(10, 10, 4, Paint{0xFF0000, 1});
  s.Line(0, 0, 5, 5, 1, Paint{0, 1});
  const size_t count = s.vertices.size();
  s.Flush(2, program);
  EXPECT_TRUE(s.vertices.empty());
  s.Flush(2, program);
  const r6gfx::rec::Frame& frame = EndFrame();
  ASSERT_EQ(frame.draws.size(), 1u);
  const r6gfx::rec::Draw& draw = frame.draws[0];
  EXPECT_EQ(draw.view, 2);
  EXPECT_EQ(draw.numVertices, count);
  EXPECT_EQ(draw.layout->stride, 16);
  EXPECT_EQ(draw.state, r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha | r6gfx::kStateMsaa);
  EXPECT_TRUE(draw.textures.empty());
  EXPECT_NEAR(draw.attribute(0, r6gfx::Attrib::Color0, 3), 0.8f, 0.003f);
  EXPECT_NEAR(draw.attribute(0, r6gfx::Attrib::Color0, 0), 0x33 / 255.0f, 1e-6f);
}

TEST_F(ShapesFlush, ShortTransientSpaceDropsTheBatchAndStillEmptiesIt) {
  r6gfx::VertexLayout big;
  big.begin().add(r6gfx::Attrib::Position, 4, r6gfx::AttribType::Float).end();
  r6gfx::TransientVertexBuffer hog;
  r6gfx::allocTransientVertexBuffer(&hog, r6gfx::getAvailTransientVertexBuffer(UINT32_MAX, big),
                                    big);
  ASSERT_NE(hog.data, nullptr);
  Shapes s;
  s.Disc(0, 0, 5, Paint{0, 1});
  s.Flush(0, program);
  EXPECT_TRUE(s.vertices.empty());
  EXPECT_TRUE(EndFrame().draws.empty());
}

}  // namespace
