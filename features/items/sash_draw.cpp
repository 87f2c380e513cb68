// The sash window's look: placed beside the inventory, its three cells in
// the mode's layout over the mode's art, the labels, the cost and two buttons.
#include <algorithm>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "features/items/beside_inventory.h"
#include "features/items/inventory_draw_parts.h"
#include "features/items/sash.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/window_place.h"

namespace r6app {

namespace sash_draw {

// Lays out and paints the window for the view that the refresh prepared, and records in `buttons`
// the boxes that presses are matched against. The mode picks one row of the cell table, and with
// it the width, the art and the labels. Sizes are in window units until the scale and the corner
// are settled; after that each position is multiplied by the scale and added to the corner.
constexpr float kHeight = 270;
constexpr r6m::Hud::FontId kSashFont = 11;

// Cells (x, y, w, h) by look: change-look, combine, absorb.
constexpr float kCells[3][3][4] = {
    {{38, 58, 32, 96}, {137, 58, 32, 96}, {87.5f, 164, 32, 32}},
    {{90, 45, 32, 32}, {90, 98, 32, 32}, {90, 153, 32, 32}},
    {{38, 79, 32, 32}, {137, 46, 32, 96}, {87, 164, 32, 32}},
};

// Change-look is tested first because OpenChangeLook sets `combine` as well.
int LookOf(const SashView& v) { return v.changeLook ? 0 : v.combine ? 1 : 2; }

}  // namespace sash_draw

r6m::Box SashCellBox(const SashView& v, int slot) {
  const float* k = sash_draw::kCells[sash_draw::LookOf(v)][std::clamp(slot, 0, 2)];
  return r6m::Box{k[0], k[1], k[2], k[3]};
}

float SashWidth(const SashView& v) { return v.combine && !v.changeLook ? 215.0f : 205.0f; }

void DrawSash(SashWindow& w, const InventoryLook& look, const r6m::WindowContext& c,
              int32_t panelStyle) {
  SashButtons& b = w.buttons;
  // The boxes are zeroed before any early return, so a closed window leaves none that
  // SashPressBoxes would offer.
  b = {};
  const SashView& v = w.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  const float s0 = hud.uiScale;
  const float W = SashWidth(v), H = sash_draw::kHeight;
  // The window fits the screen height less 8 units and grows to 1.4 at most: a height of 720 at
  // scale 2 gives 352 / 270, about 1.3.
  const float q = std::min((c.height / s0 - 8) / H, 1.4f);
  const float s = r6m::WindowScale(s0, q);
  // Opened from a window other than the bag, it stands beside that window.
  float savedX = v.x;
  if (v.anchorLeft >= 0 && savedX < 0) {
    // With a width of 215 at scale 1, a left edge at 500 puts the window at 281. A left edge at
    // 100 would give -119, so it goes 4 units right of the inventory if it fits there, and
    // otherwise to 0. `savedX` is a copy, so the view's own corner still counts as undragged.
    savedX = v.anchorLeft - (W + 4) * s;
    if (savedX < 0 && v.anchorRight + (W + 4) * s <= c.width) savedX = v.anchorRight + 4 * s;
    savedX = std::max(savedX, 0.0f);
  }
  const float reserve = panelStyle != 0 ? 37 * s0 : 0;
  const r6m::WindowCorner at = BesideInventory(hud, look, c, W, H, s, 4, reserve, savedX, v.y);
  const float x = at.x, y = at.y;

  const r6m::ScaleGuard scaled(hud);
  hud.uiScale = s;
  const r6m::DesignPen pen{hud, c.view, *c.shaders, x, y, s};
  b.panel = pen.At(0, 0, W, H);
  hud.ClientBoard(c.view, *c.shaders, b.panel, false, true);
  const std::u32string title =
      v.changeLook ? v.title : hud.Say(v.combine ? "SASH_COMBINE" : "SASH_ABSORB");
  b.close = hud.ClientTitleBar(c.view, *c.shaders, x + 6 * s, y + 6 * s, W - 15, title);
  b.titleBar = pen.At(6, 6, W - 35, 23);
  const char* art = v.changeLook ? "changelook/ingame_convert"
                    : v.combine  ? "acce/acce_combine"
                                 : "acce/acce_absorb";
  if (const r6m::Hud::Sprite* sprite = hud.FindSprite(art)) {
    hud.DrawSpriteIn(c.view, *c.shaders, art, pen.At(9, 35, float(sprite->w), float(sprite->h)), 1);
  }
  for (int i = 0; i < 3; ++i) {
    const r6m::Box cell = SashCellBox(v, i);
    b.slots[size_t(i)] = pen.At(cell.x, cell.y, cell.w, cell.h);
    // An empty cell keeps its box, since pressing it is how an item is put in.
    if (!v.filled[size_t(i)]) continue;
    const InventoryView::Slot& slot = v.slots[size_t(i)];
    const r6m::Box& box = b.slots[size_t(i)];
    // An item two high takes 64 units of a 96-unit cell and sits 16 below its top; in a 32-unit
    // cell it is squeezed to 32.
    const float h = slot.height < 1 ? s * 32
                                    : std::min(s * 32 * float(std::min(slot.height, 3)), box.h);
    pen.Icon(slot.icon, r6m::Box{box.x, box.y + (box.h - h) / 2, 32 * s, h});
  }
  const auto label = [&](const std::u32string& text, float dx, float dy) {
    hud.TextCentred(sash_draw::kSashFont, text, x + dx * s, y + dy * s, 0xFFFFFF, true);
  };
  if (v.combine && !v.changeLook) {
    label(hud.Say("SASH_MAIN"), 109, 81);
    label(hud.Say("SASH_SERVE"), 109, 136);
    label(hud.Say("SASH_RESULT"), 109, 193);
  }
  if (v.combine || v.changeLook) label(v.cost, 105, 222);
  b.ok = hud.ClientButton(c.view, *c.shaders, "public/middle_button", x + 40 * s, y + 235 * s,
                          hud.Say("OK"), true, false);
  b.cancel = hud.ClientButton(c.view, *c.shaders, "public/middle_button", x + 114 * s,
                              y + 235 * s, hud.Say("CANCEL"), true, false);
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
