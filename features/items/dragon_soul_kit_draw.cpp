// The dragon-soul window's kit look: a wide panel with the deck medallion on
// the left and the tabs, the page and the buttons on the right.
#include <algorithm>
#include <string>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "features/items/dragon_soul.h"
#include "features/items/inventory_draw_parts.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"

namespace r6app {

namespace dragon_soul_kit {

// Draws the wide panel from one pen and refills soul.buttons with the matching screen boxes,
// several of them larger than their pictures. The scale is chosen to fit beside the inventory,
// then the corner is clamped to the screen. The medallion half reuses the classic board's
// coordinates through a single crop and scale, so the deck cells and deck buttons stay on the
// picture. The right half is a column from 358 to 678 units holding tabs, page and buttons.
constexpr float kW = 688, kH = 360;
// The classic board's medallion region mapped into the kit's medallion box.
constexpr float kMedallionScale = 300.0f / 238.0f;
// This corner centres the 328.99 by 300 medallion in the thin panel, which starts at 10, 42 and
// measures 340 by 308: 180 - 328.99 / 2 is 15.50, and 196 - 150 is 46.
constexpr float kMedallionX = 15.504196f, kMedallionY = 46;
// A classic cell of 32 units times kMedallionScale; it has to change together with that scale.
constexpr float kDeckCell = 40.336136f;

// Text centred in the box, in the given font.
void KitCentred(r6m::Hud& hud, r6m::Hud::FontId font, const std::u32string& text,
                const r6m::Box& box, uint32_t colour) {
  hud.TextCentred(font, text, box.x + box.w / 2, box.y + box.h / 2, colour, true);
}

// A stone `size` units square in the middle of its cell, faded when expired.
void KitStone(const r6m::DesignPen& pen, const InventoryView::Slot& slot, bool expired,
              const r6m::Box& cell, float size) {
  // The cell is already in screen units while size is in design units, so only size is multiplied
  // by the scale. A 32 unit stone in a 40 unit cell keeps a margin of 4 units on each side. The
  // count hangs on the cell's corner, not the stone's.
  const float e = pen.s, side = size * e;
  const r6m::Box box{cell.x + (cell.w - side) / 2, cell.y + (cell.h - side) / 2, side, side};
  pen.Icon(slot.icon, box, expired ? 0.35f : 1);
  if (slot.count > 1) {
    pen.RightText(r6m::NumberText(slot.count), cell.x + cell.w, cell.y + cell.h - 5 * e, 0xFFF1D6);
  }
}

// The margin is in screen units, so callers multiply by the scale first. The centre stays put and
// each side moves out by the margin.
r6m::Box Grown(const r6m::Box& b, float by) {
  return r6m::Box{b.x - by, b.y - by, b.w + 2 * by, b.h + 2 * by};
}

std::u32string GradeLabel(const r6m::Hud& hud, int k) {
  return k == 5 ? std::u32string(U"Mítico") : hud.Say("DRAGONSOUL_PAGE_BUTTON_" + std::to_string(k + 1));
}

}  // namespace dragon_soul_kit

void DrawKitDragonSoul(DragonSoulWindow& soul, const r6m::WindowContext& c) {
  using namespace dragon_soul_kit;
  DragonSoulButtons& b = soul.buttons;
  b = {};
  const DragonSoulView& v = soul.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  const float W = c.width, H = c.height, w = v.inventoryWidth;
  const float unit = r6m::KitUnit(H);
  // The panel takes the width left of the inventory less 12 units, but stays between 0.72 and 1
  // times the kit unit. With W 900, w 300 and unit 1 that is 588 / 688, about 0.85. At the lower
  // limit it may no longer fit beside the inventory.
  const float e = std::clamp((W - w - 12 * unit) / kW, 0.72f * unit, unit);
  float y = v.y >= 0 ? v.y : (H - kH * e) / 2;
  // The inner max keeps the limit from going negative when the panel is taller than the screen;
  // the panel then sits at the top edge.
  y = y < 0 ? 0 : std::min(y, std::max(H - kH * e, 0.0f));
  // A stored place wins, then the spot 6 units left of an open inventory, then the middle of the
  // screen.
  float x = v.x >= 0 ? v.x : w > 0 ? W - w - 6 * unit - kW * e : (W - kW * e) / 2;
  x = x < 0 ? 0 : std::min(x, std::max(W - kW * e, 0.0f));
  const r6m::DesignPen pen{hud, c.view, *c.shaders, x, y, e};
  b.panel = pen.At(0, 0, kW, kH);
  pen.Nine("ui/hud/win_panel", b.panel, 0.25f, 0.25f, 16, 16);
  const r6m::Box bar = pen.At(4, 4, 680, 32);
  hud.Nine(c.view, *c.shaders, hud.Icon("ui/hud/win_title_bar"), bar, 1.0f / 6, 0, 16 * e, 0, 1);
  pen.Icon("ui/hud/win_title_ornament", pen.At(326, -5, 36, 12));
  KitCentred(hud, 2, hud.Say("DRAGONSOUL_TITLE"), bar, 0xFFF1D6);
  // The bar's box ends at 642, short of the close box at 646, so the two do not overlap.
  b.titleBar = pen.At(4, 4, 638, 32);
  b.close = pen.At(646, 2, 36, 36);
  pen.Icon("ui/hud/win_close", pen.At(650, 6, 28, 28));

  pen.Nine("ui/hud/win_panel_thin", pen.At(10, 42, 340, 308), 0.25f, 0.25f, 8, 8);
  const r6m::Box medallion = pen.At(kMedallionX, kMedallionY, 328.99161f, 300);
  // This choice also governs the deck buttons further down: with the kit picture they are marked
  // by shapes, without it by the classic sprites.
  const bool art = r6m::HasPicture(hud, "ui/hud/ds_medallion");
  if (art) {
    pen.Icon("ui/hud/ds_medallion", medallion);
  } else if (const r6m::Hud::Sprite* board = hud.FindSprite("dragonsoul/dragon_soul_bg")) {
    r6m::ScreenImage picture;
    // The board's sizes are divisors just below, so both must be above zero.
    if (hud.ClientPiece("dragonsoul/dragon_soul_bg", picture) && board->w > 0 && board->h > 0) {
      // One board unit expressed in texture coordinates. The crop runs from 13, 33 to 274, 271,
      // which is 261 by 238 units and has the same proportions as the medallion box.
      const float du = (picture.uMax - picture.uMin) / board->w;
      const float dv = (picture.vMax - picture.vMin) / board->h;
      const float uv[4] = {picture.uMin + 13 * du, picture.vMin + 33 * dv, picture.uMin + 274 * du,
                           picture.vMin + 271 * dv};
      hud.Image(c.view, *c.shaders, picture, medallion, uv, 1, false);
    }
  }
  for (size_t k = 0; k < 6; ++k) {
    // Takes off the crop's corner, scales, then adds the medallion's corner: a classic x of 113
    // becomes 100 * 1.2605 + 15.50, about 141.55.
    const r6m::Box cell = pen.At((EquipAt[k][0] - 13) * kMedallionScale + kMedallionX,
                                 (EquipAt[k][1] - 33) * kMedallionScale + kMedallionY, kDeckCell,
                                 kDeckCell);
    if (v.deckPresent[k]) KitStone(pen, v.deckCells[k], v.deckExpired[k], cell, kDeckCell);
    if (int32_t(k) == v.selectedDeck) {
      hud.shapes.RoundRect(cell, 6 * e, r6m::Paint{0, 0}, 2 * e, r6m::Paint{0xFFD25A, 0.9f});
    }
    b.deckCells[k] = Grown(cell, 6 * e);
  }
  // The classic deck buttons at 21, 230 and 234, 230 put through the same mapping; x 21 gives 8 *
  // 1.2605 + 15.50, about 25.59. A change to the medallion's place or scale must be carried over
  // here by hand.
  const r6m::Box decks[2] = {pen.At(25.58823f, 294.31934f, kDeckCell, kDeckCell),
                             pen.At(294.07562f, 294.31934f, kDeckCell, kDeckCell)};
  for (int d = 0; d < 2; ++d) {
    const r6m::Box& square = decks[d];
    if (!art) {
      const std::string name = "dragonsoul/deck" + std::to_string(d + 1) + (v.deck == d ? "_3" : "_1");
      pen.SpriteIn(name, square);
    } else if (v.deck == d) {
      hud.shapes.RoundRect(Grown(square, 3 * e), 6 * e, r6m::Paint{0xFFD25A, 0.18f}, 2.5f * e,
                           r6m::Paint{0xFFD25A, 0.95f});
    } else {
      hud.shapes.RoundRect(square, 4 * e, r6m::Paint{0x000000, 0.45f}, 0, r6m::Paint{0, 0});
    }
    (d == 0 ? b.deck1 : b.deck2) = Grown(square, 6 * e);
  }
  hud.shapes.Flush(c.view, c.shaders->shapesProgram);

  for (int t = 0; t < 6; ++t) {
    const r6m::Box tab = pen.At(358 + 54.0f * float(t), 44, 50, 40);
    b.typeTabs[size_t(t)] = tab;
    pen.Nine(t == v.typePage ? "ui/hud/win_square_pressed" : "ui/hud/win_square", tab, 0.3f, 0.3f,
             9, 9);
    const std::string& icon = v.deckTypeIcons[size_t(t)];
    if (!icon.empty()) {
      pen.Icon(icon, r6m::Box{tab.x + 10 * e, tab.y + 5 * e, 30 * e, 30 * e}, t == v.typePage ? 1 : 0.55f);
    }
  }
  hud.TextCentred(2, hud.Say("DRAGONSOUL_TAP_TITLE_" + std::to_string(v.typePage + 1)), x + 518 * e,
                  y + 99 * e, 0xF3D58A, true);
  for (int g = 0; g < 6; ++g) {
    const r6m::Box tab = pen.At(358 + 54.0f * float(g), 114, 50, 28);
    const bool shown = g == v.gradePage;
    hud.Nine(c.view, *c.shaders, hud.Icon(shown ? "ui/hud/opt_tab_active" : "ui/hud/opt_tab"), tab,
             0.12f, 0, 8 * e, 0, 1);
    KitCentred(hud, 8, GradeLabel(hud, g), tab, shown ? 0xFFFFFF : 0xD8C8A8);
    // Two units taller above and below than the picture. The box ends at 144, still clear of the
    // page that starts at 148.
    b.gradeButtons[size_t(g)] = r6m::Box{tab.x, tab.y - 2 * e, tab.w, tab.h + 4 * e};
  }
  for (int j = 0; j < 32; ++j) {
    // Eight cells to a row: j 31 is column 7, row 3, at 638, 268, and ends at 308, just above the
    // buttons at 312.
    const r6m::Box cell = pen.At(358 + 40.0f * float(j % 8), 148 + 40.0f * float(j / 8), 40, 40);
    b.pageCells[size_t(j)] = cell;
    pen.Nine(j == v.selectedPage ? "ui/hud/win_cell_selected" : "ui/hud/win_cell", cell, 0.25f,
             0.25f, 9, 9);
    if (v.pagePresent[size_t(j)]) {
      KitStone(pen, v.pageCells[size_t(j)], v.pageExpired[size_t(j)], cell, 32);
    }
  }
  b.activate = pen.At(548, 312, 130, 36);
  pen.Nine(v.active ? "ui/hud/win_square_pressed" : "ui/hud/win_square", b.activate, 0.3f, 0.3f, 9,
           9);
  KitCentred(hud, 2, hud.Say("DRAGONSOUL_ACTIVATE"), b.activate, v.active ? 0x9CF09C : 0xFFF1D6);
  b.shop = pen.At(450, 312, 90, 36);
  pen.Nine("ui/hud/win_square", b.shop, 0.3f, 0.3f, 9, 9);
  KitCentred(hud, 2, hud.Say("SHOP_TITLE"), b.shop, 0xFFF1D6);
  hud.Text(8, v.active ? U"Mazo activo" : U"Mazo inactivo", x + 358 * e,
           b.activate.y + b.activate.h / 2, v.active ? 0x9CF09C : 0xB9A582, true);
  hud.FlushText(c.view, *c.shaders);
}

}  // namespace r6app
