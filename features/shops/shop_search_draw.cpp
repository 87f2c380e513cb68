// The shop search's look choice, its price bars and legend, and the offer's
// tooltip with its action buttons.
#include <algorithm>
#include <cmath>

#include "features/shops/shop_search.h"
#include "features/shops/shop_search_look.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

// Chooses which of three looks draws the shop search and supplies pieces for them to share: combo
// text, page numbers, the marked line, price bars and the legend. DrawShopSearch empties the
// button boxes, then passes the view to one look, which records the boxes it draws. The tooltip is
// a separate call; off the desktop it is placed beside the recorded board box, so the window has
// to be drawn first. A price grade runs from 0 to 5 and indexes the colours here, while the
// legend's texts run the other way.
const uint32_t kColors[6] = {0x000000, 0xD8503C, 0xE08A3C, 0xE0C060, 0xB5C96A, 0x7FC66B};
// Listed from best to worst, so entry i belongs to grade 5 - i: the first line explains grade 5
// and the last grade 0. kInk follows the same order; reordering one means reordering both, and the
// grades array in ShopPriceLegend.
const char32_t* const kLines[6] = {
    U"Muy buen precio (5 % o más bajo)", U"Buen precio (menos de 10 % sobre)",
    U"Precio justo (10-14 % sobre)",     U"Caro (15-19 % sobre)",
    U"Muy caro (20 % o más sobre)",      U"Pocas ofertas para comparar"};
const uint32_t kInk[6] = {0x9FE08A, 0xCFE08A, 0xF0D070, 0xF0A050, 0xF07060, 0xB0B0B0};

namespace {

// The classic art's sprite whose presence picks the classic look.
constexpr const char* kClassicSprite = "privatesearch/private_leftnameimg";
constexpr char32_t kSubtitle[] = U"Comparado con las demás ofertas del mismo objeto";

}  // namespace

bool ClassicShopSearch(r6m::Hud& hud) {
  r6m::LookArt classic;
  classic.classicSprite = kClassicSprite;
  classic.otherwise = r6m::Look::Touch;
  return r6m::ChooseLook(hud, classic) == r6m::Look::Classic;
}

void DrawShopSearch(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                    float height, const ShopSearchView& v, ShopSearchButtons& b) {
  // Cleared before the open check, so a closed window leaves no box from an earlier frame to be
  // hit. The looks append to these vectors and skip boxes they don't draw, so they rely on this
  // reset too.
  b = ShopSearchButtons{};
  if (!v.open) return;
  r6m::LookArt looks;
  looks.classicSprite = kClassicSprite;
  looks.art = "ui/shopsearch/bg";
  looks.otherwise = r6m::Look::Touch;
  switch (r6m::ChooseLook(hud, looks)) {
    case r6m::Look::Classic: return DrawShopSearchClassic(hud, view, shaders, width, height, v, b);
    // The desktop kit look: the window's own pictures over the desktop.
    case r6m::Look::Art: return DrawShopSearchKit(hud, view, shaders, width, height, v, b);
    default: return DrawShopSearchTouch(hud, view, shaders, width, height, v, b);
  }
}

std::u32string ClosedComboText(const ShopSearchView& v, int j) {
  const auto entry = [](const std::vector<std::u32string>& list, int32_t i) {
    return i >= 0 && size_t(i) < list.size() ? r6m::AppText(list[size_t(i)]) : std::u32string();
  };
  if (j == 0) return entry(v.classes, v.classFilter);
  if (j == 1) return entry(v.categories, v.category);
  // Must come before the clamp below: with an empty list the upper bound would be -1, under the
  // lower bound 0, which std::clamp does not allow.
  if (v.subCategories.empty()) return U"-";
  return entry(v.subCategories,
               std::clamp<int32_t>(v.subCategory, 0, int32_t(v.subCategories.size()) - 1));
}

void DrawPageNumbers(const r6m::FolderPen& pen, const ShopSearchView& v, ShopSearchButtons& b,
                     const PageStrip& strip,
                     const std::function<void(const r6m::Box&, float, bool)>& paint) {
  int32_t first = 0, count = 0;
  // Pages count from 0 and are shown from 1. On page 7 of 9, first is 5 and count is 4, so the
  // boxes read 6 to 9 and the third is painted as current.
  PageBlock(v.page, v.pageCount, first, count);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t p = first + k;
    const float u = strip.u + strip.step * float(k);
    const r6m::Box box = pen.At(u, strip.v, strip.w, strip.h);
    paint(box, u, p == v.page);
    pen.Centred(r6m::DecimalText(p + 1), u + strip.w / 2, strip.textV,
                p == v.page ? 0xFFFFFF : 0xB0B0B0);
    // pageBoxes and pageNumbers grow together: the box at an index leads to the page at the same
    // index.
    b.pageBoxes.push_back(box);
    b.pageNumbers.push_back(p);
  }
}

void DrawMarkedLine(const r6m::FolderPen& pen, const ShopSearchView& v, float u, float at) {
  if (v.markedCount < 1) {
    pen.Centred(r6m::AppText(v.markHint), u, at, 0xB0B0B0);
  } else {
    pen.Centred(r6m::DecimalText(v.markedCount) + r6m::AppText(U" marcados · ") + v.markedTotal,
                u, at, v.markedAffordable ? 0xFFC700 : 0xFF7070);
  }
}

// The limit is in pixels, so callers multiply design units by their scale. Text that fits comes
// back untouched, still untranslated; cut text comes back already translated. When not even one
// character fits beside the ellipsis, the ellipsis alone is returned.
std::u32string FitText(r6m::Hud& hud, const std::u32string& text, float limit) {
  const int font = hud.clientFont;
  if (hud.Width(font, text) <= limit) return text;
  // Cut the shown language's text: a cut Spanish key no longer translates.
  std::u32string cut = r6m::AppText(text);
  while (!cut.empty() && hud.Width(font, cut + U"…") > limit) cut.pop_back();
  return cut + U"…";
}

void PageBlock(int32_t page, int32_t pageCount, int32_t& first, int32_t& count) {
  first = page - page % 5;
  // The last block may be short: 12 pages with page 11 shown give first 10 and count 2. No pages
  // at all give 0.
  count = std::clamp(pageCount - first, 0, 5);
}

// Only queues shapes, so the caller must flush them. Grade 3 fills the first three bars, all in
// kColors[3], and leaves two dark; grade 0 leaves all five dark. The strip is 7 * 4 + 6 = 34 units
// wide.
void ShopPriceBars(r6m::Shapes& shapes, float x, float y, float scale, int32_t grade) {
  const int32_t g = std::clamp(grade, 0, 5);
  for (int k = 0; k < 5; ++k) {
    const r6m::Paint fill = g >= k + 1 ? r6m::Paint{kColors[g], 1} : r6m::Paint{0x1A1410, 0.9f};
    shapes.RoundRect({x + 7 * k * scale, y, 6 * scale, 4 * scale}, 0, fill, 0, {});
  }
}

float ShopPriceLegendWidth(r6m::Hud& hud, float scale) {
  const float subtitle = hud.Width(hud.clientFont, r6m::AppText(kSubtitle));
  // Gives design units, not pixels: the measured subtitle is divided by the scale, then gets 12
  // units of margin on each side. At scale 1.5 a 300-pixel subtitle needs 224 units, so the
  // minimum of 250 wins. The lower bound on the scale avoids a division by zero.
  return std::max(subtitle / std::max(scale, 0.0001f) + 24, 250.0f);
}

void ShopPriceLegend(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float x,
                     float y, float scale) {
  const float w = ShopPriceLegendWidth(hud, scale);
  hud.shapes.RoundRect({x, y, w * scale, 144 * scale}, 4 * scale, {0x120C08, 0.97f}, scale,
                       {0x8A6F3C, 1});
  const int32_t grades[6] = {5, 4, 3, 2, 1, 0};
  for (int i = 0; i < 6; ++i) {
    ShopPriceBars(hud.shapes, x + 12 * scale, y + (45 + 16 * i) * scale, scale, grades[i]);
  }
  // The panel and bars are flushed before the text, which would otherwise end up beneath them.
  hud.shapes.Flush(view, shaders.shapesProgram);
  const int font = hud.clientFont;
  const float cx = x + w / 2 * scale;
  hud.TextCentred(font, r6m::AppText(U"Estado del precio"), cx, y + 12 * scale, 0xFFF1D6, true);
  hud.TextCentred(font, r6m::AppText(kSubtitle), cx, y + 27 * scale, 0xB8A888, true);
  for (int i = 0; i < 6; ++i) {
    hud.Text(font, r6m::AppText(kLines[i]), x + 54 * scale, y + (47 + 16 * i) * scale, kInk[i],
             true);
  }
  hud.FlushText(view, shaders);
}

void DrawShopSearchTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                           float width, float height, ShopSearch& s, bool desktop) {
  // Emptied ahead of the early returns, so a hidden tooltip keeps no action box from the last
  // draw.
  s.tooltipBox = {};
  s.tooltipActions.clear();
  const ShopSearchView& v = s.view;
  if (!v.open || s.tooltipLines.empty()) return;
  if (desktop) {
    if (s.hoveredRow < 0) return;
    const float u = 32 * hud.uiScale;
    // The desktop card is placed against a 32-unit square centred on the pointer and gets no
    // action buttons.
    const r6m::Box at{hud.pointerX - u / 2, hud.pointerY - u / 2, u, u};
    s.tooltipBox = hud.DrawItemTooltipAt(view, shaders, width, height, s.tooltipLines,
                                         s.tooltipWidth, at, 0);
    return;
  }
  if (v.selectedRow < 0) return;
  const r6m::Box& panel = s.buttons.board;
  // Left of the window, else right of it.
  s.tooltipBox = hud.DrawItemTooltip(view, shaders, height, s.tooltipLines, s.tooltipWidth,
                                     panel.x, panel.x + panel.w, panel.y + panel.h / 10, 0);
  // The three actions under the card, side by side.
  const bool marked = size_t(v.selectedRow) < v.rows.size() && v.rows[size_t(v.selectedRow)].marked;
  const char32_t* labels[3] = {U"Comprar", U"Susurrar", marked ? U"Desmarcar" : U"Marcar"};
  const float u = hud.uiScale, gap = 3 * u;
  const float bw = (s.tooltipBox.w - 2 * gap) / 3, bh = 26 * u;
  float y = s.tooltipBox.y + s.tooltipBox.h + gap;
  // If the buttons would pass the screen's bottom they move above the card, but not past the top.
  // With unit scale, height 600 and a card from 100 to 580, y would be 583 and end at 609, so it
  // becomes 100 - 3 - 26 = 71.
  if (y + bh > height) y = std::max(s.tooltipBox.y - gap - bh, 0.0f);
  for (int k = 0; k < 3; ++k) {
    const r6m::Box box{s.tooltipBox.x + k * (bw + gap), y, bw, bh};
    hud.shapes.RoundRect(box, 5 * u, {k == 0 ? 0x2A6A2Au : 0x3A2A14u, 0.95f}, u, {0x8A6F3C, 1});
    // The index is the action: 0 buys, 1 whispers, 2 marks or unmarks, in the order of the labels.
    s.tooltipActions.push_back(box);
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
  for (int k = 0; k < 3; ++k) {
    const r6m::Box& box = s.tooltipActions[size_t(k)];
    hud.TextCentred(hud.clientFont, r6m::AppText(labels[k]), box.x + box.w / 2,
                    box.y + box.h / 2, 0xFFF1D6, true);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
