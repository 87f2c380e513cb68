// The taskbar's small rules: the extra rows' pages, the page digit, the EXP
// orbs, ratios, grouped numbers, the mouse-mode sprites and the animation clock.
#include "ui/hud/taskbar.h"

#include <algorithm>

#include "base/monotonic_clock.h"
#include "ui/hud/main_hud.h"

namespace r6m {

std::array<int32_t, 3> QuickRowPages(int32_t quickPage) {
  if (quickPage < 0) return {3, 2, 1};
  // Counts down cyclically from the page before p, so page 1 gives 0, 3, 2 and the main row's own
  // page is not repeated; p ^ 2 equals (p + 2) % 4.
  const int32_t p = std::min(quickPage, 3);
  return {(p + 3) % 4, p ^ 2, (p + 1) % 4};
}

int32_t QuickPageDigit(int32_t quickPage) {
  if (quickPage < 0) return 1;
  return quickPage <= 2 ? quickPage + 1 : 4;
}

// A ratio of 0.6 fills orbs 0 and 1, fills orb 2 to 0.4 and leaves orb 3 empty.
float ExpOrbFill(float g, int k) { return std::clamp(4 * g - float(k), 0.0f, 1.0f); }

float TaskbarRatio(int64_t value, int64_t maximum) {
  if (maximum < 1) return 0;
  return float(std::clamp(double(value) / double(maximum), 0.0, 1.0));
}

std::u32string GroupedNumber(int64_t n) {
  const std::string digits = std::to_string(std::max<int64_t>(n, 0));
  std::u32string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in where the digits still to come are a multiple of three, but not in front of
    // the first.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(U'.');
    out.push_back(char32_t(digits[i]));
  }
  return out;
}

std::string MouseModeSprite(int32_t mode, int state) {
  static constexpr const char* kMouseModes[] = {"game/taskbar/mouse_button_attack",
                                                "game/taskbar/mouse_button_auto_attack",
                                                "game/taskbar/mouse_button_camera"};
  return std::string(kMouseModes[std::clamp(mode, 0, 2)]) + "_0" + std::to_string(state);
}

double TaskbarClock(MainHud& m) {
  const int64_t now = MonotonicNs();
  // A negative start means the clock has not started, so the first call stores the time and
  // returns 0.
  if (m.taskbarClockStart < 0) m.taskbarClockStart = now;
  return double(now - m.taskbarClockStart) / 1e9;
}

}  // namespace r6m
