#pragma once
// A batch of round flat-coloured dots in screen pixels, one point each,
// drawn with one draw call per flush. A software rasteriser pays its set-up
// per primitive, so a dot costs one where a polygon disc costs six to ten.
// Main thread only (the rendering thread).
#include <cstdint>
#include <vector>

#include "gfx/gfx.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/shapes.h"

namespace r6m {

class Dots {
 public:
  Dots();

  // A disc of radius r centred on (cx, cy).
  void Add(float cx, float cy, float r, Paint paint);
  // Draws the batch with the dot program and empties it; when the frame's
  // transient space is short the batch is dropped. True when the batch was
  // submitted (an empty one counts).
  bool Flush(uint16_t view, r6gfx::ProgramHandle program,
             uint64_t state = r6gfx::kStateWriteRgb | r6gfx::kStateBlendAlpha);

  r6gfx::VertexLayout layout;
  // One a dot: its centre, its diameter as z, its colour.
  std::vector<Shapes::Vertex> vertices;
};

}  // namespace r6m
