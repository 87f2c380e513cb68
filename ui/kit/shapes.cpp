/*
 * Turns panels, discs, arcs and lines into flat-coloured triangles appended to one vertex vector,
 * which Flush submits as a single draw and then empties. Filled outlines are laid out as points
 * and go through Fan; borders, arcs and levelled discs reserve room with Grow and fill it with
 * Put. Triangles keep the order of the calls, so later shapes lie over earlier ones. The
 * unit-circle tables are built on first use and shared by all batches.
 */
#include "ui/kit/shapes.h"

#include "base/math_constants.h"
#include "ui/kit/draw_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace r6m {

namespace {

// Contour's start steps count in a turn of 4 x 6 = 24 steps (12 is pi), so a change here means
// changing them and kContour as well.
constexpr int kCornerSteps = 6;  // segments per rounded corner
constexpr int kContour = 28;     // 7 points for each of four corners
// A round edge gets enough segments to stay within a quarter pixel of its
// circle, in steps of four between these, so a small disc costs 8 triangles
// while a large one keeps its round edge. A software rasteriser pays its
// set-up per triangle, whatever the triangle's size.
constexpr int kMinDiscSegments = 8;
// Must be a multiple of four, because the disc tables are indexed by segments / 4.
constexpr int kMaxDiscSegments = 40;
constexpr double kDiscTolerance = 0.25;
constexpr int kMostArcSegmentsPerTurn = 48;
constexpr int kMostLevelSegmentsPerTurn = 64;
constexpr double kMaxArcSegments = kMostArcSegmentsPerTurn * 1024.0;

using Point = Shapes::Point;

bool Same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

// Unit-circle points at fixed angles, so the common shapes cost no sin or cos.
template <int N>
struct UnitCircle {
  std::array<Point, N> at;
  UnitCircle() {
    for (int i = 0; i < N; ++i) {
      const double a = 2.0 * 3.14159265358979323846 * i / N;
      at[i] = {float(std::cos(a)), float(std::sin(a))};
    }
  }
};

const UnitCircle<4 * kCornerSteps>& CornerCircle() {
  static const UnitCircle<4 * kCornerSteps> circle;
  return circle;
}

// Unit-circle points for every disc segment count, built once.
struct DiscCircles {
  // Row n / 4 holds the n points of that count; rows 0 and 1 stay zero, as no disc has fewer than
  // 8 segments.
  std::array<std::array<Point, kMaxDiscSegments>, kMaxDiscSegments / 4 + 1> at{};
  DiscCircles() {
    for (int n = kMinDiscSegments; n <= kMaxDiscSegments; n += 4) {
      for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / n;
        at[size_t(n / 4)][size_t(i)] = {float(std::cos(a)), float(std::sin(a))};
      }
    }
  }
};

const Point* DiscCircle(int segments) {
  static const DiscCircles circles;
  return circles.at[size_t(segments / 4)].data();
}

// The outline of a rounded rectangle, clockwise from the left end of the
// top-left corner: seven points per corner, radii clamped to half a side.
void Contour(float x0, float y0, float x1, float y1, const float* radii, Point* out) {
  const float hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
  // Corner centres sit inset by the radius; starts are pi, 3pi/2, 0, pi/2.
  const int startStep[4] = {12, 18, 0, 6};
  const float sx[4] = {1, -1, -1, 1}, sy[4] = {1, 1, -1, -1};
  const float cornerX[4] = {x0, x1, x1, x0}, cornerY[4] = {y0, y0, y1, y1};
  const auto& circle = CornerCircle().at;
  for (int corner = 0; corner < 4; ++corner) {
    // A 20 x 10 box with radius 8 gets 5, which makes its short sides half circles. The floor of 0
    // also covers a box of negative size, whose half sides are below 0.
    const float r = std::max(0.0f, std::min({radii[corner], hw, hh}));
    const float cx = cornerX[corner] + sx[corner] * r, cy = cornerY[corner] + sy[corner] * r;
    for (int i = 0; i <= kCornerSteps; ++i) {
      // The top-right corner starts at step 18 and ends at 24, which wraps to point 0.
      const Point& u = circle[(startStep[corner] + i) % (4 * kCornerSteps)];
      out[corner * (kCornerSteps + 1) + i] = {cx + r * u.x, cy + r * u.y};
    }
  }
}

// Moves the caller's pointer on by one triangle; the caller must have reserved the room with Grow.
void Put(Shapes::Vertex*& out, float x0, float y0, float x1, float y1, float x2, float y2,
         uint32_t abgr) {
  out[0] = {x0, y0, 0, abgr};
  out[1] = {x1, y1, 0, abgr};
  out[2] = {x2, y2, 0, abgr};
  out += 3;
}

}  // namespace

// Swaps red and blue on the way: 0x3F6F95 at alpha 1 becomes 0xFF956F3F. std::clamp lets NaN
// through, so it is caught before rounding and becomes fully transparent.
uint32_t PackPaint(Paint paint) {
  const float a = std::clamp(paint.alpha, 0.0f, 1.0f);
  const uint32_t alpha = std::isnan(a) ? 0 : uint32_t(std::lround(a * 255.0f));
  const uint32_t c = paint.color;
  return alpha << 24 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

r6gfx::VertexLayout ShapeVertexLayout() {
  r6gfx::VertexLayout layout;
  layout.begin()
      .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::Color0, 4, r6gfx::AttribType::Uint8, true)
      .end();
  return layout;
}

Shapes::Shapes() : layout(ShapeVertexLayout()) {}

// The pointer holds only until the next Grow, which may move the vector. Callers write all the
// vertices they asked for or cut off the rest, as RoundRect does.
Shapes::Vertex* Shapes::Grow(size_t count) {
  const size_t at = vertices.size();
  vertices.resize(at + count);
  return vertices.data() + at;
}

// Takes at most 40 points, the size of `kept`.
void Shapes::Fan(const Point* contour, int count, uint32_t abgr) {
  // A convex outline fanned from its first point covers the same pixels as one
  // fanned from its centre with two triangles fewer; repeated points (square
  // corners) are left out, so a plain rectangle is two triangles.
  Point kept[kContour > kMaxDiscSegments ? kContour : kMaxDiscSegments];
  int n = 0;
  for (int k = 0; k < count; ++k) {
    if (n == 0 || !Same(contour[k], kept[n - 1])) kept[n++] = contour[k];
  }
  while (n > 1 && Same(kept[n - 1], kept[0])) --n;
  // Fewer than three distinct points enclose no area. Otherwise n points give n - 2 triangles, so
  // an 8-segment disc takes 6.
  if (n < 3) return;
  Vertex* out = Grow(3 * size_t(n - 2));
  for (int k = 1; k + 1 < n; ++k) {
    Put(out, kept[0].x, kept[0].y, kept[k].x, kept[k].y, kept[k + 1].x, kept[k + 1].y, abgr);
  }
}

void Shapes::Triangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t abgr) {
  Vertex* out = Grow(3);
  Put(out, x0, y0, x1, y1, x2, y2, abgr);
}

void Shapes::RoundRect(const Box& box, const float (&radii)[4], Paint fill,
                       const float (&borders)[4], Paint border) {
  float inner[4];
  for (int i = 0; i < 4; ++i) {
    // The inner corner loses the wider of the two borders that meet there: radius 8 between a left
    // border of 2 and a top one of 3 leaves 5.
    inner[i] = std::max(0.0f, radii[i] - std::max(borders[i], borders[(i + 1) % 4]));
  }
  const float left = box.x + borders[0], top = box.y + borders[1];
  const float right = box.x + box.w - borders[2], bottom = box.y + box.h - borders[3];
  Point in[kContour];
  Contour(left, top, right, bottom, inner, in);
  if (fill.alpha > 0) Fan(in, kContour, PackPaint(fill));
  const bool anyBorder = borders[0] > 0 || borders[1] > 0 || borders[2] > 0 || borders[3] > 0;
  if (border.alpha > 0 && anyBorder) {
    const uint32_t abgr = PackPaint(border);
    Point out[kContour];
    Contour(box.x, box.y, box.x + box.w, box.y + box.h, radii, out);
    // Both contours have the same number of points, so point k of one pairs with point k of the
    // other and each step is a quad of two triangles. This reserves the most that can be needed; a
    // square-cornered frame keeps only 8 triangles, and the resize below cuts off the rest.
    Vertex* v = Grow(6 * kContour);
    for (int k = 0; k < kContour; ++k) {
      const int n = (k + 1) % kContour;
      // Where a square corner repeats a point the triangle has no area.
      if (!Same(out[k], out[n])) Put(v, out[k].x, out[k].y, out[n].x, out[n].y, in[n].x, in[n].y, abgr);
      if (!Same(in[k], in[n])) Put(v, out[k].x, out[k].y, in[n].x, in[n].y, in[k].x, in[k].y, abgr);
    }
    vertices.resize(size_t(v - vertices.data()));
  }
}

void Shapes::RoundRect(const Box& box, float radius, Paint fill, float borderWidth, Paint border) {
  const float radii[4] = {radius, radius, radius, radius};
  const float borders[4] = {borderWidth, borderWidth, borderWidth, borderWidth};
  RoundRect(box, radii, fill, borders, border);
}

// Radii up to about 3.28 take 8 segments, as does NaN through the negated test; with `most` at 40,
// radii from about 81 take 40. Between them, radius 20 wants 19.85 and gets 20. `most` must itself
// be a multiple of four to keep the step.
int TurnSegments(float r, int most) {
  const double radius = std::fabs(double(r));
  // A chord of a segment of angle 2*pi/n sits r*(1 - cos(pi/n)) inside the circle.
  if (!(radius > kDiscTolerance / (1 - std::cos(kPi / kMinDiscSegments)))) return kMinDiscSegments;
  if (!(radius < kDiscTolerance / (1 - std::cos(kPi / most)))) return most;
  const double wanted = kPi / std::acos(1 - kDiscTolerance / radius);
  return std::clamp(4 * int(std::ceil(wanted / 4)), kMinDiscSegments, most);
}

int DiscSegments(float r) { return TurnSegments(r, kMaxDiscSegments); }

void Shapes::Disc(float cx, float cy, float r, Paint paint) {
  const uint32_t abgr = PackPaint(paint);
  const int segments = DiscSegments(r);
  const Point* circle = DiscCircle(segments);
  Point rim[kMaxDiscSegments];
  for (int i = 0; i < segments; ++i) rim[i] = {cx + r * circle[i].x, cy + r * circle[i].y};
  Fan(rim, segments, abgr);
}

void Shapes::Arc(float cx, float cy, float r, float width, Paint paint, float start, float sweep) {
  if (sweep == 0 || !std::isfinite(sweep) || !std::isfinite(start)) return;
  const float outer = r + width / 2, inner = r - width / 2;
  // The edge farther from the centre needs the most segments; inner is negative when the width
  // exceeds twice the radius, hence the absolute values.
  const double perTurn = TurnSegments(std::max(std::fabs(outer), std::fabs(inner)),
                                      kMostArcSegmentsPerTurn);
  const double wanted = std::ceil(std::fabs(double(sweep)) * perTurn / (2 * kPi));
  // Clamped while still a double, since a huge sweep would not fit an int. At 20 segments a turn,
  // a sweep of 1 radian wants 3.18 and gets 4.
  const int n = int(std::clamp(wanted, 1.0, kMaxArcSegments));
  const uint32_t abgr = PackPaint(paint);
  float ca = std::cos(start), sa = std::sin(start);
  Vertex* out = Grow(6 * size_t(n));
  for (int i = 0; i < n; ++i) {
    // Each angle is worked out from the start, so rounding does not add up, and its sine and
    // cosine carry over to the next segment so that neighbours share exact corners.
    const float b = start + sweep * float(i + 1) / float(n);
    const float cb = std::cos(b), sb = std::sin(b);
    Put(out, cx + outer * ca, cy + outer * sa, cx + outer * cb, cy + outer * sb, cx + inner * cb,
        cy + inner * sb, abgr);
    Put(out, cx + outer * ca, cy + outer * sa, cx + inner * cb, cy + inner * sb, cx + inner * ca,
        cy + inner * sa, abgr);
    ca = cb;
    sa = sb;
  }
}

void Shapes::Ring(float cx, float cy, float r, float width, Paint paint, float fraction) {
  // A fraction of 0 gives no sweep and NaN a non-finite one; Arc draws nothing for either.
  Arc(cx, cy, r, width, paint, -kPi / 2, std::clamp(fraction, 0.0f, 1.0f) * 2 * kPi);
}

void Shapes::DiscLevel(float cx, float cy, float r, float level, Paint paint) {
  if (!(level > 0)) return;
  if (level >= 1) {
    Disc(cx, cy, r, paint);
    return;
  }
  const uint32_t abgr = PackPaint(paint);
  // The angle of the chord's right end, with y growing downwards. Level 0.25 gives asin(0.5), 30
  // degrees, and a span of 120 degrees, so the chord lies r / 2 below the centre.
  const float alpha = std::asin(1 - 2 * level);
  const float span = kPi - 2 * alpha;
  const int perTurn = TurnSegments(r, kMostLevelSegmentsPerTurn);
  // Two segments are the least that make a triangle, and perTurn is at most 64, which fits the 65
  // points of `p`.
  const int n = std::clamp(int(std::ceil(span * float(perTurn) / (2 * kPi))), 2, perTurn);
  Point p[kMostLevelSegmentsPerTurn + 1];
  for (int i = 0; i <= n; ++i) {
    const float a = alpha + span * float(i) / float(n);
    p[i] = {cx + r * std::cos(a), cy + r * std::sin(a)};
  }
  Vertex* out = Grow(3 * size_t(n - 1));
  for (int i = 1; i < n; ++i) {
    Put(out, p[0].x, p[0].y, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, abgr);
  }
}

void Shapes::Line(float x0, float y0, float x1, float y1, float width, Paint paint) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0)) return;
  // Half the width at right angles to the line: from (0, 0) to (10, 0) with width 4 this is (0,
  // 2), a band from y -2 to 2. The length test above keeps the division from being by zero.
  const float ox = -dy / length * width / 2, oy = dx / length * width / 2;
  const uint32_t abgr = PackPaint(paint);
  Triangle(x0 + ox, y0 + oy, x1 + ox, y1 + oy, x1 - ox, y1 - oy, abgr);
  Triangle(x0 + ox, y0 + oy, x1 - ox, y1 - oy, x0 - ox, y0 - oy, abgr);
}

bool Shapes::Flush(uint16_t view, r6gfx::ProgramHandle program, uint64_t state) {
  const bool submitted =
      SubmitShapeVertices(view, program, state, layout, vertices.data(), vertices.size());
  // Emptied even when the submit failed, so that a dropped batch does not come back with the next
  // flush.
  vertices.clear();
  return submitted;
}

bool SubmitShapeVertices(uint16_t view, r6gfx::ProgramHandle program, uint64_t state,
                         const r6gfx::VertexLayout& layout, const Shapes::Vertex* vertices,
                         size_t size) {
  const uint32_t count = uint32_t(size);
  if (count == 0) return true;
  // Checked before allocating, so a batch is drawn whole or not at all.
  if (r6gfx::getAvailTransientVertexBuffer(count, layout) < count) return false;
  r6gfx::TransientVertexBuffer buffer;
  r6gfx::allocTransientVertexBuffer(&buffer, count, layout);
  if (!buffer.data) return false;
  // The buffer has its own copy, so the caller may clear its vertices straight after, as Flush
  // does.
  std::memcpy(buffer.data, vertices, size_t(count) * sizeof(Shapes::Vertex));
  r6gfx::setVertexBuffer(0, &buffer);
  r6gfx::setState(state);
  ApplyDrawClip();
  r6gfx::submit(view, program, 0, r6gfx::kDiscardAll);
  return true;
}

}  // namespace r6m
