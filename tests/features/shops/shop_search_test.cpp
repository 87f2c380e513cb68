// The shop search's model: answers sorted and graded, texts and pages, the
// query and its throttle, presses, and single and queued purchases.
#include "features/shops/shop_search.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/window_requests.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/support/utf8_text.h"
#include "ui/hud/target_board.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_text.h"
#include "ui/tables/tooltip_context.h"

namespace {

using Offer = r6net::World::ShopSearchItem;

Offer MakeOffer(uint32_t id, uint32_t vnum, uint32_t count, int64_t price) {
  Offer o;
  o.id = id;
  o.ownerId = 5000 + id;
  o.item.vnum = vnum;
  o.item.count = count;
  o.price = price;
  o.displayPos = id % 40;
  o.buyerName = "Seller" + std::to_string(id);
  return o;
}

std::vector<Offer> Offers(size_t n, int64_t firstPrice = 100) {
  std::vector<Offer> offers;
  for (size_t i = 0; i < n; ++i) {
    offers.push_back(MakeOffer(uint32_t(i + 1), 11 + uint32_t(i % 3), 1, firstPrice + int64_t(i)));
  }
  return offers;
}

class ShopSearchTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    in.player = &player;
    in.tooltip = r6m::TooltipContextOf(tables, 0);
    in.itemName = [](uint32_t vnum) {
      const std::string n = std::to_string(vnum);
      return U"Item" + std::u32string(n.begin(), n.end());
    };
    snapshot.gold = 1000000;
    r6app::OpenShopSearch(s);
  }

  void Update() { r6app::UpdateShopSearch(s, Context(), in, now); }
  // The server's answer, taken by the next update.
  void Answer(const std::vector<Offer>& offers) {
    snapshot.shopSearch = offers;
    ++snapshot.shopSearchRevision;
    Update();
  }
  void Press(const r6m::Box& box) { r6app::PressShopSearch(s, h.question, h, Context(), in, box, now); }
  // Row boxes as a drawing would leave them: one per row of the page.
  void LayRows() {
    r6app::ShopSearchButtons& b = s.buttons;
    b.rowBoxes.assign(s.view.rows.size(), r6m::Box{0, 0, 10, 10});
    b.checkBoxes.assign(s.view.rows.size(), r6m::Box{0, 0, 5, 5});
    b.whisperBoxes.assign(s.view.rows.size(), r6m::Box{0, 0, 5, 5});
  }
  std::vector<std::u32string> Chat() {
    std::vector<std::u32string> lines;
    for (const auto& line : chatLog.lines) lines.push_back(line.second.text);
    return lines;
  }
  std::u32string Money(int64_t amount) { return r6m::MoneyText(tables.gameStrings, amount); }
  std::vector<uint32_t> ListedIds() {
    std::vector<uint32_t> ids;
    for (const Offer& o : s.results) {
      if (!s.bought.count(o.id)) ids.push_back(o.id);
    }
    return ids;
  }

  r6app::ShopSearch s;
  r6m::HudState h;
  r6app::ShopSearchInputs in;
  r6net::Entity player;
};

// Random offer sets graded here and by Python's statistics.median.
TEST_F(ShopSearchTest, GradesFollowTheMedianOfEachItem) {
  std::mt19937 random(67);
  for (int set = 0; set < 40; ++set) {
    s.results.clear();
    std::ostringstream lines;
    const int n = 1 + int(random() % 24);
    for (int i = 0; i < n; ++i) {
      const uint32_t vnum = 1 + random() % 3;
      const uint32_t count = random() % 6;  // 0 counts as 1
      // Some sets share one price, some have many zero prices.
      const int64_t price = set % 7 == 0 ? 0 : set % 5 == 0 ? 500 : int64_t(random() % 3000);
      s.results.push_back(MakeOffer(uint32_t(100 + i), vnum, count, price));
      lines << 100 + i << ' ' << vnum << ' ' << count << ' ' << price << '\n';
    }
    r6app::GradeShopSearch(s);
    const r6test::ProcessResult oracle =
        r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/price_grades.py", {}, lines.str());
    ASSERT_EQ(oracle.exitCode, 0);
    std::istringstream out(oracle.out);
    uint32_t id = 0, grade = 0;
    int seen = 0;
    while (out >> id >> grade) {
      EXPECT_EQ(s.grades[id], grade) << "set " << set << " offer " << id;
      ++seen;
    }
    EXPECT_EQ(seen, n);
  }
}

TEST_F(ShopSearchTest, GradeCases) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint32_t, int64_t>> offers;  // count, price
    std::vector<uint32_t> grades;
  };
  const Case cases[] = {
      {"two offers", {{1, 100}, {1, 500}}, {0, 0}},
      {"100, 100, 110", {{1, 100}, {1, 100}, {1, 110}}, {4, 4, 3}},
      {"median 0", {{1, 0}, {1, 0}, {1, 50}}, {0, 0, 0}},
      // Unit prices: a stack of 10 for 1000 is 100 a piece.
      {"stack", {{10, 1000}, {1, 100}, {1, 110}}, {4, 4, 3}},
      // Against a median of 100: -5 %, 10 %, 15 %, 20 % on the borders.
      {"borders", {{1, 95}, {1, 100}, {1, 100}, {1, 100}, {1, 110}, {1, 115}, {1, 120}},
       {5, 4, 4, 4, 3, 2, 1}},
      {"just inside", {{1, 96}, {1, 100}, {1, 100}, {1, 100}, {1, 109}, {1, 114}, {1, 119}},
       {4, 4, 4, 4, 4, 3, 2}},
      {"even count averages", {{1, 100}, {1, 200}, {1, 300}, {1, 400}}, {5, 5, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.results.clear();
    for (size_t i = 0; i < c.offers.size(); ++i) {
      s.results.push_back(MakeOffer(uint32_t(i + 1), 7, c.offers[i].first, c.offers[i].second));
    }
    r6app::GradeShopSearch(s);
    for (size_t i = 0; i < c.grades.size(); ++i) EXPECT_EQ(s.grades[uint32_t(i + 1)], c.grades[i]) << i;
  }
}

// Equal prices keep the server's order; affordability and order use the
// whole price, not the unit price.
TEST_F(ShopSearchTest, AnswersSortStablyByWholePrice) {
  std::vector<Offer> offers = {MakeOffer(1, 7, 10, 1000), MakeOffer(2, 7, 1, 300),
                               MakeOffer(3, 7, 1, 300), MakeOffer(4, 7, 1, 200),
                               MakeOffer(5, 7, 1, 300)};
  snapshot.gold = 999;
  Answer(offers);
  EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{4, 2, 3, 5, 1}));
  ASSERT_EQ(s.view.rows.size(), 5u);
  EXPECT_FALSE(s.view.rows[4].affordable);
  EXPECT_TRUE(s.view.rows[3].affordable);
  EXPECT_EQ(s.view.rows[4].name, U"Item7 x10");
  EXPECT_EQ(s.view.rows[4].countText, U"10");
  EXPECT_EQ(s.view.rows[0].seller, U"Seller4");
  EXPECT_EQ(s.view.rows[0].priceText, Money(200));
}

TEST_F(ShopSearchTest, CountAndStatusAt149And150Offers) {
  r6app::SendShopSearch(s, Context(), now);
  Answer(Offers(149));
  EXPECT_EQ(s.view.markHint, U"149 objetos");
  EXPECT_EQ(s.view.statusText, U"Página 1 / 25 · 149 objetos");
  Answer(Offers(150));
  EXPECT_EQ(s.view.markHint, U"150+ objetos");
  EXPECT_EQ(s.view.statusText, U"Página 1 / 25 · 150 objetos (máx. 150, afina la búsqueda)");
}

// A full page's line ends in two pieces; a lookup of the whole line could
// replace only one of them, so no Spanish may be left in any language.
TEST_F(ShopSearchTest, TheFullStatusLineIsTranslatedWhole) {
  struct Spanish {
    ~Spanish() { r6m::SetAppLanguage("es"); }
  } restore;
  const struct {
    const char* code;
    std::u32string status;
  } cases[] = {
      {"en", U"Page 1 / 25 · 150 items (max. 150, refine your search)"},
      {"pl", U"Strona 1 / 25 · 150 szt. (maks. 150, zawęź wyszukiwanie)"},
      {"tr", U"Sayfa 1 / 25 · 150 eşya (en fazla 150, aramayı daralt)"},
      {"es", U"Página 1 / 25 · 150 objetos (máx. 150, afina la búsqueda)"},
  };
  for (const auto& k : cases) {
    r6m::SetAppLanguage(k.code);
    now += 10;
    r6app::SendShopSearch(s, Context(), now);
    Answer(Offers(150));
    EXPECT_EQ(r6m::AppText(s.view.statusText), k.status) << k.code;
  }
}

TEST_F(ShopSearchTest, StatusBeforeDuringAndAfterASearch) {
  Update();
  EXPECT_EQ(s.view.statusText, U"Elige qué buscar y toca Buscar");
  r6app::SendShopSearch(s, Context(), now);
  now += 9.9;
  Update();
  EXPECT_TRUE(s.view.searching);
  EXPECT_EQ(s.view.statusText, U"Buscando...");
  now += 0.1;
  Update();
  EXPECT_FALSE(s.view.searching);
  EXPECT_EQ(s.view.statusText, U"No se encontró nada");
}

// The last row of the last page bought: the page steps back.
TEST_F(ShopSearchTest, BuyingTheLastRowClampsThePage) {
  Answer(Offers(13));
  EXPECT_EQ(s.view.pageCount, 3);
  s.view.page = 2;
  Update();
  ASSERT_EQ(s.view.rows.size(), 1u);
  s.view.selectedRow = 0;
  r6app::AskSearchBuy(s, h.question, Context(), in);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  Update();
  EXPECT_EQ(s.view.pageCount, 2);
  EXPECT_EQ(s.view.page, 1);
  EXPECT_EQ(s.view.selectedRow, -1);
  EXPECT_EQ(s.view.rows.size(), 6u);
  // A selection past the rows of a shorter page is let go.
  s.view.selectedRow = 5;
  s.bought.insert(ListedIds().back());
  Update();
  EXPECT_EQ(s.view.rows.size(), 5u);
  EXPECT_EQ(s.view.selectedRow, -1);
}

TEST_F(ShopSearchTest, FilterTextsBecomeTheQuery) {
  struct Case {
    std::u32string text;
    int64_t fallback, value;
  } cases[] = {
      {U"", 120, 120},
      {U"abc", 7, 7},
      {U"1.000.000", 0, 1000000},
      {U"12ab3", 0, 123},
      {U"99999999999999999999", 0, 99999999999999999},
      {U"123456789012345678901", 0, 123456789012345678},
  };
  for (const Case& c : cases) EXPECT_EQ(r6app::FilterValue(c.text, c.fallback), c.value);

  r6app::ShopSearchView v;
  r6net::Session::ShopSearchQuery q = r6app::SearchQuery(v);
  EXPECT_EQ(q.category, -1);
  EXPECT_EQ(q.subCategory, -1);
  EXPECT_EQ(q.minLevel, 0);
  EXPECT_EQ(q.maxLevel, 120);
  EXPECT_EQ(q.minRefine, 0);
  EXPECT_EQ(q.maxRefine, 200);
  EXPECT_EQ(q.character, 0);
  EXPECT_EQ(q.minPrice, 0);
  EXPECT_EQ(q.maxPrice, 9999999999999999);
  v.category = 2;
  v.subCategory = 3;
  v.classFilter = 9;
  v.filters = {U"300", U"75", U"+7", U"", U"1.500", U"99999999999999999999"};
  q = r6app::SearchQuery(v);
  EXPECT_EQ(q.category, 1);
  EXPECT_EQ(q.subCategory, 2);
  EXPECT_EQ(q.character, 4);
  EXPECT_EQ(q.minLevel, 255);
  EXPECT_EQ(q.maxLevel, 75);
  EXPECT_EQ(q.minRefine, 7);
  EXPECT_EQ(q.maxRefine, 200);
  EXPECT_EQ(q.minPrice, 1500);
  EXPECT_EQ(q.maxPrice, 99999999999999999);
}

// ASCII capitals lowered, every other byte of the code page kept.
TEST_F(ShopSearchTest, SearchTextIsTheCodePageWithAsciiLowered) {
  for (const std::u32string& typed :
       {std::u32string(U"ESPADA"), std::u32string(U"Espada de Ñandú"),
        std::u32string(U"ÉLITE Œuvre €5"), std::u32string(U"abc xyz")}) {
    const std::string text = r6test::Utf8(typed);
    SCOPED_TRACE(text);
    r6app::ShopSearchView v;
    v.nameText = typed;
    const std::string sent = r6app::SearchQuery(v).text;
    std::string hex;
    for (unsigned char b : sent) {
      const char* digits = "0123456789abcdef";
      hex += digits[b >> 4];
      hex += digits[b & 15];
    }
    const r6test::ProcessResult oracle =
        r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/cp1252_lower.py", {text});
    ASSERT_EQ(oracle.exitCode, 0);
    EXPECT_EQ(hex + "\n", oracle.out);
  }
}

TEST_F(ShopSearchTest, OneQueryPerThreeSecondsAndAnAnswerLiftsTheWait) {
  const std::u32string wait = U"Espera un momento antes de buscar otra vez.";
  r6app::SendShopSearch(s, Context(), now);
  EXPECT_EQ(s.lastSearchTime, now);
  now += 2.9;
  r6app::SendShopSearch(s, Context(), now);
  EXPECT_EQ(Chat(), std::vector<std::u32string>{wait});
  EXPECT_EQ(chatLog.lines.back().second.colour, 0xFFC8C8u);
  EXPECT_EQ(s.lastSearchTime, now - 2.9);
  now += 0.1;
  r6app::SendShopSearch(s, Context(), now);
  EXPECT_EQ(Chat().size(), 1u);
  EXPECT_EQ(s.lastSearchTime, now);
  // The answer ends the wait at once.
  Answer(Offers(3));
  EXPECT_FALSE(s.view.searching);
  now += 0.5;
  r6app::SendShopSearch(s, Context(), now);
  EXPECT_EQ(Chat().size(), 1u);
  EXPECT_TRUE(s.results.empty());  // the rows go while the answer is awaited
}

// A single purchase takes the offer's values when asked, whatever the list
// holds when the answer comes.
TEST_F(ShopSearchTest, ASinglePurchaseUsesTheValuesOfTheQuestion) {
  Answer(Offers(4));
  s.view.selectedRow = 1;
  r6app::AskSearchBuy(s, h.question, Context(), in);
  ASSERT_TRUE(h.question.view.open);
  EXPECT_EQ(h.question.view.text, U"¿Comprar Item12 por " + Money(101) + U"?");
  Answer({MakeOffer(40, 7, 1, 5), MakeOffer(41, 7, 1, 6)});
  h.question.onYes();
  EXPECT_TRUE(s.bought.count(2));
  EXPECT_EQ(s.view.selectedRow, -1);
  Update();
  EXPECT_EQ(s.view.rows.size(), 2u);  // offer 2 is not in this answer

  // The row leaves at once.
  s.view.selectedRow = 0;
  r6app::AskSearchBuy(s, h.question, Context(), in);
  h.question.onYes();
  Update();
  EXPECT_EQ(ListedIds(), std::vector<uint32_t>{41});
}

TEST_F(ShopSearchTest, NotEnoughMoney) {
  Answer({MakeOffer(1, 7, 1, 600), MakeOffer(2, 7, 1, 500), MakeOffer(3, 7, 1, -5)});
  snapshot.gold = 550;
  Update();
  s.view.selectedRow = 2;  // 600
  r6app::AskSearchBuy(s, h.question, Context(), in);
  EXPECT_FALSE(h.question.view.open);
  EXPECT_EQ(Chat(), std::vector<std::u32string>{U"No tienes suficiente Quol."});
  // A negative price is affordable.
  s.view.selectedRow = 0;
  r6app::AskSearchBuy(s, h.question, Context(), in);
  EXPECT_TRUE(h.question.view.open);
  r6m::DropQuestion(h.question);
  // Marked: the sum counts.
  s.marked = {1, 2};
  r6app::AskSearchBuyChecked(s, h.question, Context());
  EXPECT_FALSE(h.question.view.open);
  EXPECT_EQ(Chat().size(), 2u);
  EXPECT_TRUE(s.buyQueue.empty());
}

// A sum of prices past the largest 64-bit value stops there and is never
// affordable; a price above 2^63 never is either.
TEST_F(ShopSearchTest, SumsOfPricesSaturate) {
  const int64_t max = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(r6app::AddPrices(max - 1, 5), max);
  EXPECT_EQ(r6app::AddPrices(10, 5), 15);
  EXPECT_TRUE(r6app::Affordable(-5, 0));
  EXPECT_TRUE(r6app::Affordable(max, std::numeric_limits<uint64_t>::max()));
  EXPECT_FALSE(r6app::Affordable(max, uint64_t(max) - 1));
  snapshot.gold = std::numeric_limits<uint64_t>::max();
  Answer({MakeOffer(1, 7, 1, max - 10), MakeOffer(2, 7, 1, 100)});
  s.marked = {1, 2};
  Update();
  EXPECT_EQ(s.view.markedCount, 2);
  EXPECT_EQ(s.view.markedTotal, Money(max));
  EXPECT_FALSE(s.view.markedAffordable);
  r6app::AskSearchBuyChecked(s, h.question, Context());
  EXPECT_FALSE(h.question.view.open);
}

// Three marked offers: one question, then one purchase at the next frame
// and the others 0.4 s apart, one per frame, each once.
TEST_F(ShopSearchTest, MarkedOffersGoThroughTheQueue) {
  Answer(Offers(8));
  LayRows();
  Press(s.buttons.checkBoxes[0]);
  Press(s.buttons.checkBoxes[2]);
  Press(s.buttons.checkBoxes[3]);
  Press(s.buttons.checkBoxes[3]);  // unmarked again
  Press(s.buttons.checkBoxes[4]);
  EXPECT_EQ(s.marked, (std::set<uint32_t>{1, 3, 5}));
  Update();
  EXPECT_EQ(s.view.markedCount, 3);
  EXPECT_EQ(s.view.markedTotal, Money(100 + 102 + 104));
  s.view.selectedRow = 1;
  Press(s.buttons.buy);
  ASSERT_TRUE(h.question.view.open);
  EXPECT_EQ(h.question.view.text, U"¿Comprar 3 objetos por " + Money(306) + U"?");
  h.question.onYes();
  EXPECT_EQ(s.view.selectedRow, -1);
  EXPECT_EQ(s.buyQueue.size(), 3u);
  EXPECT_EQ(s.marked.size(), 3u);  // marks stay until sent
  const struct {
    double at;
    std::set<uint32_t> bought;
  } steps[] = {{0.016, {1}},    {0.2, {1}},       {0.415, {1}},      {0.417, {1, 3}},
               {0.418, {1, 3}}, {0.816, {1, 3}},  {0.818, {1, 3, 5}}, {3, {1, 3, 5}}};
  const double start = now;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at);
    now = start + step.at;
    Update();
    EXPECT_EQ(s.bought, step.bought);
    for (uint32_t id : step.bought) EXPECT_FALSE(s.marked.count(id));
    EXPECT_EQ(s.view.rows.size(), std::min<size_t>(6, 8 - step.bought.size()));
  }
  EXPECT_EQ(ListedIds().size(), 5u);
  EXPECT_TRUE(s.buyQueue.empty());
  // The queue runs while the window is closed, and a new queue waits for
  // the last purchase's spacing.
  s.marked = {2};
  r6app::AskSearchBuyChecked(s, h.question, Context());
  h.question.onYes();
  s.view.open = false;
  now = start + 1.0;
  Update();
  EXPECT_FALSE(s.bought.count(2));
  now = start + 1.3;
  Update();
  EXPECT_TRUE(s.bought.count(2));
}

// Marks only on offers already bought: "Comprar" does nothing, even with a
// selected row.
TEST_F(ShopSearchTest, BuyWithMarksOnlyOnBoughtOffersDoesNothing) {
  Answer(Offers(5));
  LayRows();
  s.marked = {1};
  s.bought = {1};
  Update();
  LayRows();
  s.view.selectedRow = 0;
  Press(s.buttons.buy);
  EXPECT_FALSE(h.question.view.open);
  EXPECT_TRUE(Chat().empty());
  // Nothing marked and nothing selected: the chat says so.
  s.marked.clear();
  s.view.selectedRow = -1;
  Press(s.buttons.buy);
  EXPECT_EQ(Chat(), std::vector<std::u32string>{U"No has seleccionado ningún objeto de la lista."});
  s.view.selectedRow = 2;
  Press(s.buttons.buy);
  EXPECT_TRUE(h.question.view.open);
}

TEST_F(ShopSearchTest, PressOrder) {
  Answer(Offers(20));
  LayRows();
  r6app::ShopSearchView& v = s.view;
  r6app::ShopSearchButtons& b = s.buttons;
  b.classOptions.assign(5, r6m::Box{0, 0, 1, 1});
  b.categoryOptions.assign(8, r6m::Box{0, 0, 1, 1});
  b.subCategoryOptions.assign(7, r6m::Box{0, 0, 1, 1});
  // The legend: the header toggles it, any other press but the panel hides it.
  Press(b.stateHeader);
  EXPECT_TRUE(v.legendShown);
  Press(b.board);
  EXPECT_TRUE(v.legendShown);
  Press(b.stateHeader);
  EXPECT_FALSE(v.legendShown);
  Press(b.stateHeader);
  Press(b.rowBoxes[1]);
  EXPECT_FALSE(v.legendShown);
  // The lists: a second press closes, another button opens its own, a
  // check box and the header leave it open, a choice closes it.
  Press(b.classCombo);
  EXPECT_EQ(v.openCombo, 1);
  Press(b.classCombo);
  EXPECT_EQ(v.openCombo, 0);
  Press(b.classCombo);
  Press(b.categoryCombo);
  EXPECT_EQ(v.openCombo, 2);
  Press(b.checkBoxes[0]);
  EXPECT_EQ(v.openCombo, 2);
  Press(b.stateHeader);
  EXPECT_EQ(v.openCombo, 2);
  v.subCategory = 4;
  Press(b.categoryOptions[2]);
  EXPECT_EQ(v.openCombo, 0);
  EXPECT_EQ(v.category, 2);
  EXPECT_EQ(v.subCategory, 0);
  Press(b.subCategoryCombo);
  Press(b.subCategoryOptions[3]);
  EXPECT_EQ(v.subCategory, 3);
  EXPECT_EQ(v.openCombo, 0);
  Press(b.classCombo);
  Press(b.classOptions[4]);
  EXPECT_EQ(v.classFilter, 4);
  EXPECT_EQ(v.openCombo, 0);
  // A second press on a row lets it go.
  Press(b.rowBoxes[3]);
  EXPECT_EQ(v.selectedRow, 3);
  Press(b.rowBoxes[3]);
  EXPECT_EQ(v.selectedRow, -1);
  // Pages stop at their ends.
  Press(b.previousPage);
  EXPECT_EQ(v.page, 0);
  Press(b.lastPage);
  EXPECT_EQ(v.page, v.pageCount - 1);
  Press(b.nextPage);
  EXPECT_EQ(v.page, v.pageCount - 1);
  Press(b.firstPage);
  EXPECT_EQ(v.page, 0);
  b.pageBoxes.assign(2, r6m::Box{0, 0, 1, 1});
  b.pageNumbers = {2, 3};
  v.selectedRow = 1;
  Press(b.pageBoxes[1]);
  EXPECT_EQ(v.page, 3);
  EXPECT_EQ(v.selectedRow, -1);
  // Close keeps the state.
  Press(b.close);
  EXPECT_FALSE(v.open);
  EXPECT_EQ(v.page, 3);
  EXPECT_EQ(v.classFilter, 4);
}

TEST_F(ShopSearchTest, FilterAndNameInputs) {
  Update();
  r6app::ShopSearchButtons& b = s.buttons;
  Press(b.filterFields[4]);
  ASSERT_TRUE(h.textInput.view.open);
  ASSERT_TRUE(h.textInput.onDone);
  h.textInput.onDone("1.2a3 Quol");
  EXPECT_EQ(s.view.filters[4], U"123");
  Press(b.nameField);
  ASSERT_TRUE(h.textInput.onDone);
  h.textInput.onDone("\xC9SPADA \x80");  // the dialog hands the code page
  EXPECT_EQ(s.view.nameText, U"ÉSPADA €");
}

TEST_F(ShopSearchTest, TooltipActionsAndSellerButtons) {
  Answer(Offers(12));
  LayRows();
  s.view.selectedRow = 2;
  s.tooltipActions.assign(3, r6m::Box{0, 0, 1, 1});
  Press(s.tooltipActions[1]);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, r6m::kRequestOpenWhisper);
  EXPECT_EQ(requests[0].argument, "Seller3");
  Press(s.tooltipActions[2]);
  EXPECT_TRUE(s.marked.count(3));
  EXPECT_EQ(s.view.selectedRow, -1);
  s.view.selectedRow = 0;
  Press(s.tooltipActions[0]);
  EXPECT_TRUE(h.question.view.open);
  // The seller button counts ten rows a page outside the classic look.
  s.view.page = 1;
  Press(s.buttons.whisperBoxes[1]);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].argument, "Seller12");
  Press(s.buttons.whisperBoxes[2]);
  EXPECT_EQ(requests.size(), 2u);  // no such offer
}

// A press is taken by its place in the list of the frame it was made in: the
// pointer arriving on a row (its desktop tooltip drawn beside it) must not
// shift the list, or a quick click there is lost. The touch look's card, with
// its action buttons, keeps taking the presses on its body.
TEST_F(ShopSearchTest, TheHoverTooltipLeavesThePressListAlone) {
  in.desktop = true;
  Answer(Offers(4));
  LayRows();
  const std::vector<const r6m::Box*> before = r6app::ShopSearchPressList(s);
  s.tooltipBox = {50, 50, 80, 40};
  EXPECT_EQ(r6app::ShopSearchPressList(s), before);
  s.tooltipActions.assign(3, r6m::Box{50, 90, 20, 10});
  const std::vector<const r6m::Box*> card = r6app::ShopSearchPressList(s);
  ASSERT_GE(card.size(), 4u);
  EXPECT_EQ(card[3], &s.tooltipBox);
}

TEST_F(ShopSearchTest, PageNumbersShowInBlocksOfFive) {
  const struct {
    int32_t page, pages, first, count;
  } cases[] = {{12, 23, 10, 5}, {21, 23, 20, 3}, {6, 12, 5, 5}, {10, 12, 10, 2}, {0, 1, 0, 1},
               {4, 5, 0, 5}};
  for (const auto& c : cases) {
    int32_t first = -1, count = -1;
    r6app::PageBlock(c.page, c.pages, first, count);
    EXPECT_EQ(first, c.first) << c.page;
    EXPECT_EQ(count, c.count) << c.page;
  }
}

// The desktop pointer over a row hovers it, unless it is over the row's
// price bars; the hovered offer's tooltip is built.
TEST_F(ShopSearchTest, HoverAndTooltip) {
  in.desktop = true;
  Answer(Offers(4));
  s.buttons.rowBoxes = {{0, 0, 100, 10}, {0, 10, 100, 10}};
  s.buttons.priceStates = {{80, 0, 10, 10}, {80, 10, 10, 10}};
  hud.pointerX = 20;
  hud.pointerY = 15;
  Update();
  EXPECT_EQ(s.hoveredRow, 1);
  EXPECT_FALSE(s.tooltipLines.empty());
  hud.pointerX = 85;
  Update();
  EXPECT_EQ(s.hoveredRow, -1);
  EXPECT_TRUE(s.tooltipLines.empty());
}

// A right press asks about the row under it, though the last update saw the
// pointer over another; the price bars and the space below the rows ask
// nothing, nor does a touch screen.
TEST_F(ShopSearchTest, ARightPressAsksAboutTheRowUnderIt) {
  in.desktop = true;
  Answer(Offers(4));
  s.buttons.rowBoxes = {{0, 0, 100, 10}, {0, 10, 100, 10}, {0, 20, 100, 10}};
  s.buttons.priceStates = {{80, 0, 10, 10}, {80, 10, 10, 10}, {80, 20, 10, 10}};
  hud.pointerX = 20;
  hud.pointerY = 5;
  Update();
  ASSERT_EQ(s.hoveredRow, 0);
  const struct {
    float x, y;
    int32_t row;
  } cases[] = {{20, 25, 2}, {20, 15, 1}, {85, 25, -1}, {20, 45, -1}};
  for (const auto& k : cases) {
    h.question.view.open = false;
    s.view.selectedRow = -1;
    EXPECT_EQ(r6app::RightClickShopSearch(s, h.question, Context(), in, k.x, k.y), k.row >= 0) << k.y;
    EXPECT_EQ(s.view.selectedRow, k.row) << k.y;
    EXPECT_EQ(h.question.view.open, k.row >= 0) << k.y;
  }
  ASSERT_TRUE(r6app::RightClickShopSearch(s, h.question, Context(), in, 20, 25));
  const std::u32string named = h.question.view.text;
  EXPECT_NE(named.find(U"Item13"), std::u32string::npos) << "the third offer, not the hovered first";
  in.desktop = false;
  EXPECT_FALSE(r6app::RightClickShopSearch(s, h.question, Context(), in, 20, 25)) << "touch";
}

}  // namespace
