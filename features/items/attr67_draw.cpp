// The sixth-and-seventh-bonus window's drawing beside the inventory: the
// registration page (item, material, support, chance), the kept item's page
// or the help page.
#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "features/items/attr67.h"
#include "features/items/beside_inventory.h"
#include "features/items/inventory_draw_parts.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/window_place.h"

namespace r6app {

namespace attr67_draw_detail {

// Draws one of three pages in a frame of 312 by 224 design units and records, in the same pass,
// where the pressable parts landed. The pen holds the corner and the scale and turns design units
// into screen pixels. The press boxes are cleared before the early exits, so a closed window, or a
// page that leaves a control out, keeps no box from the previous frame. Help takes precedence over
// the kept item's page, and that page over registration; each of them ends by flushing the HUD's
// text.
constexpr uint32_t kAttr67Label = 0xD8CAC2;

// The window's own pictures, under ui/hud/attr67/.
void Picture(const r6m::DesignPen& pen, const std::string& name, float u, float v, float w,
             float h) {
  pen.Icon("ui/hud/attr67/" + name, pen.At(u, v, w, h));
}

void Plate(const r6m::DesignPen& pen, const r6m::Box& box, const std::u32string& text,
           uint32_t colour) {
  pen.hud.Nine(pen.view, pen.shaders, pen.hud.Icon("ui/hud/win_value_plate"), box, 0.125f, 0,
               std::min(0.3f * box.w, 8 * pen.s), 0, 1);
  pen.hud.TextCentred(pen.hud.clientFont, text, box.x + box.w / 2, box.y + box.h / 2, colour,
                      true);
}

// Wrapped lines from `top`, 13 apart; the y after the last.
float Lines(const r6m::DesignPen& pen, const std::u32string& text, float width, float u, float top,
            uint32_t colour) {
  // WrapText takes its width in pixels, hence the scale factor, while the pen's positions stay in
  // design units. Text that wraps to no lines returns `top` unchanged.
  for (const std::u32string& line : pen.hud.WrapText(pen.hud.clientFont, text, width * pen.s)) {
    pen.Left(line, u, top, colour);
    top += 13;
  }
  return top;
}

// Slot 1 is the material, any other the support. `r` is the section's top, so the calls with 35
// and 111 lay out the same block 76 units apart.
void Section(const r6m::DesignPen& pen, const Attr67View& v, size_t slot, float r, r6m::Box& box,
             r6m::Box& more, r6m::Box& less) {
  Picture(pen, "memu_text", 160, r, 138, 21);
  const char* title = slot == 1 ? "ATTR_67_MATERIAL_SLOT_TITLE" : "ATTR_67_SUPPORT_SLOT_TITLE";
  pen.Centred(pen.hud.Say(title), 229, r + 10.5f, kAttr67Label);
  Picture(pen, "material_slot", 177, r + 24, 48, 48);
  box = pen.At(185, r + 32, 32, 32);
  if (v.filled[slot]) pen.Icon(v.slots[slot].icon, box);
  const std::u32string& count = slot == 1 ? v.materialCount : v.supportCount;
  Plate(pen, pen.At(233, r + 39, 26, 18), count.empty() ? U"0" : count,
        slot == 1 && v.materialShort ? 0xE0483C : 0xFFFFFF);
  Picture(pen, "arrow_up_default", 259, r + 31, 17, 17);
  Picture(pen, "arrow_down_default", 259, r + 48, 17, 17);
  // The press boxes are larger than the 17-unit arrows and meet without overlapping: with r = 35,
  // `more` covers 64 to 83 and `less` 83 to 102.
  more = pen.At(256, r + 29, 23, 19);
  less = pen.At(256, r + 48, 23, 19);
}

}  // namespace attr67_draw_detail

void DrawAttr67(Attr67State& st, const InventoryLook& look, const r6m::WindowContext& c,
                int32_t panelStyle) {
  using namespace attr67_draw_detail;
  Attr67Buttons& b = st.buttons;
  b = {};
  const Attr67View& v = st.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  const r6m::ScaleGuard guard(hud);
  const float s0 = hud.uiScale;
  // The limit is the largest scale at which 224 units plus 8 spare fit the height, but at most
  // 1.4. With s0 = 1, a height of 300 gives 292 / 224, about 1.3; a height of 600 gives 2.64, cut
  // to 1.4.
  const float s = r6m::WindowScale(s0, std::min((c.height / s0 - 8) / 224, 1.4f));
  const float bottom = panelStyle != 0 ? 37 * s0 : 0;
  // Must come before uiScale is changed below, or the inventory's width would be measured at this
  // window's scale and the gap beside it would be wrong.
  const r6m::WindowCorner beside = BesideInventory(hud, look, c, 312, 224, s, 4, bottom);
  hud.uiScale = s;
  hud.clientFont = 11;
  const float x = hud.Moved(kWindowAttr67, 0, beside.x);
  const float y = hud.Moved(kWindowAttr67, 1, beside.y);
  const r6m::DesignPen pen{hud, c.view, *c.shaders, x, y, s};
  b.panel = pen.At(0, 0, 312, 224);
  hud.ClientBoard(c.view, *c.shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(c.view, *c.shaders, x + 6 * s, y + 6 * s, 297,
                               hud.Say("ATTR_67_ADD_TITLE"));
  b.titleBar = pen.At(6, 6, 247, 23);
  Picture(pen, "q_mark", 266, 9, 16, 17);
  b.helpMark = pen.At(262, 6, 24, 23);
  hud.ClientBoard(c.view, *c.shaders, pen.At(10, 32, 144, 156), true, true);
  hud.ClientBoard(c.view, *c.shaders, pen.At(157, 32, 144, 156), true, true);
  const auto done = [&] { hud.FlushText(c.view, *c.shaders); };
  if (v.help) {
    // One board from 10 to 301 covers both columns drawn just above.
    hud.ClientBoard(c.view, *c.shaders, pen.At(10, 32, 291, 156), true, true);
    float top = 44;
    for (const char* key : {"ATTR_6TH_7TH_DESC1", "ATTR_6TH_7TH_DESC2", "ATTR_6TH_7TH_DESC3",
                            "ATTR_6TH_7TH_DESC4"}) {
      top = Lines(pen, hud.Say(key), 275, 18, top, kAttr67Label);
    }
    return done();
  }
  Picture(pen, "memu_text", 13, 35, 138, 21);
  pen.Centred(hud.Say("ATTR_67_REGIST_SLOT_TITLE"), 82, 45.5f, kAttr67Label);
  Picture(pen, "regist_slot", 60, 68, 44, 107);
  b.slots[0] = pen.At(66, 74, 32, 96);
  if (v.kept) {
    // The kept item is only shown, so its slot gives up the press box set above.
    b.slots[0] = {};
    // Centres the icon in the 96-unit slot: a height of 2 gives h = 64 and a top of 74 + 16 = 90.
    // Heights outside 1 to 3 are clamped.
    const float h = std::min(32.0f * float(std::clamp(v.keptSlot.height, 1, 3)), 96.0f);
    pen.Icon(v.keptSlot.icon, pen.At(66, 74 + (96 - h) / 2, 32, h));
    float top = Lines(pen, v.waitText, 130, 164, 46, kAttr67Label);
    top = top > 46 ? top + 8 : 54;
    top = Lines(pen, v.timeLeft, 130, 164, top, v.ready ? 0x8CE08C : 0xFFFFFF);
    if (!v.ready) Lines(pen, v.speedHint, 130, 164, top + 8, 0xE0483C);
    Plate(pen, pen.At(14, 192, 184, 18), v.keptName, 0xFFF3C1);
    b.take = hud.ClientButton(c.view, *c.shaders, "public/large_button", x + 209 * s, y + 193 * s,
                              v.takeLabel, v.ready, false);
    // The button is still drawn while the item is unfinished, but without a box no press can reach
    // it.
    if (!v.ready) b.take = {};
    return done();
  }
  if (v.filled[0]) {
    pen.Icon(v.slots[0].icon, pen.At(66, 74, 32, 32.0f * float(std::clamp(v.slots[0].height, 1, 3))));
  }
  Section(pen, v, 1, 35, b.slots[1], b.materialMore, b.materialLess);
  Section(pen, v, 2, 111, b.slots[2], b.supportMore, b.supportLess);
  Plate(pen, pen.At(14, 192, 184, 18), v.chance, 0xFFF3C1);
  // Item and material are enough to enable the button; the support slot is optional.
  b.add = hud.ClientButton(c.view, *c.shaders, "public/large_button", x + 209 * s, y + 193 * s,
                           hud.Say("ATTR_67_ADD"), v.filled[0] && v.filled[1], false);
  done();
}

}  // namespace r6app
