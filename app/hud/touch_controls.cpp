#include "app/hud/touch_controls.h"

#include <algorithm>
#include <cmath>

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

namespace {

// Distance from a point to a box; 0 inside.
float DistanceTo(const TouchControls::Area& b, float x, float y) {
  const float dx = std::max({b.x - x, x - (b.x + b.w), 0.0f});
  const float dy = std::max({b.y - y, y - (b.y + b.h), 0.0f});
  return std::hypot(dx, dy);
}

bool Overlaps(const TouchControls::Area& b, float cx, float cy, float r) {
  return b.x < cx + r && b.x + b.w > cx - r && b.y < cy + r && b.y + b.h > cy - r;
}

constexpr size_t kReleasesKept = 16;

}  // namespace

int TouchControls::ButtonAt(float x, float y) const {
  float tolerance = pointerMode ? 0 : screenHeight * 0.035f;
  int best = -1;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Area& b = buttons[i];
    if (!(b.w > 0) || !(b.h > 0)) continue;
    const float d = DistanceTo(b, x, y);
    if (d <= 0) return int(i);
    if (d < tolerance) {
      best = int(i);
      tolerance = d;
    }
  }
  // Near the attack button, only a direct hit counts while no window covers it.
  const float dx = x - anchorX, dy = y - anchorY;
  if (dx * dx + dy * dy <= (1.15f * anchorSize) * (1.15f * anchorSize)) {
    for (const Area& w : windows) {
      if (Overlaps(w, anchorX, anchorY, anchorSize)) return best;
    }
    return -1;
  }
  return best;
}

void TouchControls::OnEvent(const TouchEvent& event) {
  const int32_t phase = event.phase;
  if (phase == 2) {
    for (const TouchEvent::Touch& t : event.touches) {
      if (t.id == pressFinger) pressPoint = {t.x, t.y};
      if (t.id == secondFinger) secondPoint = {t.x, t.y};
    }
    return;
  }
  if (phase == 5) {
    pressFinger = secondFinger = -1;
    return;
  }
  if (event.changed >= event.touches.size()) return;
  const TouchEvent::Touch& t = event.touches[event.changed];
  const Point at{t.x, t.y};
  auto boxOf = [&](int32_t index) {
    return index >= 0 && size_t(index) < buttons.size() ? buttons[size_t(index)] : Area{};
  };
  if (phase == 0 || phase == 1) {
    const int b = ButtonAt(t.x, t.y);
    if (b < 0) return;
    if (pressFinger >= 0 && chainPresses) {
      presses.push_back(pressIndex);
      pressRects.push_back(boxOf(pressIndex));
    } else if (pressFinger >= 0) {
      if (b == pressIndex && secondFinger < 0) {
        secondFinger = t.id;
        secondPoint = at;
      }
      return;
    }
    pressFinger = t.id;
    pressIndex = b;
    pressPoint = pressStart = at;
    return;
  }
  if (phase != 3 && phase != 4) return;
  if (t.id == pressFinger) {
    if (pressIndex >= 0 && size_t(pressIndex) < buttons.size() &&
        DistanceTo(buttons[size_t(pressIndex)], t.x, t.y) <= 0.06f * screenHeight) {
      presses.push_back(pressIndex);
      pressRects.push_back(buttons[size_t(pressIndex)]);
    }
    releasePoint = at;
    if (releases.size() > kReleasesKept) releases.erase(releases.begin());
    releases.push_back({pressIndex, ButtonAt(t.x, t.y), t.x, t.y});
    pressFinger = secondFinger = -1;
  } else if (t.id == secondFinger) {
    secondFinger = -1;
  }
}

std::vector<int> TouchControls::TakePresses(const std::vector<Area>& boxes) {
  const float tolerance = 0.01f * screenHeight;
  std::vector<int> accepted;
  for (size_t i = 0; i < presses.size(); ++i) {
    const int32_t index = presses[i];
    if (index < 0 || size_t(index) >= boxes.size() || i >= pressRects.size()) continue;
    const Area& was = pressRects[i];
    const Area& now = boxes[size_t(index)];
    if (std::fabs(was.x - now.x) <= tolerance && std::fabs(was.y - now.y) <= tolerance &&
        std::fabs(was.w - now.w) <= tolerance && std::fabs(was.h - now.h) <= tolerance) {
      accepted.push_back(index);
    }
  }
  presses.clear();
  pressRects.clear();
  return accepted;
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
