// The numbers and pieces the player panel styles share.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/hud/hud_data.h"
#include "ui/hud/player_panel_parts.h"
#include "ui/hud/player_panels.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6m {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// Divides in double and narrows to float last, so large 64-bit amounts lose little on the way. The
// early return also keeps a zero max out of the division. A negative value gives 0, a value above
// max gives 1.
float ClampedRatio(int64_t value, int64_t max) {
  if (max < 1) return 0;
  return std::clamp(float(double(value) / double(max)), 0.0f, 1.0f);
}

float ExpFraction(int64_t exp, int64_t nextExp) { return ClampedRatio(exp, nextExp); }

// The quarters fill one after the other. At fraction 0.6, 4 * 0.6 is 2.4, so quarters 0 and 1 are
// full, quarter 2 is at 0.4 and quarter 3 clamps from -0.6 to 0.
float ExpQuarter(float fraction, int quarter) {
  return std::clamp(4 * fraction - float(quarter), 0.0f, 1.0f);
}

// The sum is capped at max before the division: 900 plus 300 of 1000 counts as 1000 and gives 1,
// while 500 plus 200 gives 0.7.
float RecoveryReach(int32_t current, int32_t recovery, int32_t max) {
  if (recovery < 1 || max < 1) return 0;
  const int64_t reach = std::min(int64_t(current) + int64_t(recovery), int64_t(max));
  return std::min(float(double(reach) / double(max)), 1.0f);
}

// Samples the gradient at the strip's middle, so strips must be above 0 and the end strips come
// close to the pure end colours without reaching them. Of 10 strips, strip 0 has t 0.05 and lies
// 0.11 of the way from top to middle; strip 9 has t 0.95 and lies 0.91 of the way from middle to
// bottom.
uint32_t GaugeStripColour(uint32_t top, uint32_t middle, uint32_t bottom, int strip, int strips) {
  const double t = (strip + 0.5) / strips;
  const uint32_t from = t < 0.45 ? top : middle, to = t < 0.45 ? middle : bottom;
  const double f = t < 0.45 ? t / 0.45 : (t - 0.45) / 0.55;
  uint32_t out = 0;
  // Blends the three colour bytes separately, so that none carries into its neighbour. A channel
  // going from 0 to 255 at f 0.91 comes out near 231.
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    out |= uint32_t(std::clamp(int(a + (b - a) * f), 0, 255)) << shift;
  }
  return out;
}

std::string Grouped(int64_t value) {
  // |INT64_MIN| only fits unsigned.
  uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes before a digit when the count of digits from there to the end divides by three:
    // 1234567 gets one with 6 and one with 3 left, giving 1.234.567. The test on i keeps 123456
    // from starting with a dot.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}


std::u32string ExpPercentText(const HudData& data) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%",
                double(ExpFraction(data.exp, data.nextExp)) * 100);
  std::string s = text;
  // The decimal point is the one dot this format can write, so replacing every dot cannot touch
  // anything else.
  std::replace(s.begin(), s.end(), '.', ',');
  return AsciiToUtf32(s);
}

// EXP beyond the next level shows as "faltan 0", not as a negative number. ExpStrip tests for the
// empty result to drop the gap in front of this text.
std::u32string ExpLeftText(const HudData& data) {
  if (data.nextExp <= 0) return {};
  return AppText(U"faltan ") + AsciiToUtf32(Grouped(std::max<int64_t>(data.nextExp - data.exp, 0)));
}

std::u32string ValueText(int64_t current, int64_t max) {
  return AsciiToUtf32(Grouped(current) + " / " + Grouped(max));
}

std::u32string ClassName(const Hud& hud, int32_t job) {
  if (job < 0 || size_t(job) >= hud.jobNames.size()) return {};
  return hud.jobNames[size_t(job)];
}

// The returned width is in screen pixels, already scaled. InfoPanel works out the same badge width
// beforehand to size its panel, so a change of font, word or the 10 s of padding here must be made
// there too.
float BadgeOrClass(Hud& hud, const HudData& data, bool dead, float x, float y) {
  const float s = hud.uiScale;
  if (!dead) {
    const std::u32string job = ClassName(hud, data.job);
    if (job.empty()) return 0;
    hud.Text(10, job, x, y, 0xCDB88E, false);
    return hud.Width(10, job);
  }
  const std::u32string caido = U"CA\u00CDDO";
  const float w = hud.Width(8, caido) + 10 * s;
  hud.shapes.RoundRect(Box{x, y - 7.5f * s, w, 15 * s}, 3 * s, Paint{0x4A1512, 1}, s,
                       Paint{0x7A2A24, 1});
  hud.TextCentred(8, caido, x + w / 2, y, 0xF2C4BE, false);
  return w;
}

// The cosine swings the alpha from 0.3 at phase 0 to 0.75 at phase 0.5 and back. Both ends of the
// 1.6 period have the same value, so the wrap of fmod shows no jump.
Paint HpLowGlow(double now) {
  const double phase = std::fmod(now, 1.6) / 1.6;
  return Paint{0xE0483C, float(0.3 + 0.45 * (0.5 - 0.5 * std::cos(kTwoPi * phase)))};
}

void Panel(Hud& hud, const Box& box, const float (&radii)[4], const float (&borders)[4],
           bool dead) {
  hud.shapes.RoundRect(box, radii, Paint{0x0E0B08, 0.74f}, borders,
                       Paint{dead ? kDeadOutline : 0x8A6A3Au, 1});
}

void BarFrame(Hud& hud, const Box& box, uint32_t border, bool glow, double now) {
  const float s = hud.uiScale;
  // The halo goes in before the frame, which then covers its middle and leaves a rim of 2 s. Its
  // radius of 5 s is the frame's 3 s plus that rim, so the two curves run parallel.
  if (glow) {
    const Box halo{box.x - 2 * s, box.y - 2 * s, box.w + 4 * s, box.h + 4 * s};
    hud.shapes.RoundRect(halo, 5 * s, HpLowGlow(now), 0, Paint{0, 0});
  }
  hud.shapes.RoundRect(box, 3 * s, Paint{0x000000, 0.6f}, s, Paint{border, 1});
}

// The disc and ring radii come from the caller in scaled pixels, but the hole stays 4 s wide, so a
// much smaller disc would be swallowed by it.
void Coin(Hud& hud, float cx, float cy, float disc, float ring) {
  const float s = hud.uiScale;
  hud.shapes.Disc(cx, cy, disc, Paint{0xD9B25A, 1});
  hud.shapes.Ring(cx, cy, ring, s, Paint{0x8A6A3A, 1}, 1);
  hud.shapes.RoundRect(Box{cx - 2 * s, cy - 2 * s, 4 * s, 4 * s}, 0, Paint{0x241A12, 1}, 0,
                       Paint{0, 0});
}

// Reaches from 21 s above y, where the two hat lines meet, to 30 s below it. The callers put it on
// discs of radius 33 s and 34 s, which just hold its lower corners.
void Figure(Hud& hud, float x, float y) {
  const float s = hud.uiScale;
  const Paint gold{0xD4AF6A, 1};
  const float radii[4] = {12 * s, 12 * s, 0, 0};
  const float borders[4] = {1.5f * s, 1.5f * s, 1.5f * s, 1.5f * s};
  hud.shapes.RoundRect(Box{x - 12 * s, y + 10 * s, 24 * s, 20 * s}, radii, Paint{0x4A3826, 1},
                       borders, gold);
  hud.shapes.Disc(x, y - 7 * s, 10 * s, Paint{0x4A3826, 1});
  hud.shapes.Ring(x, y - 7 * s, 10 * s, 1.5f * s, gold, 1);
  hud.shapes.Line(x - 10 * s, y - 9 * s, x, y - 21 * s, 1.5f * s, gold);
  hud.shapes.Line(x, y - 21 * s, x + 10 * s, y - 9 * s, 1.5f * s, gold);
}

}  // namespace r6m
