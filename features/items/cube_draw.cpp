// The classic cube's drawing: three recipe lines with their scroll bar, the
// grid of 24 cells, the money line and the two buttons, beside the inventory.
#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "features/items/beside_inventory.h"
#include "features/items/cube.h"
#include "features/items/inventory_draw_parts.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/window_place.h"

namespace r6app {

namespace cube_draw_detail {

// Draws the cube window from the view that UpdateCube filled and records where each control
// landed. DrawCube picks a scale, finds the corner beside the inventory, then paints recipe lines,
// scroll bar, grid and buttons, storing their boxes in cube.buttons for the press code. The view
// is only read here, so it has to be refreshed beforehand.
constexpr float kCubeTallFit = 0.6637168f, kCubeWideFit = 0.7292035f;

// A slot from the box's top-left; centred in a 96-high column it sits lower.
void CubeSlotAt(const r6m::DesignPen& pen, const InventoryView::Slot& slot, float dx, float dy,
                bool centred) {
  const int32_t height = std::clamp(slot.height, 1, 3);
  // In a 96-high column an item one cell high drops by 32 and one of two cells by 16; three cells
  // fill it and stay at the top.
  const float drop = centred && height <= 2 ? std::floor(32.0f / float(height)) : 0;
  const r6m::Box box = pen.At(dx, dy + drop, 32, 32.0f * float(height));
  pen.Icon(slot.icon, box);
  if (slot.count > 1) {
    pen.RightText(r6m::NumberText(slot.count), box.x + 31 * pen.s,
                  box.y + (32.0f * float(height) - 6) * pen.s, 0xFFFFFF);
  }
}

}  // namespace cube_draw_detail

void DrawCube(CubeState& cube, const InventoryLook& look, const r6m::WindowContext& c,
              int32_t panelStyle) {
  using namespace cube_draw_detail;
  CubeButtons& b = cube.buttons;
  // Cleared before the early return, so a closed window leaves boxes without width and nothing to
  // press.
  b = {};
  const CubeView& v = cube.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look drawn in code: on a desktop screen its scale and font follow the screen.
  const bool desktop = r6m::ChooseLook(hud, r6m::DesktopCodeOrClassic()) == r6m::Look::Desktop;
  const r6m::ScaleGuard guard(hud);
  // Read before hud.uiScale is overwritten below; the scale factors apply to this original value.
  const float s0 = hud.uiScale;
  float k = panelStyle != 0 ? kCubeTallFit : kCubeWideFit;
  if (desktop) {
    // Shrinks the window on low screens and never enlarges it: at scale 1 a height of 500 gives
    // 455 / 565, about 0.81, while 1080 gives 1.
    k = c.height > 0 && s0 > 0 ? std::min((c.height / s0 - 37 - 8) / 565, 1.0f) : 0;
  }
  const float s = s0 * k;
  const float g = panelStyle != 0 ? 37 * s0 : 0;
  const r6m::WindowCorner at = BesideInventory(hud, look, c, 285, 521, s, 4, g, v.x, v.y);
  const float X = at.x, Y = at.y;
  hud.uiScale = s;
  hud.clientFont = desktop ? 11 : 14;
  const r6m::DesignPen pen{hud, c.view, *c.shaders, X, Y, s};
  b.panel = pen.At(0, 0, 285, 521);
  if (const r6m::Hud::Sprite* bg = hud.FindSprite("new_cube_bg")) {
    hud.DrawSpriteIn(c.view, *c.shaders, "new_cube_bg", pen.At(0, 0, bg->w, bg->h), 1);
  }
  b.close = hud.ClientTitleBar(c.view, *c.shaders, X + 5 * s, Y + 5 * s, 273, hud.Say("CUBE_TITLE"));
  b.titleBar = pen.At(5, 5, 253, 23);
  const size_t n = v.results.size();
  for (size_t r = 0; r < 3; ++r) {
    const size_t index = size_t(std::max(v.scroll, 0)) + r;
    // Lines past the list keep zero boxes and take no presses.
    if (index >= n) break;
    const CubeView::Result& result = v.results[index];
    const float top = 41 + 106 * float(r);
    CubeSlotAt(pen, result.reward, 25, top, true);
    for (size_t m = 0; m < 5; ++m) {
      const float left = 82 + 33 * float(m);
      // The index r * 5 + m is what PressCube splits again into line and position.
      b.materials[r * 5 + m] = pen.At(left, top, 32, 96);
      if (result.materialUsed[m]) CubeSlotAt(pen, result.materials[m], left, top, true);
    }
  }
  // With ten recipes and scroll 7 the position is 7 / 7 = 1 and the thumb 0.3. Up to three recipes
  // give 0, which avoids dividing by zero.
  const float position = n > 3 ? float(v.scroll) / float(n - 3) : 0;
  const float thumb = n == 0 ? 1 : std::min(3.0f / float(n), 1.0f);
  hud.ClientScrollBar(c.view, *c.shaders, X + 253 * s, Y + 38 * s, 315, position, thumb,
                      b.scrollUp, b.scrollDown);
  for (int32_t i = 0; i < kCubeGridCells; ++i) {
    // Cell 10 is column 2, row 1, so it lands at 78, 396.
    const float left = 14 + 32 * float(i % kCubeColumns), top = 364 + 32 * float(i / kCubeColumns);
    b.cells[size_t(i)] = pen.At(left, top, 32, 32);
    // A tall item is drawn over the cells below it, while its own box stays one cell high.
    if (v.cellUsed[size_t(i)]) CubeSlotAt(pen, v.cells[size_t(i)], left, top, false);
  }
  pen.RightText(v.cost, X + 265 * s, Y + 475 * s, 0xFFFFFF);
  b.make = hud.ClientButton(c.view, *c.shaders, "public/middle_button", X + 148 * s, Y + 489 * s,
                            hud.Say("OK"), true, false);
  b.cancel = hud.ClientButton(c.view, *c.shaders, "public/middle_button", X + 211 * s,
                              Y + 489 * s, hud.Say("CANCEL"), true, false);
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
