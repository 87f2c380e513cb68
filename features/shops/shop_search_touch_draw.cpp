// The shop search's touch look: a 600-unit panel with category chips and
// six rows; buying, whispering and marking go through the tooltip's actions.
#include <algorithm>
#include <cmath>

#include "features/shops/shop_search.h"
#include "app/hud/game_menu.h"
#include "features/shops/shop_search_look.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

// A row of chips at `top`; their boxes go to `out`.
void Chips(const r6m::FolderPen& pen, const std::vector<std::u32string>& names, int32_t current,
           float top, std::vector<r6m::Box>& out) {
  // Draws the touch look as a 600-unit panel: name field, one or two rows of chips, the offers,
  // and a footer for paging and buying marked offers. Backgrounds are queued and flushed before
  // the icons and text that lie on them, which is why rows and footer are each handled in two
  // passes. Boxes for touch are recorded in the first pass. The list's position follows from the
  // number of chip rows, and the legend comes last, over everything.
  r6m::Hud& hud = pen.hud;
  const float n = float(names.size());
  // The chips share 576 units with gaps of 3: four names give (576 - 9) / 4 = 141.75 each. The
  // lower bound of 1 prevents a division by zero for an empty list, for which nothing is drawn.
  const float w = (576 - 3 * (n - 1)) / std::max(n, 1.0f);
  for (size_t k = 0; k < names.size(); ++k) {
    const r6m::Box chip = pen.At(12 + float(k) * (w + 3), top, w, 26);
    const bool on = int32_t(k) == current;
    hud.shapes.RoundRect(chip, 5 * pen.s, on ? r6m::Paint{0x7A5A2A, 0.85f} : r6m::Paint{0, 0.45f},
                         0, {});
    out.push_back(chip);
  }
  // Flushed before the labels, which need the chips beneath them; hence the second loop over the
  // same names.
  hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
  for (size_t k = 0; k < names.size(); ++k) {
    pen.Centred(r6m::AppText(names[k]), 12 + float(k) * (w + 3) + w / 2, top + 13,
                int32_t(k) == current ? 0xFFF1D6 : 0xB0A080);
  }
}

}  // namespace

void DrawShopSearchTouch(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                         float width, float height, const ShopSearchView& v,
                         ShopSearchButtons& b) {
  const float s = hud.uiScale;
  // The extra 30 units make room for the footer under a full list. With both chip rows the sixth
  // offer ends at 148 + 180 + 33 = 361, and the footer starts at 372.
  const float H = v.rows.empty() ? 372 : 402;
  const float x =
      hud.Moved(r6m::kMenuShopSearch, 0, std::max(s * std::round((width / s - 600) * 0.5f), 0.0f));
  const float y = hud.Moved(r6m::kMenuShopSearch, 1, std::max(s * std::round((height / s - H) * 0.5f), 0.0f));
  const r6m::FolderPen pen = SearchPen(hud, view, shaders, x, y, s);
  auto tr = [](const char32_t* text) { return r6m::AppText(text); };

  b.board = pen.At(0, 0, 600, H);
  hud.ClientBoard(view, shaders, b.board, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), 585, tr(U"Buscador de tiendas"));

  b.nameField = pen.At(12, 38, 466, 26);
  hud.shapes.RoundRect(b.nameField, 4 * s, {0, 0.6f}, 0, {});
  b.search = pen.At(484, 38, 104, 26);
  hud.shapes.RoundRect(b.search, 5 * s, {0x2A6A2A, 0.9f}, 0, {});
  hud.shapes.Flush(view, shaders.shapesProgram);
  if (v.nameText.empty()) {
    pen.Left(tr(U"Toca para escribir el nombre del objeto (vacío: todos)"), 20, 51, 0x8A8A8A);
  } else {
    pen.Left(v.nameText, 20, 51, 0xFFFFFF);
  }
  pen.Centred(tr(U"Buscar"), 536, 51, 0xFFFFFF);

  // Top of the lowest chip row; everything down to the last offer is placed from it. Without
  // sub-categories it stays 70 and the offers start at 118; with them it is 100 and they start at
  // 148.
  float c = 70;
  Chips(pen, v.categories, v.category, c, b.categoryOptions);
  if (!v.subCategories.empty()) {
    c = 100;
    Chips(pen, v.subCategories, v.subCategory, c, b.subCategoryOptions);
  }
  const float h = c + 32;
  pen.Left(tr(U"Objeto"), 76, h + 6, 0xC8B48C);
  pen.Centred(tr(U"Precio"), 372, h + 6, 0xC8B48C);
  pen.Centred(tr(U"Estado"), 462, h + 6, v.legendShown ? 0xFFF1D6 : 0xC8B48C);
  pen.Centred(tr(U"Vendedor"), 540, h + 6, 0xC8B48C);
  b.stateHeader = pen.At(430, h - 4, 64, 20);
  const float r0 = h + 16;
  if (v.rows.empty()) pen.Centred(r6m::AppText(v.statusText), 300, r0 + 108, 0x9A9A9A);

  for (size_t i = 0; i < v.rows.size(); ++i) {
    const ShopSearchView::Row& row = v.rows[i];
    const float r = r0 + 36 * float(i);
    const r6m::Box rowBox = pen.At(12, r, 576, 33);
    const bool selected = int32_t(i) == v.selectedRow;
    hud.shapes.RoundRect(rowBox, 4 * s,
                         selected ? r6m::Paint{0x5A4A20, 0.8f} : r6m::Paint{0, 0.4f}, 0, {});
    b.rowBoxes.push_back(rowBox);
    // The whole left end of the row counts as the check box, though the drawn square is only 18
    // units wide.
    b.checkBoxes.push_back(pen.At(12, r, 30, 33));
    hud.shapes.RoundRect(pen.At(18, r + 7.5f, 18, 18), 3 * s, {0, 0.55f}, s,
                         {row.marked ? 0xE8C060u : 0x6B5433u, 1});
    // The bars are 34 units wide, so starting at 445 centres them under the heading at 462.
    ShopPriceBars(hud.shapes, pen.X(445), pen.Y(r + 14), s, row.grade);
    b.priceStates.push_back(pen.At(445, r + 14, 34, 4));
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
  for (size_t i = 0; i < v.rows.size(); ++i) {
    const ShopSearchView::Row& row = v.rows[i];
    const float r = r0 + 36 * float(i);
    const r6m::ScreenImage& tick = hud.Icon("ui/hud/win_check_on");
    // If the tick's picture is not available, a marked row can still be told by the lighter edge
    // of its square.
    if (row.marked && tick.texture != r6m::kNoPicture) {
      hud.Image(view, shaders, tick, pen.At(18, r + 7.5f, 18, 18), r6m::kWholePicture, 1, false);
    }
    if (!row.cell.icon.empty()) {
      const r6m::ScreenImage& icon = hud.Icon(row.cell.icon);
      if (icon.texture != r6m::kNoPicture) {
        // Takes the full width but only 1 / height of the picture: with a cell.height of 3 the
        // last coordinate is 0.333. A height of 0 counts as 1, which avoids dividing by zero.
        const float uv[4] = {0, 0, 1, 1.0f / float(std::max(row.cell.height, 1))};
        hud.Image(view, shaders, icon, pen.At(42, r + 0.5f, 32, 32), uv, 1, false);
      }
    }
    pen.Left(row.name, 78, r + 16, 0xFFF1D6);
    pen.Centred(row.priceText, 372, r + 16, row.affordable ? 0xFFC700 : 0xFF7070);
    pen.Centred(row.seller, 540, r + 16, 0x97AE99);
  }

  const float f = H - 30;
  // With a single page both boxes stay empty. The text pass below repeats this condition and the
  // one for marked offers; each pair must match, or a label would appear without its button.
  if (v.pageCount > 1) {
    b.previousPage = pen.At(12, f, 60, 24);
    b.nextPage = pen.At(528, f, 60, 24);
    hud.shapes.RoundRect(b.previousPage, 4 * s, {0x3A2A14, 0.9f}, 0, {});
    hud.shapes.RoundRect(b.nextPage, 4 * s, {0x3A2A14, 0.9f}, 0, {});
  }
  if (v.markedCount > 0) {
    // Recorded even when the total can't be paid; only the button's colour changes then.
    b.buyMarked = pen.At(370, f, 150, 24);
    hud.shapes.RoundRect(b.buyMarked, 5 * s,
                         {v.markedAffordable ? 0x2A6A2Au : 0x4A3A2Au, 0.9f}, 0, {});
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
  if (v.pageCount > 1) {
    pen.Centred(U"<", 42, f + 12, 0xFFFFFF);
    pen.Centred(U">", 558, f + 12, 0xFFFFFF);
  }
  if (v.markedCount > 0) {
    pen.Centred(tr(U"Comprar marcados"), 445, f + 12, 0xFFFFFF);
    pen.Left(r6m::DecimalText(v.markedCount) + tr(U" marcados · ") + v.markedTotal, 82, f + 12,
             v.markedAffordable ? 0xFFC700 : 0xFF7070);
  } else if (!v.rows.empty()) {
    // Drawn here only when there are offers and none is marked. For an empty list the same text
    // already stands in the middle of the panel.
    pen.Centred(r6m::AppText(v.statusText), 300, f + 12, 0x84A5B9);
  }
  // The panel's text goes out first so that the legend covers it; ShopPriceLegend flushes its own
  // shapes and text.
  hud.FlushText(view, shaders);
  if (v.legendShown) ShopPriceLegend(hud, view, shaders, pen.X(170), pen.Y(96), s);
}

}  // namespace r6app
