// The chests' drawing: a board of 45 cells, the page tabs and the buttons.
#include <algorithm>
#include <string>

#include "app/hud/window_context.h"
#include "features/items/inventory_draw_parts.h"
#include "features/items/safebox.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Shrinks the 418-unit storage board to 375 units of the interface scale, about 0.9; the mall's
// board uses the same factor.
constexpr float kChestScale = 375.0f / 418.0f;
constexpr const char32_t* kNumbers[] = {U"I", U"II", U"III"};

// Clears the boxes first, so a closed chest has none to press. The hud's scale and font are
// changed for the chest and put back at the end, so a return added in between would have to
// restore them too.
void DrawChest(r6m::Hud& hud, const r6m::WindowContext& c, const SafeboxView& v,
               SafeboxButtons& b) {
  b = {};
  if (!v.open) return;
  const float scale = hud.uiScale;
  const float e = scale * kChestScale;
  hud.uiScale = e;
  const auto font = hud.clientFont;
  hud.clientFont = 11;
  const float height = v.mall ? 373 : 418;
  float x = v.x < 0 ? 100 : v.x;
  float y = v.y < 0 ? 4 : v.y;
  // The outer maximum is applied last: in a window smaller than the board, the left and top edges
  // stay visible. The same holds for y below.
  x = std::max(0.0f, std::min(x, c.width - 176 * e));
  y = std::max(0.0f, std::min(y, c.height - height * e));
  const r6m::DesignPen pen{hud, c.view, *c.shaders, x, y, e};
  b.panel = pen.At(0, 0, 176, height);
  hud.ClientBoard(c.view, *c.shaders, b.panel, false, true);
  b.titleClose = hud.ClientTitleBar(c.view, *c.shaders, x + 8 * e, y + 7 * e, 161,
                                    hud.Say(v.mall ? "MALL_TITLE" : "SAFE_TITLE"));
  b.titleStrip = pen.At(8, 7, 141, 23);
  for (int32_t i = 0; i < 45; ++i) {
    // Five cells to a row, 32 units apart: cell 7 is column 2 of row 1, at 72 and 67.
    b.cells[size_t(i)] = pen.At(8 + 32.0f * float(i % 5), 35 + 32.0f * float(i / 5), 32, 32);
    pen.SpriteIn("public/slot_base", b.cells[size_t(i)]);
  }
  // A second pass, so that the slot art of the rows below does not cover a tall item's icon.
  for (int32_t i = 0; i < 45; ++i) {
    if (!v.present[size_t(i)]) continue;
    const InventoryView::Slot& slot = v.cells[size_t(i)];
    const r6m::Box& cell = b.cells[size_t(i)];
    const r6m::Box icon{cell.x, cell.y, 32 * e, 32 * e * float(std::clamp(slot.height, 1, 3))};
    pen.Icon(slot.icon, icon);
    // The selection is a chest position, so the page is added before comparing; the mark shows
    // only on the pick's own page.
    if (v.page * 45 + i == v.selected) pen.Overlay(icon, 0xFFF3A0, 0.35f);
    if (slot.count >= 2) {
      pen.RightText(r6m::NumberText(slot.count), icon.x + 31 * e, icon.y + icon.h - 6 * e, 0xFFFFFF);
    }
  }
  if (!v.mall) {
    for (int32_t j = 0; j < std::min(v.pages, 3); ++j) {
      // The row of tabs stays centred for each page count: one tab at 62, two at 36 and 88, three
      // at 10, 62 and 114.
      b.pageTabs[size_t(j)] =
          hud.ClientButton(c.view, *c.shaders, "game/windows/tab_button_middle",
                           x + (62 - 26.0f * float(v.pages - 1) + 52.0f * float(j)) * e,
                           y + (height - 85) * e, kNumbers[j], true, j == v.page);
    }
    b.changePassword = hud.ClientButton(c.view, *c.shaders, "public/large_button", x + 44 * e,
                                        y + (height - 58) * e, hud.Say("SAFE_CHANGE_PASSWORD"),
                                        true, false);
  }
  b.close = hud.ClientButton(c.view, *c.shaders, "public/large_button", x + 44 * e,
                             y + (height - 37) * e, hud.Say("CLOSE"), true, false);
  hud.FlushText(c.view, *c.shaders);
  // Other windows draw with the same hud, so its scale and font return to what they were, after
  // the text has been flushed.
  hud.uiScale = scale;
  hud.clientFont = font;
}

// The box of chest cell `cell` stretched down over its item's rows, as far
// as those are drawn.
r6m::Box ItemBox(const SafeboxView& v, const SafeboxButtons& b, int32_t cell) {
  // Cell 7 with height 3 reaches down to cell 17 and gives a box three cells high. When the last
  // row would fall outside the 45 cells, as for cell 42 with height 2, the box stays one cell
  // high.
  r6m::Box box = b.cells[size_t(cell)];
  const int32_t rows = v.present[size_t(cell)] ? std::clamp(v.cells[size_t(cell)].height, 1, 3) : 1;
  const int32_t last = cell + (rows - 1) * 5;
  if (rows > 1 && last < 45 && b.cells[size_t(last)].w > 0) {
    box.h = b.cells[size_t(last)].y + b.cells[size_t(last)].h - box.y;
  }
  return box;
}

}  // namespace

// Needs the lines from UpdateSafebox and the boxes from DrawSafebox, so it comes after both in a
// frame.
void DrawSafeboxTooltip(SafeboxWindow& w, const r6m::WindowContext& c, bool desktop) {
  w.tooltip = {};
  const r6m::TooltipLines& lines = w.tooltipLines;
  if (!c.hud || !c.shaders || lines.empty()) return;
  const SafeboxView& storage = w.storage.view;
  const SafeboxView& mall = w.mall.view;
  // The chest and its cell on the page shown (−1: not shown), mall first.
  const SafeboxView* v = nullptr;
  const SafeboxButtons* b = nullptr;
  int32_t cell = -1;
  if (desktop) {
    if (mall.open && w.mall.hover >= 0) {
      v = &mall, b = &w.mall.buttons, cell = w.mall.hover;
    } else if (storage.open && w.storage.hover >= 0) {
      v = &storage, b = &w.storage.buttons, cell = w.storage.hover;
    }
  } else if (mall.open && mall.selected >= 0) {
    v = &mall, b = &w.mall.buttons, cell = mall.selected < 45 ? mall.selected : -1;
  } else if (storage.open && storage.selected >= 0) {
    v = &storage, b = &w.storage.buttons;
    // Position 97 is cell 7 while page 2 is shown; on another page it gives −1 and the tooltip
    // goes beside the panel.
    cell = storage.selected / 45 == storage.page ? storage.selected % 45 : -1;
  }
  if (!v) return;
  r6m::Hud& hud = *c.hud;
  const r6m::Box anchor = cell >= 0 && cell < 45 ? ItemBox(*v, *b, cell) : r6m::Box{};
  // A width of zero means there is no drawn cell to stand beside.
  if (anchor.w > 0) {
    w.tooltip = hud.DrawItemTooltipAt(c.view, *c.shaders, c.width, c.height, lines,
                                                 kChestTooltipWidth, anchor, 0);
    return;
  }
  const r6m::Box& panel = b->panel;
  // Starts at the panel's right edge, a fourteenth of the screen's height below its top: 60 for a
  // height of 840.
  w.tooltip =
      hud.DrawItemTooltip(c.view, *c.shaders, c.height, lines, kChestTooltipWidth, 0,
                          panel.x + panel.w, panel.y + c.height * 30 / 420, 0);
}

void DrawSafebox(SafeboxWindow& w, const r6m::WindowContext& c) {
  if (!c.hud || !c.shaders) {
    // Nothing can be drawn, so the boxes of an earlier frame are dropped and cannot be pressed.
    w.storage.buttons = {};
    w.mall.buttons = {};
    return;
  }
  // One look on every screen, both chests: the classic art.
  if (r6m::ChooseLook(*c.hud, r6m::OnlyLook(r6m::Look::Classic)) != r6m::Look::Classic) return;
  // The mall is drawn second and lies on top where the two overlap.
  DrawChest(*c.hud, c, w.storage.view, w.storage.buttons);
  DrawChest(*c.hud, c, w.mall.view, w.mall.buttons);
}

}  // namespace r6app
