#pragma once
// A batch of flat-coloured triangles in screen pixels (rounded panels,
// discs, rings, arcs, levelled discs, lines), drawn with one draw call per
// flush. The segments of discs, arcs and levelled discs follow their radius
// in pixels; the other shapes' counts are fixed.
// Main thread only (the rendering thread).
#include <cstdint>
#include <vector>

#include "gfx/gfx.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/uninitialised_allocator.h"

namespace r6m {

class Shapes {
 public:
  // One corner: screen pixels (z always 0) and colour, red in the lowest byte.
  struct Vertex {
    float x, y, z;
    uint32_t abgr;
  };
  static_assert(sizeof(Vertex) == 16);
  struct Point {
    float x, y;
  };

  // Builds the layout only, so a batch may exist before the renderer starts.
  Shapes();

  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, uint32_t abgr);
  // radii: top-left, top-right, bottom-right, bottom-left; borders: left,
  // top, right, bottom. The fill covers the inside of the border only.
  // Arrays by reference keep a literal 0 radius from reading as a pointer.
  void RoundRect(const Box& box, const float (&radii)[4], Paint fill, const float (&borders)[4],
                 Paint border);
  void RoundRect(const Box& box, float radius, Paint fill, float borderWidth, Paint border);
  void Disc(float cx, float cy, float r, Paint paint);
  // A band of the width centred on radius r from angle start over sweep
  // (radians; positive turns clockwise on screen, -pi/2 is up).
  void Arc(float cx, float cy, float r, float width, Paint paint, float start, float sweep);
  // Clockwise from the top over clamp(fraction, 0, 1) of a turn.
  void Ring(float cx, float cy, float r, float width, Paint paint, float fraction);
  // The disc below a horizontal chord, filled up to the fraction of its height.
  void DiscLevel(float cx, float cy, float r, float level, Paint paint);
  // A band between two points with square ends at them.
  void Line(float x0, float y0, float x1, float y1, float width, Paint paint);
  // Draws the batch with a colour-only program and empties it; when the
  // frame's transient space is short the batch is dropped.
  // True when the batch was submitted (an empty one counts).
  bool Flush(uint16_t view, r6gfx::ProgramHandle program,
             uint64_t state = r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha | r6gfx::kStateMsaa);

  r6gfx::VertexLayout layout;
  std::vector<Vertex, UninitialisedAllocator<Vertex>> vertices;  // three per triangle

 private:
  // Room for count more vertices at the end of the batch.
  Vertex* Grow(size_t count);
  // A convex outline, clockwise on screen, as triangles of one colour.
  void Fan(const Point* contour, int count, uint32_t abgr);
};

// The layout of `Shapes::Vertex`: position, then the packed colour.
r6gfx::VertexLayout ShapeVertexLayout();

// Submits the vertices as one draw from the frame's transient space; false
// when the space is short (nothing drawn). No vertices count as submitted.
bool SubmitShapeVertices(uint16_t view, r6gfx::ProgramHandle program, uint64_t state,
                         const r6gfx::VertexLayout& layout, const Shapes::Vertex* vertices,
                         size_t size);

// Paint to a vertex colour: alpha clamped to 0..1 and rounded to 0..255.
uint32_t PackPaint(Paint paint);

// The segments a whole turn of radius r pixels takes: 8 up to `most` in
// steps of four, enough for the polygon's edge to stay within a quarter pixel
// of the circle. Arcs and levelled discs take their share of a turn.
int TurnSegments(float r, int most);
// A disc's: TurnSegments(r, 40).
int DiscSegments(float r);

}  // namespace r6m
