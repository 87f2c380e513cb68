// The item mall's kit look: a 981 × 528-unit window with the tab row, the
// balance, the category column and three cards a row with their counts and
// buy buttons; the history as rows.
#include <algorithm>
#include <cmath>

#include "features/shops/item_mall.h"
#include "features/shops/shop_search.h"
#include "features/shops/shop_search_look.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

constexpr float kW = 981, kH = 528;
constexpr float kCardW = 250, kCardH = 120, kCardGap = 8;
constexpr float kGoodsX = 200, kGoodsY = 96;
constexpr int32_t kCardRows = 3, kCategoryRows = 8;
constexpr float kCategoryRowH = 40, kHistoryRowH = 36;
constexpr int32_t kHistoryRows = 10;

void Fill(const SearchPen& pen, const r6m::Box& box, uint32_t colour, float alpha) {
  pen.hud.shapes.RoundRect(box, 4 * pen.s, {colour, alpha}, 0, {});
}

void Cards(const SearchPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  r6m::Hud& hud = pen.hud;
  const size_t first = size_t(std::max(v.cardScroll, 0)) * 3;
  const size_t last = std::min(v.cards.size(), first + size_t(kCardRows) * 3);
  for (size_t k = first; k < last; ++k) {
    const ItemMallView::Card& card = v.cards[k];
    const float u = kGoodsX + float((k - first) % 3) * (kCardW + kCardGap);
    const float t = kGoodsY + float((k - first) / 3) * (kCardH + kCardGap);
    const r6m::Box box = pen.At(u, t, kCardW, kCardH);
    Fill(pen, box, 0, 0.5f);
    b.cardIndices.push_back(int32_t(k));
    b.cardBoxes.push_back(box);
    const r6m::Box buy = pen.At(u + kCardW - 84, t + kCardH - 30, 76, 24);
    Fill(pen, buy, card.canBuy ? 0x2A6A2A : 0x4A4A4A, 0.9f);
    b.buyBoxes.push_back(buy);
    if (card.stackable && card.canBuy) {
      const r6m::Box minus = pen.At(u + 8, t + kCardH - 30, 24, 24);
      const r6m::Box plus = pen.At(u + 72, t + kCardH - 30, 24, 24);
      Fill(pen, minus, 0x3A2A14, 0.9f);
      Fill(pen, plus, 0x3A2A14, 0.9f);
      b.minusBoxes.push_back(minus);
      b.plusBoxes.push_back(plus);
    } else {
      b.minusBoxes.push_back({});
      b.plusBoxes.push_back({});
    }
  }
  hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
  for (size_t k = first; k < last; ++k) {
    const ItemMallView::Card& card = v.cards[k];
    const float u = kGoodsX + float((k - first) % 3) * (kCardW + kCardGap);
    const float t = kGoodsY + float((k - first) / 3) * (kCardH + kCardGap);
    if (!card.slot.icon.empty()) {
      const r6m::ScreenImage& icon = hud.Icon(card.slot.icon);
      if (icon.texture != r6m::kNoPicture) {
        // A tall item shows its top part above the count controls.
        const float full = 32 * float(std::clamp(card.slot.height, 1, 3));
        const float h = std::min(full, kCardH - 46);
        const float uv[4] = {0, 0, 1, h / full};
        hud.Image(pen.view, pen.shaders, icon, pen.At(u + 8, t + 8, 32, h), uv, 1, false);
      }
    }
    pen.Left(FitText(hud, card.name, 190 * pen.s), u + 48, t + 16, 0xFFF1D6);
    pen.Left(card.priceText, u + 48, t + 36, 0xFFC700);
    if (!card.oldPriceText.empty()) pen.Left(card.oldPriceText, u + 48, t + 54, 0x9A9A9A);
    if (!card.timeText.empty()) pen.Left(card.timeText, u + 160, t + 54, 0x84A5B9);
    if (!card.stockText.empty()) pen.Left(card.stockText, u + 48, t + 72, 0x97AE99);
    if (!card.stateText.empty()) pen.Left(card.stateText, u + 160, t + 72, 0xFF7070);
    if (card.stackable && card.canBuy) {
      pen.Centred(U"-", u + 20, t + kCardH - 18, 0xFFFFFF);
      const std::string n = std::to_string(card.count);
      pen.Centred(std::u32string(n.begin(), n.end()), u + 52, t + kCardH - 18, 0xFFFFFF);
      pen.Centred(U"+", u + 84, t + kCardH - 18, 0xFFFFFF);
    }
    pen.Centred(r6m::AppText(U"Comprar"), u + kCardW - 46, t + kCardH - 18,
                card.canBuy ? 0xFFFFFF : 0x9A9A9A);
  }
}

void History(const SearchPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  const size_t first = size_t(std::max(v.historyScroll, 0));
  const size_t last = std::min(v.history.size(), first + size_t(kHistoryRows));
  for (size_t i = first; i < last; ++i) {
    const float t = kGoodsY + float(i - first) * kHistoryRowH;
    const ItemMallView::Log& log = v.history[i];
    pen.Left(log.date, kGoodsX + 4, t + 14, 0x84A5B9);
    pen.Left(FitText(pen.hud, log.itemName, 360 * pen.s), kGoodsX + 140, t + 14, 0xFFF1D6);
    pen.Left(U"x" + log.countText, kGoodsX + 520, t + 14, 0xFFFFFF);
    pen.Left(log.priceText, kGoodsX + 580, t + 14, 0xFFC700);
  }
  b.historyArea = pen.At(kGoodsX, kGoodsY, 3 * kCardW + 2 * kCardGap, kHistoryRowH * kHistoryRows);
  b.historyRowHeight = kHistoryRowH * pen.s;
  b.historyRowsPerPage = kHistoryRows;
}

// The roulette page: ten prizes around the wheel turned by its angle, the
// spin button in the middle, the payment choice, the skip toggle, the hint
// and, once the server names the prize, the reward panel.
void Roulette(const SearchPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  r6m::Hud& hud = pen.hud;
  auto tr = [](const char32_t* text) { return r6m::AppText(text); };
  const float cu = kGoodsX + 200, cv = kGoodsY + 180, radius = 150;
  b.spin = pen.At(cu - 40, cv - 20, 80, 40);
  Fill(pen, b.spin, v.wheelBusy ? 0x4A4A4A : 0x7A5A2A, 0.9f);
  b.payTicket = pen.At(kGoodsX + 420, kGoodsY + 40, 150, 28);
  b.payCoins = pen.At(kGoodsX + 580, kGoodsY + 40, 150, 28);
  Fill(pen, b.payTicket, v.payment == 0 ? 0x7A5A2A : 0, 0.7f);
  Fill(pen, b.payCoins, v.payment == 1 ? 0x7A5A2A : 0, 0.7f);
  b.skipToggle = pen.At(kGoodsX + 420, kGoodsY + 80, 22, 22);
  Fill(pen, b.skipToggle, v.skipAnimation ? 0xE8C060 : 0, 0.8f);
  const bool reward = !v.prizeText.empty();
  if (reward) {
    Fill(pen, pen.At(kGoodsX + 420, kGoodsY + 160, 310, 120), 0, 0.7f);
    b.rewardAccept = pen.At(kGoodsX + 525, kGoodsY + 244, 100, 28);
    Fill(pen, b.rewardAccept, 0x2A6A2A, 0.9f);
  }
  hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
  constexpr float kPi = 3.14159265f;
  for (size_t k = 0; k < v.prizes.size() && k < 10; ++k) {
    // Prize k sits at -36k degrees of the wheel; the wheel turns by its angle.
    const float turn = (v.wheelAngle + 36.0f * float(k) - 90.0f) * kPi / 180.0f;
    const ItemMallView::Prize& p = v.prizes[k];
    std::u32string label = p.name;
    if (p.slot.count >= 2) {
      const std::string n = std::to_string(p.slot.count);
      label += U" x" + std::u32string(n.begin(), n.end());
    }
    pen.Centred(FitText(hud, label, 110 * pen.s), cu + radius * std::cos(turn),
                cv + radius * std::sin(turn), 0xFFF1D6);
  }
  pen.Centred(tr(U"GIRAR"), cu, cv, 0xFFFFFF);
  pen.Centred(tr(U"Ficha"), kGoodsX + 495, kGoodsY + 54, 0xFFF1D6);
  pen.Centred(tr(U"10 Monedas"), kGoodsX + 655, kGoodsY + 54, 0xFFF1D6);
  const std::string tickets = std::to_string(v.tickets);
  pen.Left(tr(U"Fichas: ") + std::u32string(tickets.begin(), tickets.end()), kGoodsX + 420,
           kGoodsY + 22, 0xC8B48C);
  pen.Left(tr(U"Saltar animación"), kGoodsX + 450, kGoodsY + 91, 0xC8B48C);
  pen.Left(v.wheelHint, kGoodsX + 420, kGoodsY + 130, 0x84A5B9);
  if (reward) {
    pen.Centred(tr(U"¡Has ganado!"), kGoodsX + 575, kGoodsY + 180, 0xFFC700);
    pen.Centred(FitText(hud, v.prizeText, 290 * pen.s), kGoodsX + 575, kGoodsY + 210, 0xFFF1D6);
    pen.Centred(tr(U"Aceptar"), kGoodsX + 575, kGoodsY + 258, 0xFFFFFF);
  }
}

}  // namespace

void DrawItemMallTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                         float width, float height, ItemMall& m) {
  m.tooltipBox = {};
  m.tooltipButtons.clear();
  if (!m.view.open || m.tooltipLines.empty() || m.selectedCard == 0) return;
  const ItemMallButtons& b = m.buttons;
  for (size_t i = 0; i < b.cardBoxes.size() && i < b.cardIndices.size(); ++i) {
    const int32_t k = b.cardIndices[i];
    if (k < 0 || size_t(k) >= m.view.cards.size()) continue;
    if (m.view.cards[size_t(k)].entryId != m.selectedCard) continue;
    m.tooltipBox = hud.DrawItemTooltipAt(view, shaders, width, height, m.tooltipLines,
                                         m.tooltipWidth, b.cardBoxes[i], 0);
    if (m.tooltipLook) {
      hud.DrawTooltipButtons(view, shaders, height, m.tooltipBox,
                             {r6m::AppText(U"Vista previa")}, m.tooltipButtons, width);
      hud.FlushText(view, shaders);
    }
    return;
  }
}

void DrawItemMall(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const ItemMallView& v, ItemMallButtons& b,
                  ItemMallScratch* scratch) {
  b = ItemMallButtons{};
  if (!v.open) return;
  if (ItemMallArtShown(hud)) {
    ItemMallScratch none;
    DrawItemMallArt(hud, view, shaders, width, height, v, b, scratch ? *scratch : none);
    return;
  }
  DrawItemMallKit(hud, view, shaders, width, height, v, b);
}

void DrawItemMallKit(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ItemMallView& v, ItemMallButtons& b) {
  // The window fits the screen: scaled down, never up past the HUD's scale.
  const float s = std::min(hud.uiScale, std::min(width / kW, height / kH));
  const float x = hud.Moved("itemshop", 0, std::max(std::round((width - kW * s) * 0.5f), 0.0f));
  const float y = hud.Moved("itemshop", 1, std::max(std::round((height - kH * s) * 0.5f), 0.0f));
  const SearchPen pen{hud, view, shaders, x, y, s};
  auto tr = [](const char32_t* text) { return r6m::AppText(text); };

  b.window = pen.At(0, 0, kW, kH);
  hud.ClientBoard(view, shaders, b.window, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), kW - 16, tr(U"Tienda de items"));

  struct TabHead {
    r6m::Box* box;
    const char32_t* label;
    int32_t tab;
  };
  const TabHead heads[] = {{&b.homeTab, U"Inicio", 0},     {&b.popularTab, U"Popular", 3},
                           {&b.offersTab, U"Ofertas", 4},  {&b.purchasesTab, U"Compras", 2},
                           {&b.rouletteTab, U"Ruleta", 5}};
  for (size_t k = 0; k < std::size(heads); ++k) {
    *heads[k].box = pen.At(200 + float(k) * 104, 40, 100, 28);
    Fill(pen, *heads[k].box, v.tab == heads[k].tab ? 0x7A5A2A : 0x000000, 0.7f);
  }
  // The kit look types the search through the same dialog.
  b.searchField = pen.At(726, 40, 150, 28);
  Fill(pen, b.searchField, 0, 0.6f);

  b.categoryArea = pen.At(12, 40, 180, kCategoryRowH * kCategoryRows);
  b.categoryRowHeight = kCategoryRowH * s;
  b.categoryRowsShown = kCategoryRows;
  const size_t firstCategory = size_t(std::max(v.categoryScroll, 0));
  const size_t lastCategory = std::min(v.categories.size(), firstCategory + kCategoryRows);
  for (size_t i = firstCategory; i < lastCategory; ++i) {
    const r6m::Box row = pen.At(12, 40 + float(i - firstCategory) * kCategoryRowH, 180,
                                kCategoryRowH - 4);
    Fill(pen, row, v.tab == 1 && v.categories[i].id == v.category ? 0x7A5A2A : 0, 0.5f);
    b.categoryRows.push_back(row);
  }
  for (size_t i = 0; i < v.subTabs.size(); ++i) {
    const r6m::Box chip = pen.At(200 + float(i) * 96, 72, 92, 20);
    Fill(pen, chip, v.subTabs[i].id == v.subCategory ? 0x7A5A2A : 0, 0.5f);
    b.subTabBoxes.push_back(chip);
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
  for (size_t k = 0; k < std::size(heads); ++k) {
    pen.Centred(tr(heads[k].label), 250 + float(k) * 104, 54, 0xFFF1D6);
  }
  pen.Left(v.searchText.empty() ? tr(U"Buscar...") : v.searchText, 732, 54,
           v.searchText.empty() ? 0x8A8A8A : 0xFFFFFF);
  pen.Left(v.coinLine, 12, kH - 24, 0xFFC700);
  for (size_t i = firstCategory; i < lastCategory; ++i) {
    pen.Left(FitText(hud, v.categories[i].label, 168 * s), 20,
             40 + float(i - firstCategory) * kCategoryRowH + 18, 0xFFF1D6);
  }
  for (size_t i = 0; i < v.subTabs.size(); ++i) {
    pen.Centred(FitText(hud, v.subTabs[i].label, 88 * s), 246 + float(i) * 96, 82, 0xC8B48C);
  }

  b.goodsArea = pen.At(kGoodsX, kGoodsY, 3 * kCardW + 2 * kCardGap,
                       kCardRows * (kCardH + kCardGap));
  b.goodsRowHeight = (kCardH + kCardGap) * s;
  b.goodsRowsPerPage = kCardRows;
  if (v.tab == 2) {
    History(pen, v, b);
  } else if (v.tab == 5) {
    Roulette(pen, v, b);
  } else {
    Cards(pen, v, b);
  }
  if (!v.statusText.empty()) {
    pen.Centred(r6m::AppText(v.statusText), kGoodsX + 383, kGoodsY + 180, 0x9A9A9A);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
