// The shop window's two looks: the narrow NPC shop with one grid and the
// buy and sell modes, and the wide offline look with the owner's panel, the
// sign board, the design rows and two grids of 40 cells.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/shops/shop.h"
#include "features/shops/shop_builder.h"
#include "ui/hud/shop_signs.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// The window's top-left corner for a design size of w × h units.
r6m::Box Place(const ShopView& v, float width, float height, float s, float w, float h,
               float inventoryWidth, bool offline) {
  // A negative coordinate means the window has no position of its own yet. It is then centred, or
  // set 4 units left of the open inventory: width 1280, inventory 176, scale 1 and w 184 give 1280
  // - 176 - 188 = 916.
  float x = v.position[0];
  if (x < 0) {
    x = v.inventoryClosed ? (width - w * s) / 2 : width - inventoryWidth - (w + 4) * s;
    if (offline) x = std::max(x, 0.0f);
  }
  float right = width - w * s;
  if (offline) right = std::max(right, 0.0f);
  // The lower limit is applied last, so a window wider than the screen sits at the left edge and
  // runs off the right instead of starting at a negative x.
  x = std::max(0.0f, std::min(x, right));
  float y = v.position[1];
  // Taking 37 units off the height first puts the window 18.5 units above the true centre.
  if (y < 0) y = (height - 37 * s - h * s) / 2;
  float bottom = height - h * s;
  if (offline) bottom = std::max(bottom, 0.0f);
  y = std::max(0.0f, std::min(y, bottom));
  return {x, y, w * s, h * s};
}

// A known cell's item: its picture down over the rows it covers, the
// selection and the count above 1.
void DrawItem(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const ShopView& v,
              const r6m::Box& cell, int32_t j) {
  const float s = hud.uiScale;
  const InventoryView::Slot& slot = v.cells[size_t(j)];
  // The height is clamped here as well, so a slot with height 0 still gets a picture one cell
  // tall.
  const int32_t height = std::clamp(slot.height, 1, 3);
  const r6m::Box icon{cell.x, cell.y, 32 * s, 32 * s * float(height)};
  hud.Image(view, shaders, hud.Icon(slot.icon), icon, r6m::kWholePicture, 1, false);
  if (j == v.selectedCell) {
    hud.shapes.RoundRect(icon, 0, r6m::Paint{0xFFF3A0, 0.35f}, 0, r6m::Paint{0, 0});
    // The flush comes after the picture, so the translucent tint lies over the icon.
    hud.shapes.Flush(view, shaders.shapesProgram);
  }
  if (slot.count > 1) {
    const std::u32string count = r6m::DecimalText(slot.count);
    // The count ends 31 units from the cell's left edge and sits in the lowest row the item
    // covers: 26 units down for one row, 90 for three.
    hud.Text(hud.clientFont, count, cell.x + 31 * s - hud.Width(hud.clientFont, count),
             cell.y + (32 * float(height) - 6) * s, 0xFFFFFF, true);
  }
}

void Centred(r6m::Hud& hud, const std::u32string& text, const r6m::Box& box, uint32_t colour) {
  hud.TextCentred(hud.clientFont, text, box.x + box.w / 2, box.y + box.h / 2, colour, true);
}

}  // namespace

void DrawShop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
              float height, const ShopView& v, ShopButtons& b, float inventoryWidth) {
  // Clearing the boxes first leaves controls that are not drawn this frame with zero width.
  // DrawShopTooltip relies on this to tell a shown cell from a hidden one.
  b = {};
  if (!v.open) return;
  // One look on every screen, the offline shop too: the classic art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  // The offline look fills the same ShopButtons, already cleared above; its drawing function does
  // not clear them itself.
  if (v.offlineLook) {
    return DrawOfflineShop(hud, view, shaders, width, height, v, b, inventoryWidth);
  }
  const float s = hud.uiScale;
  b.window = Place(v, width, height, s, 184, 328, inventoryWidth, false);
  const float x = b.window.x, y = b.window.y;
  hud.ClientBoard(view, shaders, b.window, false, true);
  b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 8 * s, 169,
                               v.title.empty() ? hud.Say("SHOP_TITLE") : v.title);
  b.titleBar = {x + 8 * s, y + 8 * s, 149 * s, 23 * s};
  for (int32_t i = 0; i < 40; ++i) {
    // Five columns of 32 units: cell 7 is column 2, row 1, so it lies 76 units right and 66 down
    // from the window's corner.
    b.cells[size_t(i)] = {x + (12 + 32.0f * float(i % 5)) * s, y + (34 + 32.0f * float(i / 5)) * s,
                          32 * s, 32 * s};
    hud.DrawSpriteIn(view, shaders, "public/slot_base", b.cells[size_t(i)], 1);
  }
  // Items wait for a second pass because a tall picture reaches into the cells below, whose slot
  // art would otherwise be painted over it.
  for (int32_t i = 0; i < 40; ++i) {
    if (v.known[size_t(i)]) DrawItem(hud, view, shaders, v, b.cells[size_t(i)], i);
  }
  b.buyMode = hud.ClientButton(view, shaders, "public/middle_button", x + 21 * s, y + 295 * s,
                               hud.Say("SHOP_BUY"), true, v.buyMode);
  b.sellMode = hud.ClientButton(view, shaders, "public/middle_button", x + 104 * s, y + 295 * s,
                                hud.Say("SHOP_SELL"), true, v.sellMode);
  // Text is flushed last so that counts and labels end up above the art drawn before.
  hud.FlushText(view, shaders);
}

void DrawOfflineShop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ShopView& v, ShopButtons& b, float inventoryWidth) {
  const float s = hud.uiScale;
  // Three roles share this look: the builder, the owner of an open shop, and everyone else as a
  // visitor. Builder and owner get the design controls, the visitor gets the buy button.
  const bool visitor = !v.builder && !v.owner;
  b.window = Place(v, width, height, s, 394, 351, inventoryWidth, true);
  const float x = b.window.x, y = b.window.y;
  hud.ClientBoard(view, shaders, b.window, false, true);
  const std::u32string title =
      v.builder ? std::u32string(U"Crear tienda") : v.title.empty() ? hud.Say("SHOP_TITLE") : v.title;
  b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 8 * s, 379, title);
  b.titleBar = {x + 8 * s, y + 8 * s, 359 * s, 23 * s};

  // The owner's panel: name, sign board, design rows and the model's place.
  const r6m::Box p{x + 15 * s, y + 35 * s, 196 * s, 256 * s};
  hud.ClientBoard(view, shaders, p, true, true);
  const float middle = p.x + p.w / 2;
  hud.TextCentred(hud.clientFont, v.ownerName, middle, p.y + 12 * s, 0xFFC700, true);
  const r6m::Box sign{p.x + 6 * s, p.y + 22 * s, p.w - 12 * s, 30 * s};
  if (visitor) {
    // A visitor sees no board at all for an untitled shop, whereas the other roles get the board
    // with a prompt, since they can press it.
    if (!v.title.empty()) {
      r6m::DrawSignBoard(hud, view, shaders, sign, v.style);
      Centred(hud, v.title, sign, 0xFFFFFF);
    }
  } else {
    r6m::DrawSignBoard(hud, view, shaders, sign, v.style);
    if (v.title.empty()) {
      Centred(hud, U"Toca para poner un título", sign, 0xA0A0A0);
    } else {
      Centred(hud, v.title, sign, 0xFFFFFF);
    }
    // The sign's box is recorded in this branch alone, so for a visitor it keeps the empty box
    // from the reset.
    b.titleSign = sign;
    // The style and model rows are anchored to the panel's bottom: in its 256 units they start at
    // 202 and 228.
    const float y1 = p.y + p.h - 54 * s, y2 = p.y + p.h - 28 * s;
    b.styleBack = hud.ClientButton(view, shaders, "public/small_button", p.x + 6 * s, y1, U"<",
                                   true, false);
    b.styleForward = hud.ClientButton(view, shaders, "public/small_button",
                                      p.x + p.w - 49 * s, y1, U">", true, false);
    // The style's name follows the prefix unseparated by a lookup: translated here.
    hud.TextCentred(hud.clientFont,
                    r6m::AppText(U"Estilo: ") + r6m::AppText(StyleName(v.style)), middle,
                    y1 + 10 * s, 0xFFFFFF, true);
    b.modelBack = hud.ClientButton(view, shaders, "public/small_button", p.x + 6 * s, y2, U"<",
                                   true, false);
    b.modelForward = hud.ClientButton(view, shaders, "public/small_button",
                                      p.x + p.w - 49 * s, y2, U">", true, false);
    // The model counts from 0 internally and from 1 on screen, so model 0 of 13 reads "1/13".
    hud.TextCentred(hud.clientFont,
                    r6m::AppText(U"Modelo ") + r6m::DecimalText(v.model + 1) + U"/" + r6m::DecimalText(v.modelCount), middle,
                    y2 + 10 * s, 0xFFFFFF, true);
    const size_t n = v.designLines.size();
    for (size_t j = 0; j < n; ++j) {
      // Lines stack upwards from the design rows, the last one 66 units above the panel's bottom.
      // With two lines, the first sits at 80 and the second at 66.
      hud.TextCentred(hud.clientFont, v.designLines[j], middle,
                      p.y + p.h - (66 + 14 * float(n - 1 - j)) * s,
                      v.decorationActive ? 0x7CFC7C : 0xFFA040, true);
    }
  }
  // From here on bottom tracks where the model preview must end. For a visitor it reaches almost
  // to the panel's edge, as there are no design rows below it.
  float bottom = p.y + p.h - 4 * s;
  if (!visitor) {
    float top = p.y + p.h - 58 * s;
    // Each hint line takes 14 units plus 8 for the group, so two lines lift the limit from 58 to
    // 94 units above the panel's bottom.
    if (!v.designLines.empty()) top -= (14 * float(v.designLines.size()) + 8) * s;
    bottom = top;
    // Apply appears for the owner once the design differs, and the preview gives up 28 units for
    // it. The builder has no such button because its design goes out with the build request.
    if (v.owner && v.designChanged) {
      b.apply = hud.ClientButton(view, shaders, "public/middle_button",
                                 p.x + (p.w - 61 * s) / 2, top - 26 * s, U"Aplicar", true, false);
      bottom = top - 28 * s;
    }
  }
  const float previewTop = p.y + 56 * s;
  // The floor of 10 units keeps the height positive however much the rows take. With two hint
  // lines and the apply button the preview runs from 56 to 134, so 78 units remain.
  b.modelPreview = {p.x + 4 * s, previewTop, p.w - 8 * s, std::max(bottom - previewTop, 10 * s)};

  // The grid shown: cells 0..39 or 40..79 in the same places.
  const int32_t grid = v.grid > 0 ? 1 : 0;
  for (int32_t k = 0; k < 40; ++k) {
    // The index picks the cell and k its place, so cell 47 on the second grid is drawn where cell
    // 7 is on the first. Boxes of the hidden grid stay empty.
    const int32_t j = 40 * grid + k;
    b.cells[size_t(j)] = {x + 219 * s + 32 * s * float(k % 5), y + 35 * s + 32 * s * float(k / 5),
                          32 * s, 32 * s};
    hud.DrawSpriteIn(view, shaders, "public/slot_base", b.cells[size_t(j)], 1);
  }
  for (int32_t k = 0; k < 40; ++k) {
    const int32_t j = 40 * grid + k;
    // The first 40 cells have no lock. For the rest, bit j - 40 decides, matching the builder's
    // own test, and a locked cell shows the lock in place of its item.
    if (j >= 40 && ((v.unlockedCells >> (j - 40)) & 1) == 0) {
      hud.DrawSpriteIn(view, shaders, "game/offlineshop/lock_0", b.cells[size_t(j)], 1);
      continue;
    }
    if (v.known[size_t(j)]) DrawItem(hud, view, shaders, v, b.cells[size_t(j)], j);
  }
  b.gridToggle = hud.ClientButton(view, shaders, "public/middle_button", x + 268.5f * s,
                                  y + 299 * s, grid > 0 ? U"< Grilla 1" : U"Grilla 2 >", true,
                                  false);
  if (visitor) {
    b.buyMode = hud.ClientButton(view, shaders, "public/middle_button", x + 268.5f * s,
                                 y + 323 * s, hud.Say("SHOP_BUY"), true, v.buyMode);
  } else {
    // Builder and owner share these two boxes under different labels, so whoever handles a press
    // must check which role the window is in.
    b.openOrTakeMoney = hud.ClientButton(view, shaders, "public/middle_button", x + 233 * s,
                                         y + 323 * s, v.builder ? U"Abrir" : U"Retirar", true,
                                         false);
    b.cancelOrCloseShop = hud.ClientButton(view, shaders, "public/middle_button", x + 305 * s,
                                           y + 323 * s, v.builder ? U"Cancelar" : U"Cerrar",
                                           true, false);
  }
  if (!v.visitsText.empty()) {
    hud.Image(view, shaders, hud.Icon("game/offlineshop/eyes"),
              r6m::Box{x + 18 * s, y + 302 * s, 24 * s, 14 * s}, r6m::kWholePicture, 1, false);
    hud.Text(hud.clientFont, v.visitsText, x + 46 * s, y + 309 * s, 0xFFFFFF, true);
  }
  // Visits show for whoever has the text, but earnings need the owner flag as well.
  if (v.owner && !v.earningsText.empty()) {
    hud.Text(hud.clientFont, v.earningsText, x + 18 * s, y + 329 * s, 0xFFC700, true);
  }
  hud.FlushText(view, shaders);
}

// Decides which model number stands in the preview, or -1 for none. A preview or question on top
// suppresses it.
int32_t ShopModelNumber(const ShopWindow& w, bool previewOpen, bool questionOpen) {
  if (!w.view.open || !w.view.offlineLook || previewOpen || questionOpen) return -1;
  // The builder is tested before the copy's type, because a shop that is still being built need
  // not have one.
  if (w.builder.open) return int32_t(kShopModelBase) + w.builder.builderModel;
  if (w.copy.type == 0) return -1;
  // The owner sees the view's model instead of the type in the copy, so the preview agrees with
  // the number written in the design row.
  if (w.view.owner) return int32_t(kShopModelBase) + w.view.model;
  // Capping before the cast keeps a huge type from turning negative, which callers would take for
  // no model.
  return int32_t(std::min<uint32_t>(w.copy.type, INT32_MAX));
}

void DrawShopModel(ShopWindow& w, bool previewOpen, bool questionOpen, double now,
                   const WindowModelDraw& draw) {
  const int32_t model = ShopModelNumber(w, previewOpen, questionOpen);
  if (model < 0 || !draw) return;
  // The box comes from the last DrawShop, so the window has to be laid out before its model is
  // drawn.
  const r6m::Box& b = w.buttons.modelPreview;
  const float box[4] = {b.x, b.y, b.w, b.h};
  draw(model, box, w.modelActor, now, nullptr, NAN);
}

void DrawShopTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height,
                     const ShopWindow& w, r6m::Box& tooltipBox) {
  // Resetting the box first means a frame without a tooltip leaves no stale area behind.
  tooltipBox = {};
  const ShopView& v = w.view;
  if (!v.open || v.tooltip.empty()) return;
  const int32_t cell = w.tipCell;
  // The cell index is checked before use, as -1 stands for no cell; the tooltip then goes beside
  // the window.
  const r6m::Box* at = cell >= 0 && cell < kShopCells ? &w.buttons.cells[size_t(cell)] : nullptr;
  if (at && at->w > 0) {
    // Down to the last cell the item covers on its grid.
    r6m::Box anchor = *at;
    const int32_t rows = std::clamp(v.cells[size_t(cell)].height, 1, 3);
    for (int32_t r = 1; r < rows; ++r) {
      const int32_t below = cell + 5 * r;
      // Rows are 5 cells apart, but cell 42 belongs to the second grid, so an item at cell 37
      // stops at its own row instead of reaching there.
      if (below / 40 != cell / 40) break;
      const r6m::Box& next = w.buttons.cells[size_t(below)];
      // The anchor grows to the lower edge of each covered cell, so a three-row item gives one 96
      // units tall, and the tooltip is placed against the whole picture.
      if (next.w > 0) anchor.h = next.y + next.h - anchor.y;
    }
    tooltipBox = hud.DrawItemTooltipAt(view, shaders, width, height, v.tooltip,
                                       v.tooltipWidth, anchor, 0);
    return;
  }
  // With no visible cell to anchor to, the tooltip takes the window's right edge and a point a
  // tenth of the way down.
  const r6m::Box& window = w.buttons.window;
  tooltipBox = hud.DrawItemTooltip(view, shaders, height, v.tooltip, v.tooltipWidth,
                                   window.x + window.w, window.x + window.w,
                                   window.y + window.h / 10, 0);
}

}  // namespace r6app
