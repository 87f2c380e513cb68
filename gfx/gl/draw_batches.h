#pragma once
// Internal: the order of a frame's draws as the OpenGL backend issues them. A
// software rasteriser pays for every draw and every change of texture or
// uniform on the submitting thread, so draws that look alike are gathered
// into one: those that follow on in the transient buffer, and flat 2D draws
// that may move back past draws whose pixels they do not share.
#include <cstdint>
#include <vector>

#include "gfx/render_state.h"

namespace r6gfx::detail {

// A gathered run of draws while planning: its first draw, the screen
// rectangle of all of them (when known) and its vertex ranges.
struct PlannedRun {
  DrawCall call;
  float box[4] = {};  // x0, y0, x1, y1 of its vertex positions
  bool boxKnown = false;
  uint32_t head = 0, tail = 0;  // into DrawPlan::pieces
};

struct PlannedPiece {
  uint32_t start = 0, count = 0, next = 0;
};

struct DrawPlan {
  std::vector<DrawCall> calls;  // in drawing order, view by view as `order` gives them
  // Vertices of gathered draws that did not follow on, copied one after the
  // other; they go after the frame's transient vertices (from `joinedAt`).
  std::vector<uint8_t> joined;
  uint32_t joinedAt = 0;
  std::vector<PlannedRun> runs;  // scratch of one view
  std::vector<PlannedPiece> pieces;
};

// Whether `next` draws as `run` does: same program, state, layout, textures,
// scissor, transform and uniform values, triangle lists from transient
// vertices; where their vertices lie is not compared.
bool DrawsAlike(const Context& c, const DrawCall& run, const DrawCall& next);

// Plans the draws of `order` into `plan` (its storage reused). Draws are
// moved back only when their pixels cannot meet those of any draw they pass,
// judged by the screen rectangles of their vertices, so what is drawn is the
// same as drawing them one by one in order.
void PlanDraws(const Context& c, const std::vector<uint32_t>& order, DrawPlan& plan);

}  // namespace r6gfx::detail
