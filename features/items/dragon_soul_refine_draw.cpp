// The dragon-soul refine window's looks: classic below-left of the
// dragon-soul window's board, kit beside its panel.
#include <algorithm>
#include <string>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "features/items/dragon_soul_draw_parts.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/inventory_draw_parts.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace soul_refine_draw {

// Draws the refine window from its view in either look and refills w.buttons with the screen boxes
// that presses are matched against. The classic function zeroes the boxes, then hands over to the
// kit function when that look is chosen. Both start from a default place tied to the dragon-soul
// panel, let a dragged position replace it one axis at a time, and clamp the result to the screen.
// Which cells are open, filled or faint is read from the view, so it has to be updated before the
// drawing.
constexpr float kW = 287, kH = 232;
constexpr float kKitW = 318, kKitH = 268;

}  // namespace soul_refine_draw

void DrawDragonSoulRefine(SoulRefineWindow& w, const r6m::WindowContext& c,
                          const r6m::Box& soulPanel, int32_t panelStyle, float mainHudHeight) {
  DragonSoulRefineButtons& b = w.buttons;
  b = {};
  const DragonSoulRefineView& v = w.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  const bool desktop = r6m::DesktopScreen();
  if (r6m::ChooseLook(hud, r6m::TouchKitArt("ui/hud/win_panel")) == r6m::Look::Kit) {
    return DrawKitDragonSoulRefine(w, c, soulPanel);
  }
  using soul_refine_draw::kH;
  using soul_refine_draw::kW;
  const float s = hud.uiScale, W = c.width, H = c.height;
  // The fit is measured against 565 units, not this window's own 232: a hud height of 452 at scale
  // 1 gives 407 / 565, about 0.72. The s > 0 test guards the division.
  const float m = desktop && mainHudHeight > 0 && s > 0
                      ? std::min((mainHudHeight / s - 37 - 8) / 565, 1.0f)
                  : panelStyle != 0 ? 375.0f / 565.0f
                                    : 412.0f / 565.0f;
  const float k = s * m;
  const float reserve = panelStyle != 0 ? 37 * s : 0;
  float x = 0, y = 0;
  if (soulPanel.w > 0) {
    // The right edge touches the panel's left edge, and the top sits 273 units down it, measured
    // in this window's own scale.
    x = soulPanel.x - kW * k;
    y = soulPanel.y + 273 * k;
  } else {
    // With no panel beside it the window keeps a gap to the right edge of the screen that grows
    // with m: at m 1 it is 473 units, and the window's own 287 come on top.
    x = W - (297 + 176 * m) * k - kW * k;
    y = H - reserve - kH * k;
  }
  if (v.x >= 0) x = v.x;
  if (v.y >= 0) y = v.y;
  // The lower bound is applied last, so on a screen narrower than the window the left edge stays
  // visible.
  x = std::max(std::min(x, W - kW * k), 0.0f);
  y = std::max(std::min(y, std::max(H - kH * k, 0.0f)), 0.0f);

  // k has been worked out from the old scale by now; the guard is built before uiScale and
  // clientFont are overwritten.
  const r6m::ScaleGuard scaled(hud);
  hud.uiScale = k;
  hud.clientFont = desktop ? 11 : 14;
  const r6m::DesignPen pen{hud, c.view, *c.shaders, x, y, k};
  b.panel = pen.At(0, 0, kW, kH);
  dragon_soul_parts::SpriteAt(pen, "dragonsoul/dragon_soul_refine_bg", 0, 0);
  b.close = hud.ClientTitleBar(c.view, *c.shaders, x + 5 * k, y + 7 * k, 275,
                               hud.Say("DRAGONSOUL_REFINE_WINDOW_TITLE"));
  b.titleBar = pen.At(5, 7, 255, 23);
  for (int i = 0; i < 15; ++i) {
    // Five cells to a row: i 7 is column 2, row 1, at 79, 71.
    const r6m::Box box = pen.At(15 + 32.0f * float(i % 5), 39 + 32.0f * float(i / 5), 32, 32);
    b.cells[size_t(i)] = box;
    // Cells past the needed count are covered by a cap set one unit in. Their boxes are recorded
    // all the same, so a press there still belongs to this window.
    if (i >= v.needed) {
      dragon_soul_parts::SpriteAt(pen, "dragonsoul/cap", 15 + 32.0f * float(i % 5) + 1,
                                 39 + 32.0f * float(i / 5) + 1);
    } else if (v.present[size_t(i)] || v.placeholder[size_t(i)]) {
      // A registered stone is solid and a placeholder half faded. Placeholders carry count 0, so
      // no number appears on them.
      dragon_soul_parts::Stone(pen, v.cells[size_t(i)], box, v.present[size_t(i)] ? 1 : 0.5f);
    }
  }
  // Recorded even without a result to show, which keeps the cell pressable.
  b.result = pen.At(207, 39, 32, 32);
  if (v.resultShown) dragon_soul_parts::Stone(pen, v.result, b.result, 1);
  for (int m2 = 0; m2 < 3; ++m2) {
    // The box comes from the picture: if the sprite is missing it is zero and the mode cannot be
    // pressed.
    const r6m::Box box = dragon_soul_parts::SpriteAt(
        pen, m2 == v.mode ? "dragonsoul/button_03" : "dragonsoul/button_01", ModeX[m2], 148);
    b.modes[size_t(m2)] = box;
    hud.BoxLabel(hud.clientFont, box, hud.Say(Modes[m2]), 0xFFFFFF, true);
  }
  hud.Text(hud.clientFont, v.fee, x + 35 * k, y + 187 * k, 0xFFFFFF, true);
  b.refine = dragon_soul_parts::SpriteAt(pen, "dragonsoul/l_button01", 188, 200);
  hud.BoxLabel(hud.clientFont, b.refine, hud.Say("DO_REFINE"), 0xFFFFFF, true);
  hud.FlushText(c.view, *c.shaders);
}

void DrawKitDragonSoulRefine(SoulRefineWindow& w, const r6m::WindowContext& c,
                             const r6m::Box& soulPanel) {
  DragonSoulRefineButtons& b = w.buttons;
  b = {};
  const DragonSoulRefineView& v = w.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  using soul_refine_draw::kKitH;
  using soul_refine_draw::kKitW;
  const float W = c.width, H = c.height;
  const float u = r6m::KitUnit(H);
  // The window's 318 units plus a gap of 6 to the left of the dragon-soul panel, or the middle of
  // the screen while that panel is closed.
  float x = soulPanel.w > 0 ? soulPanel.x - 324 * u : (W - kKitW * u) / 2;
  // Beside the panel the two bottom edges line up.
  float y = soulPanel.w > 0 ? soulPanel.y + soulPanel.h - kKitH * u : (H - kKitH * u) / 2;
  if (v.x >= 0) x = v.x;
  if (v.y >= 0) y = v.y;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  x = std::clamp(x, 0.0f, std::max(W - kKitW * u, 0.0f));
  y = std::clamp(y, 0.0f, std::max(H - kKitH * u, 0.0f));
  const r6m::DesignPen pen{hud, c.view, *c.shaders, x, y, u};
  const auto nine = [&](const std::string& name, const r6m::Box& box, float iu, float iv,
                        float bx, float by) {
    // The border sizes bx and by come in design units and are scaled here, while iu and iv are
    // passed on unscaled.
    hud.Nine(c.view, *c.shaders, hud.Icon(name), box, iu, iv, bx * u, by * u, 1);
  };
  const auto centred = [&](r6m::Hud::FontId font, const std::u32string& text, const r6m::Box& box,
                           uint32_t colour) {
    hud.TextCentred(font, text, box.x + box.w / 2, box.y + box.h / 2, colour, true);
  };
  const auto stone = [&](const InventoryView::Slot& slot, const r6m::Box& cell, float alpha) {
    // The height counts in steps of 32 units and is at least 1, so a slot of height 2 is drawn 64
    // units tall, growing down from 4 units below the cell's top.
    const float h = 32 * u * float(std::max(slot.height, 1));
    pen.Icon(slot.icon, r6m::Box{cell.x + (cell.w - 32 * u) / 2, cell.y + 4 * u, 32 * u, h}, alpha);
    if (slot.count > 1) {
      pen.RightText(r6m::NumberText(slot.count), cell.x + cell.w - 3 * u, cell.y + cell.h - 7 * u,
                    0xFFF1D6);
    }
  };
  b.panel = pen.At(0, 0, kKitW, kKitH);
  nine("ui/hud/win_panel", b.panel, 0.25f, 0.25f, 16, 16);
  const r6m::Box bar = pen.At(4, 4, 310, 32);
  nine("ui/hud/win_title_bar", bar, 1.0f / 6, 0, 16, 0);
  centred(2, hud.Say("DRAGONSOUL_REFINE_WINDOW_TITLE"), bar, 0xFFF1D6);
  // Ends at 272, before the close box at 276, so a press on close does not start a drag.
  b.titleBar = pen.At(4, 4, 268, 32);
  // Four units larger on each side than the 28 unit picture, for an easier press.
  b.close = pen.At(276, 2, 36, 36);
  pen.Icon("ui/hud/win_close", pen.At(280, 6, 28, 28));
  for (int i = 0; i < 15; ++i) {
    // Five cells to a row: i 14 is column 4, row 2, at 174, 126, and ends at 214, 166.
    const r6m::Box cell = pen.At(14 + 40.0f * float(i % 5), 46 + 40.0f * float(i / 5), 40, 40);
    b.cells[size_t(i)] = cell;
    nine("ui/hud/win_cell", cell, 0.25f, 0.25f, 9, 9);
    if (i >= v.needed) {
      pen.SpriteIn("dragonsoul/cap", r6m::Box{cell.x + 5 * u, cell.y + 5 * u, 30 * u, 30 * u});
    } else if (v.present[size_t(i)] || v.placeholder[size_t(i)]) {
      stone(v.cells[size_t(i)], cell, v.present[size_t(i)] ? 1 : 0.45f);
    }
  }
  hud.TextCentred(1, U">>", x + 236 * u, y + 106 * u, 0xFFD25A, true);
  // The box spans the three rows of cells, 46 to 166.
  b.result = pen.At(260, 46, 44, 120);
  nine("ui/hud/win_cell", b.result, 0.25f, 0.25f, 9, 9);
  // The stone sits in the middle third of that box, 40 units below its top, while the whole box
  // takes the press.
  if (v.resultShown) stone(v.result, pen.At(260, 86, 44, 40), 1);
  for (int k = 0; k < 3; ++k) {
    // Buttons of 94 units at steps of 98: the last runs from 210 to 304, the right edge shared by
    // the result and refine boxes.
    const r6m::Box box = pen.At(14 + 98.0f * float(k), 176, 94, 32);
    b.modes[size_t(k)] = box;
    nine(k == v.mode ? "ui/hud/win_square_pressed" : "ui/hud/win_square", box, 0.3f, 0.3f, 9, 9);
    centred(4, hud.Say(Modes[k]), box, k == v.mode ? 0xFFFFFF : 0xD8C8A8);
  }
  const r6m::Box plate = pen.At(14, 220, 170, 32);
  nine("ui/hud/win_value_plate", plate, 0.125f, 0, 12, 0);
  pen.SpriteIn("game/windows/money_icon", r6m::Box{plate.x + 8 * u, plate.y + 9 * u, 18 * u, 14 * u});
  // The text is drawn from its left end, so its width is taken off to make it finish 10 units
  // inside the plate, whatever the length of the fee.
  hud.Text(4, v.fee, plate.x + plate.w - 10 * u - hud.Width(4, v.fee), plate.y + plate.h / 2,
           0xFFF1D6, true);
  b.refine = pen.At(192, 218, 112, 36);
  nine("ui/hud/win_square", b.refine, 0.3f, 0.3f, 9, 9);
  centred(2, hud.Say("DO_REFINE"), b.refine, 0xFFD25A);
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
