// The item mall's kit look on the recording renderer: its place and scale,
// the card boxes parallel to the drawn cards, the count controls only on
// stackable cards, the history rows, the roulette's boxes and the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/shops/item_mall.h"
#include "tests/app/hud/window_rig.h"
#include "tests/ui/kit/recorded_text.h"

namespace {

constexpr uint16_t kMallView = 2;

class ItemMallDraw : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6m::gDesktopPoint = 0;
    Create(720);
    hud.pointerX = hud.pointerY = -1;
    v.open = true;
  }
  void Cards(size_t n) {
    v.cards.clear();
    for (size_t i = 0; i < n; ++i) {
      r6app::ItemMallView::Card c;
      c.entryId = uint32_t(100 + i);
      c.name = U"Objeto " + std::u32string(1, char32_t(U'0' + i % 10));
      c.priceText = U"10 Coins";
      c.canBuy = true;
      c.stackable = i % 2 == 0;
      c.count = 1;
      v.cards.push_back(c);
    }
  }
  const r6gfx::rec::Frame& Draw(float w = 1280, float h = 720) {
    r6gfx::setViewRect(kMallView, 0, 0, uint16_t(w), uint16_t(h));
    r6app::DrawItemMall(hud, kMallView, shaders, w, h, v, b);
    return EndFrame();
  }
  std::vector<std::u32string> Texts() {
    std::vector<std::u32string> out;
    for (const r6test::TextRun& run : r6test::TextsOf(Draw(), hud, shaders, kMallView)) {
      out.push_back(run.text);
    }
    return out;
  }
  bool Has(const std::vector<std::u32string>& texts, const std::u32string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  }
  static bool Inside(const r6m::Box& inner, const r6m::Box& outer) {
    return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f &&
           inner.x + inner.w <= outer.x + outer.w + 0.01f &&
           inner.y + inner.h <= outer.y + outer.h + 0.01f;
  }

  r6app::ItemMallView v;
  r6app::ItemMallButtons b;
};

TEST_F(ItemMallDraw, ClosedDrawsNothingAndClearsTheBoxes) {
  b.close = {1, 1, 1, 1};
  b.cardBoxes.resize(3);
  v.open = false;
  Draw();
  EXPECT_EQ(b.close.w, 0);
  EXPECT_TRUE(b.cardBoxes.empty());
}

TEST_F(ItemMallDraw, TheWindowFitsAndIsCentred) {
  for (float w : {1280.0f, 800.0f}) {
    Draw(w, 720);
    EXPECT_LE(b.window.w, w);
    EXPECT_NEAR(b.window.x * 2 + b.window.w, w, 1.01f) << w;
    // The title bar's close box needs its picture, which this rig lacks.
    EXPECT_TRUE(b.close.w == 0 || Inside(b.close, b.window));
  }
}

TEST_F(ItemMallDraw, CardsShowOnePageWithTheirControls) {
  Cards(14);
  v.cardScroll = 1;
  Draw();
  EXPECT_EQ(b.goodsRowsPerPage, 3);
  ASSERT_EQ(b.cardIndices.size(), 9u);
  EXPECT_EQ(b.cardIndices.front(), 3) << "the first card of the scrolled row";
  ASSERT_EQ(b.cardBoxes.size(), 9u);
  ASSERT_EQ(b.buyBoxes.size(), 9u);
  ASSERT_EQ(b.minusBoxes.size(), 9u);
  ASSERT_EQ(b.plusBoxes.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    const bool stackable = v.cards[size_t(b.cardIndices[i])].stackable;
    EXPECT_EQ(b.minusBoxes[i].w > 0, stackable) << i;
    EXPECT_EQ(b.plusBoxes[i].w > 0, stackable) << i;
    EXPECT_TRUE(Inside(b.buyBoxes[i], b.cardBoxes[i])) << i;
    EXPECT_TRUE(Inside(b.cardBoxes[i], b.goodsArea)) << i;
  }
  EXPECT_TRUE(Inside(b.goodsArea, b.window));
  const std::vector<std::u32string> texts = Texts();
  EXPECT_TRUE(Has(texts, U"Objeto 3"));
  EXPECT_FALSE(Has(texts, U"Objeto 2")) << "scrolled away";
  EXPECT_TRUE(Has(texts, U"Comprar"));
}

TEST_F(ItemMallDraw, CategoryRowsStopAtEight) {
  for (int i = 0; i < 11; ++i) v.categories.push_back({i, U"Cat" + std::u32string(1, U'a' + i)});
  v.categoryScroll = 2;
  Draw();
  EXPECT_EQ(b.categoryRowsShown, 8);
  ASSERT_EQ(b.categoryRows.size(), 8u);
  const std::vector<std::u32string> texts = Texts();
  EXPECT_TRUE(Has(texts, U"Catc"));
  EXPECT_FALSE(Has(texts, U"Catb"));
  EXPECT_FALSE(Has(texts, U"Catk"));
  v.tab = 1;
  v.subTabs = {{-1, U"Todo"}, {3, U"Estolas"}};
  Draw();
  EXPECT_EQ(b.subTabBoxes.size(), 2u);
}

TEST_F(ItemMallDraw, HistoryAndStatus) {
  v.tab = 2;
  r6app::ItemMallView::Log log;
  log.date = U"01/05/2024 13:45";
  log.itemName = U"Capa";
  log.countText = U"2";
  log.priceText = U"1.500 Coins";
  v.history.assign(12, log);
  const std::vector<std::u32string> texts = Texts();
  EXPECT_EQ(b.historyRowsPerPage, 10);
  EXPECT_GT(b.historyArea.w, 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), U"Capa"), 10);
  EXPECT_TRUE(Has(texts, U"1.500 Coins"));
  EXPECT_TRUE(b.cardBoxes.empty());
  v.history.clear();
  v.statusText = U"No hay compras registradas";
  EXPECT_TRUE(Has(Texts(), U"No hay compras registradas"));
}

TEST_F(ItemMallDraw, RoulettePageAndReward) {
  v.tab = 5;
  for (int k = 0; k < 10; ++k) {
    r6app::ItemMallView::Prize p;
    p.name = U"P" + std::u32string(1, U'0' + k);
    p.slot.count = k == 4 ? 3 : 1;
    v.prizes.push_back(p);
  }
  v.wheelHint = U"Pulsa GIRAR para probar suerte";
  std::vector<std::u32string> texts = Texts();
  for (const r6m::Box* box : {&b.spin, &b.payTicket, &b.payCoins, &b.skipToggle}) {
    EXPECT_GT(box->w, 0);
    EXPECT_TRUE(Inside(*box, b.window));
  }
  EXPECT_EQ(b.rewardAccept.w, 0) << "no prize named yet";
  EXPECT_TRUE(Has(texts, U"P4 x3"));
  EXPECT_TRUE(Has(texts, U"GIRAR"));
  EXPECT_TRUE(Has(texts, U"Pulsa GIRAR para probar suerte"));
  EXPECT_TRUE(b.cardBoxes.empty());
  v.prizeText = U"Regalo x4";
  texts = Texts();
  EXPECT_GT(b.rewardAccept.w, 0);
  EXPECT_TRUE(Has(texts, U"Regalo x4"));
}

}  // namespace
