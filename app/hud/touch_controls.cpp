#include "app/hud/touch_controls.h"

#include <algorithm>

namespace r6m {

void TouchControls::SetEdgeShift(float shift) {
  if (shift == edgeShift) return;
  edgeShift = shift;
  Layout(screenWidth, screenHeight);
}

void TouchControls::Layout(float w, float h) {
  screenWidth = hudWidth = w;
  screenHeight = hudHeight = h;
  joystickRadius = 0.12f * std::min(w, h);
  arcRadius = 0.567f * h;
  anchorSize = 0.1625f * arcRadius;
  anchorX = w - 0.2278f * arcRadius - h * edgeShift;
  anchorY = h - bottomInset - 0.4036f * arcRadius;
}

int TouchControls::ButtonAt(float x, float y) const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Area& b = buttons[i];
    if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return int(i);
  }
  return -1;
}

// The buttons and the joystick are drawn by the input subsystem's touch
// layer; without it there is nothing on screen to draw.
void TouchControls::Draw(uint16_t, r6gfx::ProgramHandle, r6gfx::UniformHandle,
                         r6gfx::UniformHandle) {}
void TouchControls::DrawJoystick(uint16_t, r6gfx::ProgramHandle, r6gfx::UniformHandle,
                                 r6gfx::UniformHandle) {}

void TouchControls::DestroyTextures() {
  for (auto& t : textures) {
    if (r6gfx::isValid(t)) r6gfx::destroy(t);
    t = {};
  }
}

}  // namespace r6m
