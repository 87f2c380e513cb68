// The main HUD's numbers: the player's flags, the countdown text, the ready
// flash and the low-HP heartbeat.
#include "ui/hud/main_hud.h"

#include "ui/kit/text_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace r6m {

namespace {

float Ratio(int32_t value, int32_t maximum) {
  if (maximum < 1) return 0;
  return std::clamp(float(value) / float(maximum), 0.0f, 1.0f);
}

// A strong beat rising over 0.12 s and fading.
float Beat(double x) {
  if (x < 0) return 0;
  if (x < 0.12) return float(std::sin(x / 0.12 * 3.14159265358979 / 2));
  return float(std::exp(-(x - 0.12) / 0.3));
}

}  // namespace

HudPlayerState HudPlayerStateOf(const HudData& data) {
  HudPlayerState s;
  s.dead = data.maxHp > 0 && data.hp < 1;
  s.hpRatio = Ratio(data.hp, data.maxHp);
  s.spRatio = Ratio(data.sp, data.maxSp);
  s.hpLow = s.hpRatio < 0.2f && !s.dead;
  s.spLow = s.spRatio < 0.2f && !s.dead;
  return s;
}

int FinishFlashFrame(float seconds) {
  if (!(seconds >= 0)) return 0;
  const float n = std::trunc(seconds / (1.0f / 30.0f));
  return n >= 1 && n <= 10 ? int(n) : 0;
}

std::u32string Countdown(float seconds) {
  char text[32];
  if (seconds < 3) {
    std::snprintf(text, sizeof text, "%.1f", std::max(std::ceil(seconds * 10) / 10, 0.1f));
  } else if (seconds <= 99) {
    std::snprintf(text, sizeof text, "%d", int(std::ceil(seconds)));
  } else {
    std::snprintf(text, sizeof text, "%dm", int(std::ceil(seconds / 60)));
  }
  return AsciiToUtf32(text);
}

Heartbeat HeartbeatAt(float hpRatio, double now) {
  const float severity = std::clamp((0.3f - hpRatio) * 4, 0.0f, 1.0f);
  Heartbeat h;
  h.period = 1.4f + 0.6f * severity;
  const double t = std::fmod(now, double(h.period));
  // A strong beat and a weaker one 0.38 s later.
  const float pulse = std::max(Beat(t), 0.55f * Beat(t - 0.38));
  const float lo = 0.15f + 0.25f * severity, hi = 0.6f + 0.4f * severity;
  h.alpha = lo + (hi - lo) * pulse;
  return h;
}

}  // namespace r6m
