#pragma once
// The pixels a recorded draw covers, whatever its program: where a shape, a
// board or a run of text landed.
#include <algorithm>
#include <cstdint>

#include "gfx/recording.h"
#include "ui/kit/draw_types.h"

namespace r6test {

// The box its vertices span.
inline r6m::Box Span(const r6gfx::rec::Draw& d) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (uint32_t v = 0; v < d.numVertices; ++v) {
    const float x = d.attribute(v, r6gfx::Attrib::Position, 0);
    const float y = d.attribute(v, r6gfx::Attrib::Position, 1);
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace r6test
