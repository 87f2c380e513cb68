// The shop search's model, query, grades, presses and purchases.
#include "features/shops/shop_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/hud/game_menu.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/item_tooltip.h"

namespace r6app {

namespace {

using Offer = r6net::World::ShopSearchItem;

// Dialog titles in the order of ShopSearchView::filters, so one index picks both the title and the
// text that the dialog edits.
const char32_t* const kFilterTitles[6] = {U"Nivel mínimo",         U"Nivel máximo",
                                          U"Mejora mínima (+)",    U"Mejora máxima (+)",
                                          U"Precio mínimo (Quol)", U"Precio máximo (Quol)"};

// The player's purse, 0 without a snapshot, so that no offer with a positive price counts as
// affordable before the first data.
uint64_t Money(const r6m::WindowContext& c) { return c.snapshot ? c.snapshot->gold : 0; }

std::u32string Money(const r6m::WindowContext& c, int64_t amount) {
  if (!c.tables) return r6m::DecimalText(amount);
  return r6m::MoneyText(c.tables->gameStrings, amount);
}

void Notice(const r6m::WindowContext& c, const std::u32string& text, double now) {
  r6m::PushNotice(c, r6m::AppText(text), r6m::kNoticeColour, now);
}

// The rows per page and whether the count has a column of its own.
int32_t RowsPerPage(const r6m::WindowContext& c, bool desktop, bool& countColumn) {
  countColumn = false;
  if (!c.hud) return 6;
  if (ClassicShopSearch(*c.hud)) return 11;
  countColumn = desktop && c.hud->Icon("ui/shopsearch/bg").texture != r6m::kNoPicture;
  return countColumn ? 10 : 6;
}

// The listed offers: the results without the bought ones, in order.
template <class F>
void ForListed(const ShopSearch& s, F f) {
  for (const Offer& o : s.results) {
    if (!s.bought.count(o.id)) f(o);
  }
}

// Falls back to the number, such as "#1234", when there is no lookup or it returns an empty name,
// so a row and a purchase question never lack one.
std::u32string ItemNameOf(const ShopSearchInputs& in, uint32_t vnum) {
  std::u32string name = in.itemName ? in.itemName(vnum) : std::u32string();
  return name.empty() ? U"#" + r6m::DecimalText(vnum) : name;
}

// Compares addresses, not coordinates: two boxes of equal size and place are still different
// buttons. A press must therefore arrive as a reference to the box stored in the ShopSearch, not
// as a copy.
bool Same(const r6m::Box& a, const r6m::Box& b) { return &a == &b; }

template <class List>
int32_t IndexIn(const List& list, const r6m::Box& box) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (Same(list[i], box)) return int32_t(i);
  }
  return -1;
}

// Sends the buyerName bytes as they came with the offer; only the drawn seller column is decoded
// from CP1252. A null offer, from a row that no longer exists, does nothing.
void Whisper(const r6m::WindowContext& c, const Offer* offer) {
  if (offer) r6m::Request(c, r6m::kRequestOpenWhisper, offer->buyerName);
}

void ToggleMark(ShopSearch& s, const Offer* offer) {
  if (!offer) return;
  // erase returns the number of ids removed, so 0 means that the offer was unmarked and is to be
  // marked now.
  if (!s.marked.erase(offer->id)) s.marked.insert(offer->id);
}

}  // namespace

std::vector<std::u32string> SearchCategories() {
  static const std::vector<std::u32string> names = {
      U"Todo", U"Armas", U"Equipo", U"Trajes", U"Alquimia", U"Otros", U"Libros", U"Mascotas"};
  return names;
}

// Entry 0 stands for the whole category. Categories other than 1 and 2 have no sub-categories and
// give an empty list.
std::vector<std::u32string> SearchSubCategories(int32_t category) {
  if (category == 1) {
    return {U"Todas", U"Espada", U"Daga", U"Arco", U"Dos manos", U"Campana", U"Abanico"};
  }
  if (category == 2) {
    return {U"Todo",      U"Armadura", U"Casco",     U"Escudo", U"Brazalete",
            U"Zapatos",   U"Collar",   U"Pendiente", U"Anillo", U"Talismán"};
  }
  return {};
}

std::vector<std::u32string> SearchClasses() {
  return {U"Todas las clases", U"Guerrero", U"Ninja", U"Chamán", U"Vael"};
}

// Drops the old row selection but keeps the filters, results and page from the last time the
// window was open.
void OpenShopSearch(ShopSearch& s) {
  s.view.open = true;
  s.view.selectedRow = -1;
}

int64_t AddPrices(int64_t sum, int64_t price) {
  int64_t out = 0;
  // The builtin reports overflow instead of running into undefined signed arithmetic. The sign of
  // `price` tells which end was passed: the largest value plus 1 stays at the largest value, which
  // SumAffordable then refuses.
  if (__builtin_add_overflow(sum, price, &out)) {
    return price > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return out;
}

bool Affordable(int64_t price, uint64_t money) {
  // The sign is tested first because a negative price cast to unsigned would become a huge number;
  // below zero it counts as affordable.
  return price < 0 || uint64_t(price) <= money;
}

bool SumAffordable(int64_t sum, uint64_t money) {
  // A sum stopped at the largest value stands for more than any purse.
  return sum != std::numeric_limits<int64_t>::max() && Affordable(sum, money);
}

// `group` must be sorted, since the median is read from its middle. Fewer than three offers, or a
// median that is not positive, give grade 0, meaning no comparison. For unit prices 90, 100 and
// 120 the median is 100: 90 is −10 % and gets 5, 100 gets 4, and 120 is +20 % and gets 1.
uint32_t PriceGrade(double unit, const std::vector<double>& group) {
  const size_t n = group.size();
  if (n < 3) return 0;
  // With an even count the two middle values are averaged: 80, 100, 120, 200 gives 110.
  const double median = n % 2 ? group[n / 2] : (group[n / 2 - 1] + group[n / 2]) / 2;
  if (!(median > 0)) return 0;
  const double p = (unit - median) / median * 100;
  if (p <= -5) return 5;
  if (p < 10) return 4;
  if (p < 15) return 3;
  if (p < 20) return 2;
  return 1;
}

// Compares prices per piece, so a stack of 10 for 5000 counts as 500 and can stand beside single
// items. Groups are formed by vnum over the whole answer, bought offers included, so grades do not
// shift while the player buys.
void GradeShopSearch(ShopSearch& s) {
  s.grades.clear();
  auto unit = [](const Offer& o) {
    // A count of 0 is taken as 1 to keep the division defined.
    return double(o.price) / double(std::max<uint32_t>(o.item.count, 1));
  };
  std::map<uint32_t, std::vector<double>> groups;
  for (const Offer& o : s.results) groups[o.item.vnum].push_back(unit(o));
  // PriceGrade needs sorted groups, so sorting is finished before the first grade is taken.
  for (auto& [vnum, group] : groups) std::sort(group.begin(), group.end());
  for (const Offer& o : s.results) s.grades[o.id] = PriceGrade(unit(o), groups[o.item.vnum]);
}

// Counts only offers not yet bought, as the view does. With 10 rows per page, row 3 of page 2 is
// the unbought offer at index 23. The pointer leads into `results` and dies when a new answer or a
// new query replaces them.
const Offer* SearchRow(const ShopSearch& s, int32_t row) {
  if (row < 0) return nullptr;
  const size_t want = size_t(s.view.page) * size_t(s.rowsPerPage) + size_t(row);
  size_t at = 0;
  for (const Offer& o : s.results) {
    if (s.bought.count(o.id)) continue;
    if (at++ == want) return &o;
  }
  return nullptr;
}

const Offer* SearchSelected(const ShopSearch& s) { return SearchRow(s, s.view.selectedRow); }

int32_t SearchRowAt(const ShopSearch& s, float x, float y) {
  int32_t row = -1;
  const std::vector<r6m::Box>& rows = s.buttons.rowBoxes;
  // The boxes come from the last drawing and the rows from the last update, so the shorter of the
  // two bounds the index.
  for (size_t i = 0; i < rows.size() && i < s.view.rows.size(); ++i) {
    if (r6m::BoxHolds(rows[i], x, y)) row = int32_t(i);
  }
  // The price bars lie inside the row box; taking them out afterwards leaves the pointer free to
  // show the legend there instead of the item's tooltip.
  for (const r6m::Box& bars : s.buttons.priceStates) {
    if (r6m::BoxHolds(bars, x, y)) row = -1;
  }
  return row;
}

void UpdateShopSearch(ShopSearch& s, const r6m::WindowContext& c, const ShopSearchInputs& in,
                      double now) {
  // Cleared before the check for an open window, so a closed one keeps no tooltip. The purchase
  // queue also runs first, so purchases already confirmed go on after the window is closed.
  s.tooltipLines.clear();
  StepSearchBuys(s, c, now);
  ShopSearchView& v = s.view;
  if (!v.open) return;
  v.categories = SearchCategories();
  v.subCategories = SearchSubCategories(v.category);
  bool countColumn = false;
  s.rowsPerPage = RowsPerPage(c, in.desktop, countColumn);
  const int32_t per = s.rowsPerPage;
  v.classes = SearchClasses();

  // A changed revision marks a new answer. Marks and purchases belong to the old one and are
  // dropped, and the view returns to its first page.
  if (c.snapshot && c.snapshot->shopSearchRevision != s.revisionSeen) {
    s.revisionSeen = c.snapshot->shopSearchRevision;
    s.results = c.snapshot->shopSearch;
    // The stable sort keeps offers of equal price in the order of the answer, so rows do not swap
    // places by chance.
    std::stable_sort(s.results.begin(), s.results.end(),
                     [](const Offer& a, const Offer& b) { return a.price < b.price; });
    s.bought.clear();
    s.marked.clear();
    GradeShopSearch(s);
    v.page = 0;
    v.selectedRow = -1;
    // A time far in the past ends the "searching" state below; it also lets the next query go out
    // without waiting.
    s.lastSearchTime = -100;
  }

  const uint64_t money = Money(c);
  size_t listed = 0;
  int64_t sum = 0;
  int32_t markedCount = 0;
  // Only listed offers enter the sum, so a marked offer that has been bought no longer counts
  // towards the total.
  ForListed(s, [&](const Offer& o) {
    ++listed;
    if (s.marked.count(o.id)) {
      ++markedCount;
      sum = AddPrices(sum, o.price);
    }
  });
  // Rounds up: 23 offers at 10 per page make 3 pages. An empty list still has one page, which
  // keeps the clamp below valid. The clamp matters when purchases empty the last page.
  v.pageCount = std::max<int32_t>(1, int32_t((listed + size_t(per) - 1) / size_t(per)));
  v.page = std::clamp(v.page, 0, v.pageCount - 1);

  v.rows.clear();
  const size_t first = size_t(v.page) * size_t(per);
  size_t at = 0;
  ForListed(s, [&](const Offer& o) {
    const size_t index = at++;
    if (index < first || index >= first + size_t(per)) return;
    ShopSearchView::Row r;
    const r6m::ItemInfo* info = in.itemInfo ? in.itemInfo(o.item.vnum) : nullptr;
    if (info) {
      r.cell.icon = info->icon;
      r.cell.height = std::clamp(info->size, 1, 3);
      r.cell.count = int32_t(o.item.count);
    }
    r.name = ItemNameOf(in, o.item.vnum);
    if (o.item.count >= 2 && !countColumn) r.name += U" x" + r6m::DecimalText(o.item.count);
    r.countText = r6m::DecimalText(std::max<uint32_t>(o.item.count, 1));
    r.priceText = Money(c, o.price);
    r.seller = r6m::DecodeCp1252(o.buyerName);
    r.affordable = Affordable(o.price, money);
    const auto grade = s.grades.find(o.id);
    r.grade = grade == s.grades.end() ? 0 : int32_t(grade->second);
    r.marked = s.marked.count(o.id) > 0;
    v.rows.push_back(std::move(r));
  });

  v.markedCount = markedCount;
  v.markedTotal = Money(c, sum);
  v.markedAffordable = SumAffordable(sum, money);
  // Purchases can shorten the page under the selection; a row that is gone must not stay selected.
  if (v.selectedRow >= int32_t(v.rows.size())) v.selectedRow = -1;
  v.searching = now - s.lastSearchTime < kSearchTimeout;
  // An answer at the cap may have been cut short, so the count gets a "+" and the status line asks
  // for a narrower search.
  const bool full = s.results.size() >= kSearchCap;
  v.markHint = r6m::DecimalText(int64_t(listed)) + (full ? U"+" : U"") + r6m::AppText(U" objetos");
  if (v.searching) {
    v.statusText = U"Buscando...";
  } else if (!s.searched) {
    v.statusText = U"Elige qué buscar y toca Buscar";
  } else if (listed == 0) {
    v.statusText = U"No se encontró nada";
  } else {
    // Two trailing pieces when full: each is translated here, as no lookup
    // of the whole line could replace both.
    v.statusText = r6m::AppText(U"Página ") + r6m::DecimalText(v.page + 1) + U" / " +
                   r6m::DecimalText(v.pageCount) + U" · " + r6m::DecimalText(int64_t(listed)) +
                   r6m::AppText(U" objetos") +
                   (full ? r6m::AppText(U" (máx. 150, afina la búsqueda)") : U"");
  }

  s.hoveredRow = in.desktop && c.hud ? SearchRowAt(s, c.hud->pointerX, c.hud->pointerY) : -1;
  // A pointer hovers, while touch has only the selected row, so the tooltip follows a different
  // row on each.
  const int32_t row = in.desktop ? s.hoveredRow : v.selectedRow;
  const Offer* offer = SearchRow(s, row);
  if (offer && in.player) {
    s.tooltipWidth = 0;
    r6m::ItemTooltip(in.tooltip, offer->item, in.player->level, in.player->affectFlags,
                     s.tooltipLines, s.tooltipWidth, false);
  }
}

// Characters that are not digits are skipped, so "1.500" reads as 1500. The cap is tested before
// the multiplication, which leaves at most 18 digits and cannot overflow 64 bits; further digits
// are ignored.
int64_t FilterValue(const std::u32string& text, int64_t fallback) {
  constexpr int64_t kCap = 99999999999999999;
  int64_t value = 0;
  bool any = false;
  for (char32_t ch : text) {
    if (ch < U'0' || ch > U'9') continue;
    any = true;
    if (value < kCap) value = value * 10 + int64_t(ch - U'0');
  }
  return any ? value : fallback;
}

r6net::Session::ShopSearchQuery SearchQuery(const ShopSearchView& v) {
  r6net::Session::ShopSearchQuery q;
  // The lists begin with an entry for everything, so index 0 becomes −1 and the first real
  // category becomes 0. The class filter goes out unshifted, with 0 for all classes.
  q.category = v.category - 1;
  q.subCategory = v.subCategory - 1;
  q.text = r6m::EncodeCp1252(v.nameText);
  // Lowers only A to Z, after encoding; accented letters keep their CP1252 byte and thus their
  // case.
  for (char& ch : q.text) {
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  }
  q.character = std::clamp(v.classFilter, 0, 4);
  auto small = [&](int i, int64_t fallback) {
    // The clamp comes before the narrowing to 32 bits, so a typed 5000 is sent as 255 instead of
    // wrapping.
    return int32_t(std::clamp<int64_t>(FilterValue(v.filters[size_t(i)], fallback), 0, 255));
  };
  q.minLevel = small(0, 0);
  q.maxLevel = small(1, 120);
  q.minRefine = small(2, 0);
  q.maxRefine = small(3, 200);
  q.minPrice = FilterValue(v.filters[4], 0);
  q.maxPrice = FilterValue(v.filters[5], 9999999999999999);
  return q;
}

void SendShopSearch(ShopSearch& s, const r6m::WindowContext& c, double now) {
  if (now - s.lastSearchTime < kSearchThrottle) {
    Notice(c, U"Espera un momento antes de buscar otra vez.", now);
    return;
  }
  if (c.network) c.network->ShopSearch(SearchQuery(s.view));
  s.lastSearchTime = now;
  s.searched = true;
  // The list empties at once and stays empty until UpdateShopSearch sees a new revision, so old
  // offers cannot be bought during the wait.
  s.results.clear();
  s.view.selectedRow = -1;
}

std::vector<const r6m::Box*> ShopSearchPressList(const ShopSearch& s) {
  const ShopSearchButtons& b = s.buttons;
  std::vector<const r6m::Box*> list;
  auto add = [&](const r6m::Box& box) {
    // A box that the current look did not draw has zero width and is left out, so it cannot catch
    // presses at the corner.
    if (box.w > 0) list.push_back(&box);
  };
  auto all = [&](const std::vector<r6m::Box>& boxes) {
    for (const r6m::Box& box : boxes) list.push_back(&box);
  };
  if (!s.view.open) return list;
  // The tooltip and the open list lie over the window; small boxes come
  // before the rows they sit in, the panel last. The price-bar areas only
  // hover. Only the card with actions takes presses: the desktop's hover
  // tooltip comes and goes with the pointer, and a press is taken by its
  // place in the list of the frame before.
  all(s.tooltipActions);
  if (!s.tooltipActions.empty()) add(s.tooltipBox);
  all(b.classOptions);
  all(b.categoryOptions);
  all(b.subCategoryOptions);
  for (const r6m::Box* box : {&b.close, &b.nameField, &b.search, &b.previousPage, &b.nextPage,
                              &b.firstPage, &b.lastPage, &b.buy, &b.buyMarked, &b.stateHeader,
                              &b.classCombo, &b.categoryCombo, &b.subCategoryCombo}) {
    add(*box);
  }
  for (const r6m::Box& box : b.filterFields) add(box);
  all(b.pageBoxes);
  all(b.whisperBoxes);
  all(b.checkBoxes);
  all(b.rowBoxes);
  list.push_back(&b.board);
  return list;
}

// Finds out what was pressed by the address of `box`, testing group after group. The order carries
// meaning: marking a row or using the second and third tooltip actions leaves an open list open,
// while everything after the combo exchange closes it.
void PressShopSearch(ShopSearch& s, r6m::QuestionBox& question, const r6m::Typing& typing,
                     const r6m::WindowContext& c, const ShopSearchInputs& in, const r6m::Box& box,
                     double now) {
  ShopSearchView& v = s.view;
  ShopSearchButtons& b = s.buttons;
  // 1. The panel and the tooltip's body take the press silently.
  if (Same(box, b.board) || Same(box, s.tooltipBox)) return;
  r6m::UiSound(c, "click");
  // 3. Every press but the header's hides the legend.
  const bool legend = std::exchange(v.legendShown, false);
  if (Same(box, b.stateHeader)) {
    v.legendShown = !legend;
    return;
  }
  if (const int32_t i = IndexIn(b.checkBoxes, box); i >= 0) {
    return ToggleMark(s, SearchRow(s, i));
  }
  if (Same(box, b.buyMarked)) return AskSearchBuyChecked(s, question, c);
  const int32_t action = IndexIn(s.tooltipActions, box);
  if (s.tooltipActions.size() >= 2 && action == 1) return Whisper(c, SearchSelected(s));
  if (s.tooltipActions.size() >= 3 && action == 2) {
    ToggleMark(s, SearchSelected(s));
    v.selectedRow = -1;
    return;
  }
  // 7. Every press from here on closes an open list.
  const int32_t combo = std::exchange(v.openCombo, 0);
  const r6m::Box* combos[3] = {&b.classCombo, &b.categoryCombo, &b.subCategoryCombo};
  for (int k = 0; k < 3; ++k) {
    if (Same(box, *combos[k])) {
      // Pressing the combo whose list was open leaves it closed; pressing another one switches to
      // that list.
      v.openCombo = combo == k + 1 ? 0 : k + 1;
      return;
    }
  }
  if (const int32_t i = IndexIn(b.classOptions, box); i >= 0) {
    v.classFilter = i;
    return;
  }
  if (const int32_t f = IndexIn(b.filterFields, box); f >= 0) {
    ShopSearch* self = &s;
    // Runs when the dialog finishes, long after this call, so it captures the window's address and
    // the field index. The ShopSearch must stay at the same address until then. Only digits are
    // kept, as `filters` requires.
    r6m::InputDone done = [self, f](const std::string& text) {
      std::u32string digits;
      for (char ch : text) {
        if (ch >= '0' && ch <= '9') digits += char32_t(ch);
      }
      self->view.filters[size_t(f)] = digits;
    };
    r6m::OpenInput(typing, c, r6m::AppText(kFilterTitles[f]), true, std::move(done),
                   v.filters[size_t(f)], true, 0);
    return;
  }
  if (const int32_t i = IndexIn(b.whisperBoxes, box); i >= 0) {
    const int32_t per = c.hud && ClassicShopSearch(*c.hud) ? 11 : 10;
    size_t want = size_t(v.page) * size_t(per) + size_t(i), at = 0;
    const Offer* offer = nullptr;
    ForListed(s, [&](const Offer& o) {
      if (at++ == want) offer = &o;
    });
    return Whisper(c, offer);
  }
  if (const int32_t i = IndexIn(b.pageBoxes, box); i >= 0) {
    if (size_t(i) < b.pageNumbers.size()) v.page = b.pageNumbers[size_t(i)];
    // A selection is a row number on its page; kept across a page change it would point at another
    // offer.
    v.selectedRow = -1;
    return;
  }
  if (Same(box, b.firstPage) || Same(box, b.lastPage)) {
    v.page = Same(box, b.firstPage) ? 0 : v.pageCount - 1;
    v.selectedRow = -1;
    return;
  }
  if (!s.tooltipActions.empty() && action == 0) return AskSearchBuy(s, question, c, in);
  if (Same(box, b.buy)) {
    // Marked offers take precedence over the selected row, so one button serves both kinds of
    // purchase.
    if (!s.marked.empty()) return AskSearchBuyChecked(s, question, c);
    if (v.selectedRow < 0) return Notice(c, U"No has seleccionado ningún objeto de la lista.", now);
    return AskSearchBuy(s, question, c, in);
  }
  if (Same(box, b.close)) {
    v.open = false;
    return;
  }
  if (Same(box, b.nameField)) {
    ShopSearch* self = &s;
    r6m::InputDone done = [self](const std::string& text) {
      // The dialog hands the server code page.
      self->view.nameText = r6m::DecodeCp1252(text);
    };
    r6m::OpenInput(typing, c, r6m::AppText(U"Nombre del objeto (el comienzo)"), true,
                   std::move(done), v.nameText, true, 0);
    return;
  }
  if (Same(box, b.search)) return SendShopSearch(s, c, now);
  if (Same(box, b.previousPage)) {
    // Stays on page 0: from page 0, max(0, 1) − 1 is 0, and from page 2 it is 1.
    v.page = std::max(v.page, 1) - 1;
    v.selectedRow = -1;
  } else if (Same(box, b.nextPage)) {
    v.page = std::min(v.page + 1, v.pageCount - 1);
    v.selectedRow = -1;
  }
  if (const int32_t i = IndexIn(b.categoryOptions, box); i >= 0) {
    v.category = i;
    // The sub-category lists differ in length and meaning, so the old index cannot carry over to a
    // new category.
    v.subCategory = 0;
  } else if (const int32_t j = IndexIn(b.subCategoryOptions, box); j >= 0) {
    v.subCategory = j;
  } else if (const int32_t r = IndexIn(b.rowBoxes, box); r >= 0) {
    v.selectedRow = v.selectedRow == r ? -1 : r;
  }
}

void AskSearchBuy(ShopSearch& s, r6m::QuestionBox& question, const r6m::WindowContext& c,
                  const ShopSearchInputs& in) {
  const Offer* offer = SearchSelected(s);
  if (!offer) return;
  if (!Affordable(offer->price, Money(c))) {
    return Notice(c, U"No tienes suficiente Quol.", c.now);
  }
  const std::u32string text = r6m::AppText(U"¿Comprar ") + ItemNameOf(in, offer->item.vnum) +
                              r6m::AppText(U" por ") + Money(c, offer->price) + U"?";
  // The values of the moment of asking: the list may change before the answer.
  const SearchBuy buy{offer->id, offer->ownerId, int32_t(offer->displayPos)};
  ShopSearch* self = &s;
  r6m::NetworkClient* network = c.network;
  // The answer arrives later and uses only copied values plus the window's address, which must
  // still be valid. A single purchase goes out at once, outside the queue, and the offer leaves
  // the list without waiting for the server.
  r6m::Ask(question, c, text, [self, network, buy] {
    if (network) network->BuyFromOfflineShop(buy.ownerId, buy.displayPos);
    self->bought.insert(buy.id);
    self->view.selectedRow = -1;
  }, false, {});
}

void AskSearchBuyChecked(ShopSearch& s, r6m::QuestionBox& question, const r6m::WindowContext& c) {
  std::vector<SearchBuy> buys;
  int64_t sum = 0;
  // Collects in list order, so the cheapest marked offers are bought first. Marks on offers that
  // are no longer listed are passed over.
  ForListed(s, [&](const Offer& o) {
    if (!s.marked.count(o.id)) return;
    buys.push_back({o.id, o.ownerId, int32_t(o.displayPos)});
    sum = AddPrices(sum, o.price);
  });
  if (buys.empty()) return;
  if (!SumAffordable(sum, Money(c))) return Notice(c, U"No tienes suficiente Quol.", c.now);
  const std::u32string text = r6m::AppText(U"¿Comprar ") + r6m::DecimalText(int64_t(buys.size())) +
                              r6m::AppText(U" objetos por ") + Money(c, sum) + U"?";
  ShopSearch* self = &s;
  // Confirming only fills the queue; StepSearchBuys sends the purchases and takes the offers off
  // the list as they go.
  r6m::Ask(question, c, text, [self, buys] {
    self->buyQueue.insert(self->buyQueue.end(), buys.begin(), buys.end());
    self->view.selectedRow = -1;
  }, false, {});
}

// Sends at most one purchase per call. The first goes out at once if the spacing has passed; five
// queued together need about 1.6 s. Without a network client the entry is still removed and its
// offer hidden.
void StepSearchBuys(ShopSearch& s, const r6m::WindowContext& c, double now) {
  if (s.buyQueue.empty() || now < s.nextBuyTime) return;
  const SearchBuy buy = s.buyQueue.front();
  s.buyQueue.pop_front();
  if (c.network) c.network->BuyFromOfflineShop(buy.ownerId, buy.displayPos);
  s.bought.insert(buy.id);
  s.marked.erase(buy.id);
  s.nextBuyTime = now + kBuySpacing;
}

bool RightClickShopSearch(ShopSearch& s, r6m::QuestionBox& question, const r6m::WindowContext& c,
                          const ShopSearchInputs& in, float x, float y) {
  if (!s.view.open || !in.desktop) return false;
  // The row under the press, not the one hovered when the frame was built:
  // the pointer may have moved since.
  const int32_t row = SearchRowAt(s, x, y);
  if (row < 0) return false;
  r6m::UiSound(c, "click");
  s.view.selectedRow = row;
  AskSearchBuy(s, question, c, in);
  // Reports the press as taken even when AskSearchBuy only showed the notice about too little
  // money.
  return true;
}

bool CloseShopSearchByKey(ShopSearch& s, const std::string& key) {
  // The key is compared first, so another key leaves the window open. The exchange closes it and
  // returns whether it had been open.
  return key == r6m::kMenuShopSearch && std::exchange(s.view.open, false);
}

}  // namespace r6app
