// What each finger does: the roles it takes when it goes down, how they
// follow its moves and what its lifting leaves behind.
#include <cmath>

#include "app/hud/touch_controls.h"
#include "app/hud/touch_geometry.h"

namespace r6m {

namespace {

constexpr size_t kReleasesKept = 16;
constexpr float kLockReach = 81;    // pixels around the run lock that touch it
constexpr float kJoystickMove = 30;  // pixels from the origin before the joystick moved

// The tests run in a fixed order and the first match takes the finger: buttons, windows, the
// attack circle, the dead strips, the run lock, then joystick, drag or pinch. A finger that
// matches nothing stays without a role, and its later moves and lift change nothing here.
void FingerDown(TouchControls& t, const TouchEvent::Touch& f, double now) {
  const int32_t id = f.id;
  const float x = f.x, y = f.y;
  if (t.desktop) {
    // The mouse reuses its id: a press that never lifted left its role behind.
    if (id == t.dragFinger) t.dragFinger = -1;
    if (id == t.pinchFinger) t.pinchFinger = -1;
    if (id == t.windowFinger) t.windowFinger = -1;
    if (id == t.joystickFinger) t.joystickFinger = -1;
  }
  const int b = t.ButtonAt(x, y);
  if (b >= 0) {
    // With chained presses, a new finger on a button completes the held press at once and takes
    // over as press finger. The earlier finger's lift then no longer matches pressFinger, so its
    // press is not counted twice.
    const bool chain = t.pressFinger >= 0 && t.chainPresses;
    if (chain) {
      t.presses.push_back(t.pressIndex);
      const bool known = t.pressIndex >= 0 && size_t(t.pressIndex) < t.buttons.size();
      // One area is pushed for each press, so the two lists stay parallel; an index outside the
      // button list gets an empty area.
      t.pressRects.push_back(known ? t.buttons[size_t(t.pressIndex)] : TouchControls::Area{});
    }
    if (t.pressFinger < 0 || chain) {
      t.pressFinger = id;
      t.pressIndex = b;
      t.pressPoint = t.pressStart = {x, y};
      return;
    }
    // A second finger counts only on the button already held; on another button it falls through
    // to the tests below.
    if (b == t.pressIndex && t.secondFinger < 0) {
      t.secondFinger = id;
      t.secondPoint = {x, y};
      return;
    }
  }
  for (const TouchControls::Area& w : t.windows) {
    if (!touch::Inside(w, x, y)) continue;
    if (t.desktop && t.windowFinger < 0) {
      t.windowFinger = id;
      t.windowStart = t.windowPoint = {x, y};
    }
    // A window swallows the touch even when no role is given, so nothing beneath it steers or
    // attacks.
    return;
  }
  if (!t.desktop && t.attackFinger == -1 &&
      touch::Within(t.attackCentre, x, y, 1.15f * t.attackRadius) &&
      !t.Overlapped(t.attackCentre.x, t.attackCentre.y, t.attackRadius)) {
    t.attackFinger = id;
    t.attackTime = now;
    t.attackStarted = true;
    return;
  }
  if (y > t.height - t.bottomMargin) return;
  if (!t.desktop && y < 0.12f * t.height) {
    // The top strip takes no role: a slip of the thumb there must not steer.
    t.topTaps.push_back({x, y});
    return;
  }
  if (t.lockOn && t.lockFinger < 0 && touch::Within(t.lockPoint, x, y, kLockReach)) {
    t.lockArmed = t.lockOn = false;
    t.lockFinger = id;
    return;
  }
  // The joystick starts only in the lower left: on a 2000 by 1000 screen, x below 480 and y above
  // 550. While one finger holds it, another landing there becomes a drag or pinch.
  if (!t.desktop && t.joystickFinger < 0 && x < 0.24f * t.width && y > 0.55f * t.height) {
    t.joystickFinger = id;
    t.joystickOrigin = t.joystickPoint = {x, y};
    t.lockArmed = false;
  } else if (t.dragFinger < 0) {
    t.dragFinger = id;
    if (t.desktop) ++t.dragPresses;
    t.dragStart = t.dragLast = {x, y};
    t.dragDistance = 0;
    t.dragStartTime = now;
  } else if (t.pinchFinger < 0) {
    t.pinchFinger = id;
    t.pinchPoint = {x, y};
    // The starting gap is measured here so that the first zoom step compares against it and does
    // not jump.
    t.pinchDistance = std::sqrt(touch::Squared(t.dragLast, x, y));
  }
}

void FingerMoved(TouchControls& t, const TouchEvent::Touch& f, double now) {
  const float x = f.x, y = f.y;
  if (f.id == t.windowFinger) t.windowPoint = {x, y};
  if (f.id == t.pressFinger) t.pressPoint = {x, y};
  if (f.id == t.secondFinger) t.secondPoint = {x, y};
  if (f.id == t.joystickFinger) {
    t.joystickPoint = {x, y};
    const bool away = touch::Squared(t.joystickOrigin, x, y) >= kJoystickMove * kJoystickMove;
    // Distance from the origin is tested too, because near the top the lock spot is held at y 68:
    // from an origin at y 140 it is 72 pixels away, already within the reach of 81.
    if (away && touch::Within(touch::LockSpot(t.joystickOrigin), x, y, kLockReach)) {
      // The time is taken only on entering the lock's reach, so staying there lets it run, while
      // leaving disarms and a return starts it again.
      if (!t.lockArmed) t.armTime = now;
      t.lockArmed = true;
    } else {
      t.lockArmed = false;
    }
  } else if (f.id != t.lockFinger) {
    if (f.id == t.dragFinger) {
      const float dx = x - t.dragLast.x, dy = y - t.dragLast.y;
      // During a pinch the view delta stands still, yet the travelled distance below keeps
      // growing.
      if (t.pinchFinger < 0 && (!t.desktop || t.dragInDesktop)) {
        t.dragDelta.x += dx;
        t.dragDelta.y += dy;
      }
      // Path length is summed, not the gap from the start, so a finger that wanders and comes back
      // is no tap.
      t.dragDistance += std::fabs(dx) + std::fabs(dy);
      t.dragLast = {x, y};
    } else if (f.id == t.pinchFinger) {
      t.pinchPoint = {x, y};
    }
  }
}

// `id` is the lifted finger; a cancel lifts every finger.
void FingerUp(TouchControls& t, int32_t id, float x, float y, bool cancel, double now) {
  if (t.joystickFinger >= 0 && (cancel || id == t.joystickFinger)) {
    // The run lock needs one full second of arming; a lift after 0.9 seconds just ends the
    // joystick.
    if (t.lockArmed && now - t.armTime >= 1.0) {
      t.lockOn = true;
      t.lockPoint = touch::LockSpot(t.joystickOrigin);
    }
    t.joystickFinger = -1;
    t.lockArmed = false;
  }
  if (cancel || id == t.lockFinger) t.lockFinger = -1;
  if (!cancel && t.pressFinger >= 0 && id == t.pressFinger) {
    const bool known = t.pressIndex >= 0 && size_t(t.pressIndex) < t.buttons.size();
    if (known) {
      const TouchControls::Area& held = t.buttons[size_t(t.pressIndex)];
      // The lift may miss the button by 6% of the screen height, 60 pixels at a height of 1000,
      // and still count as a press.
      if (touch::DistanceTo(held, x, y) <= 0.06f * t.height) {
        t.presses.push_back(t.pressIndex);
        t.pressRects.push_back(held);
      }
    }
    t.releasePoint = {x, y};
    if (t.releases.size() > kReleasesKept) t.releases.erase(t.releases.begin());
    // Both the button pressed and the one under the lifting point (negative for none) are
    // recorded, whether or not the press counted.
    t.releases.push_back({t.pressIndex, t.ButtonAt(x, y), x, y});
  }
  if (cancel && t.pressFinger >= 0) t.pressCancelled = true;
  if (cancel || id == t.windowFinger) t.windowFinger = -1;
  if (cancel || (t.pressFinger >= 0 && id == t.pressFinger)) {
    // The second finger belongs to the press, so it ends with it.
    t.pressFinger = t.secondFinger = -1;
  } else if (t.secondFinger >= 0 && id == t.secondFinger) {
    t.secondFinger = -1;
  }
  if (cancel) {
    t.attackFinger = t.pinchFinger = t.dragFinger = -1;
    return;
  }
  if (t.attackFinger >= 0 && id == t.attackFinger) {
    t.attackFinger = -1;
  } else if (t.pinchFinger >= 0 && id == t.pinchFinger) {
    t.pinchFinger = -1;
  } else if (t.dragFinger >= 0 && id == t.dragFinger) {
    if (t.desktop) {
      t.dragLifted = t.dragPresses;
      t.dragLiftPoint = {x, y};
    }
    // A tap is reported where the finger went down. With a tapSlop of 40 its path must stay under
    // 12 pixels.
    if (t.pinchFinger < 0 && t.dragDistance < 0.3f * t.tapSlop && !t.desktop) {
      t.taps.push_back(t.dragStart);
    }
    // A pinch's second finger carries the drag on.
    t.dragFinger = t.pinchFinger;
    // The next delta is measured from the remaining finger's own position; otherwise the view
    // would jump by the gap between the two. With no pinch both fingers are simply -1.
    t.dragLast = t.pinchPoint;
    t.pinchFinger = -1;
  }
}

}  // namespace

// Phases 0 and 1 put a finger down, 2 moves, 3 and 4 lift, and 5 cancels. A move updates every
// listed touch before the zoom is worked out, so both pinch ends are current.
void TouchControls::OnEvent(const TouchEvent& event, double now) {
  const int32_t phase = event.phase;
  if (phase == 2) {
    for (const TouchEvent::Touch& f : event.touches) FingerMoved(*this, f, now);
    if (pinchFinger >= 0 && dragFinger >= 0) {
      const float d = std::sqrt(touch::Squared(pinchPoint, dragLast.x, dragLast.y));
      // Spreading the fingers brings the camera closer.
      if (d > 1 && pinchDistance > 1) zoom *= pinchDistance / d;
      // Storing the new gap makes the zoom incremental: going from 100 to 200 pixels halves it
      // once, and holding still then multiplies by 1.
      pinchDistance = d;
    }
    return;
  }
  if (phase == 5) {
    FingerUp(*this, -1, releasePoint.x, releasePoint.y, true, now);
    return;
  }
  // Down and lift concern one touch, picked by index; an index past the list is dropped.
  if (event.changed >= event.touches.size()) return;
  const TouchEvent::Touch& f = event.touches[event.changed];
  if (phase == 0 || phase == 1) {
    FingerDown(*this, f, now);
  } else if (phase == 3 || phase == 4) {
    FingerUp(*this, f.id, f.x, f.y, false, now);
  }
}

}  // namespace r6m
