// The refine window's drawing: the result with its tooltip, the materials,
// the chance above the cost and the two buttons, in a desktop and a touch layout.
#include <algorithm>

#include "app/hud/window_context.h"
#include "features/items/inventory_draw_parts.h"
#include "features/items/refine.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// The chance line sits above the cost: the panel grows by one line for it.
constexpr float kChanceLine = 16;

// One row is 32 units for each cell of height plus a gap of 4, and at least 34: height 1 gives 36,
// height 3 gives 100. The panel's height and the step between rows both come from here, so they
// stay in agreement.
float RowHeight(const RefineView::Material& row) {
  return std::max(32.0f * float(row.height) + 4, 34.0f);
}

}  // namespace

// Measures everything first, then draws from the top down. The buttons are cleared before the
// early returns, so a closed window leaves no box to press.
void DrawRefine(RefineWindow& w, const r6m::WindowContext& c, bool desktop) {
  RefineButtons& b = w.buttons;
  b = {};
  const RefineView& v = w.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  const float s = hud.uiScale;
  float tw = 190, th = 0;
  hud.TooltipSize(v.tooltip, 190, tw, th);
  const float h = 32.0f * float(v.height);
  float rows = 0;
  for (const RefineView::Material& row : v.materials) rows += RowHeight(row);
  // With a tooltip 190 wide this is 210 + 65 = 275 on the desktop and 280 on touch. The desktop's
  // 65 is the 50 left of the board and a margin of 15 on its right.
  const float wp = desktop ? std::max(tw + 20, 210.0f) + 65 : std::max(tw + 70, 280.0f);
  const float area = desktop ? std::max(h, th + 16) : std::max(h, th);
  // The materials begin here. The result's area starts at 38, which leaves 8 units between them on
  // the desktop and 14 on touch.
  const float m0 = area + (desktop ? 46 : 52);
  const float hp = m0 + rows + (desktop ? 59 : 73) + kChanceLine;
  // Starts 400 units from the right edge, or at the left edge when the screen is narrower than
  // that. A panel wider than 400 is pulled left so that it ends at the screen's edge.
  float x = c.width - 400 * s;
  x = x < 0 ? 0 : std::min(x, c.width - wp * s);
  float y = std::min(20 * s, std::max(c.height - hp * s, 0.0f));
  x = hud.Moved(kWindowRefine, 0, x);
  y = hud.Moved(kWindowRefine, 1, y);
  const r6m::DesignPen pen{hud, c.view, *c.shaders, x, y, s};
  b.panel = pen.At(0, 0, wp, hp);
  hud.ClientBoard(c.view, *c.shaders, b.panel, false, true);
  b.titleClose = hud.ClientTitleBar(c.view, *c.shaders, x + 8 * s, y + 8 * s, wp - 16,
                                    hud.Say("REFINE_TTILE"));
  b.look = pen.At(15, 38, wp - 30, area);
  if (desktop) {
    const float boardW = std::max(tw + 20, 210.0f);
    // The extra 16 is a padding of 8 above and below the lines. An icon taller than the board
    // centres the board beside it.
    const r6m::Box board = pen.At(50, (area - (th + 16)) / 2 + 38, boardW, th + 16);
    hud.ClientBoard(c.view, *c.shaders, board, true, true);
    hud.DrawTooltipLines(c.view, *c.shaders, v.tooltip, board.x + (boardW - tw) / 2 * s,
                         board.y + 8 * s, tw);
    if (!v.icon.empty()) pen.Icon(v.icon, pen.At(13, (area - h) / 2 + 38, 32, h));
  } else {
    // Only a tooltip taller than the icon pushes the icon down to its middle; a shorter one leaves
    // the icon at 38.
    const float t = std::max((th - h) / 2, 0.0f) + 38;
    for (int32_t i = 0; i < v.height; ++i) pen.SpriteIn("public/slot_base", pen.At(15, t + 32.0f * float(i), 32, 32));
    if (!v.icon.empty()) pen.Icon(v.icon, pen.At(15, t, 32, h));
    hud.DrawTooltipLines(c.view, *c.shaders, v.tooltip, x + (55 + ((wp - 70) - tw) / 2) * s, y + 38 * s, tw);
  }
  float row = m0;
  for (const RefineView::Material& material : v.materials) {
    const float f = 32.0f * float(material.height);
    if (desktop) {
      if (!material.icon.empty()) pen.Icon(material.icon, pen.At(13, row, 32, f));
      // The text board stays one cell high beside a tall icon and is centred on it: with f = 96 it
      // starts 32 below the row's top.
      const float bh = std::min(f, 32.0f);
      const r6m::Box board = pen.At(50, row + (f - bh) / 2, std::max(tw + 20, 210.0f), bh);
      hud.ClientBoard(c.view, *c.shaders, board, true, true);
      hud.Text(hud.clientFont, material.text, x + 62 * s, board.y + board.h / 2, 0xFFFFFF, true);
    } else {
      for (int32_t i = 0; i < material.height; ++i) {
        pen.SpriteIn("public/slot_base", pen.At(15, row + 32.0f * float(i), 32, 32));
      }
      if (!material.icon.empty()) pen.Icon(material.icon, pen.At(15, row, 32, f));
      const r6m::Box board = pen.At(55, row + (f - 20) / 2, wp - 70, 20);
      hud.ClientBoard(c.view, *c.shaders, board, true, true);
      hud.Text(hud.clientFont, material.text, x + 67 * s, board.y + board.h / 2, 0xFFFFFF, true);
    }
    row += RowHeight(material);
  }
  // Chance, cost and buttons are placed from the panel's bottom, so more materials move them down
  // together.
  hud.TextCentred(hud.clientFont, v.chanceText, x + wp / 2 * s, y + (hp - 47 - kChanceLine) * s,
                  0xFFFFFF, true);
  hud.TextCentred(hud.clientFont, v.costText, x + wp / 2 * s, y + (hp - 47) * s, 0xFFFFFF, true);
  b.ok = hud.ClientButton(c.view, *c.shaders, "public/middle_button", x + (wp / 2 - 65.5f) * s,
                          y + (hp - 35) * s, hud.Say("OK"), true, false);
  b.cancel = hud.ClientButton(c.view, *c.shaders, "public/middle_button", x + (wp / 2 + 4.5f) * s,
                              y + (hp - 35) * s, hud.Say("CANCEL"), true, false);
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
