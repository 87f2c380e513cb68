// Style 2 of the player panel: HP left and SP right of a level medallion at
// the top centre, EXP below, gold in the corner.
#include <algorithm>

#include "ui/hud/main_hud.h"
#include "ui/hud/player_panel_parts.h"
#include "ui/hud/player_panels.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

// Draws the player's status at the top of the screen, with sizes in units multiplied by
// hud.uiScale. DrawCentralPanel lays down the two side panels with their bars and texts, then the
// EXP strip, then the medallion over their edges, and last the gold box, the one part placed from
// the left edge instead of the centre. Shapes and texts go out through hud, but the guild mark is
// only appended to markQuad as vertices for the caller. The dead flag is handed down to the parts
// to switch their colours.
constexpr float kTurn = 6.2831853f;

// The guild's name right-aligned at x, and its mark left of it when the atlas has one.
void Guild(Hud& hud, const HudData& d, const MainHudFrame& frame, float x, float y,
           std::vector<float>& markQuad) {
  if (d.guildId == 0) return;
  const float s = hud.uiScale;
  const float w = hud.Width(9, d.guildName);
  hud.Text(9, d.guildName, x - w, y, 0xCDB88E, false);
  if (!frame.guildMark) return;
  // The mark ends 5 units left of the name and is centred on y. At scale 1 with a name 40 wide,
  // the name starts at x - 40 and the mark covers x - 56 to x - 45.
  const Box mark{x - w - 5 * s - 11 * s, y - 4 * s, 11 * s, 8 * s};
  hud.shapes.RoundRect(Box{mark.x - s, mark.y - s, mark.w + 2 * s, mark.h + 2 * s}, 0,
                       Paint{0, 0}, s, Paint{0xD4AF6A, 1});
  const float* uv = frame.markUv.data();
  const float x0 = mark.x, y0 = mark.y, x1 = mark.x + mark.w, y1 = mark.y + mark.h;
  // Two triangles, each vertex being x, y, z, u, v. They are appended, so quads already in
  // markQuad stay.
  const float quad[6][5] = {{x0, y0, 0, uv[0], uv[1]}, {x1, y0, 0, uv[2], uv[1]},
                            {x1, y1, 0, uv[2], uv[3]}, {x0, y0, 0, uv[0], uv[1]},
                            {x1, y1, 0, uv[2], uv[3]}, {x0, y1, 0, uv[0], uv[3]}};
  for (const auto& v : quad) markQuad.insert(markQuad.end(), v, v + 5);
}

void Medallion(Hud& hud, const HudData& d, bool dead, float cx, float cy) {
  const float s = hud.uiScale;
  Shapes& g = hud.shapes;
  g.Disc(cx, cy, 30 * s, Paint{0x15100B, 1});
  g.Arc(cx, cy, 29.5f * s, s, Paint{dead ? kDeadOutline : 0x8A6A3Au, 1}, 0, kTurn);
  g.Arc(cx, cy, 26.5f * s, 4 * s, Paint{0x000000, 0.7f}, 0, kTurn);
  // The stamina ring has the same radius and width as the dark track above, so the unfilled part
  // shows as track.
  if (!dead && d.maxStamina > 0) {
    g.Ring(cx, cy, 26.5f * s, 4 * s, Paint{0xE6B52E, 1}, ClampedRatio(d.stamina, d.maxStamina));
  }
  g.Arc(cx, cy, 23 * s, s, Paint{dead ? kDeadOutline : 0xC79A52u, 1}, 0, kTurn);
  hud.TextCentred(d.level > 99 ? 1 : 0, AsciiToUtf32(std::to_string(d.level)), cx, cy,
                  Alive(0xF1D58F, dead), false);
}

void ExpPanel(Hud& hud, const HudData& d, bool dead, float cx) {
  const float s = hud.uiScale;
  Panel(hud, Box{cx - 165 * s, 68 * s, 330 * s, 22 * s}, {6 * s, 6 * s, 6 * s, 6 * s},
        {s, s, s, s}, dead);
  hud.Text(6, ExpPercentText(d), cx - 154 * s, 78.5f * s, Alive(0xEFE6C6, dead), false);
  const std::u32string left = ExpLeftText(d);
  const float leftX = cx + 154 * s - hud.Width(10, left);
  hud.Text(10, left, leftX, 78.5f * s, 0xBFAC8A, false);
  const float x0 = cx - 109 * s, x1 = leftX - 8 * s;
  // Four segments share what the two texts leave, less three gaps of 3 units. At scale 1 a right
  // text 40 wide gives (215 - 9) / 4 = 51.5 each; one of 246 or more leaves no room, and only the
  // texts are drawn.
  const float w = (x1 - x0 - 9 * s) / 4;
  if (!(w > 0)) return;
  const float m = ExpFraction(d.exp, d.nextExp);
  for (int i = 0; i < 4; ++i) {
    const Box seg{x0 + float(i) * (w + 3 * s), 75 * s, w, 7 * s};
    hud.shapes.RoundRect(seg, 0, Paint{0x000000, 0.6f}, s, Paint{0x6B5230, 1});
    const float q = ExpQuarter(m, i);
    if (q > 0) {
      hud.shapes.RoundRect(Box{seg.x + s, seg.y + s, (seg.w - 2 * s) * q, seg.h - 2 * s}, 0,
                           Paint{0xEFE6C6, 1}, 0, Paint{0, 0});
    }
  }
}

void GoldBox(Hud& hud, const HudData& d, bool dead) {
  const float s = hud.uiScale;
  const std::u32string gold = AsciiToUtf32(Grouped(d.gold));
  // The text starts 28 units into the box, so 39 leaves 11 after it. The 88 minimum holds until
  // the text is wider than 49.
  const float w = std::max(88 * s, 39 * s + hud.Width(5, gold));
  hud.shapes.RoundRect(Box{28 * s, 12 * s, w, 24 * s}, 12 * s, Paint{0x0E0B08, 0.74f}, s,
                       Paint{dead ? kDeadOutline : 0x8A6A3Au, 1});
  Coin(hud, 43 * s, 24 * s, 7 * s, 6.5f * s);
  hud.Text(5, gold, 56 * s, 24 * s, 0xF1D58F, false);
}

}  // namespace

void DrawCentralPanel(const PanelPass& p, const MainHudFrame& frame,
                      std::vector<float>& markQuad) {
  Hud& hud = p.hud;
  const HudData& d = p.data;
  const HudPlayerState& st = p.state;
  const bool dead = st.dead;
  const float s = hud.uiScale, cx = p.width / 2;
  // The zero radii and border widths are on the sides facing the medallion, whose 30 unit radius
  // covers the gap of 19 on either side of cx.
  Panel(hud, Box{cx - 225 * s, 13 * s, 206 * s, 52 * s}, {6 * s, 0, 0, 6 * s}, {s, s, 0, s}, dead);
  Panel(hud, Box{cx + 19 * s, 13 * s, 206 * s, 52 * s}, {0, 6 * s, 6 * s, 0}, {0, s, s, s}, dead);

  const uint32_t plain = dead ? kDeadBarFrame : 0x5C4526;
  const Box hpBar{cx - 214 * s, 40 * s, 182 * s, 18 * s};
  BarFrame(hud, hpBar, st.hpLow ? 0xE0483C : plain, st.hpLow, p.now);
  // Nothing here clamps the ratio, so it must arrive as 0 to 1 to stay inside the frame. At scale
  // 1 a ratio of 0.5 fills 90 of the 180 inner units.
  const float hpFill = st.hpRatio * (hpBar.w - 2 * s);
  if (hpFill > 0) {
    // Anchored at the bar's inner end, towards the medallion.
    hud.shapes.RoundRect(Box{hpBar.x + hpBar.w - s - hpFill, hpBar.y + s, hpFill, hpBar.h - 2 * s},
                         0, Paint{0xB3302A, 1}, 0, Paint{0, 0});
  }
  const Box spBar{cx + 34 * s, 40 * s, 182 * s, 18 * s};
  BarFrame(hud, spBar, st.spLow ? 0x4F86E0 : plain, false, p.now);
  const float spFill = st.spRatio * (spBar.w - 2 * s);
  if (spFill > 0) {
    hud.shapes.RoundRect(Box{spBar.x + s, spBar.y + s, spFill, spBar.h - 2 * s}, 0,
                         Paint{0x2B5FB8, 1}, 0, Paint{0, 0});
  }
  const uint32_t white = Alive(0xFFFFFF, dead);
  // The same font index must measure and draw a value, or its right edge would shift when the bar
  // turns low.
  const int hpFont = st.hpLow ? 7 : 9, spFont = st.spLow ? 7 : 9;
  hud.Text(hpFont, U"HP", cx - 207 * s, 49 * s, st.hpLow ? 0xFF8F84 : white, true);
  const std::u32string hp = ValueText(d.hp, d.maxHp), sp = ValueText(d.sp, d.maxSp);
  hud.Text(hpFont, hp, cx - 39 * s - hud.Width(hpFont, hp), 49 * s, white, true);
  hud.Text(spFont, U"SP", cx + 41 * s, 49 * s, st.spLow ? 0x9CC0FF : white, true);
  hud.Text(spFont, sp, cx + 209 * s - hud.Width(spFont, sp), 49 * s, white, true);

  const float nameX = cx - 214 * s;
  hud.Text(4, d.name, nameX, 28 * s, Alive(0xF6ECD4, dead), false);
  BadgeOrClass(hud, d, dead, nameX + hud.Width(4, d.name) + 6 * s, 28 * s);
  Guild(hud, d, frame, cx + 214 * s, 28 * s, markQuad);

  ExpPanel(hud, d, dead, cx);
  // Must follow the panels: the disc reaches down to 69 units, over the EXP panel's top edge at
  // 68.
  Medallion(hud, d, dead, cx, 39 * s);
  GoldBox(hud, d, dead);
}

}  // namespace r6m
