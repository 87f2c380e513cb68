// The shop search's classic desktop look: fixed positions over the classic
// sprites, a filter column on the left and eleven result rows on the right.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/game_menu.h"
#include "base/look.h"
#include "features/shops/shop_search.h"
#include "features/shops/shop_search_look.h"
#include "ui/kit/drop_list.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/window_place.h"

namespace r6app {

namespace {

// A filter field's place in window units from the window's top left corner; the pen turns them
// into pixels with the window's scale.
struct Field {
  float x, y, w, h;
  const char* sprite;
};
// In the order of ShopSearchView::filters: level from and to, refine from and to, price from and
// to. The draw loop uses one index for the field, its hint, its text and its hit box, so the
// tables must be reordered together.
const Field kFields[6] = {{12, 155, 37, 19, "private_leftslothalfimg"},
                          {90, 155, 37, 19, "private_leftslothalfimg"},
                          {12, 195, 37, 19, "private_leftslothalfimg"},
                          {90, 195, 37, 19, "private_leftslothalfimg"},
                          {33, 235, 94, 18, "private_goldslot"},
                          {33, 255, 94, 18, "private_goldslot"}};
// Shown in grey while a field is empty. They are only drawn; for an empty field SearchQuery uses
// its own fallbacks.
const char32_t* const kHints[6] = {U"1", U"105", U"0", U"9", U"0", U"999999999999"};
const float kComboY[3] = {55, 95, 115};

}  // namespace

// Draws the window in units of a 690 by 370 board and records the hit boxes that the next press
// and hover are tested against. Row, check, bar and whisper boxes are appended, so those vectors
// must arrive empty for an index to name the same row in each.
void DrawShopSearchClassic(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                           float width, float height, const ShopSearchView& v,
                           ShopSearchButtons& b) {
  ScaleGuard guard(hud);
  const float P = hud.uiScale;
  // The largest scale at which the board still fits, with 8 and 6 units to spare. At 1280 by 720
  // and a scale of 1, the width allows 1272 / 690, about 1.84, and the height 714 / 370, about
  // 1.93; the smaller limit goes to WindowScale.
  const float s = r6m::WindowScale(P, std::min((width / P - 8) / 690, (height / P - 6) / 370));
  hud.uiScale = s;
  hud.clientFont = 11;
  const r6m::WindowCorner at =
      r6m::CentredCorner(hud, r6m::kMenuShopSearch, width, height, 690 * s, 370 * s);
  const float wx = at.x, wy = at.y;
  const r6m::FolderPen pen = SearchPen(hud, view, shaders, wx, wy, s);
  auto tr = [](const char32_t* text) { return r6m::AppText(text); };
  // Returns the box it drew into, so a button's hit area and its picture cannot drift apart.
  auto sprite = [&](const char* name, float x, float y, float w, float h) {
    const r6m::Box box = pen.At(x, y, w, h);
    hud.DrawSpriteIn(view, shaders, std::string("privatesearch/") + name, box, 1);
    return box;
  };

  b.board = pen.At(0, 0, 690, 370);
  hud.ClientBoard(view, shaders, b.board, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), 675, tr(U"Buscar"));

  const struct {
    const char32_t* text;
    float y;
  } labels[6] = {{U"Clase", 35},  {U"Objetos", 75}, {U"Nivel", 135},
                 {U"Nivel del objeto", 175}, {U"Precio", 215}, {U"Nombre", 295}};
  for (const auto& l : labels) {
    sprite("private_leftnameimg", 10, l.y, 121, 21);
    pen.Centred(tr(l.text), 70, l.y + 10, 0xFEE3AE);
  }
  for (int i = 0; i < 6; ++i) {
    const Field& f = kFields[i];
    b.filterFields[size_t(i)] = sprite(f.sprite, f.x, f.y, f.w, f.h);
    const std::u32string& text = v.filters[size_t(i)];
    // Cuts to the field width less 4 units; the limit is in pixels, hence the factor `s`. Typed
    // text is white, the hint grey.
    pen.Left(FitText(hud, text.empty() ? tr(kHints[i]) : text, (f.w - 4) * s), f.x + 3, f.y + 8,
             text.empty() ? 0x8A8A8A : 0xFFFFFF);
  }
  pen.Centred(U"~", 66, 162, 0xFFFFFF);
  pen.Centred(U"~", 66, 202, 0xFFFFFF);
  hud.DrawSpriteIn(view, shaders, "game/windows/money_icon", pen.At(12, 245, 16, 16), 1);

  b.nameField = sprite("private_leftslotimg", 10, 315, 121, 19);
  if (!v.nameText.empty()) pen.Left(FitText(hud, v.nameText, 113 * s), 13, 323, 0xFFFFFF);
  b.search = sprite("private_findbuttonimg01", 10, 338, 122, 22);
  pen.Centred(tr(U"Buscar"), 71, 348, 0xFFFFFF);
  // This look has no separate button for the marked offers: PressShopSearch buys them through this
  // one when there are marks.
  b.buy = sprite("private_findbuttonimg01", 553, 338, 122, 22);
  pen.Centred(tr(U"Comprar"), 614, 348, 0xFFFFFF);

  auto frame = [&](const char* name, float x, float y, float w, float h) {
    hud.DrawSpriteIn(view, shaders, std::string("privatesearch/") + name, pen.At(x, y, w, h), 1);
  };
  frame("private_centerimg", 149, 52, 510, 268);
  frame("private_topcenterimg", 149, 36, 510, 16);
  frame("private_bottomcenterimg", 149, 320, 510, 16);
  frame("private_leftcenterimg", 133, 52, 16, 268);
  frame("private_rightcenterimg", 659, 52, 16, 268);
  sprite("private_mainboxlefttop", 133, 36, 16, 16);
  sprite("private_mainboxrighttop", 659, 36, 16, 16);
  sprite("private_mainboxleftbottom", 133, 320, 16, 16);
  sprite("private_mainboxrightbottom", 659, 320, 16, 16);
  hud.DrawSpriteIn(view, shaders, "official/tab_menu_01", pen.At(136, 39, 535.58f, 21), 1);

  pen.Left(tr(U"Nombre"), 203, 47, 0xFFFFFF);
  pen.Left(tr(U"Vendedor"), 343, 47, 0xFFFFFF);
  pen.Left(tr(U"Cantidad"), 439, 47, 0xFFFFFF);
  pen.Left(tr(U"Quol"), 545, 47, 0xFFFFFF);
  pen.Centred(tr(U"Estado"), 626, 47, 0xFFFFFF);
  // Pressing or hovering the state heading concerns the legend, so its box is kept although
  // nothing is drawn for it here.
  b.stateHeader = pen.At(603, 39, 46, 21);

  bool overBars = false;
  for (size_t j = 0; j < v.rows.size(); ++j) {
    const ShopSearchView::Row& row = v.rows[j];
    // Rows are 22.5 units apart. The eleventh starts at 62 + 225 = 287 and ends at 308.5, just
    // above the page numbers at 313, so RowsPerPage must not give this look more than 11.
    const float Y = 62 + 22.5f * float(j);
    const r6m::Box rowBox = pen.At(138, Y, 532, 21.5f);
    b.rowBoxes.push_back(rowBox);
    if (int32_t(j) == v.selectedRow) {
      hud.shapes.RoundRect(rowBox, 0, {0x8A6F3C, 0.45f}, 0, {});
    } else if (pen.Over(rowBox)) {
      hud.shapes.RoundRect(rowBox, 0, {0x8A6F3C, 0.22f}, 0, {});
    }
    // The check area lies inside the row box and is larger than the drawn square, which makes it
    // easier to hit. The press list puts check boxes before rows, so a press here marks the row
    // instead of selecting it.
    const r6m::Box check = pen.At(138, Y, 22, 21.5f);
    b.checkBoxes.push_back(check);
    const r6m::Box square = pen.At(142, Y + 4, 13, 13);
    const bool lit = row.marked || pen.Over(check);
    hud.shapes.RoundRect(square, s, {0x0B0807, 1}, 1.2f * s, {lit ? 0xE8C060u : 0x6F6A60u, 1});
    if (row.marked) {
      const r6m::Paint tick{0xFFD978, 1};
      hud.shapes.Line(square.x + 3 * s, square.y + 6.5f * s, square.x + 5.5f * s,
                      square.y + 9.5f * s, 1.8f * s, tick);
      hud.shapes.Line(square.x + 5.5f * s, square.y + 9.5f * s, square.x + 10.5f * s,
                      square.y + 3.5f * s, 1.8f * s, tick);
    }
    // Also kept as a hit box: SearchRowAt leaves these areas out of the row, so the legend and the
    // item tooltip do not compete for the pointer.
    const r6m::Box bars = pen.At(606, Y + 2, 40, 18.5f);
    b.priceStates.push_back(bars);
    overBars = overBars || pen.Over(bars);
    ShopPriceBars(hud.shapes, pen.X(609), pen.Y(Y + 9), s, row.grade);
  }
  // The highlights, squares and bars go out before the whisper pictures and texts of the following
  // passes, which must lie on top of them. This is why the rows are walked three times.
  hud.shapes.Flush(view, shaders.shapesProgram);
  for (size_t j = 0; j < v.rows.size(); ++j) {
    const float Y = 62 + 22.5f * float(j);
    const r6m::Box box = pen.At(650, Y + 2, 18, 18);
    b.whisperBoxes.push_back(box);
    const char* state = pen.Over(box) ? (hud.pointerDown ? "pm_2" : "pm_1") : "pm_0";
    pen.Picture(state, box);
  }
  for (size_t j = 0; j < v.rows.size(); ++j) {
    const ShopSearchView::Row& row = v.rows[j];
    const float Y = 62 + 22.5f * float(j) + 9;
    pen.Left(FitText(hud, row.name, 175 * s), 162, Y, 0xC6C6C6);
    pen.Centred(FitText(hud, row.seller, 90 * s), 368, Y, 0xC6C6C6);
    pen.Centred(row.countText, 462, Y, 0xC6C6C6);
    // A price above the purse is drawn in red; `affordable` was worked out for this offer alone,
    // without regard to the marked total.
    pen.Centred(row.priceText, 562, Y, row.affordable ? 0xC6C6C6 : 0xFF7070);
  }

  // With no rows the status line takes the place of the page controls. Here it is a whole
  // sentence, so one translation lookup is enough. The page buttons are not drawn, and their
  // boxes, if still zero, stay out of the press list.
  if (v.rows.empty()) {
    pen.Centred(v.searching ? tr(U"Buscando objeto...") : r6m::AppText(v.statusText), 404, 186,
                0xB0B0B0);
  } else {
    b.firstPage = sprite("private_first_prev_btn_01", 250, 316, 13, 10);
    b.previousPage = sprite("private_prev_btn_01", 280, 316, 10, 10);
    DrawPageNumbers(pen, v, b, {305, 313, 35, 32, 16, 320},
                    [&](const r6m::Box& box, float u, bool shown) {
                      const char* name = shown           ? "private_pagenumber_02"
                                         : pen.Over(box) ? "private_pagenumber_01"
                                                         : "private_pagenumber_00";
                      sprite(name, u, 313, 32, 16);
                    });
    b.nextPage = sprite("private_next_btn_01", 493, 316, 10, 10);
    b.lastPage = sprite("private_last_next_btn_01", 523, 316, 13, 10);
    DrawMarkedLine(pen, v, 345, 348);
  }

  r6m::Box* combos[3] = {&b.classCombo, &b.categoryCombo, &b.subCategoryCombo};
  // The combos come after the rest of the window; their index plus 1 is the value of `openCombo`.
  for (int j = 0; j < 3; ++j) {
    *combos[j] = sprite("private_leftslotimg", 10, kComboY[j], 121, 19);
    const bool hot = v.openCombo == j + 1 || pen.Over(*combos[j]);
    pen.Centred(FitText(hud, ClosedComboText(v, j), 113 * s), 70, kComboY[j] + 8, hot ? 0xFFF1D6 : 0xFFFFFF);
  }
  // Text gathered so far must be out before the open list is drawn, or it would show through the
  // panel that covers the labels and fields below the combo.
  hud.FlushText(view, shaders);

  // The range check protects the lookup in kComboY. The list starts 19 units below the combo's
  // top, which is the height of its closed box, and so joins it without a gap.
  if (v.openCombo >= 1 && v.openCombo <= 3) {
    const OpenComboList open = OpenCombo(v, b, v.openCombo - 1);
    std::vector<std::u32string> entries;
    for (const std::u32string& entry : open.list) {
      entries.push_back(FitText(hud, r6m::AppText(entry), 113 * s));
    }
    r6m::DropListLook look;
    look.textMiddle = 70;
    look.panel = {0x0A0A0A, 0.97f};
    look.edge = 0x5A5A5A;
    look.light = 0x8A6F3C;
    look.chosenText = 0xFFF1D6;
    look.text = 0xD8D8D8;
    r6m::DrawDropList(pen, look, entries, open.chosen, 10, kComboY[v.openCombo - 1] + 19, 121,
                      open.out);
  }

  // An open list suppresses the legend, which would otherwise be drawn over it.
  if (v.openCombo == 0 && (pen.Over(b.stateHeader) || overBars)) {
    const float px = hud.pointerX, py = hud.pointerY;
    // Goes above the pointer when there is no room below. At scale 1 and a height of 720, a
    // pointer at 600 puts the legend at 450, and one at 300 puts it at 316. Horizontally it
    // reaches left of the pointer but not past the window's left edge.
    const float ly = py + 160 * s > height ? py - 150 * s : py + 16 * s;
    ShopPriceLegend(hud, view, shaders, std::max(wx, px - 270 * s), ly, s);
  }
}

}  // namespace r6app
