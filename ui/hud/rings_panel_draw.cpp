// Style 3 of the player panel: a round portrait with HP and SP arcs in the
// top-left corner and the EXP strip across the top of the screen.
#include <algorithm>

#include "ui/hud/main_hud.h"
#include "ui/hud/player_panel_parts.h"
#include "ui/hud/player_panels.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

// Arc takes radians; multiplying by this lets the angles below be written in degrees.
constexpr float kDegrees = 3.14159265f / 180;

void ExpStrip(Hud& hud, const HudData& d, bool dead, float width) {
  const float s = hud.uiScale;
  Panel(hud, Box{28 * s, 0, width - 56 * s, 12 * s}, {0, 0, 4 * s, 4 * s}, {s, 0, s, s}, dead);
  // Four segments and three gaps of 3 s fill the panel with 4 s free at both ends: the first
  // starts at 32 s and the last ends at width - 32 s, since 73 s is 64 s of margins plus 9 s of
  // gaps.
  const float w = (width - 73 * s) / 4, m = ExpFraction(d.exp, d.nextExp);
  for (int i = 0; i < 4; ++i) {
    const Box seg{32 * s + float(i) * (w + 3 * s), 3 * s, w, 5 * s};
    hud.shapes.RoundRect(seg, 0, Paint{0xFFFFFF, 0.08f}, 0, Paint{0, 0});
    const float q = ExpQuarter(m, i);
    if (q > 0) {
      hud.shapes.RoundRect(Box{seg.x, seg.y, seg.w * q, seg.h}, 0, Paint{0xEFE6C6, 1}, 0,
                           Paint{0, 0});
    }
  }
  const std::u32string percent = ExpPercentText(d), left = ExpLeftText(d);
  const float pw = hud.Width(6, percent), lw = hud.Width(10, left);
  // Without a next level the second text is empty, and its gap is left out as well so that the
  // percentage alone sits in the centre.
  const float texts = pw + (left.empty() ? 0 : 6 * s + lw);
  // Leaves 9 s on either side of the texts, and is never narrower than 150 s.
  const float bw = std::max(150 * s, texts + 18 * s);
  Panel(hud, Box{width / 2 - bw / 2, 12 * s, bw, 20 * s}, {0, 0, 6 * s, 6 * s}, {s, 0, s, s},
        dead);
  const float x = width / 2 - texts / 2;
  hud.Text(6, percent, x, 22 * s, Alive(0xEFE6C6, dead), false);
  if (!left.empty()) hud.Text(10, left, x + pw + 6 * s, 22 * s, 0xBFAC8A, false);
}

void InfoPanel(Hud& hud, const HudData& d, const HudPlayerState& st) {
  const float s = hud.uiScale;
  const bool dead = st.dead;
  const std::u32string hp = ValueText(d.hp, d.maxHp), sp = ValueText(d.sp, d.maxSp);
  const std::u32string gold = AsciiToUtf32(Grouped(d.gold));
  const std::u32string job = ClassName(hud, d.job);
  // Has to match what BadgeOrClass draws further down. It is measured here because the panel must
  // be sized and queued before its contents.
  const float badge = dead ? hud.Width(8, U"CA\u00CDDO") + 10 * s : hud.Width(10, job);
  // Compares the rows by their reach from x 132 s: 14 s leads to the gauge values at 146 s, 18 s
  // to the gold at 150 s, and 120 s is the stamina bar. The panel ends at 145 s plus the widest,
  // so 13 s stay free on the right.
  const float widest = std::max({hud.Width(3, d.name) + 6 * s + badge, 14 * s + hud.Width(4, hp),
                                 14 * s + hud.Width(4, sp), 120 * s, 18 * s + hud.Width(6, gold)});
  Panel(hud, Box{110 * s, 16 * s, 35 * s + widest, 108 * s}, {0, 8 * s, 8 * s, 0}, {0, s, s, s},
        dead);
  hud.Text(3, d.name, 132 * s, 32.5f * s, Alive(0xF6ECD4, dead), false);
  BadgeOrClass(hud, d, dead, 132 * s + hud.Width(3, d.name) + 6 * s, 32.5f * s);
  hud.shapes.RoundRect(Box{132 * s, 50 * s, 8 * s, 8 * s}, 2 * s,
                       Paint{st.hpLow ? 0xE0483Cu : 0xC7352Cu, 1}, 0, Paint{0, 0});
  hud.Text(4, hp, 146 * s, 54 * s, st.hpLow ? 0xFF8F84 : 0xFF9184, false);
  hud.shapes.RoundRect(Box{132 * s, 71 * s, 8 * s, 8 * s}, 2 * s,
                       Paint{st.spLow ? 0x4F86E0u : 0x3A6FD0u, 1}, 0, Paint{0, 0});
  hud.Text(4, sp, 146 * s, 75 * s, 0x9CC0FF, false);
  hud.shapes.RoundRect(Box{132 * s, 89 * s, 120 * s, 4 * s}, 2 * s, Paint{0x000000, 0.6f}, 0,
                       Paint{0, 0});
  // The groove stays visible when this is skipped. The ratio is clamped, so stamina above its
  // maximum cannot run past the 120 s.
  if (!dead && d.maxStamina > 0) {
    hud.shapes.RoundRect(Box{132 * s, 89 * s, 120 * s * ClampedRatio(d.stamina, d.maxStamina),
                             4 * s},
                         2 * s, Paint{0xE6B52E, 1}, 0, Paint{0, 0});
  }
  Coin(hud, 138.5f * s, 107 * s, 6.5f * s, 6 * s);
  hud.Text(6, gold, 150 * s, 107 * s, 0xF1D58F, false);
}

// Works from back to front: backing disc, gauge arcs, inner disc with the figure, then the level
// plate over the lower rim.
void Portrait(Hud& hud, const HudData& d, const HudPlayerState& st, double now) {
  const float s = hud.uiScale, cx = 76 * s, cy = 68 * s;
  Shapes& g = hud.shapes;
  g.Disc(cx, cy, 47 * s, Paint{0x0E0B08, 0.74f});
  g.Arc(cx, cy, 46.5f * s, s, Paint{st.dead ? kDeadOutline : 0x8A6A3Au, 1}, 0, 360 * kDegrees);
  // HP down the left half, SP down the right, both from the top.
  if (st.hpLow) g.Arc(cx, cy, 41 * s, 11 * s, HpLowGlow(now), 100 * kDegrees, 160 * kDegrees);
  // The dark track is 7 s thick against the glow's 11 s, so queued after it, it leaves the glow
  // showing along its edges.
  g.Arc(cx, cy, 41 * s, 7 * s, Paint{0x000000, 0.65f}, 100 * kDegrees, 160 * kDegrees);
  if (st.hpRatio > 0) {
    // The sweep shrinks with the ratio while the start stays at 100 degrees: full HP ends at 260,
    // half at 180.
    g.Arc(cx, cy, 41 * s, 7 * s, Paint{st.hpLow ? 0xE0483Cu : 0xC7352Cu, 1}, 100 * kDegrees,
          st.hpRatio * 160 * kDegrees);
  }
  // Mirrors the HP arc with a negative sweep, from 80 degrees to -80. That leaves 20 degrees free
  // between the two gauges at both the top and the bottom.
  g.Arc(cx, cy, 41 * s, 7 * s, Paint{0x000000, 0.65f}, 80 * kDegrees, -160 * kDegrees);
  if (st.spRatio > 0) {
    g.Arc(cx, cy, 41 * s, 7 * s, Paint{st.spLow ? 0x4F86E0u : 0x3A6FD0u, 1}, 80 * kDegrees,
          -st.spRatio * 160 * kDegrees);
  }
  g.Disc(cx, cy, 34 * s, Paint{0x241A12, 1});
  Figure(hud, cx, cy);
  g.Arc(cx, cy, 34 * s, 2 * s, Paint{st.dead ? kDeadOutline : 0xC79A52u, 1}, 0, 360 * kDegrees);
  const std::u32string level = AsciiToUtf32(std::to_string(d.level));
  // At least 34 s wide, with 6 s beside a longer number on either side.
  const float w = std::max(34 * s, hud.Width(2, level) + 12 * s);
  g.RoundRect(Box{cx - w / 2, 96 * s, w, 22 * s}, 11 * s, Paint{0x15100B, 1}, s,
              Paint{st.dead ? kDeadOutline : 0xD4AF6Au, 1});
  hud.TextCentred(2, level, cx, 107 * s, 0xF1D58F, false);
}

}  // namespace

// The portrait comes last because its backing disc reaches to x 123 s, over the info panel that
// starts at 110 s; drawn earlier, it would have the panel's edge across it.
void DrawRingsPanel(const PanelPass& p) {
  ExpStrip(p.hud, p.data, p.state.dead, p.width);
  InfoPanel(p.hud, p.data, p.state);
  Portrait(p.hud, p.data, p.state, p.now);
}

}  // namespace r6m
