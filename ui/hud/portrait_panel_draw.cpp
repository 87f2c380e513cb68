// The portrait card: the player panel of every style but 0, 2, 3 and 4.
#include <algorithm>
#include <cmath>

#include "ui/hud/main_hud.h"
#include "ui/hud/player_panel_parts.h"
#include "ui/hud/player_panels.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

constexpr float kTurn = 6.2831853f;

// "HP" or "SP" at x 122 and the value right-aligned at x 308, both on line y.
void GaugeRowTexts(Hud& hud, const char32_t* label, int64_t current, int64_t max, bool low,
                   uint32_t lowColour, bool dead, float y) {
  const float s = hud.uiScale;
  // The font is chosen before the value is measured, so the value still ends at 308 s when a low
  // gauge switches fonts. The low colour goes to the label alone and wins over the dead colour.
  const int font = low ? 7 : 9;
  const uint32_t normal = Alive(0xFFFFFF, dead);
  hud.Text(font, label, 122 * s, y, low ? lowColour : normal, true);
  const std::u32string value = ValueText(current, max);
  hud.Text(font, value, 308 * s - hud.Width(font, value), y, normal, true);
}

// The fill lies inside the border, one s in from each edge: a bar 200 s wide has 198 s to fill,
// and a fraction of 0.5 paints 99 s. The fraction is not clamped here, so it has to arrive within
// 0..1.
void Bar(Hud& hud, const Box& bar, uint32_t border, bool glow, double now, float fraction,
         uint32_t colour) {
  const float s = hud.uiScale;
  BarFrame(hud, bar, border, glow, now);
  const float w = fraction * (bar.w - 2 * s);
  if (w > 0) {
    hud.shapes.RoundRect(Box{bar.x + s, bar.y + s, w, bar.h - 2 * s}, 0, Paint{colour, 1}, 0,
                         Paint{0, 0});
  }
}

}  // namespace

// Shapes are queued from back to front, so their order decides what covers what. This method
// flushes neither shapes nor texts; that is left to the caller.
void DrawPortraitPanel(const PanelPass& p) {
  Hud& hud = p.hud;
  const HudData& d = p.data;
  const HudPlayerState& st = p.state;
  const bool dead = st.dead;
  const float s = hud.uiScale;
  Shapes& g = hud.shapes;
  const std::u32string percent = ExpPercentText(d), left = ExpLeftText(d);
  const std::u32string gold = AsciiToUtf32(Grouped(d.gold));
  // A card wide enough that the EXP texts and the gold keep apart.
  const float texts = hud.Width(5, percent) + 6 + hud.Width(10, left) + hud.Width(5, gold);
  // Text widths are in screen pixels, so they are divided by s to get design pixels. The 75 runs
  // from the inner left edge at 37 to the EXP text at 112, the 10 is a gap, and 14 + 5 is the 19
  // the coin reaches left of the gold. The minimum of 278 puts the right edge at 315, where the
  // bars end too.
  const float m = std::max(std::ceil(texts / s + 75 + 10 + 14 + 5), 278.0f);
  // A half-transparent black rim one s outside the card on every side, queued first so that the
  // card lies on it.
  g.RoundRect(Box{27 * s, 11 * s, (m + 24) * s, 122 * s}, 9 * s, Paint{0, 0}, s,
              Paint{0x000000, 0.5f});
  g.RoundRect(Box{28 * s, 12 * s, (m + 22) * s, 120 * s}, 8 * s, Paint{0x0E0B08, 0.74f}, s,
              Paint{dead ? kDeadOutline : 0x8A6A3Au, 1});

  g.Disc(70 * s, 54 * s, 33 * s, Paint{0x241A12, 1});
  Figure(hud, 70 * s, 54 * s);
  g.Arc(70 * s, 54 * s, 32 * s, 2 * s, Paint{dead ? kDeadOutline : 0xC79A52u, 1}, 0, kTurn);
  const std::u32string level = AsciiToUtf32(std::to_string(d.level));
  // The level plate grows by 6 s on either side of a long number and stays centred on x 70 s. Its
  // middle at y 86 s is the portrait ring's lowest point, so it has to follow the ring to cover
  // it.
  const float lw = std::max(32 * s, hud.Width(2, level) + 12 * s);
  g.RoundRect(Box{70 * s - lw / 2, 75 * s, lw, 22 * s}, 11 * s, Paint{0x15100B, 1}, s,
              Paint{dead ? kDeadOutline : 0xD4AF6Au, 1});
  hud.TextCentred(2, level, 70 * s, 86 * s, Alive(0xF1D58F, dead), false);

  hud.Text(3, d.name, 115 * s, 30.5f * s, Alive(0xF6ECD4, dead), false);
  const float after = 115 * s + hud.Width(3, d.name) + 6 * s;
  // While dead, the badge takes the place of both the class and the guild.
  if (dead) {
    BadgeOrClass(hud, d, dead, after, 30.5f * s);
  } else {
    std::u32string line = ClassName(hud, d.job);
    // The dot is added only between two names: an unknown job leaves the guild name alone, without
    // a separator in front.
    if (!d.guildName.empty()) line += (line.empty() ? U"" : U" \u00B7 ") + d.guildName;
    if (!line.empty()) hud.Text(10, line, after, 30.5f * s, 0xCDB88E, false);
  }

  // This is the border for gauges that are not low; the low colours below win over it even while
  // dead. A low SP recolours its border but gets no glow.
  const uint32_t plain = dead ? kDeadBarFrame : 0x5C4526;
  Bar(hud, Box{115 * s, 44 * s, 200 * s, 17 * s}, st.hpLow ? 0xE0483C : plain, st.hpLow, p.now,
      st.hpRatio, 0xB3302A);
  GaugeRowTexts(hud, U"HP", d.hp, d.maxHp, st.hpLow, 0xFF8F84, dead, 52.5f * s);
  Bar(hud, Box{115 * s, 65 * s, 200 * s, 15 * s}, st.spLow ? 0x4F86E0 : plain, false, p.now,
      st.spRatio, 0x2B5FB8);
  GaugeRowTexts(hud, U"SP", d.sp, d.maxSp, st.spLow, 0x9CC0FF, dead, 72.5f * s);
  g.RoundRect(Box{115 * s, 84 * s, 200 * s, 4 * s}, 2 * s, Paint{0x000000, 0.6f}, 0, Paint{0, 0});
  // The dark groove above is drawn in any case, so an empty groove stands for death or for a
  // character without a stamina maximum.
  if (!dead && d.maxStamina > 0) {
    g.RoundRect(Box{115 * s, 84 * s, 200 * s * ClampedRatio(d.stamina, d.maxStamina), 4 * s},
                2 * s, Paint{0xE6B52E, 1}, 0, Paint{0, 0});
  }
  g.RoundRect(Box{37 * s, 97 * s, m * s, s}, 0, Paint{0xD4AF6A, 0.28f}, 0, Paint{0, 0});

  const float fraction = ExpFraction(d.exp, d.nextExp);
  const float xs[4] = {44.5f, 62.5f, 80.5f, 98.5f};
  // Each disc holds a quarter of the level: at 60 % the first two are full, the third is filled to
  // 0.4 and the fourth is empty.
  for (int i = 0; i < 4; ++i) {
    g.Disc(xs[i] * s, 114 * s, 7.5f * s, Paint{0x000000, 0.6f});
    g.DiscLevel(xs[i] * s, 114 * s, 7 * s, ExpQuarter(fraction, i), Paint{0xEFE6C6, 1});
  }
  g.Arc(xs[3] * s, 114 * s, 7 * s, s, Paint{0xB08A4A, 1}, 0, kTurn);
  hud.Text(5, percent, 112 * s, 114 * s, Alive(0xEFE6C6, dead), false);
  hud.Text(10, left, 112 * s + hud.Width(5, percent) + 6 * s, 114 * s, 0xBFAC8A, false);

  // The gold is laid out from the right edge leftwards, so a longer amount pushes the coin left.
  // The card width worked out above keeps that coin clear of the EXP texts.
  const float right = (m + 37) * s, gw = hud.Width(5, gold);
  hud.Text(5, gold, right - gw, 114 * s, 0xF1D58F, false);
  Coin(hud, right - gw - 12 * s, 114 * s, 7 * s, 6.5f * s);
}

}  // namespace r6m
