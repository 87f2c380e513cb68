// The shop search's desktop kit look: an 841 x 492 picture layout with the
// filters on the left and a ten-row table on the right.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/shops/shop_search.h"
#include "app/hud/game_menu.h"
#include "features/shops/shop_search_look.h"
#include "ui/kit/drop_list.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/window_place.h"

namespace r6app {

namespace {

// Draws the desktop look from pictures, with positions given in units of an 841 x 492 layout that
// is shrunk when the screen is too small. Each control's box goes into ShopSearchButtons as it is
// drawn, and hover states come from testing those boxes against the pointer. Order sets what
// covers what: window and rows first, then the closed combos and the text flush, then an open list
// or the price legend on top. The field, hint and filter arrays share one index.
struct DesktopField {
  float u, v, w, h;
};
const DesktopField kDesktopFields[6] = {{4, 230, 89, 26},  {109, 230, 89, 26}, {4, 259, 89, 26},
                          {109, 259, 89, 26}, {4, 322, 194, 26},  {4, 351, 194, 26}};
// Tops of the closed combos for class, category and sub-category. An open list starts 28 units
// below its entry here, which is the height of a closed combo.
const float kDesktopComboY[3] = {74, 137, 166};
const char32_t* const kDesktopHints[6] = {U"1", U"120", U"+0", U"+9", U"0 Quol", U"999.999.999.999.999"};

}  // namespace

void DrawShopSearchKit(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                       float width, float height, const ShopSearchView& v,
                       ShopSearchButtons& b) {
  // Made before the scale and font are overwritten below. It has to stay a named local, since an
  // unnamed one would be destroyed at the end of this statement.
  ScaleGuard guard(hud);
  const float s0 = hud.uiScale;
  // The share of the current scale at which the layout fits, with 6 units spare in height and 8 in
  // width. For 800 x 600 at scale 1 the height allows 1.207 and the width 0.942, so s is 0.942.
  // Values above 1 are ignored, so the window is never enlarged.
  const float t = std::min((height / s0 - 6) / 492, (width / s0 - 8) / 841);
  const float s = t > 1 ? s0 : s0 * t;
  hud.uiScale = s;
  hud.clientFont = 11;
  const r6m::WindowCorner at =
      r6m::CentredCorner(hud, r6m::kMenuShopSearch, width, height, 841 * s, 492 * s);
  const float x = at.x, y = at.y;
  const r6m::FolderPen pen = SearchPen(hud, view, shaders, x, y, s);
  auto tr = [](const char32_t* text) { return r6m::AppText(text); };

  b.board = pen.At(0, 0, 841, 492);
  pen.Picture("bg", b.board);
  b.close = pen.At(806, 4, 27, 24);
  pen.StateButton("close", b.close);
  pen.Centred(tr(U"Buscador de tiendas"), 420.5f, 15, 0xFFFFFF);
  const float headerY[5] = {51, 118, 210, 302, 397};
  const char32_t* headers[5] = {U"Clase", U"Objetos", U"Nivel - Mejora", U"Precio",
                                U"Buscar objeto"};
  for (int i = 0; i < 5; ++i) pen.Centred(tr(headers[i]), 101, headerY[i], 0xFFFFFF);
  pen.Centred(U"~", 101, 242, 0xFFFFFF);
  pen.Centred(U"~", 101, 272, 0xFFFFFF);
  pen.Left(tr(U"Nombre de objeto"), 295, 51, 0xFFFFFF);
  pen.Left(tr(U"Vendedor"), 438, 51, 0xFFFFFF);
  pen.Left(tr(U"Cantidad"), 530, 51, 0xFFFFFF);
  pen.Left(tr(U"Precio"), 650, 51, 0xFFFFFF);
  pen.Centred(tr(U"Estado"), 741, 51, 0xFFFFFF);
  b.stateHeader = pen.At(715, 40, 52, 22);
  for (int i = 0; i < 6; ++i) {
    const DesktopField& f = kDesktopFields[i];
    b.filterFields[size_t(i)] = pen.At(f.u, f.v, f.w, f.h);
    const std::u32string& text = v.filters[size_t(i)];
    pen.Centred(text.empty() ? tr(kDesktopHints[i]) : text, f.u + f.w / 2, f.v + 13,
                text.empty() ? 0x8A8A8A : 0xFFFFFF);
  }
  b.nameField = pen.At(4, 421, 194, 26);
  if (v.nameText.empty()) {
    pen.Centred(tr(U"Nombre de objeto"), 101, 434, 0x8A8A8A);
  } else {
    // FitText measures pixels, hence the factor s; 180 units leave 7 free at each end of the
    // 194-unit field.
    pen.Centred(FitText(hud, v.nameText, 180 * s), 101, 434, 0xFFFFFF);
  }
  b.search = pen.At(31, 456, 135, 26);
  pen.StateButton("search", b.search);
  pen.Centred(tr(U"Buscar"), 98.5f, 469, 0xFFFFFF);
  b.buy = pen.At(685, 460, 135, 26);
  pen.StateButton("search", b.buy);
  pen.Centred(tr(U"Comprar"), 752.5f, 473, 0xFFFFFF);

  bool overBars = false;
  for (size_t i = 0; i < v.rows.size(); ++i) {
    const ShopSearchView::Row& row = v.rows[i];
    // Rows are 35 units high with a gap of 2. A tenth row starts at 412 and ends at 447, clear of
    // the buy button at 460.
    const float r = 79 + 37 * float(i);
    const r6m::Box rowBox = pen.At(207, r, 613, 35);
    pen.Picture(int32_t(i) == v.selectedRow ? "item_1" : "item_0", rowBox);
    b.rowBoxes.push_back(rowBox);
    // The box that reacts is 36 x 33 units, larger than the 18-unit square drawn inside it. Like
    // the other row vectors, checkBoxes is indexed by row.
    const r6m::Box check = pen.At(229, r + 1, 36, 33);
    b.checkBoxes.push_back(check);
    const r6m::Box square = pen.At(238, r + 8, 18, 18);
    const bool lit = pen.Over(check) || row.marked;
    hud.shapes.RoundRect(square, 2 * s, {0x120B07, 1}, 1.5f * s, {lit ? 0xE8C060u : 0x8A6F3Cu, 1});
    if (row.marked) {
      hud.shapes.Line(square.x + 4.5f * s, square.y + 9.5f * s, square.x + 8 * s,
                      square.y + 13 * s, 2.2f * s, {0xFFD978, 1});
      hud.shapes.Line(square.x + 8 * s, square.y + 13 * s, square.x + 14 * s, square.y + 5 * s,
                      2.2f * s, {0xFFD978, 1});
    }
    // Reaches 2 units past the bars at each side and 5 above and below, because a strip only 4
    // units high is hard to point at.
    const r6m::Box bars = pen.At(722, r + 10, 38, 14);
    b.priceStates.push_back(bars);
    overBars = overBars || pen.Over(bars);
    ShopPriceBars(hud.shapes, pen.X(724), pen.Y(r + 15), s, row.grade);
    pen.Left(FitText(hud, row.name, 123 * s), 274, r + 15, 0xF7BD48);
    pen.Centred(FitText(hud, row.seller, 90 * s), 447, r + 15, 0xFFFFFF);
    pen.Centred(row.countText, 552, r + 15, 0xFFFFFF);
    pen.Centred(row.priceText, 669, r + 15, row.affordable ? 0xFFFFFF : 0xFF7070);
    const r6m::Box pm = pen.At(780, r + 5, 23, 23);
    pen.StateButton("pm", pm, false);
    b.whisperBoxes.push_back(pm);
  }
  // Squares, ticks and bars of all the rows go out together here, after the row pictures they lie
  // on.
  hud.shapes.Flush(view, shaders.shapesProgram);
  if (v.rows.empty()) {
    pen.Centred(v.searching ? tr(U"Buscando objeto...") : r6m::AppText(v.statusText), 513.5f,
                261, 0xB0B0B0);
  } else {
    // Page buttons are placed only when there are rows; otherwise their boxes stay as
    // DrawShopSearch reset them.
    b.firstPage = pen.At(370, 469, 13, 10);
    pen.StateButton("first_page", b.firstPage, false);
    b.previousPage = pen.At(386, 469, 10, 10);
    pen.StateButton("back_page", b.previousPage, false);
    b.nextPage = pen.At(554, 469, 10, 10);
    pen.StateButton("next_page", b.nextPage, false);
    b.lastPage = pen.At(566, 469, 13, 10);
    pen.StateButton("last_page", b.lastPage, false);
    // Five boxes in steps of 29 run from 403 to 403 + 116 + 27 = 546, between the back arrow
    // ending at 396 and the next arrow at 554.
    DrawPageNumbers(pen, v, b, {403, 461, 29, 27, 26, 474},
                    [&pen](const r6m::Box& box, float, bool shown) {
                      pen.Picture(shown || pen.Over(box) ? "page_box_1" : "page_box_0", box);
                    });
    DrawMarkedLine(pen, v, 290, 469);
  }

  r6m::Box* combos[3] = {&b.classCombo, &b.categoryCombo, &b.subCategoryCombo};
  for (int j = 0; j < 3; ++j) {
    *combos[j] = pen.At(3, kDesktopComboY[j], 196, 28);
    pen.Picture("combo_img", *combos[j]);
    // openCombo counts from 1, with 0 for none open, while j counts from 0.
    const bool hot = v.openCombo == j + 1 || pen.Over(*combos[j]);
    pen.Centred(ClosedComboText(v, j), 101, kDesktopComboY[j] + 14, hot ? 0xFFF1D6 : 0xFFFFFF);
  }
  // The window's text must be out before the open list is drawn, or it would show through the
  // list's panel.
  hud.FlushText(view, shaders);

  // The range check matters because OpenCombo treats any index other than 0 and 1 as the
  // sub-category.
  if (v.openCombo >= 1 && v.openCombo <= 3) {
    const OpenComboList open = OpenCombo(v, b, v.openCombo - 1);
    std::vector<std::u32string> entries;
    for (const std::u32string& entry : open.list) entries.push_back(r6m::AppText(entry));
    r6m::DropListLook look;
    look.rowHeight = 18;
    look.textDrop = 9;
    look.textMiddle = 101;
    look.panel = {0x0D0A07, 0.96f};
    look.edge = 0x5A4A32;
    look.edgeStrips = true;
    look.light = 0x7A5A2A;
    look.chosenAlpha = 0.75f;
    look.overAlpha = 0.45f;
    look.chosenText = 0xFFF1D6;
    look.text = 0xD8C8A8;
    r6m::DrawDropList(pen, look, entries, open.chosen, 3, kDesktopComboY[v.openCombo - 1] + 28,
                      196, open.out);
  }

  // Held back while a list is open, so that the two never overlap.
  if ((pen.Over(b.stateHeader) || overBars) && v.openCombo == 0) {
    const float px = hud.pointerX, py = hud.pointerY;
    const float lx = std::max(x, px - 270 * s);
    // The legend is 144 units high and sits 16 below the pointer, so it needs 160. At scale 1 with
    // height 600 and the pointer at 480 that would reach 640, so it starts at 330 instead and ends
    // 6 above the pointer.
    const float ly = py + 160 * s > height ? py - 150 * s : py + 16 * s;
    ShopPriceLegend(hud, view, shaders, lx, ly, s);
  }
}

}  // namespace r6app
