// Style 0 of the player panel: the gauge (vector shapes, one frame picture)
// and the design gauge (kit pictures, bars through FillBar).
#include <algorithm>
#include <cmath>

#include "base/look.h"
#include "ui/hud/main_hud.h"
#include "ui/hud/player_panel_parts.h"
#include "ui/hud/player_panels.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

// Draws the player's portrait, level, EXP and the HP, SP and stamina bars in one of two styles.
// Both functions take the numbers from p.data and the dead flag and the HP and SP ratios from
// p.state, paint from back to front so that the order of calls decides what covers what, and end
// by storing the portrait's press box in p.m. DrawGaugePanel measures in 540ths of the screen
// height, DrawDesignGauge in kit units; the latter also stores the box of the EXP switch.
constexpr float kDegrees = 3.14159265f / 180;

struct GaugeRow {
  float top, height, fill;
  uint32_t colours[3];
};

// A row in horizontal strips overlapping by half a pixel, then its highlight.
void PaintRow(Hud& hud, float x0, float width, const GaugeRow& row) {
  // Written as a negation so that a NaN fill is dropped as well as zero and below.
  if (!(row.fill > 0)) return;
  const float w = width * row.fill;
  // One strip per pixel of height: 11 units at s = 2 give 22 strips. The minimum of 1 keeps the
  // divisions by n valid for very flat rows.
  const int n = std::max(1, int(std::lround(row.height)));
  for (int j = 0; j < n; ++j) {
    const uint32_t c = GaugeStripColour(row.colours[0], row.colours[1], row.colours[2], j, n);
    const Box strip{x0, row.top + row.height * float(j) / float(n), w, row.height / n + 0.5f};
    hud.shapes.RoundRect(strip, 0, Paint{c, 1}, 0, Paint{0, 0});
  }
  hud.shapes.RoundRect(Box{x0, row.top, w, 0.42f * row.height}, 0, Paint{0xFFFFFF, 0.14f}, 0,
                       Paint{0, 0});
}

std::u32string Slash(int32_t current, int32_t max) {
  return AsciiToUtf32(std::to_string(current) + "/" + std::to_string(max));
}

}  // namespace

void DrawGaugePanel(const PanelPass& p) {
  Hud& hud = p.hud;
  const HudData& d = p.data;
  const bool dead = p.state.dead;
  // At 1080 pixels high s is 2 and the corner margin c is 11, which puts the portrait's centre at
  // 11 + 76 = 87.
  const float s = p.height / 540, c = p.height * 11 / 1080;
  hud.Image(p.view, p.shaders, hud.Icon("ui/mobile/gauge_frame"),
            Box{c + 68 * s, c + 21 * s, 105 * s, 34 * s}, kWholePicture, 1, false);
  const float cx = c + 38 * s, cy = cx;
  if (!d.face.empty()) {
    hud.Image(p.view, p.shaders, hud.Icon(d.face),
              Box{cx - 21.5f * s, cy - 21.5f * s, 43 * s, 43 * s}, kWholePicture, 1, false);
  }
  Shapes& g = hud.shapes;
  const float mid = 28.2f * s;
  g.Arc(cx, cy, mid, 15.4f * s, Paint{0x0E0B08, 0.85f}, 0, 360 * kDegrees);
  const float m = ExpFraction(d.exp, d.nextExp);
  // Each quarter sweeps 85.6 of its 90 degrees, which leaves gaps of 4.4 degrees between
  // neighbours.
  const float starts[4] = {-87.8f, 2.2f, 92.2f, 182.2f};
  for (int i = 0; i < 4; ++i) {
    g.Arc(cx, cy, mid, 13.4f * s, Paint{0x2A2118, 0.9f}, starts[i] * kDegrees, 85.6f * kDegrees);
    const float fill = ExpQuarter(m, i);
    if (fill > 0) {
      g.Arc(cx, cy, mid, 13.4f * s, Paint{0xE8B64C, 1}, starts[i] * kDegrees,
            fill * 85.6f * kDegrees);
    }
  }
  const Paint edge{dead ? 0x5A4A36u : 0xC79A52u, 1};
  // The two edge lines sit on the borders of the EXP ring: 28.2 less and plus half of 13.4 gives
  // 21.5 and 34.9.
  g.Arc(cx, cy, 21.5f * s, 1.5f * s, edge, 0, 360 * kDegrees);
  g.Arc(cx, cy, 34.9f * s, 1.5f * s, edge, 0, 360 * kDegrees);
  // The level badge, 28 s towards the lower left.
  const float bx = cx - 19.798988f * s, by = cy + 19.798992f * s;
  g.Disc(bx, by, 9.5f * s, Paint{0x15100B, 1});
  g.Arc(bx, by, 9.5f * s, s, Paint{0xC79A52, 1}, 0, 360 * kDegrees);
  hud.TextCentred(8, AsciiToUtf32(std::to_string(d.level)), bx, by, dead ? 0x8C8478 : 0xF1D58F, true);

  const float x0 = c + 74 * s, full = 95 * s;
  const float hpReach = RecoveryReach(d.hp, d.hpRecovery, d.maxHp);
  const float spReach = RecoveryReach(d.sp, d.spRecovery, d.maxSp);
  // The tints go down before the opaque rows, so they show beyond the current fill; painted later
  // they would wash over the solid bars.
  if (hpReach > 0) {
    g.RoundRect(Box{x0, c + 22 * s, full * hpReach, 13 * s}, 0, Paint{0xFF0000, 1.0f / 3}, 0,
                Paint{0, 0});
  }
  if (spReach > 0) {
    g.RoundRect(Box{x0, c + 32 * s, full * spReach, 13 * s}, 0, Paint{0x0000FF, 1.0f / 3}, 0,
                Paint{0, 0});
  }
  // The HP row covers 22 to 33 and the SP row starts at 32, so the array's order decides that SP
  // lies over HP's last unit.
  const GaugeRow rows[3] = {
      {c + 22 * s, 11 * s, p.state.hpRatio, {0xFF7866, 0xDB211F, 0x8C0A0D}},
      {c + 32 * s, 11 * s, p.state.spRatio, {0x80C7FF, 0x2973EB, 0x12389E}},
      {c + 46 * s, 6 * s, ClampedRatio(d.stamina, d.maxStamina), {0xFFE685, 0xEDA821, 0x9E6608}},
  };
  for (const GaugeRow& row : rows) PaintRow(hud, x0, full, row);
  const float textX = c + 121.5f * s;
  if (d.maxHp >= 1) {
    hud.TextCentred(14, Slash(d.hp, d.maxHp), textX, rows[0].top + rows[0].height / 2, 0xFFFFFF,
                    true);
  }
  if (d.maxSp >= 1) {
    hud.TextCentred(14, Slash(d.sp, d.maxSp), textX, rows[1].top + rows[1].height / 2, 0xFFFFFF,
                    true);
  }
  // The press area is the square around the outer edge line, so the EXP ring counts as portrait.
  p.m.portraitBox = Box{cx - 34.9f * s, cy - 34.9f * s, 69.8f * s, 69.8f * s};
}

// Positions are design units that place.At scales to pixels, while text centres are multiplied by
// k by hand. The level text at 27, 69 is the middle of the badge: 16 + 11 and 58 + 11.
void DrawDesignGauge(const PanelPass& p) {
  Hud& hud = p.hud;
  const HudData& d = p.data;
  const float k = KitUnit(p.height);
  const DesignPlace place{0, 0, k};
  const auto draw = [&](const char* name, const Box& box, float alpha) {
    hud.Image(p.view, p.shaders, hud.Icon(name), box, kWholePicture, alpha, false);
  };
  if (!d.face.empty()) {
    hud.Image(p.view, p.shaders, hud.Icon(d.face), place.At(23, 23, 50, 50), kWholePicture, 1, false);
  }
  draw("ui/hud/portrait_frame", place.At(16, 16, 64, 64), 1);
  draw("ui/hud/level_badge", place.At(16, 58, 22, 22), 1);
  hud.TextCentred(8, AsciiToUtf32(std::to_string(d.level)), 27 * k, 69 * k,
                  p.state.dead ? 0x8C8478 : 0xF1D58F, true);

  draw("ui/hud/exp_shelf", place.At(82, 66, 170, 18), 1);
  // While EXP is blocked the lit orbs go grey.
  const float grey[4] = {0.408f, 0.408f, 0.408f, 1};
  const float white[4] = {1, 1, 1, 1};
  const float* tint = d.antiExp ? grey : white;
  const float m = ExpFraction(d.exp, d.nextExp);
  const float xs[4] = {104.75f, 142.25f, 179.75f, 217.25f};
  for (int i = 0; i < 4; ++i) {
    draw("ui/hud/exp_orb_empty", place.At(xs[i], 69, 12, 12), 1);
    const float fill = ExpQuarter(m, i);
    if (fill >= 1) {
      hud.ImageTinted(p.view, p.shaders, hud.Icon("ui/hud/exp_orb_glow"), place.At(xs[i], 69, 12, 12),
                      kWholePicture, tint, false);
    } else if (fill > 0) {
      // A partly filled orb grows from the bottom: at 0.25 the picture's lowest quarter (v from
      // 0.75) is drawn 3 units high at y 78, unstretched.
      const float uv[4] = {0, 1 - fill, 1, 1};
      hud.ImageTinted(p.view, p.shaders, hud.Icon("ui/hud/exp_orb_full"),
                      place.At(xs[i], 69 + 12 * (1 - fill), 12, 12 * fill), uv, tint, false);
    }
  }
  // Only a switch that shows can be pressed.
  const ScreenImage& toggle = hud.Icon(d.antiExp ? "ui/hud/anti_exp_on" : "ui/hud/anti_exp_off");
  hud.Image(p.view, p.shaders, toggle, place.At(256, 62, 24, 24), kWholePicture, 1, false);
  // The press box reaches 6 units past the picture on each side. Without the picture it is left as
  // it was.
  if (toggle.texture != kNoPicture) p.m.antiExpBox = place.At(250, 56, 36, 36);

  if (p.state.hpLow) {
    // One pulse takes 1.1 seconds and the alpha swings between 0.15 and 1, so the warning never
    // goes out fully.
    const double wave = 0.5 + 0.5 * std::sin(6.283185307179586 * p.now / 1.1);
    draw("ui/hud/hp_pulse", place.At(82, 24, 170, 22), float(0.15 + 0.85 * wave));
  }
  draw("ui/hud/hp_frame", place.At(82, 24, 170, 22), 1);
  draw("ui/hud/sp_frame", place.At(82, 40, 170, 22), 1);
  draw("ui/hud/stamina_frame", place.At(84, 56, 166, 16), 1);
  const auto fill = [&](const char* name, const Box& box, float fraction, float width,
                        float alpha) {
    hud.FillBar(p.view, p.shaders, hud.Icon(name), box, fraction, 4, width, alpha);
  };
  // The faint recovery bars share their boxes with the solid ones and must come first, or they
  // would tint the current values.
  fill("ui/hud/hp_fill", place.At(94, 31, 146, 8), RecoveryReach(d.hp, d.hpRecovery, d.maxHp), 146,
       0.38f);
  fill("ui/hud/sp_fill", place.At(94, 47, 146, 8), RecoveryReach(d.sp, d.spRecovery, d.maxSp), 146,
       0.38f);
  fill(p.state.hpLow ? "ui/hud/hp_fill_low" : "ui/hud/hp_fill", place.At(94, 31, 146, 8),
       p.state.hpRatio, 146, 1);
  fill("ui/hud/sp_fill", place.At(94, 47, 146, 8), p.state.spRatio, 146, 1);
  fill("ui/hud/stamina_fill", place.At(93.5f, 62.5f, 147, 3), ClampedRatio(d.stamina, d.maxStamina),
       147, 1);
  // The text sits at the centre of the HP bar: 94 + 146 / 2 and 31 + 8 / 2. A maximum below 1
  // shows no text.
  if (d.maxHp >= 1) hud.TextCentred(14, Slash(d.hp, d.maxHp), 167 * k, 35 * k, 0xFFF8EC, true);
  if (d.maxSp >= 1) hud.TextCentred(14, Slash(d.sp, d.maxSp), 167 * k, 51 * k, 0xFFF8EC, true);
  p.m.portraitBox = place.At(16, 16, 64, 64);
}

}  // namespace r6m
