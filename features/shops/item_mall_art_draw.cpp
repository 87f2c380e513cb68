// The item mall's art look, drawn from the "ui/itemshop/" pictures on the
// desktop: the frame with its tab heads and search field, the goods grid
// clipped at its bottom edge and the category column with its sub-menu; the
// history and roulette pages and the reward popup are in
// item_mall_art_pages_draw.cpp. A missing picture draws nothing; its box
// still counts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "features/shops/item_mall.h"
#include "features/shops/item_mall_art_look.h"
#include "features/shops/shop_search.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"
#include "ui/layouts/window_place.h"

namespace r6app {

using namespace mall_art;

namespace {

// Draws the desktop window in its own design units and, as it goes, records in ItemMallButtons
// where everything landed, so that clicks can be matched to what was last drawn. DrawItemMallArt
// sets the scale and corner, builds the pen and calls Frame; then come the history page, the
// roulette page, or the goods followed by the categories. The goods' box lists are filled side by
// side, one entry per drawn card. The category column keeps its open sub-menu in ItemMallScratch
// from one draw to the next. Text is flushed before whatever must lie on top of it: the sub-menu
// and the reward popup.
void Frame(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  auto tr = [](const char32_t* t) { return r6m::AppText(t); };
  b.window = pen.At(0, 0, 981, 528);
  pen.Picture("bg", b.window);
  b.close = pen.At(949, 5, 27, 24);
  pen.Hovered("close", b.close);
  pen.Picture("coin", pen.At(35, 20, 19, 20));
  pen.Text(17, v.coinText, 64, 17, 0xFFFFFF, 0);
  pen.Text(17, tr(U"Monedas Dragón"), 64, 34, 0xF8BE47, 0);
  // Each head points at its box inside b, so writing through the pointer in the loop below fills
  // the result for that tab.
  const Head heads[] = {
      {&b.homeTab, "button1", {Say(tr(U"INICIO"))}},
      {&b.rouletteTab, "wheel_button", {Pic("wheel_icon", 26, 26), Say(tr(U" RULETA"))}},
      {&b.purchasesTab, "button2", {Say(tr(U"COMPRAS"))}},
      {&b.popularTab, "button2", {Pic("hot", 18, 18), Say(tr(U"POPULAR"))}},
      {&b.offersTab, "button2", {Pic("offer", 18, 18), Say(tr(U" OFERTAS"))}},
  };
  for (size_t i = 0; i < 5; ++i) {
    // Heads start every 105 units and are 98 wide, leaving 7 between them: 180, 285, 390, 495,
    // 600. Pieces are centred on u + 49, the middle of the head.
    const float u = 180 + 105 * float(i);
    *heads[i].box = pen.At(u, 12, 98, 36);
    pen.Hovered(heads[i].base, *heads[i].box);
    pen.Row(18, heads[i].pieces, u + 49, 22, 1);
  }
  b.searchField = pen.At(702, 13, 227, 36);
  pen.Picture("search_box", b.searchField);
  if (!v.searchText.empty()) {
    // The 203 units are multiplied by the scale because the hud measures text in screen pixels,
    // while the pen's positions are in design units.
    pen.Text(11, FitText(pen.hud, v.searchText, 203 * pen.s), 718, 23, 0xFFFFFF, 0);
  } else {
    pen.Text(18, tr(U"Buscar en la Itemshop..."), 718, 21, 0x808080, 0);
  }
}

// Adds exactly one entry to each of the card, icon, buy, minus and plus lists, an empty box where
// a part is not drawn. Index i therefore means the same card in all of them and in cardIndices,
// which Goods fills; an early return or a skipped push would shift every later card.
void Card(const ArtPen& pen, const ItemMallView::Card& card, float u, float t, float visible,
          ItemMallButtons& b) {
  // Share of the 128-unit card above the grid's bottom. The fourth row starts at 472, so 41 units
  // show and the fraction is about 0.32.
  const float fraction = visible / 128;
  b.cardBoxes.push_back(pen.At(u, t, 250, visible));
  pen.Picture("item_box", b.cardBoxes.back(), fraction);
  // The range check guards kRibbons, which has three names; other values mean no ribbon.
  if (card.secondBadge >= 0 && card.secondBadge <= 2) {
    const float h = std::min(42.0f, kGridBottom - t);
    pen.Picture(kRibbons[card.secondBadge], pen.At(u, t, 72, h), h / 42);
  }
  // A negative stock hides the line, while 0 is still shown. Text is not cut like the pictures
  // are, so a line is drawn whole or not at all, depending on whether its top is at or above
  // kTextBottom.
  if (card.stock >= 0 && t + 4 <= kTextBottom) {
    pen.Text(11, r6m::AppText(U"Cantidad restante: ") + Number(card.stock), u + 245, t + 4,
             0xFFFFFF, 2);
  }
  // The empty box goes in first and is replaced only if some of the icon is visible, which keeps
  // the list in step.
  b.cardIconBoxes.push_back({});
  if (!card.slot.icon.empty()) {
    const int32_t cells = card.slot.height;
    // Icons are one, two or three cells tall, 32 units each; any height above 2 is treated as
    // three. The offsets differ so that each size sits in its place on the card.
    const float dx = cells <= 1 ? 30 : cells == 2 ? 36 : 31;
    const float dy = cells <= 1 ? 46 : cells == 2 ? 26 : 16;
    const float h = cells <= 1 ? 32 : cells == 2 ? 64 : 96;
    const r6m::ScreenImage& icon = pen.hud.Icon(card.slot.icon);
    if (t + dy < kGridBottom) {
      // Cuts the icon at the grid's bottom. With the card at 472, a two-cell icon starts at 498
      // and shows 15 of its 64 units, while a one-cell icon would start at 518 and is left out.
      const float shown = std::min(h, kGridBottom - (t + dy));
      const r6m::Box box = pen.At(u + dx, t + dy, 32, shown);
      if (icon.texture != r6m::kNoPicture) {
        // The texture is cut by the same share as the box, 15 / 64 in that case, so the visible
        // part keeps its proportions instead of being squashed.
        const float uv[4] = {0, 0, 1, shown / h};
        pen.hud.Image(pen.view, pen.shaders, icon, box, uv, 1, false);
      }
      // Recorded even when the picture is missing, so the icon's area still counts.
      b.cardIconBoxes.back() = box;
    }
  }
  if (t + 15 <= kTextBottom) pen.Text(16, card.name, u + 95, t + 15, 0xF7BD48, 0);
  // A count below 1 is priced as one piece.
  const int64_t total = MallTotal(card.listPrice, std::max(card.count, 1));
  // A discounted card shows the struck total and its percentage, with the reduced price 20 units
  // lower. The other branch tests the discount again, so a discounted card too low for its text
  // doesn't fall through to the plain price.
  if (card.discount >= 1 && t + 35 <= kTextBottom) {
    const std::u32string struck = Grouped(total) + U" Coins";
    pen.Row(16,
            {Pic("mini_coin", 13, 14),
             Say(U" " + struck + U" (" + Number(card.discount) + U"%)", 0xFF7B7B)},
            u + 95, t + 35, 0);
    const r6m::ScreenImage& line = pen.hud.Icon("ui/itemshop/line");
    if (line.texture != r6m::kNoPicture) {
      const float red[4] = {1, 0, 0, 0.9f};
      pen.hud.ImageTurned(pen.view, pen.shaders, line,
                          pen.At(u + 112, t + 42, pen.TextWidth(11, struck), 2), r6m::kWholePicture, 0,
                          red);
    }
    if (t + 55 <= kTextBottom) {
      // total / 100 × (100 − discount), truncated, without overflow.
      const int64_t keep = 100 - std::min(card.discount, 100);
      // Hundreds and remainder are multiplied apart: 12345 at 15% off keeps 85, giving 123 * 85 =
      // 10455 plus 45 * 85 / 100 = 38, so 10493. A discount of 100 or more gives 0.
      const int64_t after = total / 100 * keep + total % 100 * keep / 100;
      pen.Text(16, U"     " + Grouped(after) + U" Coins", u + 95, t + 55, 0xFFFFFF, 0);
    }
  } else if (card.discount < 1 && t + 35 <= kTextBottom) {
    pen.Row(16, {Pic("mini_coin", 13, 14), Say(U" " + Grouped(total) + U" Coins")},
            u + 95, t + 35, 0);
  }
  // The time text wins, and the state text shows only when there is none. The kit look's card
  // picks them in the opposite order.
  const std::u32string& when = card.timeText.empty() ? card.stateText : card.timeText;
  if (!when.empty() && t + 65 <= kTextBottom) pen.Text(16, when, u + 168, t + 65, 0xFF7B7B, 0);
  if (t + 82 < kGridBottom) {
    const float h = std::min(27.0f, kGridBottom - t - 82);
    const r6m::Box buy = pen.At(u + 168, t + 82, 70, h);
    // The box is recorded below whether or not the card can be bought, so a hit on it does not by
    // itself mean that buying is allowed.
    if (card.canBuy) {
      pen.Hovered("buy", buy, h / 27);
    } else {
      pen.Picture("button_buy_disabled", buy, h / 27);
    }
    b.buyBoxes.push_back(buy);
  } else {
    b.buyBoxes.push_back({});
  }
  if (t + 82 <= kTextBottom) pen.Text(11, r6m::AppText(U"Comprar"), u + 203, t + 89.5f, 0xFFFFFF, 1);
  // Minus, count and plus are cut together at the grid's bottom; a card that can't be stacked gets
  // empty boxes for both buttons.
  if (card.stackable && t + 85 < kGridBottom) {
    const float h = std::min(17.0f, kGridBottom - t - 85);
    const r6m::Box minus = pen.At(u + 70, t + 85, 16, h), plus = pen.At(u + 106, t + 85, 16, h);
    pen.Picture("count_left", minus, h / 17);
    pen.Picture("count_back", pen.At(u + 86, t + 85, 20, h), h / 17);
    pen.Picture("count_right", plus, h / 17);
    b.minusBoxes.push_back(minus);
    b.plusBoxes.push_back(plus);
    if (t + 85 <= kTextBottom) pen.Text(11, Number(card.count), u + 96, t + 87.5f, 0xFFFFFF, 1);
  } else {
    b.minusBoxes.push_back({});
    b.plusBoxes.push_back({});
  }
}

// Lays out rows of three cards, with the costume banner as an extra first row on tab 0. Seven
// cards there make 3 + 1 = 4 rows.
void Goods(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  const int32_t banners = v.tab == 0 ? 1 : 0;
  // The cap keeps the rounding-up and the banner row below from overflowing int32_t.
  const int32_t cards = int32_t(std::min<size_t>(v.cards.size(), INT32_MAX / 2));
  const int32_t rows = (cards + 2) / 3 + banners;
  // Three whole rows fit, so scrolling starts at four rows and ends at rows - 3. The clamp is
  // local: v.cardScroll itself may still be out of range.
  const int32_t first = rows < 4 ? 0 : std::clamp(v.cardScroll, 0, rows - 3);
  b.goodsArea = pen.At(200, 76, 750, 445);
  b.goodsRowHeight = 132 * pen.s;
  b.goodsRowsPerPage = v.tab == 0 ? 2 : 3;
  for (int32_t r = first; r < rows; ++r) {
    const float t = 76 + float(r - first) * 132;
    // Row tops are 76, 208, 340 and 472; the next, 604, is past the bottom. The fourth row is thus
    // the only one that gets cut.
    if (t >= kGridBottom) break;
    const float visible = std::min(kGridBottom - t, 128.0f);
    // True only while the list is at its top. Once scrolled, homeBanner keeps the empty value it
    // was reset to and can't be hit.
    if (r < banners) {
      const float h = std::min(kGridBottom - t, 122.0f);
      b.homeBanner = pen.At(200, t, 750, h);
      pen.Hovered("costume_banner", b.homeBanner, h / 122);
      continue;
    }
    for (int32_t c = 0; c < 3; ++c) {
      // The banner row is taken off before counting cards: on tab 0, row 2, column 1 is card (2 -
      // 1) * 3 + 1 = 4.
      const int32_t k = (r - banners) * 3 + c;
      if (k >= cards) break;
      // Maps the position among the drawn cards back to the index in v.cards, which scrolling
      // makes different.
      b.cardIndices.push_back(k);
      Card(pen, v.cards[size_t(k)], 200 + 250 * float(c), t, visible, b);
    }
  }
  // The floor of 1 avoids dividing by zero when everything fits. Five rows scrolled by one give 1
  // / 2.
  ScrollBar(pen, 960, float(first) / float(std::max(rows - 3, 1)));
}

// The open sub-menu's popup top for `n` rows opened from `row`.
float SubMenuTop(int32_t row, size_t n) {
  const float h = float(n) * 39;
  if (row <= 0) return 76;
  const float t = 76 + 57 * float(row);
  return t + h <= 516 ? t : 516 - h - 1;
}

// Pairs categories and groups by position, stopping at the shorter list; an unknown id gives
// nullptr. The result points into v and must not outlive it.
const std::vector<ItemMallView::Tab>* SubCategories(const ItemMallView& v, int32_t id) {
  for (size_t i = 0; i < v.categories.size() && i < v.categoryGroups.size(); ++i) {
    if (v.categories[i].id == id) return &v.categoryGroups[i];
  }
  return nullptr;
}

// Draws the column, decides from the pointer which sub-menu is open, then draws that popup last so
// that it covers the goods already drawn.
void Categories(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b,
                ItemMallScratch& scratch) {
  const int32_t n = int32_t(std::min<size_t>(v.categories.size(), INT32_MAX / 2));
  b.categoryArea = pen.At(10, 76, 150, 440);
  b.categoryRowHeight = 57 * pen.s;
  const int32_t first = std::clamp(v.categoryScroll, 0, std::max(n - 1, 0));
  int32_t hovered = -1;
  for (int32_t i = 0; first + i < n; ++i) {
    const float t = 76 + 57 * float(i);
    if (t >= 512) break;
    const ItemMallView::Tab& category = v.categories[size_t(first + i)];
    // Rows start every 57 units. The eighth starts at 475, and 37 of its 55 units show.
    const float h = std::min(512 - t, 55.0f);
    const r6m::Box row = pen.At(10, t, 150, h);
    const bool over = pen.Over(row);
    // This is the row's place on screen, not its index in the list; first is added where the
    // category is looked up.
    if (over) hovered = i;
    // An open sub-menu keeps its category lit while the pointer is on the popup. Both the id and
    // the row must match, so the light goes out if scrolling moves the category away from the
    // popup.
    const bool chosen = (v.tab == 1 && category.id == v.category) || over ||
                        (scratch.subMenuCategory == category.id && scratch.subMenuRow == i);
    pen.Picture(chosen ? "category_selected" : "category_no_selected", row, h / 55);
    b.categoryRows.push_back(row);
    if (t + 11 <= 491) pen.Text(18, category.label, 85, t + 11, 0xFFFFFF, 1);
    // Counts whole rows only. With a full column that is 7, although categoryRows holds 8 boxes.
    if (t + 55 <= 512) ++b.categoryRowsShown;
  }
  // Seven whole rows fit, hence n - 7: ten categories divide by 3. ScrollBar caps the position at
  // 1, which covers a scroll past that point.
  ScrollBar(pen, 169, float(first) / (n < 9 ? 1.0f : float(n - 7)));
  if (n >= 8) b.categoryScrollBar = pen.At(165, 76, 18, 435);
  // The sub-menu opens on the row under the pointer and stays while the
  // pointer is on its popup.
  if (hovered >= 0) {
    scratch.subMenuCategory = v.categories[size_t(first + hovered)].id;
    scratch.subMenuRow = hovered;
  } else if (scratch.subMenuCategory >= 0) {
    // The pointer is on no row, so the menu stays open only if its category still exists with
    // entries and the pointer is on the popup.
    const auto* subs = SubCategories(v, scratch.subMenuCategory);
    bool keep = subs && !subs->empty();
    if (keep) {
      const float t = SubMenuTop(scratch.subMenuRow, subs->size());
      // The tested box starts at 160, the column's right edge, though the entries are drawn from
      // 162. Without those two units the menu would close as the pointer crosses over.
      keep = pen.Over(pen.At(160, t, 117, float(subs->size()) * 39));
    }
    if (!keep) scratch.subMenuCategory = -1;
  }
  // The popup overlaps the goods from 200 on. Their text has to be out before its pictures are
  // drawn, or it would show through on top of them.
  pen.hud.FlushText(pen.view, pen.shaders);
  // Looked up again because the hover step above may have just opened, changed or closed the menu.
  const auto* subs = scratch.subMenuCategory >= 0 ? SubCategories(v, scratch.subMenuCategory)
                                                  : nullptr;
  if (!subs || subs->empty()) return;
  b.subMenuCategory = scratch.subMenuCategory;
  const float top = SubMenuTop(scratch.subMenuRow, subs->size());
  for (size_t j = 0; j < subs->size(); ++j) {
    const float t = top + 39 * float(j);
    const r6m::Box row = pen.At(162, t, 115, 39);
    const bool chosen = (v.tab == 1 && v.category == scratch.subMenuCategory &&
                         v.subCategory == (*subs)[j].id) ||
                        pen.Over(row);
    pen.Picture(chosen ? "submenu_selected2" : "submenu_selected", row);
    pen.Text(18, (*subs)[j].label, 219.5f, t + 8, 0xFFFFFF, 1);
    b.subMenuRows.push_back(row);
    // Pushed together with the row's box, so a hit on entry j gives the id at j.
    b.subMenuIds.push_back((*subs)[j].id);
  }
}

}  // namespace

// Changes the hud's scale and font for the whole draw, then draws from the back to the front.
void DrawItemMallArt(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ItemMallView& v, ItemMallButtons& b,
                     ItemMallScratch& scratch) {
  ScaleGuard guard(hud);
  const float s = guard.saved;
  // The window shrinks to fit but never grows past the HUD's scale. At scale 1 on an 800 by 600
  // screen the width decides: 792 / 981, about 0.81.
  const float f = std::min({(width / s - 8) / 981, (height / s - 6) / 528, 1.0f});
  const float sp = s * f;
  hud.uiScale = sp;
  hud.clientFont = 11;
  const r6m::WindowCorner at =
      r6m::CentredCorner(hud, kWindowItemMall, width, height, 981 * sp, 528 * sp);
  const ArtPen pen{{{hud, view, shaders, at.x, at.y, sp}, "ui/itemshop/"}};
  Frame(pen, v, b);
  if (v.tab == 2) {
    mall_art::History(pen, v, b);
  } else if (v.tab == 5) {
    mall_art::Roulette(pen, v, b, scratch);
  } else {
    Goods(pen, v, b);
    Categories(pen, v, b, scratch);
  }
  if (v.loaded) {
    // The centres follow the content: 479.5 is the middle of the history table, 575 that of the
    // goods grid. The roulette page shows no status text.
    if (!v.statusText.empty() && v.tab != 5) {
      pen.Text(11, v.statusText, v.tab == 2 ? 479.5f : 575, 292.5f, 0xD8C8A8, 1);
    }
  } else {
    // Advances 15 degrees per draw, a full turn in 24 draws, so its speed follows the frame rate.
    // The angle lives in the scratch, which must persist between draws for the picture to turn.
    scratch.spinnerAngle = std::fmod(scratch.spinnerAngle + 15, 360.0f);
    pen.Turned("ui/itemshop/load_", pen.At(490.5f, 264, 32, 32), scratch.spinnerAngle);
  }
  // Puts out the window's text before the reward popup, which may lie over it.
  hud.FlushText(view, shaders);
  if (!v.prizeText.empty()) mall_art::Reward(pen, width, height, v, b);
}

}  // namespace r6app
