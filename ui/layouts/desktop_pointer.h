#pragma once
// The desktop pointer, which arrives in window pixels, in the render pixels
// the windows are drawn in.
#include "ui/kit/draw_types.h"

namespace r6m {

struct RenderPoint {
  float x = 0, y = 0;
};

// The window's sizes count as 1 when they are 0 or 1, so a window not yet
// sized maps the pointer as it is.
RenderPoint PointerInRender(float x, float y, float windowWidth, float windowHeight,
                            float renderWidth, float renderHeight);
// Whether a drawn box (wider than 0) holds the pointer: left and top edges
// in, right and bottom out.
bool PointerOverBox(const Box& box, float x, float y, float windowWidth, float windowHeight,
                    float renderWidth, float renderHeight);

}  // namespace r6m
