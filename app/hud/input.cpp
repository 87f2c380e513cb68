/*
 * Turns raw touch, pointer and key events into the state the HUD and the world's picking read.
 * TrackTouch and TrackPointer update the shared Pointer and pass drags and right clicks on through
 * TouchControls. PointHud then scales the last pointer position and the control beneath it into
 * HUD pixels for drawing.
 */
#include "app/hud/input.h"

#include <cmath>

#include "base/input_events.h"
#include "ui/kit/hud.h"

namespace r6m {

void TrackTouch(Pointer& pointer, r6m::TouchControls& touch, const r6m::TouchEvent& event,
                double now) {
  // The pressed look follows the first finger down and the last one up (or a
  // cancel): another finger's own down and up (1 and 4) leave it as it is.
  if (event.phase == 0) pointer.down = true;
  if (event.phase == 3 || event.phase == 5) pointer.down = false;
  touch.OnEvent(event, now);
}

void TrackPointer(Pointer& pointer, r6m::TouchControls& touch, int mouseRight,
                  const r6m::PointerEvent& event, RightPress press) {
  const bool camera = mouseRight == kRightDragsCamera;
  if (event.kind == r6m::PointerEvent::kSecondaryUp) {
    // A click needs a press that nothing used, and a release off every window. The distance is
    // summed and not measured from the start: moves of 3 right and 2 down give 5 and click, while
    // 3 right and 3 back give 6 and count as a drag.
    if (pointer.rightDragActive && !press.claimed && camera && pointer.rightDragDistance < 6 &&
        !touch.OnWindow(event.x, event.y)) {
      touch.rightClicks.push_back({event.x, event.y});
    }
    pointer.rightHold = false;
    pointer.rightDragActive = false;
  } else if (event.kind == r6m::PointerEvent::kSecondaryDown) {
    // A used press starts no drag, so its release adds no ground click.
    if (!press.used) {
      pointer.rightDragActive = true;
      pointer.rightDragStart = {event.x, event.y};
      pointer.rightDragDistance = 0;
      pointer.rightHold = !camera && !touch.OnWindow(event.x, event.y) && !press.claimed;
    }
  } else if (pointer.rightDragActive && camera && pointer.lastPointer.x >= 0) {
    const float dx = event.x - pointer.lastPointer.x, dy = event.y - pointer.lastPointer.y;
    touch.dragDelta.x += dx;
    touch.dragDelta.y += dy;
    pointer.rightDragDistance += std::fabs(dx) + std::fabs(dy);
  }
  // This must stay last, because the drag step above is measured from the previous event's point.
  pointer.lastPointer = {event.x, event.y};
}

bool IsEscape(const r6m::KeyEvent& event) {
  return event.physical == r6m::KeyEvent::Physical::Escape ||
         (event.physical == r6m::KeyEvent::Physical::None &&
          event.special == r6m::KeyEvent::kEscape);
}

void PointHud(r6m::Hud& hud, const r6m::TouchControls& touch, const Pointer& pointer, float sx,
              float sy) {
  const r6m::TouchControls::Point at = pointer.lastPointer;
  hud.pointerX = at.x >= 0 ? at.x * sx : -1;
  hud.pointerY = at.y >= 0 ? at.y * sy : -1;
  hud.pointerDown = pointer.down;
  // Cleared before the early return, so that no control stays lit once the pointer has no
  // position.
  hud.hotBox = {};
  if (at.x < 0) return;
  const int button = touch.ButtonAt(at.x, at.y);
  if (button >= 0 && size_t(button) < touch.buttons.size()) {
    const auto& b = touch.buttons[size_t(button)];
    hud.hotBox = {b.x * sx, b.y * sy, b.w * sx, b.h * sy};
  }
}

}  // namespace r6m
