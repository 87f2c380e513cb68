/*
 * Gathers dots as single point vertices until Flush submits them together.
 */
#include "ui/kit/dots.h"

namespace r6m {

Dots::Dots() : layout(ShapeVertexLayout()) {}

void Dots::Add(float cx, float cy, float r, Paint paint) {
  // Written this way round so that a NaN radius is refused too.
  if (!(r > 0)) return;
  vertices.push_back({cx, cy, 2 * r, PackPaint(paint)});
}

bool Dots::Flush(uint16_t view, r6gfx::ProgramHandle program, uint64_t state) {
  const bool submitted = SubmitShapeVertices(view, program, state | r6gfx::kStatePtPoints, layout,
                                             vertices.data(), vertices.size());
  // Emptied even after a failed submit, so dropped dots never reach a later flush.
  vertices.clear();
  return submitted;
}

}  // namespace r6m
