/*
 * Places the attack button and answers which button or window a point falls on, in pixels derived
 * from the stored width and height. ButtonAt tests against the attack circle that Layout computes,
 * so Layout has to run first. Presses and their boxes wait in two parallel lists until TakePresses
 * compares them with the current buttons and empties both.
 */
#include "app/hud/touch_controls.h"

#include <algorithm>
#include <cmath>

#include "app/hud/touch_geometry.h"
#include "app/hud/wheel_rows.h"

namespace r6m {

void TouchControls::SetEdgeShift(float shift) {
  if (shift == edgeShift) return;
  edgeShift = shift;
  Layout(width, height);
}

// At h = 1000 with an edge shift of 0.1, the cluster is 567, the attack radius about 92 and the
// centre about 229 from the right edge. bottomMargin is read here, so changing it moves the button
// only at the next call.
void TouchControls::Layout(float w, float h) {
  width = viewWidth = w;
  height = viewHeight = h;
  tapSlop = 0.12f * std::min(w, h);
  clusterSize = 0.567f * h;
  attackRadius = 0.1625f * clusterSize;
  attackCentre = {w - 0.2278f * clusterSize - edgeShift * h,
                  h - bottomMargin - 0.4036f * clusterSize};
}

int TouchControls::ButtonAt(float x, float y) const {
  // Squared distances: the same order as distances, without a root per box.
  const float tolerance = desktop ? 0 : height * 0.035f;
  float nearest = tolerance * tolerance;
  int best = -1;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Area& b = buttons[i];
    const float dx = std::max(std::max(b.x - x, x - (b.x + b.w)), 0.0f);
    if (dx > tolerance) continue;  // most boxes: too far sideways
    if (!(b.w > 0) || !(b.h > 0)) continue;
    const float dy = std::max(std::max(b.y - y, y - (b.y + b.h)), 0.0f);
    const float d = dx * dx + dy * dy;
    // A direct hit ends the search, so where boxes overlap the earlier one wins.
    if (d <= 0) return int(i);
    if (d < nearest) {
      best = int(i);
      nearest = d;
    }
  }
  // Near an uncovered attack button only a direct hit counts.
  if (touch::Within(attackCentre, x, y, 1.15f * attackRadius)) {
    return Overlapped(attackCentre.x, attackCentre.y, attackRadius) ? best : -1;
  }
  return best;
}

bool TouchControls::OnWindow(float x, float y) const {
  if (ButtonAt(x, y) >= 0) return true;
  for (const Area& w : windows) {
    if (touch::Inside(w, x, y)) return true;
  }
  return false;
}

bool TouchControls::Overlapped(float x, float y, float r) const {
  for (const Area& w : windows) {
    if (w.x < x + r && w.x + w.w > x - r && w.y < y + r && w.y + w.h > y - r) return true;
  }
  return false;
}

void TouchControls::Click(float x, float y, double now) {
  TouchEvent event;
  event.touches.push_back({1000, x, y});
  event.phase = 0;
  OnEvent(event, now);
  event.phase = 3;
  OnEvent(event, now);
}

void TouchControls::SetKeyAttack(bool down, double now) {
  // A finger already attacking keeps the role, and key up clears only the key's own -3.
  if (down && attackFinger == -1) {
    attackFinger = -3;
    attackTime = now;
    attackStarted = true;
  } else if (!down && attackFinger == -3) {
    attackFinger = -1;
  }
}

std::vector<int> TouchControls::TakePresses(const std::vector<Area>& boxes) {
  const float tolerance = 0.01f * height;
  std::vector<int> accepted;
  for (size_t i = 0; i < presses.size(); ++i) {
    const int32_t index = presses[i];
    if (index < 0 || size_t(index) >= boxes.size() || i >= pressRects.size()) continue;
    const Area& was = pressRects[i];
    const Area& now = boxes[size_t(index)];
    // The index may name another button by now, so a box that moved or resized too far drops its
    // press.
    if (std::fabs(was.x - now.x) <= tolerance && std::fabs(was.y - now.y) <= tolerance &&
        std::fabs(was.w - now.w) <= tolerance && std::fabs(was.h - now.h) <= tolerance) {
      accepted.push_back(index);
    }
  }
  presses.clear();
  pressRects.clear();
  return accepted;
}

void ZoomByWheel(TouchControls& t, float delta) { t.zoom = ZoomByNotches(t.zoom, delta, 0.88f); }

}  // namespace r6m
