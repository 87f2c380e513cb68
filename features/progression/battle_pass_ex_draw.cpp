// The extended battle pass's one look: the kit's board and title bar, the
// pass pictures under "ui/hud/bpass/", five mission rows with a scroll bar
// and the right panel's two tabs.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/look.h"
#include "features/progression/battle_pass_ex.h"
#include "net/world_trade_records.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/pass_gauge.h"
#include "ui/kit/scale_guard.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Draws the window from the filled view and records where each pressable part landed, which is
// what the input functions later compare against. DrawBattlePassEx clears those boxes, fits the
// window to the screen, draws the frame and then hands one pen to the helpers, whose coordinates
// are units of a 540 by 302 design. Rows and scroll bar come first, then one of the two tabs, and
// the notice last because it covers them. The reward card is drawn by a separate call that needs
// the reward boxes of this drawing.
constexpr std::string_view kPassPictures = "ui/hud/bpass/";

float RoundAway(float v) { return v < 0 ? -std::round(-v) : std::round(v); }

// A reward's item picture (its top cell) and its count over `box` (units).
void PassExItem(const r6m::FolderPen& pen, const PassCell& cell, float u, float v) {
  // An empty cell shows no count either.
  if (cell.icon.empty()) return;
  // Shows only the top cell of a tall picture: with 3 cells the lower edge is at 1/3.
  const float uv[4] = {0, 0, 1, 1 / float(std::max(cell.cells, 1))};
  pen.Icon(cell.icon, pen.At(u, v, 32, 32), uv);
  if (cell.count > 1) {
    const std::u32string n = r6m::DecimalText(cell.count);
    // Moves the start left by 6.5 units a digit so the number ends near the cell's right edge:
    // "12" starts at u + 17.
    pen.Left(n, u + 30 - 6.5f * float(n.size()), v + 26, 0xFFFFFF);
  }
}

// `box` is already in pixels, while `radius` is in design units and is scaled here.
void Rounded(const r6m::DesignPen& pen, const r6m::Box& box, float radius, uint32_t colour,
             float alpha) {
  pen.hud.shapes.RoundRect(box, radius * pen.s, r6m::Paint{colour, alpha}, 0, r6m::Paint{0, 0});
}

// `o` shifts bar and text together, in design units down from the top of the right panel's
// content.
void SectionBar(const r6m::FolderPen& pen, const std::u32string& text, float o) {
  const r6m::Box bar = pen.At(322, 81 + o, 202, 21);
  pen.Picture("bar", bar, r6m::kWholePicture, 0.6f);
  pen.Overlay(bar, 0x1A0000, 0.36f);
  pen.Centred(text, 423, 91 + o, 0xFFE8B0);
}

void FieldTable(const r6m::FolderPen& pen, const std::vector<BattlePassExView::Field>& lines,
                float o) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool even = i % 2 == 0;
    Rounded(pen, pen.At(324, 81 + o + 20 * float(i), 198, 18), 2, even ? 0xFFFFFF : 0x000000,
            even ? 0.06f : 0.25f);
  }
  // The stripes are flushed before any text is written, so the labels and values lie over them.
  pen.hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
  for (size_t i = 0; i < lines.size(); ++i) {
    const float y = 90 + o + 20 * float(i);
    pen.Left(lines[i].label, 330, y, 0xD8B878);
    pen.Right(lines[i].value, 516, y, lines[i].colour);
  }
}

void MissionRows(const r6m::FolderPen& pen, const BattlePassExView& v, BattlePassExButtons& b) {
  for (size_t i = 0; i < v.rows.size(); ++i) {
    const BattlePassExView::Row& row = v.rows[i];
    // Rows are 46 units high and 51 apart. `rowPitch` in DrawBattlePassEx repeats the 51 and has
    // to change with it, or a drag no longer follows the rows.
    const float t = 35 + 51 * float(i);
    const r6m::Box box = pen.At(11, t, 290, 46);
    // Pushed in the view's order, since a press takes the box's index as the row number.
    b.rows.push_back(box);
    pen.Picture(row.selected ? "list_item_1" : "list_item_0", box);
    pen.Picture("mission_" + row.icon, pen.At(12, t + 1, 42, 42));
    pen.Left(row.title, 64, t + 11, row.done ? 0x9CFF8C : 0xFFFFFF);
    r6m::DrawPassGauge(pen.hud, pen.view, pen.shaders, pen.At(59, t + 27, 132, 10), row.fraction);
    // Three cells are what fits: the third ends at 294 and the row at 301.
    for (size_t j = 0; j < std::min<size_t>(row.rewards.size(), 3); ++j) {
      PassExItem(pen, row.rewards[j], 198 + 32 * float(j), t + 7);
    }
  }
}

void ScrollBar(const r6m::FolderPen& pen, const BattlePassExView& v) {
  const PassExThumb thumb = PassExThumbOf(v.count, v.scroll);
  if (thumb.length <= 0) return;
  // The track runs from 32 to 288, the same span PassExThumbOf computes with.
  Rounded(pen, pen.At(306, 32, 6, 256), 3, 0x000000, 0.5f);
  Rounded(pen, pen.At(306, thumb.top, 6, thumb.length), 3, 0xC8A060, 0.9f);
  pen.hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
}

void PassTab(const r6m::FolderPen& pen, const BattlePassExView& v, BattlePassExButtons& b) {
  pen.Picture("mission_right_special", pen.At(322, 81, 202, 206));
  pen.Centred(v.passHeading, 422, 69, 0xFFFFFF);
  FieldTable(pen, v.passInfo, 2);
  pen.Centred(v.progressHeading, 422, 187, 0xFFFFFF);
  r6m::DrawPassGauge(pen.hud, pen.view, pen.shaders, pen.At(327, 196, 192, 10), v.totalFraction);
  b.shop = pen.At(332, 226, 85, 23);
  pen.Picture("shop_0", b.shop);
  // Recorded even when the reward cannot be claimed yet, so that a press can answer with a
  // message.
  b.claim = pen.At(332, 254, 85, 23);
  pen.Picture(v.claimable ? "reward_1" : "reward_0", b.claim);
  for (size_t i = 0; i < 6; ++i) {
    // Fills three columns and two rows: i = 4 lands at 454, 248.
    const float u = 422 + 32 * float(i % 3), w = 216 + 32 * float(i / 3);
    const r6m::Box place = pen.At(u, w, 32, 32);
    pen.hud.DrawSpriteIn(pen.view, pen.shaders, "public/slot_base", place, 1);
    // All six slots are drawn, but only filled ones get a box, so box i is reward i. Rewards past
    // the sixth are not drawn.
    if (i >= v.rewards.size()) continue;
    b.rewards.push_back(place);
    PassExItem(pen, v.rewards[i], u, w);
  }
}

void MissionTab(const r6m::FolderPen& pen, const BattlePassExView& v) {
  // Each info line pushes the rest down by 20 units: four lines put the gauge at 187, the
  // description bar at 205 and its first line at 233.
  const float n = float(v.missionInfo.size());
  pen.Picture("mission_right_" + v.icon, pen.At(322, 81, 202, 206));
  pen.Centred(v.missionTitle, 422, 69, 0xFFFFFF);
  SectionBar(pen, v.infoHeading, 0);
  FieldTable(pen, v.missionInfo, 24);
  r6m::DrawPassGauge(pen.hud, pen.view, pen.shaders, pen.At(330, 107 + 20 * n, 186, 10),
                     v.missionFraction);
  SectionBar(pen, v.descHeading, 44 + 20 * n);
  for (size_t j = 0; j < v.description.size(); ++j) {
    pen.Centred(v.description[j], 423, 153 + 20 * n + 15 * float(j), 0xF2E7C1);
  }
}

}  // namespace

// The thumb's share of the track is the visible share of the list: 8 missions give a length of
// 160, and scroll 3, the last, puts its top at 128 so that it ends at 288. The early return also
// keeps count - 5 from being zero.
PassExThumb PassExThumbOf(int32_t count, int32_t scroll) {
  if (count <= 5) return {};
  const float length = 256 * 5 / float(count);
  return {32 + (256 - length) * float(scroll) / float(count - 5), length};
}

void DrawBattlePassEx(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                      float height, const BattlePassExView& v, BattlePassExButtons& b) {
  // Cleared before the open test, so a closed window leaves no boxes behind to be pressed.
  b = BattlePassExButtons{};
  if (!v.open) return;
  // One look on every screen: the pass pictures with the kit's widgets.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const r6m::ScaleGuard guard(hud);
  // Read before `uiScale` is replaced below, since the frame still needs the interface's own
  // scale.
  const float S = hud.uiScale;
  // Fits 302 units and a margin of 8 into the height, up to 1.35: a height of 310 at scale 1 gives
  // 1, and 768 gives the cap.
  const float k = std::min((height / S - 8) / 302, 1.35f);
  const float s = S * k;
  int font = 11;
  // The larger fonts are for desktop screens only: 1.35 takes 18, 1.2 takes 17 and 1.05 stays at
  // 11.
  if (r6m::DesktopScreen() && k > 1) font = k >= 1.3f ? 18 : k >= 1.12f ? 17 : 11;
  // The centred corner is held at 0 or more, so a window wider than the screen starts at its left
  // edge.
  const float x0 = hud.Moved(kWindowBattlePassEx, 0, std::max(RoundAway((width - 540 * s) / 2), 0.0f));
  const float y0 = hud.Moved(kWindowBattlePassEx, 1, std::max(RoundAway((height - 302 * s) / 2), 0.0f));
  b.panel = r6m::Box{x0, y0, 540 * s, 302 * s};
  // The frame and the title bar at the interface's own scale.
  hud.clientFont = 11;
  hud.ClientBoard(view, shaders, b.panel, false, true);
  // The width is divided back by S because the bar is drawn at the interface's scale while the
  // panel is sized by s.
  b.close = hud.ClientTitleBar(view, shaders, x0 + 8 * S, y0 + 8 * S, 540 * s / S - 15, v.title);
  // From here the widgets use the window's own scale, so the frame has to be drawn before this.
  hud.uiScale = s;
  hud.clientFont = font;
  const r6m::FolderPen pen{{hud, view, shaders, x0, y0, s}, kPassPictures};
  pen.Picture("wall", pen.At(8, 30, 307, 260));
  MissionRows(pen, v, b);
  b.rowPitch = 51 * s;
  ScrollBar(pen, v);
  const char* table = v.tab == 1 ? "right_table_1" : "right_table_0";
  pen.Picture(table, pen.At(320, 30, 207, 260));
  pen.Picture(std::string(table) + "_strip", pen.At(320, 30, 207, 51));
  b.missionsTab = pen.At(340, 35, 71, 22);
  b.passTab = pen.At(421, 35, 71, 22);
  if (v.tab == 1) {
    PassTab(pen, v, b);
  } else {
    MissionTab(pen, v);
  }
  if (v.notice) {
    b.notice = pen.At(5, 30, 529, 264);
    // Writes out the text so far, so the dark cover lies over it and not under it.
    hud.FlushText(view, shaders);
    Rounded(pen, b.notice, 6, 0x000000, 0.85f);
    hud.shapes.Flush(view, shaders.shapesProgram);
    pen.Left(v.noticeLine1, 30, 76, 0xFFFFFF);
    pen.Left(v.noticeLine2, 30, 94, 0xFFFFFF);
    b.noticeOk = hud.ClientButton(view, shaders, "public/large_button", pen.X(30), pen.Y(120),
                                  r6m::AppText(U"OK"), true, false);
  }
  hud.FlushText(view, shaders);
}

void DrawPassExTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                       float height, BattlePassExWindow& w, const PassTooltip& tooltip) {
  // Emptied before any test, so a card that is no longer shown leaves no box that would take
  // presses.
  w.tip.clear();
  w.tipBox = {};
  const BattlePassExView& v = w.view;
  const int32_t tip = w.rewardTip;
  // The chosen index is checked against the current list, which may have changed since the press.
  if (!v.open || w.tab != 1 || tip < 0 || size_t(tip) >= w.rewards.size()) return;
  r6net::InventoryItem item;
  item.vnum = w.rewards[size_t(tip)].first;
  // A negative count becomes 0 and does not wrap to a huge unsigned number.
  item.count = uint32_t(std::max(w.rewards[size_t(tip)].second, 0));
  if (tooltip) tooltip(item, w.tip, w.tipWidth);
  if (w.tip.empty()) return;
  const BattlePassExButtons& b = w.buttons;
  // A reward without a drawn box has its card placed by the panel's edges.
  if (size_t(tip) < b.rewards.size() && b.rewards[size_t(tip)].w > 0) {
    w.tipBox = hud.DrawItemTooltipAt(view, shaders, width, height, w.tip,
                                           w.tipWidth, b.rewards[size_t(tip)], 0);
  } else {
    w.tipBox = hud.DrawItemTooltip(view, shaders, height, w.tip, w.tipWidth,
                                         b.panel.x, b.panel.x + b.panel.w,
                                         b.panel.y + 0.1f * b.panel.h, 0);
  }
}

}  // namespace r6app
