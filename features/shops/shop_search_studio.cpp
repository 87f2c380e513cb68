// Studio mode's staged shop search: a fixed page of sword offers.
#include <cstdint>
#include <utility>

#include "app/hud/window_context.h"
#include "features/shops/shop_search.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

// Replaces the whole search view with fixed sample data and draws it through the normal
// DrawShopSearch, so the staged window takes the same path as a live one. The seven rows cover
// every price grade, marked and unmarked offers, and prices within and beyond reach. The view is
// filled even without a hud; with one, the context must also carry shaders.
void DrawStudioShopSearch(ShopSearch& s, const r6m::WindowContext& c, int32_t combo) {
  static constexpr const char32_t* kNames[7] = {
      U"Espada larga+9",      U"Espada de luna llena+7", U"Hoja de bambú+8",
      U"Espada de luna llena+9", U"Espada de batalla+6", U"Espada del dragón+9",
      U"Espada de jade+5"};
  static constexpr const char32_t* kSellers[7] = {U"Derav",   U"ElGuerrero", U"Ninja77", U"Sombra",
                                                  U"Tienda1", U"Dragon",     U"Lia"};
  static constexpr int32_t kGrades[7] = {5, 4, 4, 3, 2, 1, 0};
  ShopSearchView& v = s.view;
  v = ShopSearchView{};
  v.open = true;
  v.categories = SearchCategories();
  v.category = 1;
  v.subCategories = SearchSubCategories(1);
  v.classes = SearchClasses();
  v.nameText = U"espada";
  v.filters[1] = U"75";
  v.openCombo = combo;
  for (int row = 0; row < 7; ++row) {
    ShopSearchView::Row r;
    r.cell.count = 1;
    r.name = kNames[row];
    // Row 1 costs 1,125,000 and row 3 costs 3,075,000. These are the marked rows, and their prices
    // are written out again in markedTotal, so change them together.
    const int64_t price = 150000 + 975000 * int64_t(row);
    r.priceText = c.tables ? r6m::MoneyText(c.tables->gameStrings, price) : U"";
    r.seller = kSellers[row];
    r.countText = U"1";
    // Both marked rows fall in the affordable range, in keeping with markedAffordable below.
    r.affordable = row <= 4;
    r.grade = kGrades[row];
    r.marked = row == 1 || row == 3;
    v.rows.push_back(std::move(r));
  }
  v.page = 0;
  v.pageCount = 3;
  v.selectedRow = 2;
  v.markHint = U"27 objetos";
  v.statusText = U"27 objetos";
  v.markedCount = 2;
  v.markedTotal = c.tables ? r6m::MoneyText(c.tables->gameStrings, 1125000 + 3075000) : U"";
  v.markedAffordable = true;
  if (c.hud) DrawShopSearch(*c.hud, c.view, *c.shaders, c.width, c.height, v, s.buttons);
}

}  // namespace r6app
