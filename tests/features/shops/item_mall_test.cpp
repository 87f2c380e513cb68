// The item mall's model: number and date texts, cards from catalogue
// entries, tab selection, history, status texts, opening and presses with the
// purchase question.
#include "features/shops/item_mall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/held_presses.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "features/shops/shops_state.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/features/shops/buy_question.h"
#include "tests/support/run_process.h"
#include "tests/support/utf8_text.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"

namespace {

using Entry = r6net::ItemShopItem;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
// A fixed server clock keeps end and added times reproducible; entries hold them as 32-bit
// seconds, in which this value plus the offsets used here fits.
constexpr int64_t kServerNow = 1700000000;

// The oracle's answer to each question line, in order.
std::vector<std::string> Oracle(const std::string& questions) {
  // All questions go to one Python run, and answer i belongs to question i. The exit code is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value; callers
  // compare the line count before they index the result.
  const r6test::ProcessResult r =
      r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/mall_oracle.py", {}, questions);
  EXPECT_EQ(r.exitCode, 0);
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ItemMallText, DottedMatchesPythonOverTheWholeRange) {
  // The values sit on both sides of each new group of three digits, with both signs. kMin matters
  // most: its positive counterpart does not fit in int64_t, so formatting by negating first would
  // overflow.
  std::vector<int64_t> values = {0,     1,      -1,      999,         1000,       -1000,
                                 25000, -25000, 1234567, 100000,      999999,     1000000,
                                 kMax,  kMin,   kMin + 1, kMax - 1,   -999,       -1000000};
  // The fixed seed gives the same 200 values on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 200; ++i) values.push_back(int64_t(random()));
  std::string questions;
  for (int64_t v : values) questions += "dotted " + std::to_string(v) + "\n";
  const std::vector<std::string> expected = Oracle(questions);
  ASSERT_EQ(expected.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(r6test::Utf8(r6app::Dotted(values[i])), expected[i]) << values[i];
  }
}

TEST(ItemMallText, TimeLeftMatchesDivmod) {
  const std::vector<int64_t> seconds = {0, 1, 59, 60, 3599, 3661, 86399, 86400, 90061, 1000000};
  std::string questions;
  for (int64_t s : seconds) questions += "time " + std::to_string(s) + "\n";
  const std::vector<std::string> expected = Oracle(questions);
  ASSERT_EQ(expected.size(), seconds.size());
  for (size_t i = 0; i < seconds.size(); ++i) {
    EXPECT_EQ(r6test::Utf8(r6app::MallTimeLeft(seconds[i])), expected[i]) << seconds[i];
  }
  // 90061 is 86400 + 3600 + 60 + 1: once there are days the seconds are dropped. 3661 has no days
  // and keeps them. These literals pin the format without relying on the Python side.
  EXPECT_EQ(r6app::MallTimeLeft(90061), U"1d 1h 1m");
  EXPECT_EQ(r6app::MallTimeLeft(3661), U"1h 1m 1s");
}

TEST(ItemMallText, DatesReadOnlyWhenSixNumbersFit) {
  struct Case {
    const char* raw;
    const char32_t* shown;
  };
  // All six numbers are required even though the seconds are not shown, so a date without them, or
  // with seconds too large for an int, gives "None". Single digits are accepted and padded to two.
  for (const Case& c : {Case{"2024-05-01 13:45:10", U"01/05/2024 13:45"},
                        Case{"2024-5-1 3:4:5", U"01/05/2024 03:04"},
                        Case{"2024-05-01 13:45", U"None"},
                        Case{"garbage", U"None"},
                        Case{"", U"None"},
                        Case{"2024/05/01 13:45:10", U"None"},
                        // A number past the int range has no value: not a date.
                        Case{"2024-05-99999999999999999999 13:45:10", U"None"},
                        Case{"2024-05-01 13:45:99999999999999999999", U"None"}}) {
    EXPECT_EQ(r6app::MallDate(c.raw), c.shown) << c.raw;
  }
}

TEST(ItemMallText, PricesAndTotalsNeverOverflow) {
  EXPECT_EQ(r6app::MallFinalPrice(1000, 20), 800);
  // 199 * 50 / 100 is 99.5, and the half is cut off, not rounded up.
  EXPECT_EQ(r6app::MallFinalPrice(199, 50), 99);
  // kMax * 99 would overflow, so the expected value is built from the quotient and the remainder
  // of kMax / 100. The result is the same as the exact product cut to a whole number.
  EXPECT_EQ(r6app::MallFinalPrice(kMax, 1), kMax / 100 * 99 + kMax % 100 * 99 / 100);
  EXPECT_EQ(r6app::MallFinalPrice(kMax, 0), kMax);
  // A negative price counts as 0, and a discount above 100 is ignored, which leaves the list price
  // instead of a negative one.
  EXPECT_EQ(r6app::MallFinalPrice(-5, 20), 0);
  EXPECT_EQ(r6app::MallFinalPrice(1000, 150), 1000);
  EXPECT_EQ(r6app::MallTotal(10, 3), 30);
  // kMax / 2 + 1 is 2^62, and twice that is 2^63, one more than int64_t can hold. The total stops
  // at kMax instead of wrapping to a negative number.
  EXPECT_EQ(r6app::MallTotal(kMax / 2 + 1, 2), kMax);
  EXPECT_EQ(r6app::MallTotal(kMax, 20), kMax);
  EXPECT_EQ(r6app::MallTotal(kMax, 1), kMax);
}

TEST(ItemMallText, NamesAndLowering) {
  EXPECT_EQ(r6app::ItemMallCategoryName(1, false), U"Especiales");
  EXPECT_EQ(r6app::ItemMallCategoryName(1, true), U"Objetos Especiales");
  // Ids without a name of their own get a number counted from 1, so category 8 reads "Categoría 9"
  // and sub-category 4 reads "Grupo 5".
  EXPECT_EQ(r6app::ItemMallCategoryName(8, true), U"Categoría 9");
  EXPECT_EQ(r6app::ItemMallSubCategoryName(2, 1), U"Atuendos hombre");
  EXPECT_EQ(r6app::ItemMallGroupTitle(2, 1), U"Atuendos hombre");
  EXPECT_EQ(r6app::ItemMallGroupTitle(3, 1), U"Mascotas leveables");
  EXPECT_EQ(r6app::ItemMallSubCategoryName(9, 4), U"Grupo 5");
  // The multiplication sign lies among the accented capitals in Latin-1 but has no small form, so
  // it must stay. U+0178 is outside that range and is left as it is too.
  EXPECT_EQ(r6app::MallLowered(U"PEÑA ÀÞ×\u0178Z"), U"peña àþ×\u0178z");
}

// Runs the model without drawing. Tests put a catalogue into the snapshot, Update turns it into
// the view, and Press hands over a button box as if it had been touched. Since nothing is drawn,
// the tests lay out the boxes themselves.
class ItemMallTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    in.serverNow = kServerNow;
    // An empty string stands for an unknown name; the card then falls back to "Objeto" and the
    // item's number.
    in.itemName = [this](uint32_t vnum) {
      auto it = names.find(vnum);
      if (it != names.end()) return it->second;
      return std::u32string();
    };
    // The pointer leads into the map, where entries keep their address while others are added.
    // Unknown items give nullptr, which the model has to accept.
    in.itemInfo = [this](uint32_t vnum) -> const r6m::ItemInfo* {
      auto it = infos.find(vnum);
      return it == infos.end() ? nullptr : &it->second;
    };
    snapshot.itemShopLoaded = true;
    snapshot.itemShopCoins = 1000;
  }
  // An entry with nothing special about it: rank 50 earns no popular badge, stock -1 means
  // unlimited, and the end and added times keep their defaults. Tests change just the field they
  // are about.
  Entry Make(uint32_t id, uint32_t vnum, int64_t price) {
    Entry e;
    e.id = id;
    e.vnum = vnum;
    e.price = price;
    e.popularity = 50;
    e.stock = -1;
    return e;
  }
  void Update() { r6app::UpdateItemMall(shops.mall, Context(), in, now); }
  void Open() {
    r6app::OpenItemMall(shops.mall, Context(), now);
    Update();
  }
  // Pass the box held in the buttons, not a copy. Many test boxes have equal coordinates, such as
  // buy, minus and plus, so a press can be recognised only by which box object it is.
  void Press(const r6m::Box& box) { r6app::PressItemMall(shops.mall, shops.preview, h.question, h, Context(), box, now); }
  const r6app::ItemMallView::Card& OnlyCard() {
    // EXPECT reports a wrong count but goes on, so at(0) is used: with no cards it throws and
    // fails the test instead of reading past the end.
    EXPECT_EQ(shops.mall.view.cards.size(), 1u);
    return shops.mall.view.cards.at(0);
  }
  // Card boxes as a drawing would leave them: one set per card.
  void LayCards() {
    // Needed again whenever an Update may have changed the number of cards, because cardIndices
    // ties each box to a position in view.cards.
    r6app::ItemMallButtons& b = shops.mall.buttons;
    const size_t n = shops.mall.view.cards.size();
    b.cardIndices.clear();
    for (size_t i = 0; i < n; ++i) b.cardIndices.push_back(int32_t(i));
    b.cardBoxes.assign(n, r6m::Box{0, 0, 10, 10});
    b.buyBoxes.assign(n, r6m::Box{0, 0, 5, 5});
    b.minusBoxes.assign(n, r6m::Box{0, 0, 5, 5});
    b.plusBoxes.assign(n, r6m::Box{0, 0, 5, 5});
  }

  r6app::ShopsState shops;
  r6m::HudState h;
  r6app::ItemMallInputs in;
  std::map<uint32_t, std::u32string> names;
  std::map<uint32_t, r6m::ItemInfo> infos;
};

TEST_F(ItemMallTest, CardsFollowDiscountStockBalanceAndTime) {
  r6m::ItemInfo stack;
  stack.icon = "icon/potion.tga";
  stack.size = 5;
  stack.flags = "ITEM_STACKABLE | ITEM_SLOW_QUERY";
  infos[27001] = stack;
  names[27001] = U"Poción";
  // One row is one entry with the balance and the chosen count, followed by what the card must
  // show. `maximum` is the most that can be bought at once, and `count` is the chosen number after
  // it was brought within 1 and that maximum.
  struct Case {
    const char* what;
    int64_t price;
    uint8_t discount;
    int32_t stock;
    int64_t balance;
    int32_t end;  // relative to now; 0: not limited
    int32_t chosen;
    int64_t finalPrice;
    const char32_t* priceText;
    const char32_t* oldPrice;
    int32_t discountField;
    int32_t maximum;
    bool canBuy;
    const char32_t* state;
    int32_t count;
  };
  // Plain: 1000 / 40 is 25, cut to the limit of 20, so a choice of 30 becomes 20. With a price of
  // 300 the balance allows 3. The free row has stock 5 and the 150 % row coins for 100, yet both
  // have a maximum of 1, so there the limit goes with the discount. When the maximum is 0 the
  // count still shows 1.
  const Case cases[] = {
      {"plain, unlimited", 40, 0, -1, 1000, 0, 30, 40, U"40 Coins", U"", 0, 20, true, U"", 20},
      {"balance limits", 300, 0, -1, 1000, 0, 30, 300, U"300 Coins", U"", 0, 3, true, U"", 3},
      {"stock 5", 10, 0, 5, 1000, 0, 9, 10, U"10 Coins", U"", 0, 5, true, U"", 5},
      {"sold out", 10, 0, 0, 1000, 0, 2, 10, U"10 Coins", U"", 0, 0, false, U"Agotado", 1},
      {"no coins", 2000, 0, -1, 1000, 0, 0, 2000, U"2.000 Coins", U"", 0, 0, false,
       U"Sin monedas", 1},
      {"20 % off", 1000, 20, -1, 1000, 0, 4, 800, U"800 Coins", U"1.000 (-20%)", 20, 1, true,
       U"", 1},
      {"free", 1000, 100, 5, 0, 0, 0, 0, U"0 Coins", U"1.000 (-100%)", 100, 1, true, U"", 1},
      {"150 %", 10, 150, -1, 1000, 0, 0, 10, U"10 Coins", U"", 0, 1, false, U"", 1},
      {"ended", 10, 0, -1, 1000, -5, 0, 10, U"10 Coins", U"", 0, 20, false, U"Terminada", 1},
      {"running", 10, 0, -1, 1000, 3661, 0, 10, U"10 Coins", U"", 0, 20, true, U"", 1},
      {"negative price", -50, 0, -1, 0, 0, 0, 0, U"0 Coins", U"", 0, 20, true, U"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entry e = Make(1, 27001, c.price);
    e.discount = c.discount;
    e.stock = c.stock;
    // An end time is set only for limited rows; the others keep the default, which means no time
    // limit.
    if (c.end != 0) e.endTime = uint32_t(kServerNow + c.end);
    snapshot.itemShopItems = {{0, {{0, {e}}}}};
    snapshot.itemShopCoins = c.balance;
    // Update writes the corrected count back, so the choice has to be set afresh for each row or
    // the previous row's result would carry over.
    shops.mall.chosenCounts[1] = c.chosen;
    shops.mall.view.open = true;
    Update();
    const r6app::ItemMallView::Card& card = OnlyCard();
    EXPECT_EQ(card.finalPrice, c.finalPrice);
    EXPECT_EQ(card.priceText, c.priceText);
    EXPECT_EQ(card.oldPriceText, c.oldPrice);
    EXPECT_EQ(card.discount, c.discountField);
    EXPECT_EQ(card.maximum, c.maximum);
    EXPECT_EQ(card.canBuy, c.canBuy);
    EXPECT_EQ(card.stateText, c.state);
    EXPECT_EQ(card.count, c.count);
    EXPECT_EQ(shops.mall.chosenCounts[1], c.count);
    EXPECT_EQ(card.slot.icon, "icon/potion.tga");
    // The item's size of 5 is cut to 3, the tallest slot a card shows.
    EXPECT_EQ(card.slot.height, 3);
    // The expected text adds a single digit to '0', so stocks in this table must stay below 10.
    // Neither unlimited nor sold-out entries show a stock line.
    EXPECT_EQ(card.stockText, c.stock > 0 ? U"Quedan " + std::u32string(1, U'0' + c.stock) : U"");
    // An end time already past shows zeros, not a negative time, while an entry without an end
    // shows nothing.
    EXPECT_EQ(card.timeText, c.end < 0 ? U"0h 0m 0s" : c.end > 0 ? U"1h 1m 1s" : U"");
  }
}

TEST_F(ItemMallTest, UnknownItemsAndBadges) {
  Entry popular = Make(1, 5, 10);
  popular.popularity = 0;
  Entry offerAndPopular = Make(2, 6, 10);
  offerAndPopular.popularity = 10;
  offerAndPopular.discount = 5;
  Entry fresh = Make(3, 7, 10);
  fresh.addedTime = uint32_t(kServerNow - 100);
  Entry none = Make(4, 8, 10);
  none.popularity = uint32_t(-1);  // a negative rank is not popular
  // 259200 seconds are three days. An entry added exactly that long ago no longer counts as new,
  // while the one added 100 seconds ago does.
  none.addedTime = uint32_t(kServerNow - 259200);
  snapshot.itemShopItems = {{0, {{0, {popular, offerAndPopular, fresh, none}}}}};
  shops.mall.view.open = true;
  // A category page lists its entries unfiltered and in catalogue order, so the cards can be
  // checked by position.
  shops.mall.view.tab = 1;
  shops.mall.view.category = 0;
  Update();
  const auto& cards = shops.mall.view.cards;
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards[0].name, U"Objeto 5");
  // No item info exists for these numbers, so the icon is empty, the slot count is 0 and the card
  // is not stackable.
  EXPECT_EQ(cards[0].slot.icon, "");
  EXPECT_EQ(cards[0].slot.count, 0);
  EXPECT_FALSE(cards[0].stackable);
  // First and second badge of each card. An offer takes the first badge ahead of popularity, but
  // the second badge leaves the offer out: the second entry has 2 and then 0. With no offer both
  // are the same.
  const int32_t badges[4][2] = {{0, 0}, {2, 0}, {1, 1}, {-1, -1}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(cards[i].badge, badges[i][0]) << i;
    EXPECT_EQ(cards[i].secondBadge, badges[i][1]) << i;
  }
}

TEST_F(ItemMallTest, TabsSelectTheirEntries) {
  Entry a = Make(1, 11, 10);  // plain
  Entry b = Make(2, 12, 10);
  b.popularity = 7;
  Entry c = Make(3, 13, 10);
  c.popularity = 2;
  Entry d = Make(4, 14, 10);
  d.endTime = uint32_t(kServerNow + 100);
  names = {{11, U"Espada"}, {12, U"Peña de fuego"}, {13, U"ARCO"}, {14, U"Escudo"}};
  // Category, then sub-category, then entries. Category 0 has an empty second list, and category 3
  // names sub-category 2 before 0, so the tests also show that lists are joined in order of id.
  snapshot.itemShopItems = {{0, {{0, {a}}, {1, {}}}}, {3, {{2, {b, d}}, {0, {c}}}}};
  auto ids = [&] {
    std::vector<uint32_t> out;
    for (const auto& card : shops.mall.view.cards) out.push_back(card.entryId);
    return out;
  };
  shops.mall.view.open = true;
  r6app::ItemMallView& v = shops.mall.view;
  v.tab = 0;
  Update();
  // Ranks 2 and 7 come first, lowest number leading, then entry 4 because its end time makes it an
  // offer. Entry 1 is neither popular, on offer nor new, so it is left out.
  EXPECT_EQ(ids(), (std::vector<uint32_t>{3, 2, 4})) << "popular, then offers";
  v.tab = 3;
  Update();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{3, 2})) << "by rank";
  v.tab = 4;
  Update();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{4}));
  v.tab = 1;
  v.category = 3;
  v.subCategory = -1;
  Update();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{3, 2, 4}));
  ASSERT_EQ(v.subTabs.size(), 3u);
  EXPECT_EQ(v.subTabs[0].label, U"Todo");
  EXPECT_EQ(v.subTabs[2].label, U"Mascotas");
  v.subCategory = 2;
  Update();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{2, 4}));
  // A sub-category that no longer exists falls back to -1, which lists the whole category, instead
  // of leaving an empty page.
  v.subCategory = 9;  // gone: all
  Update();
  EXPECT_EQ(v.subCategory, -1);
  v.category = 0;  // only empty lists past the first
  Update();
  EXPECT_EQ(v.subTabs.size(), 2u);
  ASSERT_EQ(v.categoryGroups.size(), 2u);
  EXPECT_EQ(v.categoryGroups[0].size(), 1u) << "the empty sub-category has no group tab";
  // A category missing from the catalogue sends the player back to the home tab, as does an empty
  // search text on tab 6 further down.
  v.category = 5;  // not in the catalogue
  Update();
  EXPECT_EQ(v.tab, 0);
  v.tab = 6;
  v.searchText = U"PEÑA";
  Update();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{2}));
  v.searchText = U"arco";
  Update();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{3}));
  v.searchText.clear();
  Update();
  EXPECT_EQ(v.tab, 0);
  // A home tab with nothing popular, on offer or new lists everything.
  snapshot.itemShopItems = {{0, {{0, {a}}}}, {1, {{0, {Make(9, 19, 5)}}}}};
  Update();
  EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 9}));
}

TEST_F(ItemMallTest, ScrollsAreBounded) {
  std::vector<Entry> list;
  for (uint32_t i = 1; i <= 10; ++i) list.push_back(Make(i, 100 + i, 1));
  snapshot.itemShopItems = {{0, {{0, list}}}};
  r6app::ItemMallView& v = shops.mall.view;
  v.open = true;
  v.cardScroll = 50;
  v.categoryScroll = 7;
  v.historyScroll = -3;
  // This number normally comes from the drawing. Ten cards in rows of three need four rows, so
  // with two visible the last allowed start is row 2. The single category and the empty history
  // allow no scrolling at all.
  shops.mall.buttons.goodsRowsPerPage = 2;
  Update();
  EXPECT_EQ(v.cardScroll, 2) << "ceil(10 / 3) - 2";
  EXPECT_EQ(v.categoryScroll, 0);
  EXPECT_EQ(v.historyScroll, 0);
  v.cardScroll = -1;
  Update();
  EXPECT_EQ(v.cardScroll, 0);
}

TEST_F(ItemMallTest, HistoryNewestFirstWithItsDates) {
  auto log = [](const char* date, uint32_t number, uint32_t count, int64_t price) {
    r6net::ItemShopLog l;
    l.date = date;
    l.value72 = number;
    l.vnum = 5;
    l.count = count;
    l.price = price;
    // Account names arrive in a single-byte code page: the byte F1 has to come out as ñ.
    l.buyerName = "cuenta\xF1";
    l.text16 = "10.0.0.1";
    return l;
  };
  // Rows are sorted by the raw date text, newest first, and an equal date is decided by the higher
  // number, so entry 7 stands above entry 1. The kMin price checks that the lowest number can be
  // shown.
  snapshot.itemShopLog = {log("2024-05-01 13:45:10", 1, 0, 1500),
                          log("2024-05-02 09:00:00", 2, 3, 10),
                          log("2024-05-01 13:45:10", 7, 1, kMin), log("basura", 3, 1, 1)};
  snapshot.itemShopLogRevision = 1;
  infos[5].icon = "icon/x.tga";
  infos[5].size = 2;
  shops.mall.view.open = true;
  Update();
  // A reference to the view's own list, so the checks after later updates see its new contents.
  const auto& rows = shops.mall.view.history;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].date, U"None");  // "b" sorts after the digits
  EXPECT_EQ(rows[1].date, U"02/05/2024 09:00");
  EXPECT_EQ(rows[2].price, U"-9.223.372.036.854.775.808") << "entry 7 before entry 1";
  EXPECT_EQ(rows[3].date, U"01/05/2024 13:45");
  EXPECT_EQ(rows[3].priceText, U"1.500 Coins");
  EXPECT_EQ(rows[3].slot.count, 1) << "a count of 0 shows 1";
  // The two fields differ on purpose: the slot draws at least one item, while the text repeats the
  // count from the log.
  EXPECT_EQ(rows[3].countText, U"0");
  EXPECT_EQ(rows[3].account, U"cuentañ");
  EXPECT_EQ(rows[3].ip, U"10.0.0.1");
  // Rebuilt only when the counter moves.
  snapshot.itemShopLog.clear();
  Update();
  EXPECT_EQ(rows.size(), 4u);
  snapshot.itemShopLogRevision = 2;
  Update();
  EXPECT_TRUE(rows.empty());
}

TEST_F(ItemMallTest, StatusTextsWaitTenSeconds) {
  snapshot.itemShopLoaded = false;
  Open();
  EXPECT_EQ(shops.mall.view.statusText, U"Cargando artículos del servidor...");
  // The limit itself still counts as waiting: at exactly 10 seconds the loading text stays, and at
  // 10.5 the missing answer is reported.
  now += 10;
  Update();
  EXPECT_EQ(shops.mall.view.statusText, U"Cargando artículos del servidor...");
  now += 0.5;
  Update();
  EXPECT_EQ(shops.mall.view.statusText, U"El servidor no respondió a la tienda");
  snapshot.itemShopLoaded = true;
  Update();
  EXPECT_EQ(shops.mall.view.statusText, U"No hay artículos aquí");
  shops.mall.buttons.purchasesTab = {1, 1, 1, 1};
  // Pressing the tab starts a separate wait for the history, counted from this moment and not from
  // the opening of the mall.
  Press(shops.mall.buttons.purchasesTab);
  Update();
  EXPECT_EQ(shops.mall.view.statusText, U"Cargando historial...");
  now += 10.5;
  Update();
  EXPECT_EQ(shops.mall.view.statusText, U"El servidor no respondió al historial");
  // The revision counter tells an answered request from a silent server; the empty log list looks
  // the same in both cases.
  ++snapshot.itemShopLogRevision;  // an answer without purchases
  Update();
  EXPECT_EQ(shops.mall.view.statusText, U"No hay compras registradas");
  shops.mall.view.tab = 5;
  Update();
  EXPECT_EQ(shops.mall.view.statusText, U"");
}

TEST_F(ItemMallTest, OpeningAsksForTheCatalogueUntilOneArrived) {
  snapshot.itemShopLoaded = false;
  Open();
  // Sent hands over the lines since its last call and empties them, which is why the second
  // opening below again shows a single line.
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop data -1"});
  shops.mall.view.tab = 4;
  shops.mall.view.cardScroll = 3;
  Open();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop data -1"}) << "still missing: asked again";
  EXPECT_EQ(shops.mall.view.tab, 0);
  EXPECT_EQ(shops.mall.view.cardScroll, 0);
  snapshot.itemShopLoaded = true;
  snapshot.itemShopValue = 17;
  Open();
  EXPECT_TRUE(Sent().empty()) << "arrived after the last request: not asked again";
  // With the flag cleared, opening asks again even though a catalogue is loaded. The request then
  // carries the snapshot's value 17, where an unloaded mall sends -1.
  shops.mall.catalogueRequested = false;
  Open();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop data 17"});
}

TEST_F(ItemMallTest, CoinOverrideLastsWhileTheWorldBalanceStays) {
  snapshot.itemShopCoins = 500;
  // The override holds only while the snapshot's balance equals dragonCoinsWorld. The change to
  // -40 drops it, setting it to -1, so going back to 500 later shows 500 and does not revive the
  // old amount. A negative balance is shown as 0.
  shops.mall.dragonCoins = 1234567;
  shops.mall.dragonCoinsWorld = 500;
  shops.mall.view.open = true;
  Update();
  EXPECT_EQ(shops.mall.view.coinText, U"1.234.567");
  EXPECT_EQ(shops.mall.view.coinLine, U"1.234.567 Monedas Dragón");
  snapshot.itemShopCoins = -40;
  Update();
  EXPECT_EQ(shops.mall.view.coinText, U"0");
  EXPECT_EQ(shops.mall.dragonCoins, -1);
  snapshot.itemShopCoins = 500;
  Update();
  EXPECT_EQ(shops.mall.view.coinText, U"500") << "discarded for good";
}

// " por " lies between the name and the total: translated before joining.
TEST_F(ItemMallTest, TheBuyQuestionIsTranslatedWhole) {
  infos[27001].flags = "ITEM_STACKABLE";
  names[27001] = U"Poción";
  snapshot.itemShopItems = {{0, {{0, {Make(3000000000u, 27001, 1000)}}}}};
  snapshot.itemShopCoins = 100000;
  // The id is above the largest signed 32-bit number, so it has to be kept and sent as unsigned.
  shops.mall.chosenCounts[3000000000u] = 2;
  shops.mall.view.open = true;
  r6test::ExpectBuyQuestions(h.question,
                             {{"en", U"Buy Poción x2 for 2.000 Coins?"},
                              {"de", U"Kaufen: Poción x2 für 2.000 Coins?"},
                              {"es", U"¿Comprar Poción x2 por 2.000 Coins?"}},
                             [&] {
                               // The order matters: Update creates the card, LayCards gives it a
                               // box, and only then is there something to press.
                               Update();
                               LayCards();
                               Press(shops.mall.buttons.buyBoxes[0]);
                             });
}

TEST_F(ItemMallTest, BuyingAsksWithTheSentLinesTotal) {
  infos[27001].flags = "ITEM_STACKABLE";
  names[27001] = U"Poción";
  // Two at kMax / 2 cost kMax - 1, the largest even total that fits, and the balance of kMax just
  // allows that count. Both the total and the maximum are thus tested at the edge of the range.
  snapshot.itemShopItems = {{0, {{0, {Make(3000000000u, 27001, kMax / 2)}}}}};
  snapshot.itemShopCoins = kMax;
  shops.mall.chosenCounts[3000000000u] = 2;
  shops.mall.view.open = true;
  Update();
  LayCards();
  r6app::ItemMallButtons& b = shops.mall.buttons;
  Press(b.buyBoxes[0]);
  ASSERT_TRUE(h.question.view.open);
  EXPECT_EQ(h.question.view.text, U"¿Comprar Poción x2 por 9.223.372.036.854.775.806 Coins?");
  // The count changes after the question: the line keeps the asked one.
  Press(b.minusBoxes[0]);
  Update();
  EXPECT_EQ(shops.mall.view.cards[0].count, 1);
  // The question keeps the id and count it was asked with, so the player buys what the text said
  // even if the card changed meanwhile.
  h.question.onYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop buy 3000000000 2"});
  LayCards();
  Press(b.minusBoxes[0]);
  EXPECT_EQ(shops.mall.chosenCounts[3000000000u], 1) << "never below 1";
  Press(b.buyBoxes[0]);
  EXPECT_EQ(h.question.view.text, U"¿Comprar Poción por 4.611.686.018.427.387.903 Coins?");
  // Plus past the maximum is lowered by the next update.
  snapshot.itemShopItems = {{0, {{0, {Make(3000000000u, 27001, 1)}}}}};
  // Three coins at a price of 1 allow three items. Each plus may go one past that, and the
  // following Update brings it back, so five presses end at 3.
  snapshot.itemShopCoins = 3;
  Update();
  LayCards();
  for (int i = 0; i < 5; ++i) {
    Press(b.plusBoxes[0]);
    Update();
    LayCards();
  }
  EXPECT_EQ(shops.mall.view.cards[0].count, 3);
  // A card that cannot be bought asks nothing.
  h.question = {};
  // The old question was cleared first; otherwise the check below could see the one still open
  // from the earlier press.
  snapshot.itemShopCoins = 0;
  Update();
  LayCards();
  Press(b.buyBoxes[0]);
  EXPECT_FALSE(h.question.view.open);
}

TEST_F(ItemMallTest, PressesOnTabsCategoriesAndCards) {
  snapshot.itemShopItems = {{2, {{1, {Make(1, 11, 1)}}, {4, {Make(2, 12, 1)}}}},
                            {5, {{0, {Make(3, 13, 1)}}}}};
  Open();
  Sent();
  r6app::ItemMall& m = shops.mall;
  r6app::ItemMallButtons& b = m.buttons;
  b.categoryRows.assign(2, r6m::Box{0, 0, 4, 4});
  // Rows are counted from the scroll position: with 1 scrolled away, row 0 is the second category,
  // id 5, and row 1 points past the end and must do nothing.
  m.view.categoryScroll = 1;
  Press(b.categoryRows[0]);
  EXPECT_EQ(m.view.tab, 1);
  EXPECT_EQ(m.view.category, 5);
  EXPECT_EQ(m.view.subCategory, -1);
  Press(b.categoryRows[1]);  // past the list: nothing
  EXPECT_EQ(m.view.category, 5);
  m.view.categoryScroll = 0;
  Press(b.categoryRows[0]);
  Update();
  b.subTabBoxes.assign(m.view.subTabs.size(), r6m::Box{0, 0, 4, 4});
  Press(b.subTabBoxes[2]);
  EXPECT_EQ(m.view.subCategory, 4);
  b.subMenuRows.assign(1, r6m::Box{0, 0, 4, 4});
  // The sub-menu keeps its own ids and category, as it may belong to a different category from the
  // one being shown.
  b.subMenuIds = {1};
  b.subMenuCategory = 2;
  Press(b.subMenuRows[0]);
  EXPECT_EQ(m.view.subCategory, 1);
  // The roulette remembers where it came from.
  b.rouletteTab = b.backToShop = {1, 1, 1, 1};
  Press(b.rouletteTab);
  Press(b.rouletteTab);
  // The second press must not store the roulette itself as the page to return to, or the back
  // button would stay on it.
  EXPECT_EQ(m.view.tab, 5);
  Press(b.backToShop);
  EXPECT_EQ(m.view.tab, 1);
  // The purchases tab asks for the history once.
  b.purchasesTab = {1, 1, 1, 1};
  Press(b.purchasesTab);
  Press(b.purchasesTab);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop log"});
  // On touch screens a card press shows its tooltip, a second hides it, any
  // other press hides it.
  b.homeTab = {1, 1, 1, 1};
  Press(b.homeTab);
  Update();
  LayCards();
  Press(b.cardBoxes[0]);
  // selectedCard holds the entry's id and not its position, with 0 for none.
  EXPECT_EQ(m.selectedCard, m.view.cards[0].entryId);
  Press(b.cardBoxes[0]);
  EXPECT_EQ(m.selectedCard, 0u);
  Press(b.cardBoxes[0]);
  Press(b.homeTab);
  EXPECT_EQ(m.selectedCard, 0u);
  // The search dialog hands the code page; an empty text goes home.
  b.searchField = {1, 1, 1, 1};
  Press(b.searchField);
  ASSERT_TRUE(h.textInput.onDone);
  // The literal is split because a hex escape takes in all hex digits that follow: without the
  // break the A would become part of the escape.
  h.textInput.onDone("PE\xD1" "A");
  EXPECT_EQ(m.view.searchText, U"PEÑA");
  EXPECT_EQ(m.view.tab, 6);
  Press(b.searchField);
  h.textInput.onDone("");
  EXPECT_EQ(m.view.tab, 0);
  b.close = {1, 1, 1, 1};
  Press(b.close);
  EXPECT_FALSE(m.view.open);
  EXPECT_TRUE(r6app::ItemMallPressList(m).empty());
}

}  // namespace

namespace {

// The three flags tell which list is under the pointer, in the order categories, cards, history. A
// negative turn moves down the list, and `carry` keeps the part of a turn too small for a whole
// row.
TEST(ItemMallWheelScroll, TurnsScrollTheListUnderThePointer) {
  r6app::ShopsState shops;
  float carry = 0;
  EXPECT_FALSE(r6app::WheelItemMall(shops.mall, shops.preview, true, false, false, carry, -1)) << "closed";
  shops.mall.view.open = true;
  shops.mall.view.cardScroll = 2;
  EXPECT_FALSE(r6app::WheelItemMall(shops.mall, shops.preview, false, false, false, carry, -1)) << "over nothing";
  EXPECT_TRUE(r6app::WheelItemMall(shops.mall, shops.preview, false, true, false, carry, -0.6f));
  EXPECT_EQ(shops.mall.view.cardScroll, 2) << "the fraction waits";
  // Twice -0.6 makes -1.2: one whole row is scrolled and the remaining -0.2 waits for the next
  // turn.
  EXPECT_TRUE(r6app::WheelItemMall(shops.mall, shops.preview, false, true, false, carry, -0.6f));
  EXPECT_EQ(shops.mall.view.cardScroll, 3);
  EXPECT_TRUE(r6app::WheelItemMall(shops.mall, shops.preview, false, false, true, carry, 5));
  EXPECT_EQ(shops.mall.view.historyScroll, 0) << "never above the first row";
  carry = 0;
  EXPECT_TRUE(r6app::WheelItemMall(shops.mall, shops.preview, true, false, false, carry, -2));
  // No categories are loaded, yet the position reaches 2: the wheel stops only at the first row,
  // and the upper limit is applied by the next UpdateItemMall.
  EXPECT_EQ(shops.mall.view.categoryScroll, 2);
  // While the preview is open the mall behind it must not take the wheel.
  shops.preview.view.open = true;
  EXPECT_FALSE(r6app::WheelItemMall(shops.mall, shops.preview, true, false, false, carry, -2));
}

}  // namespace

namespace {

// Feeds two cards and their boxes straight into the mall, so the tooltip is tested without a
// catalogue or UpdateItemMall. Both share one item number, so a card can be told apart only by its
// entry id.
class ItemMallTipTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    in.player = &player;
    in.tooltip = r6m::TooltipContextOf(tables, 0);
    m.view.open = true;
    for (uint32_t id : {7u, 8u}) {
      r6app::ItemMallView::Card card;
      card.entryId = id;
      card.vnum = 27001;
      m.view.cards.push_back(card);
    }
    m.buttons.cardIndices = {0, 1};
    m.buttons.cardBoxes = {{10, 10, 50, 50}, {100, 10, 50, 50}};
  }
  void Tip() { r6app::UpdateItemMallTip(m, Context(), in); }

  r6app::ItemMall m;
  r6app::ItemMallInputs in;
  r6net::Entity player;
};

TEST_F(ItemMallTipTest, TheSelectedCardShowsItsTooltipWhileListed) {
  m.selectedCard = 8;
  Tip();
  EXPECT_EQ(m.selectedCard, 8u);
  EXPECT_FALSE(m.tooltipLines.empty());
  r6app::DrawItemMallTooltip(hud, 2, shaders, 1280, 720, m);
  EXPECT_GT(m.tooltipBox.w, 0);
  EndFrame();
  m.view.cards.pop_back();
  Tip();
  EXPECT_EQ(m.selectedCard, 0u) << "the card left the list";
  EXPECT_TRUE(m.tooltipLines.empty());
  // Drawing without lines must reset the box to width 0, or the area of the earlier tooltip would
  // remain.
  r6app::DrawItemMallTooltip(hud, 2, shaders, 1280, 720, m);
  EXPECT_EQ(m.tooltipBox.w, 0);
  EndFrame();
}

TEST_F(ItemMallTipTest, OnTheDesktopTheCardUnderThePointer) {
  in.desktop = true;
  hud.pointerX = 120;
  hud.pointerY = 30;
  Tip();
  EXPECT_EQ(m.selectedCard, 8u);
  // The boxes span 10 to 60 and 100 to 150, so 80 falls in the gap. On the desktop the selection
  // follows the pointer and is cleared there, with no press needed.
  hud.pointerX = 80;
  Tip();
  EXPECT_EQ(m.selectedCard, 0u);
  EXPECT_TRUE(m.tooltipLines.empty());
}

}  // namespace

namespace {

// The held area is recognised by its address. On success `s` describes the list, and `first`
// points to the scroll position the caller has to change.
TEST(ItemMallDrag, TheHeldAreaNamesItsList) {
  r6app::ShopsState shops;
  r6app::ItemMall& m = shops.mall;
  m.buttons.goodsRowHeight = 40;
  m.buttons.historyRowHeight = 30;
  m.view.cardScroll = 2;
  r6m::ListScroll s;
  int32_t* first = nullptr;
  EXPECT_FALSE(r6app::ItemMallDragScroll(shops.mall, shops.preview, &m.buttons.goodsArea, s, first)) << "closed";
  m.view.open = true;
  EXPECT_FALSE(r6app::ItemMallDragScroll(shops.mall, shops.preview, &m.buttons.close, s, first));
  EXPECT_FALSE(r6app::ItemMallDragScroll(shops.mall, shops.preview, nullptr, s, first));
  ASSERT_TRUE(r6app::ItemMallDragScroll(shops.mall, shops.preview, &m.buttons.goodsArea, s, first));
  EXPECT_EQ(first, &m.view.cardScroll);
  EXPECT_EQ(s.first, 2);
  EXPECT_EQ(s.rowHeight, 40);
  // Down by 2.6 rows from the anchor shows 3 rows earlier, never above the first.
  r6m::ListDrag drag;
  // The first call sets the anchor at y 100 with row 2 on top. Later positions are measured from
  // there, not from the previous call, and `s` stays unchanged between them.
  EXPECT_EQ(r6m::DragList(drag, true, 100, 100, s), 2);
  EXPECT_EQ(r6m::DragList(drag, true, 109, 100, s), 2) << "under a quarter row";
  EXPECT_EQ(r6m::DragList(drag, true, 60, 100, s), 3);
  // 104 units down are 2.6 rows of 40, rounded to 3. Row 2 minus 3 would be -1, so the list stops
  // at 0.
  EXPECT_EQ(r6m::DragList(drag, true, 204, 100, s), 0);
  ASSERT_TRUE(r6app::ItemMallDragScroll(shops.mall, shops.preview, &m.buttons.historyArea, s, first));
  EXPECT_EQ(first, &m.view.historyScroll);
  shops.preview.view.open = true;
  EXPECT_FALSE(r6app::ItemMallDragScroll(shops.mall, shops.preview, &m.buttons.categoryArea, s, first));
}

// The category bar puts the list where the pointer stands along it:
// round((y - top) / height * m) within 0..m, m the categories past the rows shown.
TEST(ItemMallDrag, TheCategoryBarFollowsThePointer) {
  r6app::ShopsState shops;
  r6app::ItemMall& m = shops.mall;
  m.view.open = true;
  m.view.categories.resize(12);
  m.buttons.categoryScrollBar = {165, 76, 18, 435};
  // Twelve categories with seven shown leave five positions to scroll.
  m.buttons.categoryRowsShown = 7;  // m = 5
  struct Case {
    float y;
    int32_t scroll;
  };
  // Halfway gives 2.5, rounded up to 3; 0.29 gives 1.45 and so 1, while 0.31 gives 1.55 and so 2.
  // Positions outside the bar stop at its ends. The huge values must be limited before they become
  // an integer, and NAN, which compares false with everything, has to end at 0.
  for (const Case& c : {Case{76, 0}, Case{76 + 435 * 0.5f, 3}, Case{76 + 435 * 0.29f, 1},
                        Case{76 + 435 * 0.31f, 2}, Case{511, 5}, Case{2000, 5}, Case{-1e30f, 0},
                        Case{1e30f, 5}, Case{NAN, 0}}) {
    ASSERT_TRUE(r6app::ItemMallBarDrag(shops.mall, shops.preview, &m.buttons.categoryScrollBar, c.y));
    EXPECT_EQ(m.view.categoryScroll, c.scroll) << c.y;
  }
  EXPECT_FALSE(r6app::ItemMallBarDrag(shops.mall, shops.preview, &m.buttons.categoryArea, 300)) << "another box";
  // Fewer categories than rows: the list stays at its start; no rows counted as one.
  m.view.categories.resize(4);
  ASSERT_TRUE(r6app::ItemMallBarDrag(shops.mall, shops.preview, &m.buttons.categoryScrollBar, 400));
  EXPECT_EQ(m.view.categoryScroll, 0);
  // No visible rows count as one, so four categories leave 4 - 1 = 3 positions, and the bottom of
  // the bar reaches 3.
  m.buttons.categoryRowsShown = 0;
  ASSERT_TRUE(r6app::ItemMallBarDrag(shops.mall, shops.preview, &m.buttons.categoryScrollBar, 511));
  EXPECT_EQ(m.view.categoryScroll, 3);
  shops.preview.view.open = true;
  EXPECT_FALSE(r6app::ItemMallBarDrag(shops.mall, shops.preview, &m.buttons.categoryScrollBar, 76));
  // A refused drag leaves the position as it was.
  EXPECT_EQ(m.view.categoryScroll, 3);
}

}  // namespace
