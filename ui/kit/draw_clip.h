#pragma once
// A clip rectangle for the kit's draws: a window that draws a view of
// something larger (a zoomed map) keeps what reaches past its box inside it.
// Main thread only, like every draw.
#include "ui/kit/draw_types.h"

namespace r6m {

// While set, every picture, shape and text draw is cut to the box (pixels).
void SetDrawClip(const Box& box);
void ClearDrawClip();
// Called by the kit's submits: hands the clip, when set, to the next draw.
void ApplyDrawClip();

// Sets the clip for its lifetime.
struct DrawClip {
  explicit DrawClip(const Box& box) { SetDrawClip(box); }
  ~DrawClip() { ClearDrawClip(); }
  DrawClip(const DrawClip&) = delete;
  DrawClip& operator=(const DrawClip&) = delete;
};

}  // namespace r6m
