// The special storage's two looks: the wide touch window with both grids of
// a page and a column of kind tabs, and the narrow desktop window with one
// grid, four grid tabs and a panel of kind icons.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/shops/special_storage.h"
#include "app/hud/game_menu.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

float RoundHalfAway(float v) { return std::round(v); }

// A label centred across a tab's box, on the tab's text line.
void TabLabel(const r6m::DesignPen& p, const std::u32string& text, const r6m::Box& box,
              uint32_t colour) {
  const float w = p.hud.Width(p.hud.clientFont, text);
  p.hud.Text(p.hud.clientFont, text, box.x + box.w / 2 - w / 2, box.y + 15 * p.s, colour, true);
}

void TabFill(const r6m::DesignPen& p, const r6m::Box& box, float radius, uint32_t colour,
             float alpha) {
  p.hud.shapes.RoundRect(box, radius * p.s, r6m::Paint{colour, alpha}, 0, r6m::Paint{0, 0});
  // Flushed at once, so the fill is submitted before whatever the caller draws next.
  p.hud.shapes.Flush(p.view, p.shaders.shapesProgram);
}

// The items of grid g over its cell boxes, then its locked rows.
void DrawGrid(const r6m::DesignPen& p, const SpecialStorageView& v, const SpecialStorageButtons& b,
              int32_t g) {
  r6m::Hud& hud = p.hud;
  const float s = p.s;
  const auto& cells = b.cells[size_t(g)];
  for (int32_t i = 0; i < 45; ++i) {
    if (!v.present[size_t(g)][size_t(i)]) continue;
    const InventoryView::Slot& slot = v.slots[size_t(g)][size_t(i)];
    const r6m::Box& cell = cells[size_t(i)];
    // The box starts at the top cell and spans the item's height: three cells at scale 1 make it
    // 96 high.
    const r6m::Box item{cell.x, cell.y, cell.w, 32 * s * float(std::clamp(slot.height, 1, 3))};
    hud.Image(p.view, p.shaders, hud.Icon(slot.icon), item, r6m::kWholePicture, 1, false);
    // The selection is a cell of the whole store, so the place in the grid is turned into one
    // before comparing.
    if (v.page * 90 + g * 45 + i == v.selected) TabFill(p, item, 0, 0xFFF3A0, 0.35f);
    if (slot.count >= 2) {
      const std::u32string count = r6m::DecimalText(slot.count);
      // Right-aligned by an assumed 6.5 units a digit: three digits start at 30 - 19.5 = 10.5.
      hud.Text(hud.clientFont, count, item.x + (30 - 6.5f * float(count.size())) * s,
               item.y + 25 * s, 0xFFFFFF, true);
    }
  }
  // A negative count means nothing is locked.
  if (v.openCells < 0) return;
  for (int32_t r = 0; r < 9; ++r) {
    const int32_t first = v.page * 90 + g * 45 + 5 * r;
    // Walks whole rows of five. With 95 open on page 1, grid 0, the row at 90 is skipped, the row
    // at 95 equals the count and gets the picture of the next row to unlock, and those from 100 on
    // get the plain locked one. The equality relies on the count being a multiple of five.
    if (first < v.openCells) continue;
    const r6m::Box& left = cells[size_t(5 * r)];
    const r6m::Box& right = cells[size_t(5 * r + 4)];
    const r6m::Box row{left.x, left.y, right.x + right.w - left.x, left.h};
    hud.DrawSpriteIn(p.view, p.shaders,
                     first == v.openCells ? "velmor2/inventory/1" : "velmor2/inventory/0", row, 1);
  }
}

// Centres the window in unscaled units, rounded to whole ones, then shifts it left if it would
// reach the open bag. At scale 1 and width 1280, a 176 wide panel starts at 552; with the bag at
// 700 and a gap of 180 it starts at 520. The gap is measured from the panel's left edge, so it
// must include the panel's width. The position is held at the left edge before Moved is applied.
r6m::Box Panel(r6m::Hud& hud, float width, float height, const SpecialStorageView& v, float w,
               float h, float gap) {
  const float s = hud.uiScale;
  float x = std::max(0.0f, s * RoundHalfAway((width / s - w) / 2));
  if (v.inventoryLeft > 0) x = std::max(0.0f, std::min(x, v.inventoryLeft - gap * s));
  const float y = std::max(0.0f, s * RoundHalfAway((height / s - h) / 2));
  return {hud.Moved(r6m::kMenuStorage, 0, x), hud.Moved(r6m::kMenuStorage, 1, y), w * s, h * s};
}

void DrawTouch(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
               float height, const SpecialStorageView& v, SpecialStorageButtons& b) {
  const float s = hud.uiScale;
  b.panel = Panel(hud, width, height, v, 476, 358, 480);
  const float x = b.panel.x, y = b.panel.y;
  const r6m::DesignPen p{hud, view, shaders, x, y, s};
  hud.ClientBoard(p.view, p.shaders, b.panel, false, true);
  const int32_t kind = std::clamp(v.kind, 0, 4);
  b.close = hud.ClientTitleBar(p.view, p.shaders, x + 8 * s, y + 8 * s, 461,
                               r6m::AppText(U"Almacén especial: ") +
                                   r6m::AppText(v.labels[size_t(kind)]));
  const auto tab = [&](const r6m::Box& box, const std::u32string& label, bool shown) {
    TabFill(p, box, 5, shown ? 0x7A5A2A : 0x000000, shown ? 0.85f : 0.45f);
    TabLabel(p, label, box, shown ? 0xFFF1D6 : 0xB0A080);
  };
  for (int32_t k = 0; k < 5; ++k) {
    // Five tabs 34 apart end at 206, which leaves room for the page tabs at 218; a sixth would
    // overlap them.
    b.kinds[size_t(k)] = p.At(12, 40 + 34.0f * float(k), 112, 30);
    tab(b.kinds[size_t(k)], v.labels[size_t(k)], k == kind);
  }
  b.pages[0] = p.At(12, 218, 55, 30);
  b.pages[1] = p.At(69, 218, 55, 30);
  tab(b.pages[0], U"I - II", v.page == 0);
  tab(b.pages[1], U"III - IV", v.page == 1);
  b.sort = p.At(12, 256, 112, 30);
  TabFill(p, b.sort, 5, 0x3A2A14, 0.9f);
  TabLabel(p, U"Ordenar", b.sort, 0xFFF1D6);
  for (int32_t g = 0; g < 2; ++g) {
    // Each grid is 160 wide, so a step of 170 leaves 10 between the two, and the second ends at
    // 464 of the panel's 476.
    const float gx = x + (134 + 170.0f * float(g)) * s, gy = y + 40 * s;
    const std::u32string name = kPageNames[std::clamp(v.page * 2 + g, 0, 3)];
    hud.Text(hud.clientFont, name, gx + 80 * s - hud.Width(hud.clientFont, name) / 2, gy - 6 * s,
             0xC8B48C, true);
    for (int32_t i = 0; i < 45; ++i) {
      r6m::Box& cell = b.cells[size_t(g)][size_t(i)];
      // Five cells to a row: cell 12 stands in column 2, row 2.
      cell = {gx + 32 * s * float(i % 5), gy + 32 * s * float(i / 5), 32 * s, 32 * s};
      hud.DrawSpriteIn(p.view, p.shaders, "public/slot_base", cell, 1);
    }
    // Drawn after the whole slot loop, since a tall item spans cells whose backgrounds would
    // otherwise cover it. It also reads the boxes that loop sets.
    DrawGrid(p, v, b, g);
  }
  // 299 is the middle of the two grids, which run from 134 to 464.
  hud.Text(hud.clientFont, v.status, x + 299 * s - hud.Width(hud.clientFont, v.status) / 2,
           y + 344 * s, 0x84A5B9, true);
}

void DrawDesktop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, const SpecialStorageView& v, SpecialStorageButtons& b) {
  const float s = hud.uiScale;
  b.panel = Panel(hud, width, height, v, 176, 434, 180);
  const float x = b.panel.x, y = b.panel.y;
  const r6m::DesignPen p{hud, view, shaders, x, y, s};
  hud.ClientBoard(p.view, p.shaders, b.panel, false, true);
  if (hud.FindSprite("pattern/titlebar_inv_refresh_baseframe")) {
    hud.DrawSprite(p.view, p.shaders, "pattern/titlebar_inv_refresh_baseframe", x + 8 * s,
                   y + 7 * s, 1, 1);
  }
  // Without the picture the sort box stays zero.
  if (hud.FindSprite("game/inventory/refresh_small_button_01")) {
    b.sort = hud.DrawSprite(p.view, p.shaders, "game/inventory/refresh_small_button_01",
                            x + 19 * s, y + 10 * s, 1, 1);
  }
  const int32_t kind = std::clamp(v.kind, 0, 4);
  b.close = hud.ClientTitleBar(p.view, p.shaders, x + 48 * s, y + 7 * s, 117,
                               v.labels[size_t(kind)]);
  // Only the shown grid gets cell boxes; the other's stay zero, so the pointer finds no cell
  // there.
  const int32_t h = v.half > 0 ? 1 : 0;
  for (int32_t i = 0; i < 45; ++i) {
    r6m::Box& cell = b.cells[size_t(h)][size_t(i)];
    cell = p.At(8 + 32.0f * float(i % 5), 33 + 32.0f * float(i / 5), 32, 32);
    hud.DrawSpriteIn(p.view, p.shaders, "public/slot_base", cell, 1);
  }
  DrawGrid(p, v, b, h);
  for (int32_t k = 0; k < 4; ++k) {
    // Same numbering as the press on these tabs: page 1 with the second half is tab 3.
    const bool shown = k == v.page * 2 + h;
    const char* sprite = shown ? "game/windows/tab_button_large_half_03"
                               : "game/windows/tab_button_large_half_01";
    if (!hud.FindSprite(sprite)) continue;
    b.grids[size_t(k)] =
        hud.DrawSprite(p.view, p.shaders, sprite, x + (10 + 39.0f * float(k)) * s, y + 326 * s, 1, 1);
    const r6m::Box& g = b.grids[size_t(k)];
    hud.TextCentred(hud.clientFont, kPageNames[k], g.x + g.w / 2, g.y + g.h / 2, 0xFFFFFF, true);
  }
  hud.Image(p.view, p.shaders, hud.Icon("ui/specialinv/bg_buttons"),
            p.At(10, 346, 158, 78), r6m::kWholePicture, 1, false);
  for (int32_t k = 0; k < 5; ++k) {
    // The offsets count from the icon panel's corner at (10, 346), so the last kind, at (5, 40),
    // lands on (15, 386).
    b.kinds[size_t(k)] = p.At(10 + kAt[k][0], 346 + kAt[k][1], 32, 32);
    const std::string picture = std::string("ui/specialinv/") + kKinds[k] +
                                (k == kind ? "_storage_2" : "_storage_0");
    hud.Image(p.view, p.shaders, hud.Icon(picture), b.kinds[size_t(k)], r6m::kWholePicture, 1, false);
  }
}

}  // namespace

// The boxes are reset before the open test, so a closed window leaves none behind and
// SpecialStoragePressList returns nothing. The chosen look then fills them again for the presses
// and hover tests that follow. Text is flushed once at the end, after the pictures and fills.
void DrawSpecialStorage(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                        float width, float height, const SpecialStorageView& v,
                        SpecialStorageButtons& b) {
  b = {};
  if (!v.open) return;
  if (r6m::ChooseLook(hud, r6m::DesktopOrTouch()) == r6m::Look::Desktop) {
    DrawDesktop(hud, view, shaders, width, height, v, b);
  } else {
    DrawTouch(hud, view, shaders, width, height, v, b);
  }
  hud.FlushText(view, shaders);
}

// Needs the cell boxes and panel of DrawSpecialStorage, so it must run after it in the same frame.
// Box and actions are cleared before the early returns, so a tooltip that is no longer shown
// cannot be pressed.
void DrawSpecialStorageTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                               float width, float height, SpecialStorage& s, bool desktop) {
  r6m::Box& tooltipBox = s.tooltipBox;
  tooltipBox = {};
  s.tooltipActions.clear();
  const SpecialStorageView& v = s.view;
  if (!v.open || s.tooltipLines.empty()) return;
  const int32_t cell = desktop ? s.hoveredCell : v.selected;
  if (cell < 0) return;
  // Turns the store's cell back into a grid and a place: cell 137 on page 1 gives 47, so grid 1,
  // place 2. A cell of the other page gives grid -1 and no anchor.
  const int32_t g = cell - v.page * 90;
  const int32_t grid = g >= 0 && g < 90 ? g / 45 : -1;
  const r6m::Box* boxes = grid >= 0 ? s.buttons.cells[size_t(grid)].data() : nullptr;
  const int32_t at = g - grid * 45;
  const int32_t rows = grid >= 0 ? std::clamp(v.slots[size_t(grid)][size_t(at)].height, 1, 3) : 1;
  const r6m::Box anchor = boxes ? ItemCellBox(boxes, 45, at, rows) : r6m::Box{};
  if (desktop) {
    // No anchor means the cell has no drawn box, and the desktop then shows no tooltip.
    if (anchor.w > 0) {
      tooltipBox = hud.DrawItemTooltipAt(view, shaders, width, height, s.tooltipLines,
                                         s.tooltipWidth, anchor, 0);
    }
    return;
  }
  const r6m::Box& panel = s.buttons.panel;
  // On touch a cell without a box still gets its tooltip, placed beside the panel.
  tooltipBox = anchor.w > 0
                   ? hud.DrawItemTooltipAt(view, shaders, width, height, s.tooltipLines,
                                           s.tooltipWidth, anchor, 32.3f)
                   : hud.DrawItemTooltip(view, shaders, height, s.tooltipLines, s.tooltipWidth,
                                         panel.x, panel.x + panel.w, panel.y + panel.h / 10, 0);
  // The order of the labels fixes the order of the action boxes: PressSpecialStorage takes the
  // first as use and the second as moving the item to the bag.
  hud.DrawTooltipButtons(view, shaders, height, tooltipBox, {U"Usar", U"Sacar"}, s.tooltipActions,
                         width);
}

}  // namespace r6app
