// The item mall's kit look from the "ui/hud/" pictures: the frame with its
// tabs, balance and roulette button, the category column, the sub-category
// tabs and three cards a row with their counts and buy buttons; the history
// and roulette pages are in item_mall_kit_pages_draw.cpp. Also which look
// draws, and the selected card's tooltip.
#include <algorithm>
#include <cmath>

#include "features/shops/item_mall.h"
#include "features/shops/item_mall_kit_look.h"
#include "features/shops/shop_search.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/window_place.h"

namespace r6app {
namespace mall_kit {
namespace {

// Chooses the look for each draw, draws the kit look, and adds the selected card's tooltip to
// either. DrawItemMall empties the boxes, stops there if the mall is closed, and hands over to the
// art or the kit drawing. The kit path fits the scale, then draws the frame, the categories, the
// content panel and the page inside it, recording boxes on the way. The tooltip reads those boxes,
// so it has to come after the draw they belong to.
constexpr const char32_t* kLabels[] = {U"POPULAR", U"NUEVO", U"OFERTA"};
// Runs parallel to kLabels: card.badge, checked to be 0 to 2, indexes both.
constexpr uint32_t kBadgeColours[] = {0xB8282C, 0x3C8A2E, 0xC89020};
constexpr float kContentWidth = 771;  // the goods tabs' content panel

// Copying character by character is enough because a number's digits and minus sign are plain
// ASCII.
std::u32string KitNumber(int64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

// Draws the parts shared by every tab, and records the window, close, tab and roulette boxes.
void KitFrame(const r6m::FolderPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  auto tr = [](const char32_t* t) { return r6m::AppText(t); };
  b.window = pen.At(0, 0, 981, 528);
  pen.Nine("win_panel", b.window, 0.25f, 0.25f, 16);
  pen.Nine("win_title_bar", pen.At(10, 8, 961, 30), 1.0f / 6, 0, 16, 0);
  pen.Picture("win_title_ornament", pen.At(472.5f, 3, 36, 12));
  pen.Centred(tr(U"Itemshop"), 490.5f, 23, 0xFFE8B0);
  pen.Picture("win_close", pen.At(941, 11, 24, 24));
  // The clickable box is 30 units wide and high around a 24-unit picture, so a near miss still
  // closes the window.
  b.close = pen.At(937, 8, 30, 30);
  pen.Nine("win_value_plate", pen.At(16, 52, 180, 30), 0.125f, 0, 12, 0);
  pen.Picture("ishop/coin", pen.At(26, 57, 19, 20));
  pen.Left(FitText(pen.hud, v.coinLine, 140 * pen.s), 52, 67, kGold);
  // The heads are not in the order of the tab numbers, so each carries its own: 0, 3, 4, 2. Tab 1,
  // the chosen category, has no head and lights none; tab 5 is the roulette button drawn after
  // them.
  const struct {
    r6m::Box* box;
    const char32_t* label;
    int32_t tab;
  } tabs[] = {{&b.homeTab, U"Inicio", 0},
              {&b.popularTab, U"Popular", 3},
              {&b.offersTab, U"Ofertas", 4},
              {&b.purchasesTab, U"Compras", 2}};
  for (size_t i = 0; i < std::size(tabs); ++i) {
    const float u = 212 + 122 * float(i);
    const bool active = v.tab == tabs[i].tab;
    *tabs[i].box = pen.At(u, 48, 116, 38);
    pen.Nine(active ? "win_tab_active" : "win_tab", *tabs[i].box, 0.25f, 0.3f, 10);
    pen.Centred(tr(tabs[i].label), u + 58, 69, active ? 0xFFE8B0 : 0xC8B48C);
  }
  b.rouletteTab = pen.At(835, 50, 130, 34);
  pen.Nine(v.tab == 5 ? "win_button_main_pressed" : "win_button_main", b.rouletteTab, kButtonU,
           kButtonV, 10);
  pen.Centred(tr(U"Ruleta"), 900, 67, 0xFFFFFF);
  pen.Picture("win_separator", pen.At(16, 92, 949, 4));
}

void KitCategories(const r6m::FolderPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  b.categoryArea = pen.At(16, 104, 160, 408);
  b.categoryRowHeight = 46 * pen.s;
  // A negative scroll counts as 0. There is no upper clamp here: a scroll past the end simply
  // draws no rows.
  const size_t first = size_t(std::max(v.categoryScroll, 0));
  // At most eight rows, 46 units apart, and all are drawn whole, so unlike in the art look
  // categoryRowsShown equals the number of boxes.
  for (size_t k = first; k < v.categories.size() && k < first + 8; ++k) {
    const float t = 104 + 46 * float(k - first);
    const r6m::Box row = pen.At(16, t, 160, 42);
    const bool chosen = v.tab == 1 && v.categories[k].id == v.category;
    pen.Picture(chosen ? "char_subtab_active" : "char_subtab", row);
    pen.Centred(FitText(pen.hud, v.categories[k].label, 144 * pen.s), 96, t + 21,
                chosen ? 0xFFE8B0 : 0xB9A582);
    b.categoryRows.push_back(row);
    ++b.categoryRowsShown;
  }
  const int32_t total = int32_t(std::min<size_t>(v.categories.size(), INT32_MAX));
  ScrollBar(pen, v.categoryScroll, b.categoryRowsShown, total, 180, 104, 408);
}

// The sub-category tabs of the category tab; the grid's top below them.
float KitSubTabs(const r6m::FolderPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  const size_t n = v.subTabs.size();
  // One sub-category or none offers no choice, so no tabs are drawn or recorded and the grid
  // starts right under the panel's edge.
  if (v.tab != 1 || n < 2) return 112;
  // 755 / 114 allows six columns at most, and fewer tabs use fewer columns; the floor of 1
  // protects the divisions below.
  const size_t columns =
      std::max<size_t>(std::min<size_t>(n, size_t((kContentWidth - 16) / 114)), 1);
  const float tw = std::min((kContentWidth - 16) / float(columns), 116.0f);
  for (size_t j = 0; j < n; ++j) {
    // Tabs fill row by row. With six columns, the eighth tab (j = 7) is in column 1 of the second
    // row, at u = 318 and t = 148.
    const float u = 194 + 8 + tw * float(j % columns), t = 112 + 36 * float(j / columns);
    const r6m::Box box = pen.At(u, t, tw - 4, 30);
    const bool chosen = v.subTabs[j].id == v.subCategory;
    pen.Nine(chosen ? "win_button_main" : "win_button", box, kButtonU, kButtonV, 10);
    pen.Centred(FitText(pen.hud, v.subTabs[j].label, (tw - 16) * pen.s), u + (tw - 4) / 2, t + 15,
                chosen ? 0xFFFFFF : 0xE6D6B0);
    b.subTabBoxes.push_back(box);
  }
  // Places the grid 8 units under the last row of tabs. Seven tabs make two rows, the second
  // ending at 178, so the grid starts at 186.
  return 150 + 36 * float((n - 1) / columns);
}

// Adds one entry each to the minus, plus and buy lists, empty boxes included, to match the index
// and card box that KitGoods pushes just before the call.
void KitCard(const r6m::FolderPen& pen, const ItemMallView::Card& card, float x, float y, float w,
             ItemMallButtons& b) {
  r6m::Hud& hud = pen.hud;
  pen.Nine("char_stat_row", pen.At(x, y, w, 118), kRowU, kRowV, 10);
  const int32_t cells = card.slot.height;
  const float h = cells <= 1 ? 32 : cells <= 3 ? 32 * float(cells) : 96;
  // The cell is 14 units taller than the icon but held at 102 to stay inside the 118-unit row. A
  // three-cell icon would need 110, so the cell stops at 102 and the icon shrinks from 96 to 92.
  const float ch = std::min(h + 14, 102.0f);
  pen.Nine("win_cell", pen.At(x + 10, y + (118 - ch) / 2, 50, ch), 0.25f, 0.25f, 8);
  if (!card.slot.icon.empty()) {
    const float ih = std::min(h, ch - 10);
    pen.Icon(card.slot.icon, pen.At(x + 19, y + (118 - ih) / 2, 32, ih));
  }
  const float tx = x + 70;
  float ty = y + 18;
  // Values outside 0 to 2 mean no badge. A badge takes the first line, which is why the name and
  // prices move down by 14 afterwards.
  if (card.badge >= 0 && card.badge <= 2) {
    const std::u32string label = r6m::AppText(kLabels[card.badge]);
    const float bw = pen.Width(label) + 12;
    hud.shapes.RoundRect(pen.At(tx, y + 8, bw, 15), 7 * pen.s,
                         {kBadgeColours[card.badge], 0.95f}, 0, {});
    // The plate is put out at once so that the label drawn next lies over it.
    hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
    pen.Centred(label, tx + bw / 2, y + 15.5f, 0xFFFFFF);
    ty += 14;
  }
  if (!card.stockText.empty())
    pen.Left(card.stockText, x + w - 10 - pen.Width(card.stockText), y + 15, kDim);
  pen.Left(FitText(pen.hud, card.name, (w - 80) * pen.s), tx, ty, kGold);
  pen.Picture("ishop/mini_coin", pen.At(tx, ty + 11, 13, 14));
  // The current price turns green when there is an old one, which goes below it in red with a thin
  // line across.
  pen.Left(card.priceText, tx + 18, ty + 18, card.oldPriceText.empty() ? 0xFFFFFF : 0x9CFF8C);
  if (!card.oldPriceText.empty()) {
    pen.Left(card.oldPriceText, tx + 18, ty + 33, 0xFF7B7B);
    hud.shapes.RoundRect(pen.At(tx + 18, ty + 33, pen.Width(card.oldPriceText), 1.2f), 0,
                         {0xFF7B7B, 0.9f}, 0, {});
    hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
  }
  const float bl = y + 82;
  // Cards that can't be stacked get empty boxes here, so index i keeps pointing at the same card
  // in each list.
  if (card.stackable) {
    const r6m::Box minus = pen.At(x + 64, bl + 2, 22, 22), plus = pen.At(x + 114, bl + 2, 22, 22);
    pen.Nine("win_square", minus, 0.3f, 0.3f, 6);
    pen.Picture("win_minus", pen.At(x + 67, bl + 5, 16, 16));
    pen.Nine("win_value_plate", pen.At(x + 87, bl + 3, 26, 20), 0.125f, 0, 7, 0);
    pen.Centred(KitNumber(card.count), x + 100, bl + 13, 0xFFFFFF);
    pen.Nine("win_square", plus, 0.3f, 0.3f, 6);
    pen.Picture("win_plus", pen.At(x + 117, bl + 5, 16, 16));
    b.minusBoxes.push_back(minus);
    b.plusBoxes.push_back(plus);
  } else {
    b.minusBoxes.push_back({});
    b.plusBoxes.push_back({});
  }
  const r6m::Box buy = pen.At(x + w - 82, bl - 2, 72, 30);
  pen.Nine(card.canBuy ? "win_button_main" : "win_button_main_disabled", buy, kButtonU, kButtonV,
           10);
  pen.Centred(r6m::AppText(U"Comprar"), x + w - 46, bl + 13, card.canBuy ? 0xFFFFFF : 0xA8A8A8);
  // Pushed for disabled buttons too, so a hit still has to be checked against canBuy.
  b.buyBoxes.push_back(buy);
  // The state text wins over the time text here, and the colour tells the two apart.
  const bool state = !card.stateText.empty();
  const std::u32string& above = state ? card.stateText : card.timeText;
  if (!above.empty())
    pen.Centred(FitText(pen.hud, above, 82 * pen.s), x + w - 46, bl - 10,
                state ? 0xFF7B7B : 0xFFCF6A);
}

// Draws the sub-category tabs first, since their height decides where the grid starts and how many
// rows fit.
void KitGoods(const r6m::FolderPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  const float top = KitSubTabs(pen, v, b);
  b.goodsArea = pen.At(194, top, kContentWidth, 504 - top);
  b.goodsRowHeight = 126 * pen.s;
  // A row takes 118 units plus a gap of 8, and the last needs no gap, hence the + 8. A grid
  // starting at 112 gives 400 / 126, so 3 rows; at 186 it gives 2. At least one row is kept.
  b.goodsRowsPerPage = std::max(int32_t(std::floor((504 - top + 8) / 126)), 1);
  // The 50 units taken off are the left margin of 8, two gaps of 8 and 26 on the right for the
  // scroll bar, leaving about 240 for each card.
  const float w = (kContentWidth - 50) / 3;
  const size_t first = size_t(std::max(v.cardScroll, 0));
  // cardScroll counts rows, not cards. Scrolled past the end, the start lies beyond this limit and
  // the loop draws nothing.
  const size_t end = std::min(v.cards.size(), 3 * (first + size_t(b.goodsRowsPerPage)));
  for (size_t k = 3 * first; k < end; ++k) {
    const size_t d = k - 3 * first;
    const float x = 194 + 8 + float(d % 3) * (w + 8), y = top + float(d / 3) * 126;
    b.cardIndices.push_back(int32_t(k));
    b.cardBoxes.push_back(pen.At(x, y, w, 118));
    KitCard(pen, v.cards[k], x, y, w, b);
  }
  // Rounded up, so a last row with one or two cards still counts.
  const int32_t rows = int32_t(std::min<size_t>((v.cards.size() + 2) / 3, INT32_MAX));
  ScrollBar(pen, v.cardScroll, b.goodsRowsPerPage, rows, 194 + kContentWidth - 16, top, 504 - top);
}

}  // namespace
}  // namespace mall_kit

// Finds the drawn box of the selected card and hangs the tooltip on it. If that card has been
// scrolled out of view, no box matches and nothing is drawn.
void DrawItemMallTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                         float width, float height, ItemMall& m) {
  // Cleared before the early returns, so a tooltip that is no longer shown leaves no box or
  // buttons to be hit.
  m.tooltipBox = {};
  m.tooltipButtons.clear();
  if (!m.view.open || m.tooltipLines.empty() || m.selectedCard == 0) return;
  const ItemMallButtons& b = m.buttons;
  for (size_t i = 0; i < b.cardBoxes.size() && i < b.cardIndices.size(); ++i) {
    const int32_t k = b.cardIndices[i];
    // The index was recorded by an earlier draw and the card list may have changed since, so it is
    // checked before use.
    if (k < 0 || size_t(k) >= m.view.cards.size()) continue;
    if (m.view.cards[size_t(k)].entryId != m.selectedCard) continue;
    m.tooltipBox = hud.DrawItemTooltipAt(view, shaders, width, height, m.tooltipLines,
                                         m.tooltipWidth, b.cardBoxes[i], 0);
    // The preview button is added only when tooltipLook is set; it is placed by the box just
    // returned, so the tooltip has to be drawn first.
    if (m.tooltipLook) {
      hud.DrawTooltipButtons(view, shaders, height, m.tooltipBox,
                             {r6m::AppText(U"Vista previa")}, m.tooltipButtons, width);
      hud.FlushText(view, shaders);
    }
    return;
  }
}

// Asked again on each draw of the open mall, so the look may change from one draw to the next; any
// answer other than Art means the kit look.
bool ItemMallArtShown(r6m::Hud& hud) {
  return r6m::ChooseLook(hud, r6m::ArtPages("ui/itemshop/bg", r6m::Look::Kit)) == r6m::Look::Art;
}

void DrawItemMall(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const ItemMallView& v, ItemMallButtons& b,
                  ItemMallScratch* scratch) {
  // The box lists are only ever appended to while drawing, so without this reset they would grow
  // each frame and old boxes would stay clickable. A closed mall leaves them empty.
  b = ItemMallButtons{};
  if (!v.open) return;
  if (ItemMallArtShown(hud)) {
    // Without a scratch from the caller a temporary one is used. The sub-menu then can't stay open
    // once the pointer leaves its row, and the loading picture doesn't turn.
    ItemMallScratch none;
    DrawItemMallArt(hud, view, shaders, width, height, v, b, scratch ? *scratch : none);
    return;
  }
  DrawItemMallKit(hud, view, shaders, width, height, v, b);
}

// Sets the scale and font first, since the corner, the pen and all text widths depend on them.
void DrawItemMallKit(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ItemMallView& v, ItemMallButtons& b) {
  ScaleGuard guard(hud);
  const float s = guard.saved;
  // The window fits the screen; a phone's may grow past the HUD's scale.
  const float sp = r6m::WindowScale(s, std::min((width / s - 8) / 981, (height / s - 6) / 528));
  hud.uiScale = sp;
  hud.clientFont = 11;
  const r6m::WindowCorner at =
      r6m::CentredCorner(hud, kWindowItemMall, width, height, 981 * sp, 528 * sp);
  const r6m::FolderPen pen = r6m::KitPen(hud, view, shaders, at.x, at.y, sp);
  mall_kit::KitFrame(pen, v, b);
  // History and roulette have no category column, so their panel starts at 16 instead of 194 and
  // takes the full width.
  const bool page = v.tab == 2 || v.tab == 5;
  if (!page) mall_kit::KitCategories(pen, v, b);
  const float cx = page ? 16 : 194;
  // Drawn before the page, because it lies under everything the page puts there.
  pen.Nine("win_panel_thin", pen.At(cx, 104, mall_kit::kContentRight - cx, 408), 0.25f, 0.25f, 8);
  if (v.tab == 2) {
    mall_kit::History(pen, v, b);
  } else if (v.tab == 5) {
    mall_kit::Roulette(pen, v, b);
  } else {
    mall_kit::KitGoods(pen, v, b);
  }
  // Unlike in the art look, this shows on every tab, the roulette included, and does not wait for
  // v.loaded.
  if (!v.statusText.empty()) {
    pen.Centred(v.statusText, cx + (mall_kit::kContentRight - cx) / 2, 308,
                0xD8C8A8);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
