// The item mall's art look, drawn from the "ui/itemshop/" pictures on the
// desktop: the frame with its tab heads and search field, the goods grid
// clipped at its bottom edge, the category column with its sub-menu, the
// purchase history table, the roulette page and the reward popup. A missing
// picture draws nothing; its box still counts.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/look.h"
#include "features/shops/item_mall.h"
#include "features/shops/shop_search.h"
#include "features/shops/shop_search_look.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

constexpr float kGridBottom = 513, kTextBottom = 496;

// One element of a piece row: a picture "icon/<name>" or a text.
struct Piece {
  std::string picture;
  float w = 0, h = 0;
  std::u32string text;
  uint32_t colour = 0xFFFFFF;
};

// One tab head: the box it fills, its picture's base name and its pieces.
struct Head {
  r6m::Box* box;
  const char* base;
  std::vector<Piece> pieces;
};

Piece Pic(const char* name, float w, float h) { return Piece{name, w, h, {}, 0xFFFFFF}; }
Piece Say(std::u32string text, uint32_t colour = 0xFFFFFF) {
  return Piece{"", 0, 0, std::move(text), colour};
}

constexpr const char* kRibbons[] = {"hot", "new", "offer"};

float LineHeight(int font) {
  return font == 18 ? 16 : font == 17 ? 14 : font == 16 ? 13 : 12;
}

std::u32string Number(int64_t n) {
  const std::string s = std::to_string(n);
  return std::u32string(s.begin(), s.end());
}

// Grouped with "." and never negative.
std::u32string Grouped(int64_t n) { return Dotted(std::max<int64_t>(n, 0)); }

struct ArtPen {
  r6m::Hud& hud;
  uint16_t view;
  const r6m::HudShaders& shaders;
  float x = 0, y = 0, s = 1;

  r6m::Box At(float u, float v, float w, float h) const {
    return {x + u * s, y + v * s, w * s, h * s};
  }
  bool Over(const r6m::Box& b) const {
    return b.w > 0 && hud.pointerX >= b.x && hud.pointerX < b.x + b.w && hud.pointerY >= b.y &&
           hud.pointerY < b.y + b.h;
  }
  // "ui/itemshop/<name>" over the box, only its top `fraction` shown.
  void Picture(const std::string& name, const r6m::Box& box, float fraction = 1,
               float alpha = 1) const {
    const r6m::ScreenImage& p = hud.Icon("ui/itemshop/" + name);
    if (p.texture == r6m::kNoPicture || box.w <= 0 || box.h <= 0) return;
    const float uv[4] = {0, 0, 1, std::clamp(fraction, 0.0f, 1.0f)};
    hud.Image(view, shaders, p, box, uv, alpha, false);
  }
  // A picture with a hover variant: base + "_1" under the pointer, else "_0".
  void Hovered(const std::string& base, const r6m::Box& box, float fraction = 1) const {
    Picture(base + (Over(box) ? "_1" : "_0"), box, fraction);
  }
  void Turned(const std::string& name, const r6m::Box& box, float angle) const {
    const r6m::ScreenImage& p = hud.Icon(name);
    if (p.texture == r6m::kNoPicture) return;
    const float tint[4] = {1, 1, 1, 1};
    hud.ImageTurned(view, shaders, p, box, kWholePicture, angle, tint);
  }
  float TextWidth(int font, const std::u32string& t) const { return hud.Width(font, t) / s; }
  // A piece row whose line top is v; align 0 left, 1 centred, 2 right.
  void Row(int font, const std::vector<Piece>& pieces, float u, float v, int align) const {
    float width = 0;
    for (const Piece& p : pieces) width += p.picture.empty() ? TextWidth(font, p.text) : p.w;
    float at = align == 1 ? u - width / 2 : align == 2 ? u - width : u;
    const float middle = v + LineHeight(font) / 2;
    for (const Piece& p : pieces) {
      if (!p.picture.empty()) {
        Picture("icon/" + p.picture, At(at, std::round(middle - p.h / 2), p.w, p.h));
        at += p.w;
      } else {
        hud.Text(font, p.text, x + at * s, y + middle * s, p.colour, true);
        at += TextWidth(font, p.text);
      }
    }
  }
  void Text(int font, const std::u32string& t, float u, float v, uint32_t colour,
            int align) const {
    Row(font, {Say(t, colour)}, u, v, align);
  }
};

// The art look's scroll bar at x with position p.
void ScrollBar(const ArtPen& pen, float u, float p) {
  pen.Picture("scrollbar_top", pen.At(u, 76, 10, 2));
  pen.Picture("scrollbar_mid", pen.At(u, 78, 10, 431));
  pen.Picture("scrollbar_bottom", pen.At(u, 509, 10, 2));
  const float t = p < 0 ? 78 : std::round(std::min(p, 1.0f) * 349) + 78;
  pen.Picture("scroll_top", pen.At(u + 2, t, 6, 27));
  pen.Picture("scroll_mid", pen.At(u + 2, t + 27, 6, 28));
  pen.Picture("scroll_bottom", pen.At(u + 2, t + 55, 6, 27));
}

void Frame(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  auto tr = [](const char32_t* t) { return r6m::AppText(t); };
  b.window = pen.At(0, 0, 981, 528);
  pen.Picture("bg", b.window);
  b.close = pen.At(949, 5, 27, 24);
  pen.Hovered("close", b.close);
  pen.Picture("coin", pen.At(35, 20, 19, 20));
  pen.Text(17, v.coinText, 64, 17, 0xFFFFFF, 0);
  pen.Text(17, tr(U"Monedas Dragón"), 64, 34, 0xF8BE47, 0);
  const Head heads[] = {
      {&b.homeTab, "button1", {Say(tr(U"INICIO"))}},
      {&b.rouletteTab, "wheel_button", {Pic("wheel_icon", 26, 26), Say(tr(U" RULETA"))}},
      {&b.purchasesTab, "button2", {Say(tr(U"COMPRAS"))}},
      {&b.popularTab, "button2", {Pic("hot", 18, 18), Say(tr(U"POPULAR"))}},
      {&b.offersTab, "button2", {Pic("offer", 18, 18), Say(tr(U" OFERTAS"))}},
  };
  for (size_t i = 0; i < 5; ++i) {
    const float u = 180 + 105 * float(i);
    *heads[i].box = pen.At(u, 12, 98, 36);
    pen.Hovered(heads[i].base, *heads[i].box);
    pen.Row(18, heads[i].pieces, u + 49, 22, 1);
  }
  b.searchField = pen.At(702, 13, 227, 36);
  pen.Picture("search_box", b.searchField);
  if (!v.searchText.empty()) {
    pen.Text(11, FitText(pen.hud, v.searchText, 203 * pen.s), 718, 23, 0xFFFFFF, 0);
  } else {
    pen.Text(18, tr(U"Buscar en la Itemshop..."), 718, 21, 0x808080, 0);
  }
}

void Card(const ArtPen& pen, const ItemMallView::Card& card, float u, float t, float visible,
          ItemMallButtons& b) {
  const float fraction = visible / 128;
  b.cardBoxes.push_back(pen.At(u, t, 250, visible));
  pen.Picture("item_box", b.cardBoxes.back(), fraction);
  if (card.secondBadge >= 0 && card.secondBadge <= 2) {
    const float h = std::min(42.0f, kGridBottom - t);
    pen.Picture(kRibbons[card.secondBadge], pen.At(u, t, 72, h), h / 42);
  }
  if (card.stock >= 0 && t + 4 <= kTextBottom) {
    pen.Text(11, r6m::AppText(U"Cantidad restante: ") + Number(card.stock), u + 245, t + 4,
             0xFFFFFF, 2);
  }
  b.cardIconBoxes.push_back({});
  if (!card.slot.icon.empty()) {
    const int32_t cells = card.slot.height;
    const float dx = cells <= 1 ? 30 : cells == 2 ? 36 : 31;
    const float dy = cells <= 1 ? 46 : cells == 2 ? 26 : 16;
    const float h = cells <= 1 ? 32 : cells == 2 ? 64 : 96;
    const r6m::ScreenImage& icon = pen.hud.Icon(card.slot.icon);
    if (t + dy < kGridBottom) {
      const float shown = std::min(h, kGridBottom - (t + dy));
      const r6m::Box box = pen.At(u + dx, t + dy, 32, shown);
      if (icon.texture != r6m::kNoPicture) {
        const float uv[4] = {0, 0, 1, shown / h};
        pen.hud.Image(pen.view, pen.shaders, icon, box, uv, 1, false);
      }
      b.cardIconBoxes.back() = box;
    }
  }
  if (t + 15 <= kTextBottom) pen.Text(16, card.name, u + 95, t + 15, 0xF7BD48, 0);
  const int64_t total = MallTotal(card.listPrice, std::max(card.count, 1));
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
                          pen.At(u + 112, t + 42, pen.TextWidth(11, struck), 2), kWholePicture, 0,
                          red);
    }
    if (t + 55 <= kTextBottom) {
      // total / 100 × (100 − discount), truncated, without overflow.
      const int64_t keep = 100 - std::min(card.discount, 100);
      const int64_t after = total / 100 * keep + total % 100 * keep / 100;
      pen.Text(16, U"     " + Grouped(after) + U" Coins", u + 95, t + 55, 0xFFFFFF, 0);
    }
  } else if (card.discount < 1 && t + 35 <= kTextBottom) {
    pen.Row(16, {Pic("mini_coin", 13, 14), Say(U" " + Grouped(total) + U" Coins")},
            u + 95, t + 35, 0);
  }
  const std::u32string& when = card.timeText.empty() ? card.stateText : card.timeText;
  if (!when.empty() && t + 65 <= kTextBottom) pen.Text(16, when, u + 168, t + 65, 0xFF7B7B, 0);
  if (t + 82 < kGridBottom) {
    const float h = std::min(27.0f, kGridBottom - t - 82);
    const r6m::Box buy = pen.At(u + 168, t + 82, 70, h);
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

void Goods(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  const int32_t banners = v.tab == 0 ? 1 : 0;
  const int32_t cards = int32_t(std::min<size_t>(v.cards.size(), INT32_MAX / 2));
  const int32_t rows = (cards + 2) / 3 + banners;
  const int32_t first = rows < 4 ? 0 : std::clamp(v.cardScroll, 0, rows - 3);
  b.goodsArea = pen.At(200, 76, 750, 445);
  b.goodsRowHeight = 132 * pen.s;
  b.goodsRowsPerPage = v.tab == 0 ? 2 : 3;
  for (int32_t r = first; r < rows; ++r) {
    const float t = 76 + float(r - first) * 132;
    if (t >= kGridBottom) break;
    const float visible = std::min(kGridBottom - t, 128.0f);
    if (r < banners) {
      const float h = std::min(kGridBottom - t, 122.0f);
      b.homeBanner = pen.At(200, t, 750, h);
      pen.Hovered("costume_banner", b.homeBanner, h / 122);
      continue;
    }
    for (int32_t c = 0; c < 3; ++c) {
      const int32_t k = (r - banners) * 3 + c;
      if (k >= cards) break;
      b.cardIndices.push_back(k);
      Card(pen, v.cards[size_t(k)], 200 + 250 * float(c), t, visible, b);
    }
  }
  ScrollBar(pen, 960, float(first) / float(std::max(rows - 3, 1)));
}

// The open sub-menu's popup top for `n` rows opened from `row`.
float SubMenuTop(int32_t row, size_t n) {
  const float h = float(n) * 39;
  if (row <= 0) return 76;
  const float t = 76 + 57 * float(row);
  return t + h <= 516 ? t : 516 - h - 1;
}

const std::vector<ItemMallView::Tab>* SubCategories(const ItemMallView& v, int32_t id) {
  for (size_t i = 0; i < v.categories.size() && i < v.categoryGroups.size(); ++i) {
    if (v.categories[i].id == id) return &v.categoryGroups[i];
  }
  return nullptr;
}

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
    const float h = std::min(512 - t, 55.0f);
    const r6m::Box row = pen.At(10, t, 150, h);
    const bool over = pen.Over(row);
    if (over) hovered = i;
    const bool chosen = (v.tab == 1 && category.id == v.category) || over ||
                        (scratch.subMenuCategory == category.id && scratch.subMenuRow == i);
    pen.Picture(chosen ? "category_selected" : "category_no_selected", row, h / 55);
    b.categoryRows.push_back(row);
    if (t + 11 <= 491) pen.Text(18, category.label, 85, t + 11, 0xFFFFFF, 1);
    if (t + 55 <= 512) ++b.categoryRowsShown;
  }
  ScrollBar(pen, 169, float(first) / (n < 9 ? 1.0f : float(n - 7)));
  if (n >= 8) b.categoryScrollBar = pen.At(165, 76, 18, 435);
  // The sub-menu opens on the row under the pointer and stays while the
  // pointer is on its popup.
  if (hovered >= 0) {
    scratch.subMenuCategory = v.categories[size_t(first + hovered)].id;
    scratch.subMenuRow = hovered;
  } else if (scratch.subMenuCategory >= 0) {
    const auto* subs = SubCategories(v, scratch.subMenuCategory);
    bool keep = subs && !subs->empty();
    if (keep) {
      const float t = SubMenuTop(scratch.subMenuRow, subs->size());
      keep = pen.Over(pen.At(160, t, 117, float(subs->size()) * 39));
    }
    if (!keep) scratch.subMenuCategory = -1;
  }
  pen.hud.FlushText(pen.view, pen.shaders);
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
    b.subMenuIds.push_back((*subs)[j].id);
  }
}

void History(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b) {
  auto tr = [](const char32_t* t) { return r6m::AppText(t); };
  const int32_t n = int32_t(std::min<size_t>(v.history.size(), INT32_MAX / 2));
  const int32_t f = std::clamp(v.historyScroll, 0, n);
  int32_t full = 0;
  for (int32_t e = f; e <= n; ++e) {
    const float t = 75 + 35 * float(e - f);
    if (t >= 507) break;
    if (t + 28 <= 507) ++full;
    if (e == 0) {
      if (t <= 490) {
        pen.Text(16, tr(U"Fecha"), 91, t, 0xFFFFFF, 1);
        pen.Text(16, tr(U"Id Cuenta"), 276, t, 0xFFFFFF, 1);
        pen.Text(16, U"IP", 416, t, 0xFFFFFF, 1);
        pen.Text(16, tr(U"Objeto comprado"), 616, t, 0xFFFFFF, 1);
        pen.Text(16, tr(U"Precio"), 816, t, 0xFFFFFF, 1);
      }
      continue;
    }
    const ItemMallView::Log& log = v.history[size_t(e - 1)];
    const float h = std::min(507 - t, 28.0f);
    pen.Picture("purch_img", pen.At(16, t, 927, h), h / 28);
    if (t + 5 > 490) continue;
    pen.Text(16, log.date, 91, t + 5, 0xFFFFFF, 1);
    pen.Text(16, log.account, 276, t + 5, 0xFFFFFF, 1);
    pen.Text(16, log.ip, 416, t + 5, 0xFFFFFF, 1);
    std::u32string item = log.itemName;
    if (!log.countText.empty() && log.countText != U"1") item += U"x" + log.countText;
    pen.Text(16, item, 616, t + 5, 0xF7BD48, 1);
    pen.Row(16,
            {Pic("mini_coin", 13, 14), Say(U" " + log.price + U" Dragon Coins", 0xF7BD48)},
            816, t + 5, 1);
  }
  b.historyArea = pen.At(16, 75, 927, 440);
  b.historyRowHeight = 35 * pen.s;
  b.historyRowsPerPage = full < 3 ? 1 : full - 1;
  const int32_t divisor = n + 1 - full;
  ScrollBar(pen, 960, float(f) / float(divisor < 2 ? 1 : divisor));
}

}  // namespace

int32_t WheelSector(float angle) {
  float a = std::fmod(-angle, 360.0f);
  if (a < 0) a += 360;
  if (a <= 20 || a >= 341) return 0;
  if (a >= 305) return 9;
  if (a >= 269) return 8;
  if (a >= 233) return 7;
  if (a >= 197) return 6;
  if (a >= 161) return 5;
  if (a >= 127) return 4;
  if (a >= 95) return 3;
  if (a >= 59) return 2;
  return 1;
}

namespace {

void Roulette(const ArtPen& pen, const ItemMallView& v, ItemMallButtons& b,
              ItemMallScratch& scratch) {
  static constexpr float kPlaces[10][2] = {{175, 40},  {245, 65},  {290, 135}, {290, 210},
                                           {245, 265}, {175, 295}, {100, 270}, {60, 210},
                                           {55, 135},  {100, 65}};
  static constexpr float kSingles[10][3] = {{125, 6, 0},    {193, 33, 35},  {230, 92, 70},
                                            {228, 161, 110}, {185, 215, 142}, {117, 237, 180},
                                            {54, 216, 215},  {11, 159, 250},  {11, 86, 285},
                                            {53, 26, 324}};
  auto tr = [](const char32_t* t) { return r6m::AppText(t); };
  scratch.subMenuCategory = -1;
  pen.Picture("wheel/wallpaper", pen.At(2, 61, 977, 465));
  pen.Picture("wheel/wheel_bg", pen.At(2, 61, 975, 463), 1, 0.5f);
  b.skipToggle = pen.At(29, 85, 18, 18);
  pen.Picture(v.skipAnimation ? "wheel/selected" : "wheel/no_selected", b.skipToggle);
  pen.Text(17, tr(U"Omitir animación"), 54, 86, 0xFFFFFF, 0);
  pen.Row(17,
          {Say(tr(U"Estás usando ")),
           Say(v.payment == 0 ? tr(U"Ticket de Ruleta") : U"Coins", 0xF7BD48),
           Say(tr(U" para girarla."))},
          54, 103, 0);
  b.backToShop = pen.At(21, 486, 77, 28);
  pen.Hovered("wheel/back", b.backToShop);
  pen.Text(17, tr(U"Volver a la Itemshop"), 108, 490, 0xFFFFFF, 0);
  b.payTicket = pen.At(799, 461, 18, 18);
  pen.Picture(v.payment == 0 ? "wheel/selected" : "wheel/no_selected", b.payTicket);
  pen.Row(17, {Pic("wheel_ticket", 32, 32), Say(tr(U" x1 Ficha"))}, 828, 460, 0);
  b.payCoins = pen.At(799, 491, 18, 18);
  pen.Picture(v.payment == 1 ? "wheel/selected" : "wheel/no_selected", b.payCoins);
  pen.Row(17,
          {Say(U" "), Pic("coin", 19, 20), Say(tr(U"    Precio: 10 Coins"))},
          828, 490, 0);
  pen.Picture("wheel/fortune", pen.At(310, 104, 374, 374));
  float a = std::fmod(-v.wheelAngle, 360.0f);
  if (a < 0) a += 360;
  const int32_t k = WheelSector(v.wheelAngle);
  pen.Turned("ui/itemshop/wheel/single",
             pen.At(310 + kSingles[k][0], 104 + kSingles[k][1], 135, 129), kSingles[k][2]);
  pen.Turned("ui/itemshop/wheel/circle", pen.At(435, 215, 122, 148), a);
  b.spin = pen.At(440, 234, 115, 111);
  if (v.wheelBusy) {
    pen.Picture("wheel/wheel_3", b.spin);
  } else {
    pen.Picture(pen.Over(b.spin) ? "wheel/wheel_1" : "wheel/wheel_0", b.spin);
  }
  for (size_t i = 0; i < v.prizes.size() && i < 10; ++i) {
    const ItemMallView::Prize& prize = v.prizes[i];
    if (prize.slot.icon.empty()) continue;
    const float u = 310 + kPlaces[i][0], t = 104 + kPlaces[i][1];
    const int32_t cells = prize.slot.height;
    const float h = cells <= 1 ? 32 : cells <= 3 ? 32 * float(cells) : 96;
    const r6m::ScreenImage& icon = pen.hud.Icon(prize.slot.icon);
    if (icon.texture != r6m::kNoPicture) {
      pen.hud.Image(pen.view, pen.shaders, icon, pen.At(u, t, 32, h), kWholePicture, 1, false);
    }
    if (prize.slot.count >= 2) pen.Text(11, Number(prize.slot.count), u + 20, t + 20, 0xFFFFFF, 0);
  }
}

// The reward popup, centred on the screen.
void Reward(const ArtPen& pen, float width, float height, const ItemMallView& v,
            ItemMallButtons& b) {
  r6m::Hud& hud = pen.hud;
  const float s = pen.s;
  const float bx = std::round((width - 210 * s) / 2), by = std::round((height - 180 * s) / 2);
  hud.ClientBoard(pen.view, pen.shaders, {bx, by, 210 * s, 180 * s}, false, true);
  b.rewardClose = hud.ClientTitleBar(pen.view, pen.shaders, bx + 8 * s, by + 7 * s, 195,
                                     r6m::AppText(U"Recompensa Ruleta"));
  const std::u32string prize =
      v.prizeSlot.count >= 2 ? U"x" + Number(v.prizeSlot.count) + v.prizeName : v.prizeName;
  const std::u32string lines[] = {r6m::AppText(U"Has recibido"), prize,
                                  r6m::AppText(U"En tu inventario")};
  for (int i = 0; i < 3; ++i) {
    hud.TextCentred(hud.clientFont, lines[i], bx + 95 * s, by + (51 + 15 * float(i)) * s, 0xFFFFFF,
                    true);
  }
  if (!v.prizeSlot.icon.empty()) {
    const r6m::ScreenImage& icon = hud.Icon(v.prizeSlot.icon);
    const float h = float(std::clamp(v.prizeSlot.height, 1, 3)) * 32 * s;
    if (icon.texture != r6m::kNoPicture) {
      hud.Image(pen.view, pen.shaders, icon, {bx + 89 * s, by + 95 * s, 32 * s, h}, kWholePicture,
                1, false);
    }
    if (v.prizeSlot.count >= 2) {
      hud.Text(hud.clientFont, Number(v.prizeSlot.count), bx + 109 * s, by + 121 * s, 0xFFFFFF,
               true);
    }
  }
  const r6m::Hud::Sprite* sprite = hud.FindSprite("public/middle_button_01");
  const float bw = sprite ? sprite->w : 61;
  const float ax = bx + (105 - bw / 2) * s, ay = by + 135 * s;
  b.rewardAccept = hud.ClientButton(pen.view, pen.shaders, "public/middle_button", ax, ay,
                                    r6m::AppText(U"Aceptar"), true, false);
  if (b.rewardAccept.w <= 0) {
    // Without the button's sprite the prize must still be taken.
    b.rewardAccept = {ax, ay, bw * s, 21 * s};
    hud.shapes.RoundRect(b.rewardAccept, 3 * s, {0x2A6A2A, 0.9f}, 0, {});
    hud.shapes.Flush(pen.view, pen.shaders.shapesProgram);
    hud.TextCentred(hud.clientFont, r6m::AppText(U"Aceptar"), ax + bw * s / 2, ay + 10.5f * s,
                    0xFFFFFF, true);
  }
  hud.FlushText(pen.view, pen.shaders);
}

}  // namespace

bool ItemMallArtShown(r6m::Hud& hud) {
  return r6m::gDesktopPoint > 0 && hud.Icon("ui/itemshop/bg").texture != r6m::kNoPicture;
}

void DrawItemMallArt(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ItemMallView& v, ItemMallButtons& b,
                     ItemMallScratch& scratch) {
  ScaleGuard guard(hud);
  const float s = guard.saved;
  const float f = std::min({(width / s - 8) / 981, (height / s - 6) / 528, 1.0f});
  const float sp = s * f;
  hud.uiScale = sp;
  hud.clientFont = 11;
  const float x = hud.Moved("itemshop", 0, std::max(std::round((width - 981 * sp) / 2), 0.0f));
  const float y = hud.Moved("itemshop", 1, std::max(std::round((height - 528 * sp) / 2), 0.0f));
  const ArtPen pen{hud, view, shaders, x, y, sp};
  Frame(pen, v, b);
  if (v.tab == 2) {
    History(pen, v, b);
  } else if (v.tab == 5) {
    Roulette(pen, v, b, scratch);
  } else {
    Goods(pen, v, b);
    Categories(pen, v, b, scratch);
  }
  if (v.loaded) {
    if (!v.statusText.empty() && v.tab != 5) {
      pen.Text(11, v.statusText, v.tab == 2 ? 479.5f : 575, 292.5f, 0xD8C8A8, 1);
    }
  } else {
    scratch.spinnerAngle = std::fmod(scratch.spinnerAngle + 15, 360.0f);
    pen.Turned("ui/itemshop/load_", pen.At(490.5f, 264, 32, 32), scratch.spinnerAngle);
  }
  hud.FlushText(view, shaders);
  if (!v.prizeText.empty()) Reward(pen, width, height, v, b);
}

}  // namespace r6app
