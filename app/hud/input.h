#pragma once
// The input the HUD follows outside any window: where the desktop pointer is,
// whether a touch or button is down, and the keys every screen reads alike.
#include <vector>

#include "app/hud/touch_controls.h"

namespace r6m {
class Hud;
struct KeyEvent;
struct PointerEvent;
struct TouchEvent;
}  // namespace r6m

namespace r6m {

struct Pointer {
  // The previous pointer event's point, window pixels; negative: none yet.
  r6m::TouchControls::Point lastPointer{-1, -1};
  bool down = false;
  // A right press that found nothing to use drags until the button comes up:
  // with the camera setting it turns the camera, and one that moved less than
  // 6 pixels in all is a click on open ground for the picking.
  bool rightDragActive = false;
  r6m::TouchControls::Point rightDragStart;
  float rightDragDistance = 0;  // |dx| + |dy| of every move since the press
  // The press began on open ground with the right button not on the camera.
  bool rightHold = false;
  // Wheel fractions not yet turned into whole rows, shared by every list
  // that scrolls by whole rows (app/hud/wheel_rows.h).
  float wheelCarry = 0;
};

// The right-button setting that drags the camera; 0 holds instead.
constexpr int kRightDragsCamera = 2;

// A touch or button: the pointer's state (down from phase 0, up on 3 or 5),
// then the touch controls.
void TrackTouch(Pointer& pointer, r6m::TouchControls& touch, const r6m::TouchEvent& event,
                double now);
// The right button's drag, from what the pointer event does to it; every event
// ends in `lastPointer`. The caller has already given a press to whatever it
// uses (a cell, a quick slot) and passes `used` then; `claimed`: the point
// belongs to something that takes right clicks itself.
struct RightPress {
  bool used = false;
  bool claimed = false;
};
void TrackPointer(Pointer& pointer, r6m::TouchControls& touch, int mouseRight,
                  const r6m::PointerEvent& event, RightPress press = {});
// Escape as a physical key, or as the special key where the shell names no physical key.
bool IsEscape(const r6m::KeyEvent& event);
// The desktop pointer and the control under it, in HUD pixels (`sx`, `sy`:
// HUD pixels per window pixel), for the kit's hover looks.
void PointHud(r6m::Hud& hud, const r6m::TouchControls& touch, const Pointer& pointer, float sx,
              float sy);

}  // namespace r6m
