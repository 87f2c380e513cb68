// The crafting window's drawing: the category list with its scroll bar on the
// left, the chosen recipe's result, materials, amount and price plates on the
// right, centred on the screen.
#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "features/items/cube_renewal.h"
#include "features/items/inventory_draw_parts.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace cube_renewal_draw_detail {

// The window's own pictures, under ui/hud/cube/.
void CraftPicture(const r6m::DesignPen& pen, const std::string& name, float u, float v, float w,
                  float h) {
  pen.Icon("ui/hud/cube/" + name, pen.At(u, v, w, h));
}

// 32 wide, centred in the box, from its top; the count in its lower right.
void CraftSlot(const r6m::DesignPen& pen, const InventoryView::Slot& slot, const r6m::Box& box) {
  // The box is 96 units high, so a slot three cells tall (3 * 32) just fills it; a height outside
  // 1 to 3 is clamped, and the box height caps the picture.
  const float s = pen.s;
  const float h = std::min(32.0f * float(std::clamp(slot.height, 1, 3)) * s, box.h);
  pen.Icon(slot.icon, r6m::Box{box.x + (box.w - 32 * s) / 2, box.y, 32 * s, h});
  if (slot.count > 1) {
    pen.RightText(r6m::NumberText(slot.count), box.x + box.w - 2 * s, box.y + box.h - 7 * s,
                  0xFFF1D6);
  }
}

// The top, 226, is fixed so that the price and Tolm plates share one row; only the left edge
// varies. At 150 units wide the smaller of 45 and 8 is always 8.
void CraftPlate(const r6m::DesignPen& pen, float u, const std::u32string& text, uint32_t colour) {
  const r6m::Box box = pen.At(u, 226, 150, 22);
  pen.hud.Nine(pen.view, pen.shaders, pen.hud.Icon("ui/hud/win_value_plate"), box, 0.125f, 0,
               std::min(0.3f * box.w, 8 * pen.s), 0, 1);
  pen.hud.Text(pen.hud.clientFont, text, box.x + 8 * pen.s, box.y + box.h / 2, colour, true);
}

}  // namespace cube_renewal_draw_detail

void DrawCubeRenewal(CubeRenewalState& st, const r6m::WindowContext& c) {
  using namespace cube_renewal_draw_detail;
  CubeRenewalButtons& b = st.buttons;
  // Cleared before the early returns, so a window that is closed or can't be drawn leaves no box
  // of an earlier frame to be pressed.
  b = {};
  const CubeRenewalView& v = st.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  const float W = c.width, H = c.height;
  const r6m::ScaleGuard guard(hud);
  // Read before uiScale is overwritten below, because the fit to the screen is reckoned from the
  // HUD's own scale.
  const float s0 = hud.uiScale;
  // The factor fits 660 by 312 units with 8 to spare and is held to 1.3. At scale 2 a screen of
  // 1336 by 640 gives 660 / 660 and 312 / 312, so 1.
  const float s = r6m::WindowScale(s0, std::min({(W / s0 - 8) / 660, (H / s0 - 8) / 312, 1.3f}));
  hud.uiScale = s;
  hud.clientFont = 11;
  // Rounded to whole pixels, and held at 0 so that a window larger than the screen still shows its
  // left and top edges.
  const float X = std::max(std::round((W - 660 * s) / 2), 0.0f);
  const float Y = std::max(std::round((H - 312 * s) / 2), 0.0f);
  const r6m::DesignPen pen{hud, c.view, *c.shaders, X, Y, s};
  b.panel = pen.At(0, 0, 660, 312);
  hud.ClientBoard(c.view, *c.shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(c.view, *c.shaders, X + 6 * s, Y + 6 * s, 645,
                               hud.Say("CUBE_RENEWAL_TITLE"));
  b.titleBar = pen.At(6, 6, 625, 23);
  hud.ClientBoard(c.view, *c.shaders, pen.At(10, 36, 316, 266), true, true);
  b.list = pen.At(13, 40, 288, 252);
  const int32_t n = int32_t(v.rows.size());
  for (int32_t i = 0; i < kCraftRows; ++i) {
    // Widened to 64 bits so that adding the row to a large scroll can't overflow; a negative
    // scroll counts as 0.
    const int64_t index = int64_t(std::max(v.scroll, 0)) + i;
    if (index >= n) break;
    const CubeRenewalView::Row& row = v.rows[size_t(index)];
    const float t = 40 + 21 * float(i);
    // Tested before the comparison with the selection: a title's recipe is -1, as is the selection
    // when nothing is chosen, so it would otherwise be drawn as chosen.
    if (row.header) {
      CraftPicture(pen, "tab1", 13, t, 288, 18);
      hud.Text(hud.clientFont, U"\u2212  " + row.text, X + 22 * s, Y + (t + 9) * s, 0xF5E6C8, true);
      continue;
    }
    const bool chosen = row.recipe == v.selected;
    CraftPicture(pen, chosen ? "tab3sel" : "tab3", 34, t, 267, 18);
    // Starts 1.5 units above the 18-unit picture and is 21 high, the row pitch, so neighbouring
    // boxes meet without a gap.
    b.rows[size_t(i)] = pen.At(34, t - 1.5f, 267, 21);
    const uint32_t colour = chosen ? 0xFFF6DC : row.craftable ? 0x9BFF9B : 0xF0E1BE;
    hud.Text(hud.clientFont, row.text, X + 48 * s, Y + (t + 9) * s, colour, true);
  }
  // From 13 rows on the divisor is at least 1. With 20 rows and a scroll of 4 the position is 4 /
  // 8 = 0.5 and the thumb 12 / 20 = 0.6; an empty list gets a full thumb.
  const float position = n >= 13 ? float(v.scroll) / float(n - kCraftRows) : 0;
  const float thumb = n == 0 ? 1 : std::min(float(kCraftRows) / float(n), 1.0f);
  hud.ClientScrollBar(c.view, *c.shaders, X + 305 * s, Y + 40 * s, 252, position, thumb,
                      b.scrollUp, b.scrollDown);
  CraftPicture(pen, "slot_bg", 334, 36, 316, 138);
  b.cancel = hud.ClientButton(c.view, *c.shaders, "public/large_button", X + 520 * s, Y + 270 * s,
                              hud.Say("CANCEL"), true, false);
  // With no recipe chosen, the result, material, amount and make boxes stay as cleared above, so
  // only the list, cancel and the frame's controls can be pressed.
  if (v.selected < 0) {
    hud.TextCentred(hud.clientFont, hud.Say("CUBE_REQUIRE_MATERIAL"), X + 492 * s, Y + 200 * s,
                    0xB0B0B0, true);
  } else {
    b.result = pen.At(358, 48.5f, 32, 96);
    CraftSlot(pen, v.result, b.result);
    for (size_t m = 0; m < 5; ++m) {
      b.materials[m] = pen.At(421 + 46 * float(m), 48.5f, 32, 96);
      if (!v.materialUsed[m]) continue;
      CraftSlot(pen, v.materials[m], b.materials[m]);
      hud.TextCentred(hud.clientFont, v.materialText[m], X + (437 + 46 * float(m)) * s, Y + 158 * s,
                      v.materialEnough[m] ? 0x9BFF9B : 0xFF6B6B, true);
    }
    CraftPicture(pen, "qty_sub", 341, 153, 12, 13);
    CraftPicture(pen, "qty_add", 396, 153, 12, 13);
    // The press boxes are larger than the 12 by 13 signs but share their centres: 333 + 14 and 341
    // + 6 are both 347.
    b.minus = pen.At(333, 145, 28, 29);
    b.plus = pen.At(388, 145, 28, 29);
    hud.TextCentred(hud.clientFont, v.amountText, X + 374 * s, Y + 158 * s, 0xFFFFFF, true);
    b.amount = pen.At(356, 148, 36, 22);
    hud.Text(hud.clientFont, v.resultName, X + 340 * s, Y + 188 * s, 0xFFF3C1, true);
    hud.Text(hud.clientFont, v.chance, X + 340 * s, Y + 208 * s, 0xD8CAC2, true);
    // The price takes the left place unless the Tolm plate is there; then it moves to 494, which
    // is 340 + 150 and a gap of 4.
    float money = 340;
    if (st.tolmPlateShown || !v.tolmPrice.empty()) {
      CraftPlate(pen, 340, v.tolmPrice.empty() ? U"0 Tolm" : v.tolmPrice,
                  v.tolmEnough ? 0xFFF3C1 : 0xFF6B6B);
      money = 494;
    }
    CraftPlate(pen, money, v.price, 0xFFF3C1);
    b.make = hud.ClientButton(c.view, *c.shaders, "public/large_button", X + 410 * s, Y + 270 * s,
                              hud.Say("OK"), true, false);
  }
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
