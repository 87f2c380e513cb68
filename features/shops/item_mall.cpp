// The item mall's model: the view rebuilt from the world state, its name
// tables and number texts, and the selected card's tooltip.
#include "features/shops/item_mall.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <utility>

#include "app/hud/command_args.h"
#include "app/hud/window_context.h"
#include "features/shops/item_preview.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/item_tooltip.h"

namespace r6app {

namespace {

using Entry = r6net::ItemShopItem;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Capitals of ASCII and Latin-1 lowered, not U+00D7.
char32_t LowerOne(char32_t ch) {
  // Upper and lower case lie 0x20 apart in both ranges: U+00D1 becomes U+00F1. U+00D7 is the
  // multiplication sign, which has no case.
  return (ch >= 0x41 && ch <= 0x5A) || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) ? ch + 0x20 : ch;
}

std::u32string Ascii(const std::string& s) { return std::u32string(s.begin(), s.end()); }
struct Short {
  int32_t category, sub;
  const char32_t* name;
  const char32_t* title;  // null: the short name
};

const std::vector<Short>& SubNames() {
  static const std::vector<Short> names = {
      {0, 0, U"Pase batalla", U"Pase de Batalla"},
      {0, 1, U"Packs", U"Packs Especiales"},
      {0, 2, U"Especiales", U"Ofertas Especiales"},
      {2, 0, U"Skins armas", U"Skins de Armas"},
      {2, 1, U"Atuendos hombre", nullptr},
      {2, 2, U"Peinados hombre", nullptr},
      {2, 3, U"Estolas", U"Aspecto de Estolas"},
      {2, 4, U"Monturas", U"Skins de Monturas"},
      {2, 5, U"Auras", nullptr},
      {2, 6, U"Atuendos mujer", nullptr},
      {2, 7, U"Peinados mujer", nullptr},
      {3, 0, U"Monturas", U"Monturas"},
      {3, 1, U"Mascotas niv.", U"Mascotas leveables"},
      {3, 2, U"Mascotas", U"Mascotas normales"},
      {5, 0, U"Skin arma", U"Skin de Arma"},
      {5, 1, U"Atuendos", U"Atuendos"},
      {5, 2, U"Peinados", U"Peinados"},
      {5, 3, U"Monturas", U"Skin de Montura"},
      {5, 4, U"Estolas", U"Skin de Estola"},
      {5, 5, U"Efectos", U"Efectos"},
  };
  return names;
}

const Short* FindSub(int32_t category, int32_t sub) {
  for (const Short& s : SubNames()) {
    if (s.category == category && s.sub == sub) return &s;
  }
  return nullptr;
}

// The three marks overlap: one entry may be popular, on offer and fresh at once, so the order in
// which callers test them decides where it lands. A popularity of 10 still counts, 11 does not.
bool Popular(const Entry& e) { return e.popularity <= 10; }
// An end time makes an offer even without a discount; it need not lie ahead, so an entry whose
// time has run out still counts.
bool Offer(const Entry& e) { return e.discount != 0 || int32_t(e.endTime) > 0; }
bool Fresh(const Entry& e, int64_t serverNow) {
  // 259200 seconds are three days; an entry added exactly that long ago is no longer fresh.
  return int64_t(int32_t(e.addedTime)) > int64_t(int32_t(serverNow)) - 259200;
}

using Catalogue = std::map<int32_t, std::map<int32_t, std::vector<Entry>>>;

template <class F>
void ForEachEntry(const Catalogue& cat, F f) {
  for (const auto& [category, subs] : cat) {
    for (const auto& [sub, list] : subs) {
      for (const Entry& e : list) f(e);
    }
  }
}


std::u32string NameOf(const ItemMallInputs& in, uint32_t vnum) {
  std::u32string name = in.itemName ? in.itemName(vnum) : std::u32string();
  return name.empty() ? r6m::AppText(U"Objeto ") + r6m::DecimalText(vnum) : name;
}

const r6m::ItemInfo* InfoOf(const ItemMallInputs& in, uint32_t vnum) {
  return in.itemInfo ? in.itemInfo(vnum) : nullptr;
}

// Appends the grouped digits of `value` (a "-" before a negative one).
void AppendDotted(std::u32string& out, int64_t value) {
  // The magnitude as unsigned: negating the lowest value would overflow.
  const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const size_t n = size_t(end - digits);
  if (value < 0) out += U'-';
  for (size_t i = 0; i < n; ++i) {
    // A dot goes where the digits left form whole groups of three: 1234567 has n = 7, so dots
    // precede i = 1 and i = 4, giving 1.234.567.
    if (i > 0 && (n - i) % 3 == 0) out += U'.';
    out += char32_t(digits[i]);
  }
}

void AppendDecimal(std::u32string& out, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (const char* p = digits; p != end; ++p) out += char32_t(*p);
}

// Fills `card` over what it held last frame: its texts keep their buffers,
// so a frame of two thousand cards allocates little.
void FillCard(ItemMallView::Card& card, ItemMall& m, const Entry& e, const ItemMallInputs& in,
              int64_t balance) {
  card.entryId = e.id;
  card.vnum = e.vnum;
  card.name = NameOf(in, e.vnum);
  // Reset because the card may have shown another entry last frame, and an item without table data
  // must not keep its icon.
  card.slot = {};
  card.stackable = false;
  if (const r6m::ItemInfo* info = InfoOf(in, e.vnum)) {
    card.slot.icon = info->icon;
    card.slot.height = std::clamp(info->size, 1, 3);
    card.slot.count = 1;
    card.stackable = info->flags.find("ITEM_STACKABLE") != std::string::npos;
  }
  card.listPrice = std::max<int64_t>(e.price, 0);
  card.finalPrice = MallFinalPrice(card.listPrice, e.discount);
  card.priceText.clear();
  AppendDotted(card.priceText, card.finalPrice);
  card.priceText += U" Coins";
  card.discount = 0;
  card.oldPriceText.clear();
  // A discount above 100 is neither applied nor shown: the price stays the list price, and canBuy
  // below refuses the entry.
  if (e.discount >= 1 && e.discount <= 100) {
    card.discount = e.discount;
    AppendDotted(card.oldPriceText, card.listPrice);
    card.oldPriceText += U" (-";
    AppendDecimal(card.oldPriceText, e.discount);
    card.oldPriceText += U"%)";
  }
  const bool popular = Popular(e), offer = Offer(e), fresh = Fresh(e, in.serverNow);
  // Both badges use 0 popular, 1 new, 2 offer, -1 none, and differ only in which wins: a popular
  // offer gets 2 in `badge` and 0 in `secondBadge`.
  card.badge = offer ? 2 : popular ? 0 : fresh ? 1 : -1;
  card.secondBadge = popular ? 0 : offer ? 2 : fresh ? 1 : -1;
  // Negative stock is unlimited, kept as -1; 0 is sold out.
  card.stock = e.stock < 0 ? -1 : e.stock;
  card.stockText.clear();
  if (e.stock > 0) {
    card.stockText += r6m::AppText(U"Quedan ");
    AppendDecimal(card.stockText, e.stock);
  }
  const int64_t now = int32_t(in.serverNow);
  // Times are compared as signed 32-bit seconds. An end of 0 or below means no limit, and in the
  // very second it ends the entry can still be bought.
  const int64_t end = int32_t(e.endTime);
  const bool limited = end > 0;
  const bool ended = limited && end < now;
  card.timeText.clear();
  if (limited) card.timeText = ended ? U"0h 0m 0s" : MallTimeLeft(end - now);
  // A discounted entry sells one at a time. Otherwise the cast turns a stock of -1 into
  // 4294967295, so the cap alone decides, while a stock of 5 allows at most 5.
  int64_t maximum = e.discount != 0 ? (e.stock != 0 ? 1 : 0)
                                    : std::min<int64_t>(uint32_t(e.stock), kMallCountCap);
  // Free entries skip the limit, which would divide by zero. With 1000 coins and a price of 300,
  // the balance allows 3.
  if (card.finalPrice > 0) {
    maximum = std::min(maximum, std::min<int64_t>(kMallCountCap, balance / card.finalPrice));
  }
  card.maximum = int32_t(maximum);
  card.canBuy = (!limited || !ended) && e.discount <= 100 && maximum > 0;
  card.stateText.clear();
  if (limited && ended) {
    card.stateText = U"Terminada";
  } else if (e.stock == 0) {
    card.stateText = U"Agotado";
  } else if (card.finalPrice > balance) {
    card.stateText = U"Sin monedas";
  }
  // The chosen count lives in the mall by entry id, as cards are refilled each frame. It is cut to
  // what can be bought now and stored back: 5 chosen with a maximum of 3 becomes 3 and stays 3
  // when the maximum rises. A maximum of 0 still shows 1, and canBuy bars the purchase.
  int32_t& stored = m.chosenCounts[e.id];
  if (card.stackable && stored >= 1) {
    card.count = maximum < 2 ? 1 : int32_t(std::min<int64_t>(maximum, stored));
  } else {
    card.count = 1;
  }
  stored = card.count;
}

ItemMallView::Log BuildLog(const r6net::ItemShopLog& r, const ItemMallInputs& in) {
  ItemMallView::Log log;
  if (const r6m::ItemInfo* info = InfoOf(in, r.vnum)) {
    log.slot = {info->icon, std::clamp(info->size, 1, 3),
                int32_t(std::clamp<uint32_t>(r.count, 1, uint32_t(INT32_MAX)))};
  }
  log.itemName = NameOf(in, r.vnum);
  log.rawDate = r6m::DecodeCp1252(r.date);
  log.countText = r6m::DecimalText(r.count);
  log.priceText = Dotted(r.price) + U" Coins";
  log.account = r6m::DecodeCp1252(r.buyerName);
  log.ip = r6m::DecodeCp1252(r.text16);
  log.date = MallDate(r.date);
  log.price = Dotted(r.price);
  return log;
}

// The entries of the current tab, each once.
std::vector<const Entry*> Select(const ItemMallView& v, const Catalogue& cat,
                                 const ItemMallInputs& in) {
  // The pointers aim into the snapshot's catalogue and hold only while it is unchanged;
  // UpdateItemMall uses them up within its call.
  std::vector<const Entry*> out;
  switch (v.tab) {
    case 0: {
      // Popular entries, then the other offers, then the other new ones;
      // each entry once, in catalogue order within its group.
      std::vector<const Entry*> offers, fresh;
      ForEachEntry(cat, [&](const Entry& e) {
        if (Popular(e)) {
          out.push_back(&e);
        } else if (Offer(e)) {
          offers.push_back(&e);
        } else if (Fresh(e, in.serverNow)) {
          fresh.push_back(&e);
        }
      });
      out.insert(out.end(), offers.begin(), offers.end());
      out.insert(out.end(), fresh.begin(), fresh.end());
      // With nothing to feature, the tab shows the whole catalogue rather than an empty page.
      if (out.empty()) ForEachEntry(cat, [&](const Entry& e) { out.push_back(&e); });
      break;
    }
    case 1:
      if (auto it = cat.find(v.category); it != cat.end()) {
        for (const auto& [sub, list] : it->second) {
          if (v.subCategory >= 0 && sub != v.subCategory) continue;
          for (const Entry& e : list) out.push_back(&e);
        }
      }
      break;
    case 3:
      ForEachEntry(cat, [&](const Entry& e) {
        if (Popular(e)) out.push_back(&e);
      });
      // Stable, so entries of equal popularity keep catalogue order and don't swap between frames.
      std::stable_sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) {
        return int32_t(a->popularity) < int32_t(b->popularity);
      });
      break;
    case 4:
      ForEachEntry(cat, [&](const Entry& e) {
        if (Offer(e)) out.push_back(&e);
      });
      break;
    case 6: {
      // Only the search text is lowered up front; `same` lowers the name's side. An item without a
      // known name matches no typed text, since the "Objeto" fallback isn't searched.
      const std::u32string wanted = MallLowered(v.searchText);
      // Compared lowering on the fly: no lowered copy of every name each frame.
      const auto same = [](char32_t a, char32_t b) { return LowerOne(a) == b; };
      ForEachEntry(cat, [&](const Entry& e) {
        const std::u32string name = in.itemName ? in.itemName(e.vnum) : U"";
        if (wanted.empty() ||
            std::search(name.begin(), name.end(), wanted.begin(), wanted.end(), same) !=
                name.end()) {
          out.push_back(&e);
        }
      });
      break;
    }
    default:
      break;
  }
  return out;
}

std::u32string StatusText(const ItemMall& m, const r6m::WindowContext& c, double now) {
  const ItemMallView& v = m.view;
  if (!v.loaded) {
    // A request time of 0 means none was sent, so no timeout is reported.
    if (m.catalogueRequestTime > 0 && now - m.catalogueRequestTime > kMallAnswerWait) {
      return U"El servidor no respondió a la tienda";
    }
    return U"Cargando artículos del servidor...";
  }
  if (v.tab == 5) return U"";
  if (v.tab == 2) {
    if (!v.history.empty()) return U"";
    const int32_t counter = c.snapshot ? c.snapshot->itemShopLogRevision : 0;
    // The request is pending until the log revision passes the one noted when it was sent.
    if (m.historyRequested && counter <= m.historyCounterAtRequest) {
      return now - m.historyRequestTime > kMallAnswerWait ? U"El servidor no respondió al historial"
                                                          : U"Cargando historial...";
    }
    return U"No hay compras registradas";
  }
  return v.cards.empty() ? U"No hay artículos aquí" : U"";
}

// Reads a decimal int after optional blanks; false when none fits.
bool ReadInt(const char*& p, const char* end, int& value) {
  while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
  // from_chars takes neither blanks nor a plus sign, so both are skipped by hand.
  if (p < end && *p == '+') ++p;
  const auto [next, ec] = std::from_chars(p, end, value);
  if (ec != std::errc()) return false;
  p = next;
  return true;
}

}  // namespace

std::u32string Dotted(int64_t value) {
  std::u32string out;
  AppendDotted(out, value);
  return out;
}

std::u32string ItemMallCategoryName(int32_t id, bool desktop) {
  static const std::map<int32_t, std::pair<const char32_t*, const char32_t*>> names = {
      {0, {U"Ofertas", U"Ofertas"}},
      {1, {U"Especiales", U"Objetos Especiales"}},
      {2, {U"Cosméticos", U"Cosméticos"}},
      {3, {U"Mascotas/Monturas", U"Mascotas y Monturas"}},
      {4, {U"Mazmorras", U"Mazmorras"}},
      {5, {U"Mejoras", U"Reforzar Atuendos"}},
      {6, {U"Alquimia", U"Alquimia"}},
      {7, {U"Equipamiento", U"Equipamiento"}},
  };
  if (auto it = names.find(id); it != names.end()) {
    return desktop ? it->second.second : it->second.first;
  }
  // Ids count from 0 but the fallback name from 1: id 8 becomes "Categoría 9". Widened first, as
  // adding 1 to the largest int32_t would overflow.
  return r6m::AppText(U"Categoría ") + r6m::DecimalText(int64_t(id) + 1);
}

std::u32string ItemMallSubCategoryName(int32_t category, int32_t sub) {
  if (const Short* s = FindSub(category, sub)) return s->name;
  return r6m::AppText(U"Grupo ") + r6m::DecimalText(int64_t(sub) + 1);
}

std::u32string ItemMallGroupTitle(int32_t category, int32_t sub) {
  if (const Short* s = FindSub(category, sub); s && s->title) return s->title;
  return ItemMallSubCategoryName(category, sub);
}

std::u32string MallLowered(std::u32string text) {
  for (char32_t& ch : text) ch = LowerOne(ch);
  return text;
}

int64_t MallFinalPrice(int64_t listPrice, uint8_t discount) {
  const int64_t list = std::max<int64_t>(listPrice, 0);
  if (discount < 1 || discount > 100) return list;
  const int64_t keep = 100 - discount;
  // Splitting off the last two digits avoids multiplying the full price, which could overflow, and
  // still rounds down: 1999 at 15% off gives 19 * 85 = 1615 plus 99 * 85 / 100 = 84, so 1699.
  return list / 100 * keep + list % 100 * keep / 100;
}

int64_t MallTotal(int64_t price, int32_t count) {
  const int64_t n = std::max<int64_t>(count, 1);
  // Compares by division so the product below can't overflow; a total too large stops at kMax
  // instead of wrapping to a small or negative price.
  if (price > kMax / n) return kMax;
  return std::max<int64_t>(price, 0) * n;
}

// Reorders "year-month-day hour:minute:second" into "day/month/year hour:minute". All six numbers
// must be present, the seconds too although they aren't shown; a missing one or a wrong separator
// gives "None". Ranges aren't checked, and text after the seconds is ignored.
std::u32string MallDate(const std::string& raw) {
  const char* p = raw.data();
  const char* end = p + raw.size();
  int f[6] = {};
  const char seps[5] = {'-', '-', ' ', ':', ':'};
  for (int i = 0; i < 6; ++i) {
    if (!ReadInt(p, end, f[i])) return U"None";
    if (i == 5) break;
    // The blank is only checked, not consumed: ReadInt skips it, and further blanks, before the
    // hour.
    if (seps[i] == ' ') {
      if (p >= end || (*p != ' ' && *p != '\t')) return U"None";
    } else {
      if (p >= end || *p != seps[i]) return U"None";
      ++p;
    }
  }
  char text[96];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", f[2], f[1], f[0], f[3], f[4]);
  return Ascii(text);
}

std::u32string MallTimeLeft(int64_t s) {
  char text[96];
  // Below one day the seconds show, from there on the days: 86399 gives "23h 59m 59s" and 90061
  // gives "1d 1h 1m".
  if (s < 86400) {
    std::snprintf(text, sizeof text, "%lldh %lldm %llds", (long long)(s / 3600 % 24),
                  (long long)(s / 60 % 60), (long long)(s % 60));
  } else {
    std::snprintf(text, sizeof text, "%lldd %lldh %lldm", (long long)(s / 86400),
                  (long long)(s / 3600 % 24), (long long)(s / 60 % 60));
  }
  return Ascii(text);
}

// Opens on tab 0 and asks for the catalogue once; while none has arrived, a new opening asks
// again. The command carries the value of the catalogue held, or -1 for none.
void OpenItemMall(ItemMall& m, const r6m::WindowContext& c, double now) {
  m.view.open = true;
  m.view.tab = 0;
  m.view.cardScroll = 0;
  const bool loaded = c.snapshot && c.snapshot->itemShopLoaded;
  if (!loaded) m.catalogueRequested = false;
  if (!c.snapshot || c.snapshot->itemShopLogRevision == 0) m.historyRequested = false;
  if (m.catalogueRequested) return;
  r6m::SendCommand(c, "/ishop data " +
                          std::to_string(loaded ? c.snapshot->itemShopValue : int32_t(-1)));
  m.catalogueRequested = true;
  m.catalogueRequestTime = now;
}

// SetDragonCoin's amount counts only while the snapshot's coins equal those noted with it; once
// they change, the amount is dropped for good. Noted 500 with an amount of 450 gives 450; when the
// snapshot moves to 430, the balance is 430.
int64_t MallBalance(ItemMall& m, const r6m::WindowContext& c) {
  const int64_t world = c.snapshot ? c.snapshot->itemShopCoins : 0;
  int64_t balance = world;
  if (m.dragonCoins >= 0) {
    if (world != m.dragonCoinsWorld) {
      m.dragonCoins = -1;
    } else {
      balance = m.dragonCoins;
    }
  }
  return std::max<int64_t>(balance, 0);
}

// Rebuilds the view in dependency order: balance, categories, a valid tab and sub-category, the
// cards these select, the scroll limits, and last the status, which reads the finished lists. Row
// counts come from the last drawing.
void UpdateItemMall(ItemMall& m, const r6m::WindowContext& c, const ItemMallInputs& in,
                    double now) {
  ItemMallView& v = m.view;
  // Runs before the open check, so the wheel's tick goes on with the mall closed.
  TickWheel(m, c, now);
  if (!v.open) return;
  static const Catalogue kNone;
  const Catalogue& cat = c.snapshot ? c.snapshot->itemShopItems : kNone;
  const int64_t balance = MallBalance(m, c);
  v.loaded = c.snapshot && c.snapshot->itemShopLoaded;
  v.coinText = Dotted(balance);
  v.coinLine = v.coinText + r6m::AppText(U" Monedas Dragón");
  FillWheel(m, c, in, balance);

  v.categories.clear();
  v.categoryGroups.clear();
  for (const auto& [id, subs] : cat) {
    v.categories.push_back({id, ItemMallCategoryName(id, in.desktop)});
    std::vector<ItemMallView::Tab> group;
    for (const auto& [sub, list] : subs) {
      if (!list.empty()) group.push_back({sub, ItemMallGroupTitle(id, sub)});
    }
    v.categoryGroups.push_back(std::move(group));
  }

  ItemMallButtons& b = m.buttons;
  // The tab is settled before Select uses it: an empty search or a category gone from the
  // catalogue returns to tab 0, and `selected` is dereferenced below only for a category that
  // exists.
  if (v.tab == 6 && v.searchText.empty()) v.tab = 0;
  const int32_t rows = b.categoryRowsShown > 0 ? b.categoryRowsShown : 8;
  v.categoryScroll = v.categoryScroll < 0
                         ? 0
                         : std::min(v.categoryScroll,
                                    std::max(0, int32_t(v.categories.size()) - rows));
  const auto selected = cat.find(v.category);
  if (v.tab == 1 && selected == cat.end()) v.tab = 0;
  v.subTabs.clear();
  if (v.tab == 1) {
    v.subTabs.push_back({-1, U"Todo"});
    for (const auto& [sub, list] : selected->second) {
      if (!list.empty()) v.subTabs.push_back({sub, ItemMallSubCategoryName(v.category, sub)});
    }
    const bool known = std::any_of(v.subTabs.begin(), v.subTabs.end(),
                                   [&](const ItemMallView::Tab& t) { return t.id == v.subCategory; });
    if (v.subCategory >= 0 && !known) v.subCategory = -1;
  }

  const std::vector<const Entry*> shown = Select(v, cat, in);
  v.cards.resize(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) FillCard(v.cards[i], m, *shown[i], in, balance);
  // Three cards a row, rounded up: 7 cards make 3 rows, and with 2 rows a page the scroll stops at
  // 1.
  const int32_t cardRows = int32_t((v.cards.size() + 2) / 3);
  v.cardScroll = v.cardScroll < 0
                     ? 0
                     : std::min(v.cardScroll,
                                std::max(0, cardRows - std::max(b.goodsRowsPerPage, 1)));

  const int32_t counter = c.snapshot ? c.snapshot->itemShopLogRevision : 0;
  // Logs are sorted and turned to text only when the revision changes, not each frame.
  if (m.builtHistoryCounter != counter) {
    std::vector<const r6net::ItemShopLog*> logs;
    if (c.snapshot) {
      for (const r6net::ItemShopLog& r : c.snapshot->itemShopLog) logs.push_back(&r);
    }
    std::stable_sort(logs.begin(), logs.end(), [](const auto* a, const auto* b) {
      // Dates compare as text, which puts the newest first when they are written year first with
      // padded numbers; value72 breaks ties, higher first.
      if (a->date != b->date) return a->date > b->date;
      return a->value72 > b->value72;
    });
    v.history.clear();
    for (const auto* r : logs) v.history.push_back(BuildLog(*r, in));
    m.builtHistoryCounter = counter;
  }
  v.historyScroll =
      v.historyScroll < 0
          ? 0
          : std::min(v.historyScroll, std::max(0, int32_t(v.history.size()) -
                                                      std::max(b.historyRowsPerPage, 1)));
  v.statusText = StatusText(m, c, now);
}

void ItemMallCommand(ItemMall& m, const r6m::WindowContext& c, const std::string& word,
                     std::istream& in) {
  if (word == "SetWheelItemData") {
    m.wheelItems.clear();
    // "101|5#102|1" gives (101, 5) and (102, 1); a piece without '|' is skipped.
    for (const std::string& piece : r6m::SplitText(r6m::ReadArg<std::string>(in, {}), '#')) {
      const size_t bar = piece.find('|');
      if (bar == std::string::npos) continue;
      const uint32_t item = uint32_t(r6m::LeadingInt(piece.substr(0, bar)));
      m.wheelItems.emplace_back(item, r6m::LeadingInt(piece.substr(bar + 1)));
    }
  } else if (word == "GetWheelGiftData") {
    in >> m.wheelGiftItem;
    in >> m.wheelGiftCount;
  } else if (word == "SetDragonCoin") {
    in >> m.dragonCoins;
    if (c.snapshot) m.dragonCoinsWorld = c.snapshot->itemShopCoins;
  }
}

void UpdateItemMallTip(ItemMall& m, const r6m::WindowContext& c, const ItemMallInputs& in) {
  m.tooltipLines.clear();
  m.tooltipWidth = 0;
  m.tooltipLook = false;
  const ItemMallView& v = m.view;
  if (!v.open) return;
  const ItemMallButtons& b = m.buttons;
  if (in.desktop && c.hud) {
    // Desktop takes the card under the pointer anew on each call; touch keeps the earlier choice.
    m.selectedCard = 0;
    for (size_t i = 0; i < b.cardBoxes.size() && i < b.cardIndices.size(); ++i) {
      const int32_t k = b.cardIndices[i];
      // The boxes date from the last drawing and the cards may have been rebuilt since, so the
      // index is checked before use.
      if (k >= 0 && size_t(k) < v.cards.size() &&
          r6m::BoxHolds(b.cardBoxes[i], c.hud->pointerX, c.hud->pointerY)) {
        m.selectedCard = v.cards[size_t(k)].entryId;
      }
    }
  }
  const auto card = std::find_if(v.cards.begin(), v.cards.end(), [&](const ItemMallView::Card& k) {
    return k.entryId == m.selectedCard;
  });
  // The card has left the current tab: the selection goes too, so it can't come back by itself
  // when the tab returns.
  if (card == v.cards.end()) {
    m.selectedCard = 0;
    return;
  }
  // The preview covers the mall: its card tooltip waits.
  if (!in.player || in.previewOpen) return;
  m.tooltipLook = in.itemInfo && HasItemLook(in.itemInfo(card->vnum));
  r6net::InventoryItem item;
  item.vnum = card->vnum;
  item.count = uint32_t(std::max(card->count, 1));
  // A copy, so the mark for a mall card stays out of the caller's context.
  r6m::TooltipContext context = in.tooltip;
  context.mallCard = 1;
  r6m::ItemTooltip(context, item, in.player->level, in.player->affectFlags, m.tooltipLines,
                   m.tooltipWidth, false);
}

}  // namespace r6app
