// The simple battle pass's one look: the kit's board, six mission rows with
// their bars, the page buttons and the reward board with its claim.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/progression/battle_pass.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Halves go away from zero on both sides: 2.5 gives 3 and −2.5 gives −3.
float RoundHalfOut(float v) { return v < 0 ? -std::round(-v) : std::round(v); }

void Fill(const r6m::DesignPen& pen, const r6m::Box& box, float radius, uint32_t colour,
          float alpha) {
  // The box is already in screen units, while the radius comes in design units and is scaled here.
  pen.Fill(box, radius * pen.s, r6m::Paint{colour, alpha});
}

void PassRow(const r6m::DesignPen& pen, const BattlePassView::Row& row, size_t i, bool selected,
             BattlePassButtons& b) {
  // Rows are 34 high and 38 apart, so the sixth ends at 40 + 190 + 34 = 264, level with the reward
  // board and clear of the page buttons at 270.
  const float t = 38 * float(i);
  const r6m::Box box = pen.At(12, 40 + t, 360, 34);
  // Pushed in row order, because PressBattlePass takes the box's index as the selected row.
  b.rows.push_back(box);
  Fill(pen, box, 5, selected ? 0x5A4A20 : 0x000000, selected ? 0.8f : 0.45f);
  pen.Left(row.text, 20, 50 + t, row.claimed ? 0x8A8A8A : 0xFFF1D6);
  Fill(pen, pen.At(20, 61 + t, 250, 8), 3, 0x222222, 0.9f);
  // No progress draws no bar at all; a fraction of 0.5 fills 125 of the 250 units.
  if (row.fraction > 0) {
    Fill(pen, pen.At(20, 61 + t, 250 * row.fraction, 8), 3, row.done ? 0x4CAF50 : 0xD8A040, 1);
  }
  // A claimed mission shows the word for delivered in place of its numbers.
  pen.Centred(row.claimed ? r6m::AppText(U"Entregada") : row.countText, 320, 64 + t,
              row.claimed || row.done ? 0x7CFC7C : 0xC8B48C);
}

void RewardBoard(const r6m::DesignPen& pen, const BattlePassView& v, BattlePassButtons& b) {
  r6m::Hud& hud = pen.hud;
  hud.ClientBoard(pen.view, pen.shaders, pen.At(382, 40, 180, 224), true, true);
  // Without a selection the reward and claim boxes stay empty from the reset in DrawBattlePass.
  if (v.selected < 0) {
    pen.Centred(r6m::AppText(U"Toca una misi\u00f3n"), 472, 152, 0x9A9A9A);
    return;
  }
  pen.Centred(r6m::AppText(U"Recompensas"), 472, 54, 0xFFC700);
  for (size_t i = 0; i < v.rewards.size(); ++i) {
    const PassCell& cell = v.rewards[i];
    // Two columns, filled row by row: cell 3 lands at 396 + 84 = 480 across and 72 + 56 = 128
    // down.
    const float u = 396 + 84 * float(i % 2), w = 72 + 56 * float(i / 2);
    const r6m::Box box = pen.At(u, w, 70, 50);
    // Pushed before the check for an empty icon, so that box and reward indices match even when a
    // place is blank.
    b.rewards.push_back(box);
    const bool tipped = int32_t(i) == v.rewardTip;
    Fill(pen, box, 5, tipped ? 0x5A4A20 : 0x000000, 0.5f);
    const r6m::Box square = pen.At(u + 19, w + 3, 32, 32);
    hud.DrawSpriteIn(pen.view, pen.shaders, "public/slot_base", square, 1);
    if (cell.icon.empty()) continue;
    // An item several cells tall shows only its top cell, one third of the picture for three
    // cells, so that it is not squashed into the square.
    const float uv[4] = {0, 0, 1, 1 / float(std::max(cell.cells, 1))};
    pen.Icon(cell.icon, square, uv);
    pen.Centred(U"x" + r6m::DecimalText(cell.count), u + 35, w + 43, 0xFFFFFF);
  }
  // The press handler checks claimable again by itself and answers with a notice when the reward
  // cannot be taken.
  b.claim = hud.ClientButton(pen.view, pen.shaders, "public/large_button", pen.X(428), pen.Y(234),
                             r6m::AppText(v.claimed ? U"Entregada" : U"Recibir"), v.claimable,
                             false);
}

}  // namespace

void DrawBattlePass(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                    float height, const BattlePassView& v, BattlePassButtons& b) {
  // Reset before both early returns, and needed by the row and reward lists, which are only
  // appended to.
  b = BattlePassButtons{};
  if (!v.open) return;
  // One look on every screen, drawn with the kit's widgets.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const float S = hud.uiScale;
  // Centred in design units and then scaled: a width of 1280 at scale 1 gives (1280 − 574) / 2 =
  // 353. A screen narrower than the window starts it at 0, before Moved is asked.
  const float x0 =
      hud.Moved(kWindowBattlePass, 0, std::max(S * RoundHalfOut((width / S - 574) / 2), 0.0f));
  const float y0 =
      hud.Moved(kWindowBattlePass, 1, std::max(S * RoundHalfOut((height / S - 318) / 2), 0.0f));
  const r6m::DesignPen pen{hud, view, shaders, x0, y0, S};
  b.panel = pen.At(0, 0, 574, 318);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), 559, U"Battle Pass");
  for (size_t i = 0; i < v.rows.size(); ++i) {
    PassRow(pen, v.rows[i], i, int32_t(i) == v.selected, b);
  }
  // Without rows the header is the loading or no-pass message, so it takes a colour of its own.
  pen.Centred(v.header, 192, 302, v.rows.empty() ? 0xFF9A6A : 0x84A5B9);
  // With a single page both page boxes stay empty.
  if (v.pages > 1) {
    b.prev = pen.At(12, 270, 50, 22);
    b.next = pen.At(322, 270, 50, 22);
    Fill(pen, b.prev, 4, 0x3A2A14, 0.9f);
    Fill(pen, b.next, 4, 0x3A2A14, 0.9f);
    pen.Centred(U"<", 37, 281, 0xFFFFFF);
    pen.Centred(U">", 347, 281, 0xFFFFFF);
    pen.Centred(r6m::DecimalText(v.page + 1) + U" / " + r6m::DecimalText(v.pages), 192, 281,
                0xC8B48C);
  }
  // Drawn after the rows, with the rewards UpdateBattlePass filled for the selected one.
  RewardBoard(pen, v, b);
  hud.FlushText(view, shaders);
}

void DrawBattlePassTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                           float width, float height, BattlePassWindow& w) {
  // Cleared first, so that the box absorbs presses only while a card is shown.
  w.tipBox = {};
  if (w.tip.empty()) return;
  const BattlePassButtons& b = w.buttons;
  const int32_t tip = w.view.rewardTip;
  // These are the boxes of the last DrawBattlePass, so the window is drawn before its card. The
  // index is checked because that drawing may have left fewer reward cells, or none.
  if (tip >= 0 && size_t(tip) < b.rewards.size() && b.rewards[size_t(tip)].w > 0) {
    w.tipBox = hud.DrawItemTooltipAt(view, shaders, width, height, w.tip,
                                               w.tipWidth, b.rewards[size_t(tip)], 0);
  } else {
    // Without a usable cell the card is placed from the panel's left and right edges, a tenth of
    // its height down.
    w.tipBox =
        hud.DrawItemTooltip(view, shaders, height, w.tip, w.tipWidth,
                            b.panel.x, b.panel.x + b.panel.w, b.panel.y + 0.1f * b.panel.h, 0);
  }
}

}  // namespace r6app
