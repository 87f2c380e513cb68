/*
 * Scales a pointer from window to render pixels, axis by axis, and tests boxes against the result.
 */
#include "ui/layouts/desktop_pointer.h"

namespace r6m {

namespace {

float Side(float pixels) { return pixels <= 1 ? 1 : pixels; }

}  // namespace

RenderPoint PointerInRender(float x, float y, float windowWidth, float windowHeight,
                            float renderWidth, float renderHeight) {
  // A pointer at 400 in an 800-wide window lands at 800 when the render is 1600 wide.
  return {x * renderWidth / Side(windowWidth), y * renderHeight / Side(windowHeight)};
}

bool PointerOverBox(const Box& box, float x, float y, float windowWidth, float windowHeight,
                    float renderWidth, float renderHeight) {
  const RenderPoint p = PointerInRender(x, y, windowWidth, windowHeight, renderWidth, renderHeight);
  return BoxHolds(box, p.x, p.y);
}

}  // namespace r6m
