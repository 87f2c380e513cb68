#include "app/world/desktop_windows.h"

#include <algorithm>
#include <cmath>

#include "base/input_events.h"

namespace r6app {

namespace {

using Key = r6m::KeyEvent::Physical;

// The title strip is 40 s high; its right 44 s hold the close box, which a
// press must reach as a press, not as a drag.
constexpr float kStripHeight = 40, kCloseWidth = 44;

}  // namespace

DesktopScale ScaleOf(float drawableW, float drawableH, float inputW, float inputH) {
  return {drawableW / std::max(inputW, 1.0f), drawableH / std::max(inputH, 1.0f)};
}

void DragDesktopWindow(DesktopWindows& d, const r6m::TouchControls& t, DesktopScale k,
                       const std::vector<FixedWindow>& windows) {
  if (t.windowFinger < 0) {
    d.draggedWindow = -1;
    return;
  }
  if (d.draggedWindow >= int32_t(windows.size())) d.draggedWindow = -1;
  if (d.draggedWindow < 0) {
    const float px = t.windowStart.x * k.x, py = t.windowStart.y * k.y;
    for (size_t i = 0; i < windows.size(); ++i) {
      const FixedWindow& w = windows[i];
      if (!w.x || !w.y || !r6m::BoxHolds(w.panel, px, py)) continue;
      d.draggedWindow = int32_t(i);
      d.dragGrab = {px - w.panel.x, py - w.panel.y};
      break;
    }
    if (d.draggedWindow < 0) return;
  }
  const FixedWindow& w = windows[size_t(d.draggedWindow)];
  if (!w.x || !w.y) return;
  // A negative corner tells a window's drawing to centre it on that axis (the
  // atlas's start), so a drag past the left or top edge stops at 0; the right
  // and bottom edges stay unbounded.
  *w.x = std::max(t.windowPoint.x * k.x - d.dragGrab.x, 0.0f);
  *w.y = std::max(t.windowPoint.y * k.y - d.dragGrab.y, 0.0f);
}

void DragAppWindow(DesktopWindows& d, const r6m::TouchControls& t, DesktopScale k,
                   const std::vector<KeyedWindow>& windows, const AppDragInputs& in,
                   r6m::Hud::ByName<r6m::Hud::DragOffset>& offsets) {
  const bool pressing = (t.pressFinger >= 0 && t.pressIndex >= 0) || t.windowFinger >= 0 ||
                        (t.desktop && t.dragFinger >= 0);
  const float px = in.pointer.x * k.x, py = in.pointer.y * k.y;
  if (!pressing) {
    d.appDragKey.clear();
  } else if (!d.appDragPressed && !in.desktopDragStarted && in.cellDragSource < 0) {
    d.appDragKey.clear();
    const float s = in.scale;
    for (const KeyedWindow& w : windows) {
      const r6m::Box& b = w.panel;
      const bool onStrip = b.w > 0 && b.x <= px && px < b.x + b.w - kCloseWidth * s &&
                           b.y <= py && py < b.y + kStripHeight * s;
      if (!onStrip) continue;
      // No break: of overlapping strips the later window is the one on top.
      d.appDragKey = w.key;
      d.appDragBox = b;
      d.appDragStart = {px, py};
      const r6m::Hud::DragOffset& o = offsets[w.key];
      d.appDragOffset = {o.dx, o.dy};
    }
  }
  d.appDragPressed = pressing;
  if (d.appDragKey.empty()) return;
  const r6m::Box& b = d.appDragBox;
  const float x = std::clamp(px - d.appDragStart.x + b.x, 0.0f, std::max(in.width - b.w, 0.0f));
  const float y = std::clamp(py - d.appDragStart.y + b.y, 0.0f, std::max(in.height - b.h, 0.0f));
  r6m::Hud::DragOffset& o = offsets[d.appDragKey];
  o.dx = x + d.appDragOffset.x - b.x;
  o.dy = y + d.appDragOffset.y - b.y;
}

void TurnCameraByKeys(r6m::TouchControls& t, const std::array<uint8_t, r6m::kHeldKeyCodes>& held,
                      float cameraSens, float dt) {
  const auto down = [&held](Key k) { return held[size_t(k)] != 0; };
  const bool ctrl = down(Key::Control), alt = down(Key::Option);
  const int h = int(down(Key::E)) - int(down(Key::Q) && !ctrl);
  const int v = int(down(Key::G) && !ctrl && !alt) - int(down(Key::T));
  if (h != 0 || v != 0) {
    // NaN sensitivity would poison the camera for good; it counts as 0.
    const float sens = std::isnan(cameraSens) ? 0.0f : std::clamp(cameraSens, 0.0f, 1.0f);
    const float c = sens * 2.75f + 0.25f;
    constexpr float kQuarterTurn = 1.5707964f;
    t.dragDelta.x += float(h) * dt * kQuarterTurn / (0.006f * c);
    t.dragDelta.y += float(v) * dt * kQuarterTurn / (0.004f * c);
  }
  const int z = int(down(Key::F) && !ctrl) + int(down(Key::PageDown)) - int(down(Key::R)) -
                int(down(Key::PageUp));
  if (z != 0) t.zoom *= std::pow(0.4f, -float(z) * dt);
}

void SkipWorldPresses(DesktopWindows& d, const r6m::TouchControls& t) {
  d.pressesSeen = t.dragPresses;
}

WorldPressResult QueueWorldPress(DesktopWindows& d, std::vector<SmartTap>& presses,
                                 const r6m::TouchControls& t, const r6m::Pointer& pointer,
                                 const WorldPressInputs& in) {
  WorldPressResult r;
  const bool withheld = in.carrying || in.cellDragSource >= 0 || in.desktopDragStarted ||
                        !d.appDragKey.empty();
  // At a low frame rate a left press can begin, or begin and end, between two
  // frames: the held press of the last frame then ended before it, and one
  // that already came up leaves only its lift point.
  const bool newPress = t.dragPresses != d.pressesSeen && t.dragPresses != 0;
  d.pressesSeen = t.dragPresses;
  if (newPress && d.leftOnWorld && d.pressHeld) {
    presses.push_back({d.worldPressPoint.x, d.worldPressPoint.y, true, false});
    d.pressHeld = d.leftOnWorld = false;
  }
  if (newPress && t.dragFinger < 0 && t.dragLifted == t.dragPresses && !d.pressHeld) {
    if (!d.leftOnWorld && in.chatOpen && in.chatTargetEmpty) r.closeChat = true;
    if (in.mouseLeft != 2) {
      r.setAutoAttack = true;
      r.autoAttack = in.mouseLeft == 1;
      const DesktopPoint at = t.dragLiftPoint;
      if (!withheld) presses.push_back({at.x, at.y, false, true});
      presses.push_back({at.x, at.y, true, false});
    }
  }
  bool held = false;
  DesktopPoint point;
  if (t.dragFinger >= 0) {
    if (!d.pressHeld && !d.leftOnWorld && in.chatOpen && in.chatTargetEmpty) r.closeChat = true;
    d.leftOnWorld = true;
    if (in.mouseLeft != 2) {
      r.setAutoAttack = true;
      r.autoAttack = in.mouseLeft == 1;
      point = t.dragLast;
      held = true;
    }
  } else {
    d.leftOnWorld = false;
  }
  if (!held && pointer.rightDragActive && pointer.rightHold) {
    r.setAutoAttack = true;
    r.autoAttack = false;
    point = pointer.lastPointer;
    held = true;
  }
  if (!held) {
    if (d.pressHeld) presses.push_back({d.worldPressPoint.x, d.worldPressPoint.y, true, false});
    d.pressHeld = false;
    return r;
  }
  d.worldPressPoint = point;
  // Over a carried item or a drag the press is withheld, but it is still
  // marked held so that its end yields the released record.
  if (!withheld) {
    presses.push_back({point.x, point.y, false, !d.pressHeld});
  }
  d.pressHeld = true;
  return r;
}

}  // namespace r6app
