// The inventory window's kit look: a fitted panel with the equipment board
// beside the bag, square buttons, a value plate for the money, and the
// costume and belt panels to its left.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/look.h"
#include "features/items/inventory.h"
#include "features/items/inventory_draw_parts.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

// Upper limit for the height fit in DrawKitLook. With a hud scale of 1 and H at 406, a 400 pixel
// screen gives 0.985, while an 800 pixel one would give 1.97 and is held to this value.
constexpr float kMaxFit = 1.0447761f;
constexpr uint32_t kLabel = 0xFFF1D6;

// The drawing state the helpers share. The view is held by reference, so a Kit must not outlive
// it. Costume and Belt build a second Kit with its own origin, which lets the same cell helpers
// work inside their panels.
struct Kit {
  r6m::DesignPen pen;
  const InventoryView& v;
  double seconds;

  void Nine(const std::string& name, const r6m::Box& box, float u, float vv, float corner,
            float alpha = 1) const {
    pen.Nine(name, box, u, vv, corner, corner, alpha);
  }
  void Square(const r6m::Box& box, bool pressed) const {
    Nine(pressed ? "ui/hud/win_square_pressed" : "ui/hud/win_square", box, 0.3f, 0.3f, 8);
  }
  // A cell's nine-slice; a square cell of four corners across maps the
  // picture linearly, so one quad draws it the same.
  void Cell(const r6m::Box& box, const char* name = "ui/hud/win_cell") const {
    const float whole = 36 * pen.s;
    // The sides are products of floats, hence the small tolerance. A 64-unit board cell comes out
    // 72 units high, fails the height test and takes the nine-slice path.
    if (std::abs(box.w - whole) < 1e-3f && std::abs(box.h - whole) < 1e-3f) {
      pen.Icon(name, box);
      return;
    }
    Nine(name, box, 0.25f, 0.25f, 9);
  }
  // A sprite fitted into `size` units, centred in the box; false when missing.
  bool FittedSprite(const std::string& name, const r6m::Box& box, float size) const {
    const r6m::Hud::Sprite* sprite = pen.hud.FindSprite(name);
    // Written as !(x > 0), the test also turns away NaN, and it keeps the division below from
    // meeting a zero size.
    if (!sprite || !(sprite->w > 0) || !(sprite->h > 0)) return false;
    // Scaling by the longer side keeps the proportions: at pen scale 1 and size 30, a 60 by 30
    // sprite gets k = 0.5 and is drawn 30 by 15.
    const float k = size * pen.s / std::max(sprite->w, sprite->h);
    const float w = sprite->w * k, h = sprite->h * k;
    pen.hud.DrawSpriteIn(pen.view, pen.shaders, name,
                         r6m::Box{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h}, 1);
    return true;
  }
  // One item in a cell box; false for an empty cell. On the board the icon
  // is centred in the box, in the bag in the item's cells of 36 units.
  bool ItemIn(int32_t cell, const r6m::Box& box, bool onBoard) const {
    const auto it = v.slots.find(cell);
    // The board callers use this false to draw a placeholder instead.
    if (it == v.slots.end()) return false;
    const InventoryView::Slot& slot = it->second;
    const float s = pen.s;
    const float w = 32 * s, h = 32 * s * float(slot.height);
    // In the bag, an item of height 2 has an area of 72 units and an icon of 64, so 4 units stay
    // free above and below. On the board the same icon in a 108-unit cell gets 22.
    const float areaH = onBoard ? box.h : 36 * s * float(slot.height);
    const r6m::Box area{box.x, box.y, box.w, areaH};
    const r6m::Box icon{box.x + (box.w - w) / 2, box.y + (areaH - h) / 2, w, h};
    // The selected frame goes down before the glow and the icon, otherwise it would cover them.
    if (cell == v.selected) Cell(area, "ui/hud/win_cell_selected");
    if (slot.danger) pen.Icon("ui/hud/item_danger_glow", box, 0.85f);
    pen.Icon(slot.icon, icon);
    if (slot.active) DrawActiveFrame(pen, icon, seconds);
    if (slot.changedLook) pen.SpriteIn("changelook/convert_mark", r6m::Box{box.x, box.y, box.w, box.w});
    if (slot.count > 1) {
      // Placed from the area's bottom right corner, so a tall bag item shows its count in its
      // lowest cell. A count of 1 gets no number.
      pen.RightText(r6m::NumberText(slot.count), area.x + area.w - 3 * s,
                    area.y + area.h - 7 * s, kLabel);
    }
    return true;
  }
  void Placeholder(const char* name, const r6m::Box& box) const {
    if (!name || !*name) return;
    const float size = 26 * pen.s;
    pen.Icon(std::string("ui/hud/win_slot_") + name,
             r6m::Box{box.x + (box.w - size) / 2, box.y + (box.h - size) / 2, size, size}, 0.8f);
  }
};

void Header(const Kit& k, InventoryButtons& b, float W) {
  const r6m::DesignPen& p = k.pen;
  r6m::Hud& hud = p.hud;
  const float s = p.s;
  const char* arrow = k.v.folded ? "ui/hud/btn_arrow_right" : "ui/hud/btn_arrow_left";
  if (r6m::HasPicture(hud, arrow)) {
    const r6m::Box fold = p.At(12, 8, 28, 28);
    p.Icon(arrow, fold);
    b.fold = r6m::GrownBox(fold, 8, 8, 8, 8, s);
  }
  const r6m::Box sell = p.At(46, 8, 30, 28);
  k.Square(sell, k.v.selling);
  p.SpriteIn("game/windows/money_icon", r6m::Box{sell.x + 6 * s, sell.y + 7 * s, 18 * s, 14 * s});
  b.sell = r6m::GrownBox(sell, 4, 4, 8, 8, s);
  const r6m::Box sort = p.At(80, 8, 30, 28);
  k.Square(sort, k.v.sorting);
  // The bars shrink from 16 to 8 units and start 7, 13 and 19 units below the button's top.
  const float bars[3] = {16, 12, 8};
  for (int i = 0; i < 3; ++i) {
    hud.shapes.RoundRect(r6m::Box{sort.x + 7 * s, sort.y + (7 + 6 * float(i)) * s, bars[i] * s, 3 * s},
                         1.5f * s, r6m::Paint{0xF3E6C4, 1}, 0, r6m::Paint{0, 0});
  }
  hud.shapes.Flush(p.view, p.shaders.shapesProgram);
  b.sort = r6m::GrownBox(sort, 2, 4, 8, 8, s);
  const std::u32string title = k.v.selling ? U"Toca lo que vendes" : hud.Say("INVENTORY_TITLE");
  // The position is scaled to pixels, but the width is passed in design units. At W = 384 the bar
  // runs from 116 to 372, which leaves 12 units at the right edge.
  b.close = r6m::GrownBox(hud.ClientTitleBar(p.view, p.shaders, p.x + 116 * s, p.y + 10 * s, W - 128, title),
                  10, 10, 10, 10, s);
  // Ends 26 units before the title bar does, so the bar's right end stays outside the header box.
  b.header = p.At(116, 10, W - 154, 24);
}

// A labelled square button.
r6m::Box LabelledSquare(const Kit& k, float dx, float dy, float w, float h,
                        const std::u32string& label, bool pressed, uint32_t colour) {
  const r6m::Box box = k.pen.At(dx, dy, w, h);
  k.Square(box, pressed);
  k.pen.hud.TextCentred(k.pen.hud.clientFont, label, box.x + box.w / 2, box.y + box.h / 2, colour,
                        true);
  return box;
}

void Unfolded(const Kit& k, InventoryButtons& b, const r6m::InventoryLayout& layout, float H) {
  const r6m::DesignPen& p = k.pen;
  const InventoryView& v = k.v;
  const float s = p.s;
  // Keeps wornBoxes and wornCells in step with kKitBoard: entry n of both belongs to row n of the
  // table, so both need room for its 16 rows.
  size_t n = 0;
  for (const BoardCell& cell : kKitBoard) {
    // The factor 1.125 turns a 32-unit board cell into the 36-unit cell used here. Wear index 3 at
    // 75, 67 lands at 98.375, 119.375.
    const r6m::Box box = p.At(14 + 1.125f * cell.x, 44 + 1.125f * cell.y, 36, 1.125f * cell.h);
    b.wornBoxes[n] = box;
    b.wornCells[n] = WornCell(layout, cell.wear);
    k.Cell(box, v.secondSet ? "ui/hud/win_cell_selected" : "ui/hud/win_cell");
    if (!k.ItemIn(b.wornCells[n], box, true)) k.Placeholder(cell.placeholder, box);
    ++n;
  }
  if (v.secondSetAvailable && !v.selling) {
    // This is board position 114, 145 after the same conversion (14 + 1.125 * 114 and 44 + 1.125 *
    // 145), a spot kKitBoard leaves free.
    b.secondSetTab = LabelledSquare(k, 142.25f, 207.125f, 36, 36, v.secondSet ? U"II" : U"I",
                                    v.secondSet, kLabel);
  }
  // The sell buttons, the equip button and the feature buttons share one strip of the panel, so
  // just one group is drawn. Selling wins over the second set.
  if (v.selling) {
    const bool marks = !v.marked.empty();
    // With nothing marked the button is only dimmed; its box is still stored, so whoever handles
    // the click has to cope with a count of zero.
    b.sellConfirm = LabelledSquare(k, 14, 249, 124, 40,
                                   r6m::AppText(U"Vender (") +
                                       r6m::NumberText(int64_t(v.marked.size())) + U")",
                                   marks, marks ? kLabel : 0x9A8A70);
    b.sellCancel = LabelledSquare(k, 142, 249, 40, 40, U"X", false, kLabel);
  } else if (v.secondSetAvailable && v.secondSet) {
    b.secondSetEquip = LabelledSquare(k, 14, 249, 168, 40, U"Ponerse este equipo", false, kLabel);
  } else {
    const bool four = layout.offlineShops;
    struct Button {
      const char* sprite;
      r6m::Box* box;
      bool pressed;
    } buttons[4] = {{"game/costume_button_01", &b.costume, v.costumeOpen},
                    {"dragonsoul/dss_inventory_button_01", &b.dragonSoul, false},
                    {"game/taskbar/mall_button_01", &b.mall, false},
                    {"game/offlineshop/new_offline_shop_1", &b.offlineShop, false}};
    for (int i = 0; i < (four ? 4 : 3); ++i) {
      // Four buttons span 18 to 187 units at a step of 43; three get larger squares and span 20 to
      // 176 at a step of 56.
      const r6m::Box box = four ? p.At(18 + 43 * float(i), 249, 40, 40)
                                : p.At(20 + 56 * float(i), 247, 44, 44);
      // A missing sprite skips the square as well and leaves that button's box in b untouched.
      if (!p.hud.FindSprite(buttons[i].sprite)) continue;
      k.Square(box, buttons[i].pressed);
      k.FittedSprite(buttons[i].sprite, box, 30);
      *buttons[i].box = box;
    }
  }
  if (!v.selling) {
    for (size_t i = 0; i < v.shortcuts.size(); ++i) {
      const std::string& key = v.shortcuts[i];
      // An empty key leaves a gap. The later shortcuts keep their places, and shortcutButtons
      // keeps the same index as v.shortcuts.
      if (key.empty()) continue;
      const r6m::Box box = p.At(18 + 43 * float(i), 293, 40, 40);
      k.Square(box, false);
      std::string icon = "ui/hud/" + key;
      if (key == "menu_safebox" && !r6m::HasPicture(p.hud, icon)) icon = "ui/hud/menu_storage";
      p.Icon(icon, r6m::Box{box.x + 3 * s, box.y + 3 * s, 34 * s, 34 * s});
      b.shortcutButtons[i] = box;
    }
  }
  // Measured from the bottom, since H depends on the page tabs. At H = 376 the plate starts at
  // 336, just below the shortcut row that ends at 333.
  const r6m::Box plate = p.At(14, H - 40, 168, 30);
  k.Nine("ui/hud/win_value_plate", plate, 0.125f, 0, 12);
  b.moneyBox = plate;
  p.hud.DrawSprite(p.view, p.shaders, "game/windows/money_icon", plate.x + 8 * s, plate.y + 8 * s,
                   1, 1);
  p.RightText(v.selling ? v.sellTotal : v.money, plate.x + plate.w - 10 * s,
              plate.y + plate.h / 2, v.selling ? 0x9CF09C : kLabel);
}

void Bag(const Kit& k, InventoryButtons& b, const r6m::InventoryLayout& layout, float left) {
  const r6m::DesignPen& p = k.pen;
  const InventoryView& v = k.v;
  const float s = p.s;
  // The upper limit matches the four entries of kLabels.
  const int pages = std::clamp(layout.bagPages, 1, 4);
  if (pages > 1) {
    // The tabs share the 180 units of five cells, with gaps of 4: four pages give 42 units each,
    // two give 88.
    const float w = (180 - 4 * float(pages - 1)) / float(pages);
    const int shown = std::clamp(v.page, 0, pages - 1);
    static const char32_t* const kLabels[4] = {U"I", U"II", U"III", U"IV"};
    for (int t = 0; t < pages; ++t) {
      const r6m::Box tab = p.At(left + float(t) * (w + 4), 372, w, 22);
      k.Nine(t == shown ? "ui/hud/opt_tab_active" : "ui/hud/opt_tab", tab, 0.12f, 0, 8);
      p.hud.TextCentred(p.hud.clientFont, kLabels[t], tab.x + tab.w / 2, tab.y + tab.h / 2,
                        t == shown ? 0xFFFFFF : 0xD8C8A8, true);
      b.pageTabs[size_t(t)] = r6m::GrownBox(tab, 0, 0, 2, 6, s);
    }
  }
  // Five columns and nine rows: i = 7 is column 2, row 1. The last row ends at 368, above the tabs
  // at 372.
  for (int i = 0; i < 45; ++i) {
    const r6m::Box box = p.At(left + 36 * float(i % 5), 44 + 36 * float(i / 5), 36, 36);
    k.Cell(box);
    b.cells[size_t(i)] = box;
  }
  // Items need a pass of their own after the cells. One of height 2 in cell 0 reaches into cell 5,
  // whose background would otherwise be painted over it.
  for (int i = 0; i < 45; ++i) k.ItemIn(v.page * 45 + i, b.cells[size_t(i)], false);
  const float bottom = b.cells[44].y + b.cells[44].h;
  for (const auto& [cell, vnum] : v.marked) {
    // Marks on other pages fall outside 0 to 44 and are skipped. On page 1, cell 50 becomes i = 5.
    const int i = cell - v.page * 45;
    if (i < 0 || i >= 45) continue;
    const auto slot = v.slots.find(cell);
    const r6m::Box& c = b.cells[size_t(i)];
    // A marked cell without a slot counts as one cell high, and the tint is cut off at the bottom
    // of the last row.
    const float h = std::min(c.h * float(slot == v.slots.end() ? 1 : slot->second.height),
                             bottom - c.y);
    p.Overlay(r6m::Box{c.x + 2 * s, c.y + 2 * s, c.w - 4 * s, h - 4 * s}, 0xD83A2A, 0.38f, 4 * s);
    p.SpriteIn("game/windows/money_icon",
               r6m::Box{c.x + 4 * s, c.y + 4 * s, 12 * s, 9 * s});
  }
  DrawLockedRows(p, v, b, layout);
}

void Costume(const Kit& k, InventoryButtons& b, const r6m::InventoryLayout& layout) {
  const r6m::DesignPen& p = k.pen;
  const float s = p.s;
  // Leaves a gap of 6 units to the main panel. Without enough room on the left the panel stops at
  // the screen edge and overlaps the main one.
  const float x = std::max(p.x - 225.125f * s, 0.0f);
  b.costumePanel = r6m::Box{x, p.y, 219.125f * s, 241.625f * s};
  p.hud.ClientBoard(p.view, p.shaders, b.costumePanel, false, true);
  const Kit panel{r6m::DesignPen{p.hud, p.view, p.shaders, x, p.y, s}, k.v, k.seconds};
  b.costumeClose = p.hud.ClientTitleBar(p.view, p.shaders, x + 8 * s, p.y + 10 * s, 203.125f,
                                        p.hud.Say("COSTUME_WINDOW_TITLE"));
  for (size_t n = 0; n < std::size(kCostumeBoard); ++n) {
    const BoardCell& cell = kCostumeBoard[n];
    const r6m::Box box =
        panel.pen.At(10 + 1.125f * (cell.x + 3), 44 + 1.125f * (cell.y + 3), 36, 1.125f * cell.h);
    b.costumeBoxes[n] = box;
    b.costumeCells[n] = WornCell(layout, cell.wear);
    panel.Cell(box);
    if (!panel.ItemIn(b.costumeCells[n], box, true)) panel.Placeholder(cell.placeholder, box);
  }
}

// Has to run after Costume, because the belt panel is placed beside the costume panel's box in b.
void Belt(const Kit& k, InventoryButtons& b, const r6m::InventoryLayout& layout) {
  const r6m::DesignPen& p = k.pen;
  const InventoryView& v = k.v;
  const float s = p.s;
  const char* tab = v.beltGrade < 0 ? "ui/hud/belt/belt_tab_disabled"
                    : v.beltOpen    ? "ui/hud/belt/belt_tab_close"
                                    : "ui/hud/belt/belt_tab_open";
  if (r6m::HasPicture(p.hud, tab)) {
    const r6m::Box box = p.At(-11, 70, 11, 118);
    p.Icon(tab, box);
    b.beltToggle = r6m::GrownBox(box, 14, 8, 0, 0, s);
  }
  // The tab is drawn before this return, so a closed belt can still be opened. A negative grade
  // shows the disabled tab and no panel.
  if (!v.beltOpen || v.beltGrade < 0) return;
  // A width of zero means no costume panel. Nothing here clears the box, so b must come in with it
  // empty when the costume panel is closed.
  const float from = b.costumePanel.w > 0 ? b.costumePanel.x : p.x;
  // 254 less the width of 236 leaves an 18-unit gap, wide enough for the 11-unit tab when the
  // costume panel is closed.
  const float x = std::max(from - 254 * s, 0.0f);
  b.beltPanel = r6m::Box{x, p.y, 236 * s, 272 * s};
  p.hud.ClientBoard(p.view, p.shaders, b.beltPanel, false, true);
  const Kit panel{r6m::DesignPen{p.hud, p.view, p.shaders, x, p.y, s}, v, k.seconds};
  b.beltClose = p.hud.ClientTitleBar(p.view, p.shaders, x + 8 * s, p.y + 10 * s, 220,
                                     p.hud.Say("BELT_INVENTORY_TITLE"));
  // Six rows of six end at 260 units, inside the 272-unit panel.
  const int cells = std::clamp(layout.beltInventoryCells, 0, 36);
  for (int i = 0; i < cells; ++i) {
    const r6m::Box box = panel.pen.At(10 + 36 * float(i % 6), 44 + 36 * float(i / 6), 36, 36);
    b.beltBoxes[size_t(i)] = box;
    if (r6m::BeltCellOpen(v.beltGrade, i)) {
      panel.Cell(box);
      panel.ItemIn(layout.beltInventoryStart + i, box, true);
    } else {
      // A locked cell still gets its box in beltBoxes, but its item is not drawn.
      panel.Cell(box, "ui/hud/win_cell_locked");
    }
  }
}

}  // namespace

void DrawKitLook(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float sw,
                 float sh, const InventoryView& v, InventoryButtons& b, InventoryLook& look,
                 const r6m::InventoryLayout& layout, double seconds) {
  const float scale = hud.uiScale;
  // The additional 30 units make room for the page tabs under the bag.
  const float H = layout.bagPages > 1 ? 406 : 376;
  const float W = v.folded ? 202 : 384;
  const float f = std::min(sh / (scale * H), kMaxFit);
  look.fitFactor = f;
  look.folded = v.folded;
  const float P = scale * f;
  // The hud's own scale is switched to the fitted one while the panel is drawn and put back at the
  // end. A return added in between would have to restore it too.
  hud.uiScale = P;
  hud.clientFont = 11;
  float x = v.x;
  // A negative x asks for automatic placement. At sw = 1280, P = 1 and W = 384, trading gives 303,
  // with 290 units kept free on the right, docked gives 888 and the plain case 448.
  if (x < 0) {
    if (v.trading) {
      x = (sw - (W + 8 + 282) * P) / 2;
    } else if (v.docked) {
      x = sw - (W + 8) * P;
    } else {
      x = (sw - W * P) / 2;
    }
  }
  float y = v.y >= 0 ? v.y : (sh - H * P) / 2;
  // The inner max keeps the upper bound from going below zero when the panel is wider than the
  // screen; std::clamp requires ordered bounds.
  x = std::clamp(x, 0.0f, std::max(sw - W * P, 0.0f));
  y = std::clamp(y, 0.0f, std::max(sh - H * P, 0.0f));
  b.panel = r6m::Box{x, y, W * P, H * P};
  hud.ClientBoard(view, shaders, b.panel, false, true);
  const Kit k{r6m::DesignPen{hud, view, shaders, x, y, P}, v, seconds};
  Header(k, b, W);
  if (!v.folded) Unfolded(k, b, layout, H);
  // The bag is 180 units wide, so both starts leave 8 units at the right edge: 14 + 180 of 202,
  // and 196 + 180 of 384.
  Bag(k, b, layout, v.folded ? 14 : 196);
  if (v.costumeOpen) Costume(k, b, layout);
  Belt(k, b, layout);
  hud.uiScale = scale;
}

}  // namespace r6app
