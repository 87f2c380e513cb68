#pragma once
// The input the HUD follows outside any window: where the desktop pointer is,
// whether a touch or button is down, and the keys every screen reads alike.
#include "app/hud/touch_controls.h"

namespace r6m {
class Hud;
struct KeyEvent;
struct PointerEvent;
struct TouchEvent;
}  // namespace r6m

namespace r6app {

// Window pixels; negative: not known yet.
struct Pointer {
  float x = -1, y = -1;
  bool down = false;
};

// A touch or button: the pointer's state, then the touch controls.
void TrackTouch(Pointer& pointer, r6m::TouchControls& touch, const r6m::TouchEvent& event,
                double now);
void TrackPointer(Pointer& pointer, const r6m::PointerEvent& event);
// Escape as a physical key, or as the special key where the shell names no physical key.
bool IsEscape(const r6m::KeyEvent& event);
// The desktop pointer and the control under it, in HUD pixels (`sx`, `sy`:
// HUD pixels per window pixel), for the kit's hover looks.
void PointHud(r6m::Hud& hud, const r6m::TouchControls& touch, const Pointer& pointer, float sx,
              float sy);

}  // namespace r6app
