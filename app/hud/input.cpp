#include "app/hud/input.h"

#include "base/input_events.h"
#include "ui/kit/hud.h"

namespace r6app {

void TrackTouch(Pointer& pointer, r6m::TouchControls& touch, const r6m::TouchEvent& event,
                double now) {
  if (event.phase == 0 || event.phase == 1) pointer.down = true;
  if (event.phase == 3 || event.phase == 4 || event.phase == 5) pointer.down = false;
  touch.OnEvent(event, now);
}

void TrackPointer(Pointer& pointer, const r6m::PointerEvent& event) {
  pointer.x = event.x;
  pointer.y = event.y;
}

bool IsEscape(const r6m::KeyEvent& event) {
  return event.physical == r6m::KeyEvent::Physical::Escape ||
         (event.physical == r6m::KeyEvent::Physical::None &&
          event.special == r6m::KeyEvent::kEscape);
}

void PointHud(r6m::Hud& hud, const r6m::TouchControls& touch, const Pointer& pointer, float sx,
              float sy) {
  hud.pointerX = pointer.x >= 0 ? pointer.x * sx : -1;
  hud.pointerY = pointer.y >= 0 ? pointer.y * sy : -1;
  hud.pointerDown = pointer.down;
  hud.hotBox = {};
  if (pointer.x < 0) return;
  const int at = touch.ButtonAt(pointer.x, pointer.y);
  if (at >= 0 && size_t(at) < touch.buttons.size()) {
    const auto& b = touch.buttons[size_t(at)];
    hud.hotBox = {b.x * sx, b.y * sy, b.w * sx, b.h * sy};
  }
}

}  // namespace r6app
