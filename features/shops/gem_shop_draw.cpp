// The gem shop's window: a board of nine offers a page, the page controls,
// the countdown and the balance, on its own scale.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/shops/gem_shop.h"
#include "app/hud/game_menu.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/window_place.h"

namespace r6app {

// Draws the window and records in `b` the boxes that presses and GemPlaceAt use until the next
// drawing. Layout numbers are units of a 171 by 272 board, turned to pixels by `d`.
void DrawGemShop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, bool open, const GemShopView& v, int32_t selected,
                 GemShopButtons& b) {
  b = {};
  if (!open) return;
  // One drawing; the desktop look only keeps the window from growing.
  const bool desktop = r6m::ChooseLook(hud, r6m::DesktopOrTouch()) == r6m::Look::Desktop;
  const float base = hud.uiScale;
  const auto font = hud.clientFont;
  // The board with a margin of 8 units has to fit the height, up to 1.75 times the HUD scale. At
  // scale 1, a height of 200 gives 192/272, about 0.71.
  float c = std::min((height / base - 8) / 272, 1.75f);
  if (desktop) c = std::min(c, 1.0f);
  float d = base * c;
  // A second fit from the scale just found: with base 1 and height 1080, c is 1 and the factor is
  // held at 1.2058823, so the board is about 328 pixels high.
  if (desktop) d *= std::clamp((height / d - 8) / 272, 1.0f, 1.2058823f);
  // The HUD's scale and font are borrowed for this window and put back at the end; a return added
  // in between must restore them too.
  hud.uiScale = d;
  hud.clientFont = 11;
  const r6m::WindowCorner at =
      r6m::CentredCorner(hud, r6m::kMenuGemShop, width, height, 171 * d, 272 * d);
  const float x = at.x, y = at.y;
  const r6m::DesignPlace place{x, y, d};
  const auto picture = [&](const char* name, const r6m::Box& box, float alpha) {
    hud.Image(view, shaders, hud.Icon(std::string("ui/hud/gem/") + name), box, r6m::kWholePicture,
              alpha, false);
  };
  b.panel = place.At(0, 0, 171, 272);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, x + 8 * d, y + 8 * d, 156, U"Tienda de Gemas");
  picture("back", place.At(16, 33, 138, 199), 1);
  b.renew = place.At(14, 32, 22, 22);
  picture("refresh_up", b.renew, 1);
  b.previousPage = place.At(42, 33, 22, 22);
  picture("back_page_0", place.At(49, 39, 10, 10), v.page == 0 ? 0.4f : 1);
  picture("page_box", place.At(59, 37, 34, 14), 1);
  hud.TextCentred(hud.clientFont, r6m::DecimalText(v.page + 1) + U"/3", x + 76 * d, y + 44 * d, 0xFFFFFF,
                  true);
  b.nextPage = place.At(89, 33, 22, 22);
  picture("next_page_0", place.At(94, 39, 10, 10), v.page == 2 ? 0.4f : 1);
  hud.TextCentred(hud.clientFont, v.countdown, x + 135 * d, y + 44 * d, 0xFFFFFF, true);
  // Three columns 45 units apart and three rows 58 apart: place 5 is column 2, row 1, its icon at
  // (114, 119).
  for (int32_t i = 0; i < 9; ++i) {
    const float col = float(i % 3), row = float(i / 3);
    const r6m::Box icon = place.At(24 + 45 * col, 61 + 58 * row, 32, 32);
    // The press box is larger than the icon, taking in the price below. It is set for empty cells
    // too, which GemPlaceAt and PressGemShop then turn away.
    b.cells[size_t(i)] = place.At(18 + 45 * col, 57 + 58 * row, 44, 56);
    if (i == selected) {
      hud.shapes.RoundRect(r6m::Box{icon.x - 3 * d, icon.y - 3 * d, 38 * d, 38 * d}, 4 * d,
                           r6m::Paint{0xFFF3A0, 0.3f}, 0, r6m::Paint{0, 0});
      // Flushed at once so the highlight lies under the icon drawn next.
      hud.shapes.Flush(view, shaders.shapesProgram);
    }
    const GemShopView::Cell& cell = v.cells[size_t(i)];
    if (!cell.present) continue;
    if (cell.locked) {
      picture("block", icon, 1);
    } else {
      if (!cell.slot.icon.empty()) {
        // Icons of items two or three cells high are tall pictures; only the top cell is shown:
        // height 3 samples the top third.
        const float top[4] = {0, 0, 1, 1.0f / float(std::max(cell.slot.height, 1))};
        hud.Image(view, shaders, hud.Icon(cell.slot.icon), icon, top, cell.bought ? 0.3f : 1,
                  false);
      }
      if (cell.slot.count >= 2) {
        const std::u32string count = r6m::DecimalText(cell.slot.count);
        // Moves left by 6.5 units a character to end near the icon's right edge: two digits start
        // at 17.
        hud.Text(hud.clientFont, count, icon.x + (30 - 6.5f * float(count.size())) * d,
                 icon.y + 26 * d, 0xFFFFFF, true);
      }
    }
    picture("gemicon", place.At(22 + 45 * col, 101 + 58 * row, 13, 11), cell.bought ? 0.4f : 1);
    hud.Text(hud.clientFont, cell.bought ? std::u32string(U"-") : cell.price,
             x + (38 + 45 * col) * d, y + (106 + 58 * row) * d, cell.bought ? 0x8A8A8A : 0xFFFFFF,
             true);
  }
  picture("gemicon", place.At(16, 248, 13, 11), 1);
  hud.Text(hud.clientFont, v.balance + r6m::AppText(U" Gemas"), x + 34 * d, y + 253 * d, 0x8FD7FF,
           true);
  if (!v.status.empty()) hud.Text(hud.clientFont, v.status, x + 150 * d, y + 253 * d, 0x9A9A9A, true);
  hud.FlushText(view, shaders);
  hud.uiScale = base;
  hud.clientFont = font;
}

// Runs after UpdateGemShop, which fills the lines, and after DrawGemShop, whose fresh boxes place
// the tooltip.
void DrawGemShopTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                        float width, float height, GemShop& g, bool desktop) {
  g.tooltipBox = {};
  g.tooltipActions.clear();
  if (!g.open || g.tooltipLines.empty()) return;
  if (desktop && g.hovered >= 0) {
    g.tooltipBox =
        hud.DrawItemTooltipAt(view, shaders, width, height, g.tooltipLines, g.tooltipWidth,
                              g.buttons.cells[size_t(g.hovered)], 0);
    return;
  }
  // Desktop updates keep `selected` at -1, so the tooltip beside the panel, with its button,
  // appears for touch only.
  if (g.selected < 0) return;
  const r6m::Box& panel = g.buttons.panel;
  g.tooltipBox =
      hud.DrawItemTooltip(view, shaders, height, g.tooltipLines, g.tooltipWidth, panel.x,
                          panel.x + panel.w, panel.y + panel.h / 10, 0);
  hud.DrawTooltipButtons(view, shaders, height, g.tooltipBox, {U"Comprar"},
                         g.tooltipActions, width);
}

}  // namespace r6app
