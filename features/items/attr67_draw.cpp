// The sixth-and-seventh-bonus window's drawing beside the inventory: the
// registration page (item, material, support, chance), the kept item's page
// or the help page.
#include <algorithm>
#include <cmath>

#include "app/hud/window_context.h"
#include "features/items/attr67.h"
#include "features/items/inventory_draw_parts.h"
#include "features/items/items_state.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/window_place.h"

namespace r6app {

namespace attr67_draw_detail {

constexpr uint32_t kAttr67Label = 0xD8CAC2;

struct Attr67Pen {
  const InventoryPen& pen;

  void Picture(const std::string& name, float dx, float dy, float w, float h) const {
    pen.Icon("ui/hud/attr67/" + name, pen.At(dx, dy, w, h));
  }
  void Plate(const r6m::Box& box, const std::u32string& text, uint32_t colour) const {
    pen.hud.Nine(pen.view, pen.shaders, pen.hud.Icon("ui/hud/win_value_plate"), box, 0.125f, 0,
                 std::min(0.3f * box.w, 8 * pen.s), 0, 1);
    pen.hud.TextCentred(pen.hud.clientFont, text, box.x + box.w / 2, box.y + box.h / 2, colour,
                        true);
  }
  // Wrapped lines from `top`, 13 apart; the y after the last.
  float Lines(const std::u32string& text, float width, float x, float top, uint32_t colour) const {
    for (const std::u32string& line : pen.hud.WrapText(pen.hud.clientFont, text, width * pen.s)) {
      pen.hud.Text(pen.hud.clientFont, line, pen.x + x * pen.s, pen.y + top * pen.s, colour, true);
      top += 13;
    }
    return top;
  }
};

void Section(const Attr67Pen& p, const Attr67View& v, size_t slot, float r, r6m::Box& box,
             r6m::Box& more, r6m::Box& less) {
  const InventoryPen& pen = p.pen;
  p.Picture("memu_text", 160, r, 138, 21);
  const char* title = slot == 1 ? "ATTR_67_MATERIAL_SLOT_TITLE" : "ATTR_67_SUPPORT_SLOT_TITLE";
  pen.hud.TextCentred(pen.hud.clientFont, pen.hud.Say(title), pen.x + 229 * pen.s,
                      pen.y + (r + 10.5f) * pen.s, kAttr67Label, true);
  p.Picture("material_slot", 177, r + 24, 48, 48);
  box = pen.At(185, r + 32, 32, 32);
  if (v.filled[slot]) pen.Icon(v.slots[slot].icon, box);
  const std::u32string& count = slot == 1 ? v.materialCount : v.supportCount;
  p.Plate(pen.At(233, r + 39, 26, 18), count.empty() ? U"0" : count,
          slot == 1 && v.materialShort ? 0xE0483C : 0xFFFFFF);
  p.Picture("arrow_up_default", 259, r + 31, 17, 17);
  p.Picture("arrow_down_default", 259, r + 48, 17, 17);
  more = pen.At(256, r + 29, 23, 19);
  less = pen.At(256, r + 48, 23, 19);
}

}  // namespace attr67_draw_detail

void DrawAttr67(ItemsState& items, const r6m::WindowContext& c, int32_t panelStyle) {
  using namespace attr67_draw_detail;
  Attr67Buttons& b = items.attr67.buttons;
  b = {};
  const Attr67View& v = items.attr67.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  const float W = c.width, H = c.height;
  const float s0 = hud.uiScale;
  const float inventory = InventoryWidth(hud, items.inventory.look, H);
  const float q = std::min((H / s0 - 8) / 224, 1.4f);
  const float s = r6m::WindowScale(s0, q);
  hud.uiScale = s;
  hud.clientFont = 11;
  const float bottom = panelStyle != 0 ? 37 * s0 : 0;
  float x = r6m::KeptOnScreen(r6m::BesideColumn(W, inventory, 312, 4, s), W, 312 * s);
  float y = r6m::KeptOnScreen(r6m::AboveBottom(H, bottom, 224, s), H, 224 * s);
  x = hud.Moved("attr67", 0, x);
  y = hud.Moved("attr67", 1, y);
  const InventoryPen pen{hud, c.view, *c.shaders, x, y, s};
  const Attr67Pen p{pen};
  b.panel = pen.At(0, 0, 312, 224);
  hud.ClientBoard(c.view, *c.shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(c.view, *c.shaders, x + 6 * s, y + 6 * s, 297,
                               hud.Say("ATTR_67_ADD_TITLE"));
  b.titleBar = pen.At(6, 6, 247, 23);
  p.Picture("q_mark", 266, 9, 16, 17);
  b.helpMark = pen.At(262, 6, 24, 23);
  hud.ClientBoard(c.view, *c.shaders, pen.At(10, 32, 144, 156), true, true);
  hud.ClientBoard(c.view, *c.shaders, pen.At(157, 32, 144, 156), true, true);
  const auto done = [&] {
    hud.FlushText(c.view, *c.shaders);
    hud.uiScale = s0;
    hud.clientFont = 11;
  };
  if (v.help) {
    hud.ClientBoard(c.view, *c.shaders, pen.At(10, 32, 291, 156), true, true);
    float top = 44;
    for (const char* key : {"ATTR_6TH_7TH_DESC1", "ATTR_6TH_7TH_DESC2", "ATTR_6TH_7TH_DESC3",
                            "ATTR_6TH_7TH_DESC4"}) {
      top = p.Lines(hud.Say(key), 275, 18, top, kAttr67Label);
    }
    return done();
  }
  p.Picture("memu_text", 13, 35, 138, 21);
  hud.TextCentred(hud.clientFont, hud.Say("ATTR_67_REGIST_SLOT_TITLE"), x + 82 * s, y + 45.5f * s,
                  kAttr67Label, true);
  p.Picture("regist_slot", 60, 68, 44, 107);
  b.slots[0] = pen.At(66, 74, 32, 96);
  if (v.kept) {
    b.slots[0] = {};
    const float h = std::min(32.0f * float(std::clamp(v.keptSlot.height, 1, 3)), 96.0f);
    pen.Icon(v.keptSlot.icon, pen.At(66, 74 + (96 - h) / 2, 32, h));
    float top = p.Lines(v.waitText, 130, 164, 46, kAttr67Label);
    top = top > 46 ? top + 8 : 54;
    top = p.Lines(v.timeLeft, 130, 164, top, v.ready ? 0x8CE08C : 0xFFFFFF);
    if (!v.ready) p.Lines(v.speedHint, 130, 164, top + 8, 0xE0483C);
    p.Plate(pen.At(14, 192, 184, 18), v.keptName, 0xFFF3C1);
    b.take = hud.ClientButton(c.view, *c.shaders, "public/large_button", x + 209 * s, y + 193 * s,
                              v.takeLabel, v.ready, false);
    if (!v.ready) b.take = {};
    return done();
  }
  if (v.filled[0]) {
    pen.Icon(v.slots[0].icon, pen.At(66, 74, 32, 32.0f * float(std::clamp(v.slots[0].height, 1, 3))));
  }
  Section(p, v, 1, 35, b.slots[1], b.materialMore, b.materialLess);
  Section(p, v, 2, 111, b.slots[2], b.supportMore, b.supportLess);
  p.Plate(pen.At(14, 192, 184, 18), v.chance, 0xFFF3C1);
  b.add = hud.ClientButton(c.view, *c.shaders, "public/large_button", x + 209 * s, y + 193 * s,
                           hud.Say("ATTR_67_ADD"), v.filled[0] && v.filled[1], false);
  done();
}

}  // namespace r6app
