// The item mall's kit look on the recording renderer: its place and scale,
// the card boxes parallel to the drawn cards, the count controls only on
// stackable cards, the history rows, the roulette's boxes and the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "features/shops/item_mall.h"
#include "base/look.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/png_bytes.h"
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

namespace {

// The art look over generated "ui/itemshop/" pictures on a 1280 x 720
// desktop at scale 1: its origin, the banner row, the clipping at 513 with
// texts only down to 496, the category bar from eight categories, the
// sub-menu popup, the history table and the wheel's sectors.
class ItemMallArtDraw : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6m::gDesktopPoint = 1;
    for (const char* name : {"bg", "close_0", "close_1", "item_box", "buy_0", "buy_1",
                             "costume_banner_0", "category_selected", "category_no_selected",
                             "submenu_selected", "submenu_selected2", "purch_img",
                             "wheel/fortune", "wheel/single", "wheel/circle"}) {
      files[std::string("ui/itemshop/") + name + ".png"] = r6test::SolidPng(4, 4);
    }
    Create(720);
    hud.pointerX = hud.pointerY = -1;
    v.open = true;
    v.loaded = true;
  }
  void TearDown() override {
    r6m::gDesktopPoint = 0;
    WindowRig::TearDown();
  }
  void Cards(size_t n) {
    v.cards.clear();
    for (size_t i = 0; i < n; ++i) {
      r6app::ItemMallView::Card c;
      c.entryId = uint32_t(100 + i);
      c.name = U"Objeto " + std::u32string(1, char32_t(U'a' + i));
      c.listPrice = 10;
      c.canBuy = true;
      v.cards.push_back(c);
    }
  }
  std::vector<r6test::TextRun> Draw(float w = 1280, float h = 720) {
    r6gfx::setViewRect(kMallView, 0, 0, uint16_t(w), uint16_t(h));
    r6app::DrawItemMall(hud, kMallView, shaders, w, h, v, b, &scratch);
    return r6test::TextsOf(EndFrame(), hud, shaders, kMallView);
  }
  static bool Has(const std::vector<r6test::TextRun>& runs, const std::u32string& t) {
    return std::any_of(runs.begin(), runs.end(), [&](const auto& r) { return r.text == t; });
  }
  // Units of the window at scale 1 and origin (150, 96).
  static void At(const r6m::Box& got, float u, float t, float w, float h, const char* what) {
    EXPECT_NEAR(got.x, 150 + u, 0.01f) << what;
    EXPECT_NEAR(got.y, 96 + t, 0.01f) << what;
    EXPECT_NEAR(got.w, w, 0.01f) << what;
    EXPECT_NEAR(got.h, h, 0.01f) << what;
  }

  r6app::ItemMallView v;
  r6app::ItemMallButtons b;
  r6app::ItemMallScratch scratch;
};

TEST_F(ItemMallArtDraw, FrameAtItsOriginWithTabHeads) {
  Draw();
  At(b.window, 0, 0, 981, 528, "window");
  At(b.close, 949, 5, 27, 24, "close");
  At(b.homeTab, 180, 12, 98, 36, "home");
  At(b.offersTab, 180 + 420, 12, 98, 36, "offers");
  At(b.searchField, 702, 13, 227, 36, "search");
  At(b.goodsArea, 200, 76, 750, 445, "goods");
  EXPECT_EQ(b.categoryRowHeight, 57);
  // A screen smaller than the window shrinks it; a larger one never enlarges it.
  Draw(800, 500);
  const float f = std::min((800.0f - 8) / 981, (500.0f - 6) / 528);
  EXPECT_NEAR(b.window.w, 981 * f, 0.01f);
  EXPECT_NEAR(b.window.x, std::round((800 - 981 * f) / 2), 0.01f);
  Draw(2560, 1440);
  EXPECT_EQ(b.window.w, 981);
  // The user's drag moves it.
  hud.dragOffsets["itemshop"] = {10, 20};
  Draw();
  EXPECT_NEAR(b.window.x, 160, 0.01f);
  EXPECT_NEAR(b.window.y, 116, 0.01f);
}

TEST_F(ItemMallArtDraw, HomeBannerThenCardsClippedAtTheBottom) {
  Cards(6);
  v.tab = 0;
  Draw();
  At(b.homeBanner, 200, 76, 750, 122, "banner");
  EXPECT_EQ(b.goodsRowsPerPage, 2);
  ASSERT_EQ(b.cardIndices.size(), 6u) << "3 rows: the banner and two of cards";
  At(b.cardBoxes[0], 200, 76 + 132, 250, 128, "first card");

  // Popular tab, 12 cards: the fourth row starts at 472 and shows 41 units.
  Cards(12);
  v.cards[9].stackable = true;
  v.tab = 3;
  const std::vector<r6test::TextRun> runs = Draw();
  EXPECT_EQ(b.homeBanner.w, 0);
  EXPECT_EQ(b.goodsRowsPerPage, 3);
  ASSERT_EQ(b.cardBoxes.size(), 12u);
  At(b.cardBoxes[9], 200, 472, 250, 41, "clipped card");
  EXPECT_EQ(b.buyBoxes[9].w, 0) << "the buy button lies below 513";
  EXPECT_EQ(b.minusBoxes[9].w, 0);
  At(b.buyBoxes[8], 868, 340 + 82, 70, 27, "buy button");
  EXPECT_TRUE(Has(runs, U"Objeto j")) << "the name's top 487 is above 496";
  EXPECT_EQ(std::count_if(runs.begin(), runs.end(),
                          [](const auto& r) { return r.text.rfind(U" 10 Coins", 0) == 0 ||
                                                     r.text == U"10 Coins"; }),
            9)
      << "prices at 507 are cut";
}

TEST_F(ItemMallArtDraw, DiscountedPriceStruckAndLowered) {
  Cards(1);
  v.tab = 3;
  v.cards[0].listPrice = 500;
  v.cards[0].count = 2;
  v.cards[0].discount = 20;
  v.cards[0].stock = 0;
  const std::vector<r6test::TextRun> runs = Draw();
  auto starts = [&](const std::u32string& t) {
    return std::any_of(runs.begin(), runs.end(),
                       [&](const auto& r) { return r.text.find(t) != std::u32string::npos; });
  };
  EXPECT_TRUE(starts(U"1.000 Coins (20%)"));
  EXPECT_TRUE(starts(U"800 Coins"));
  EXPECT_TRUE(starts(U"Cantidad restante: 0"));
}

TEST_F(ItemMallArtDraw, CategoryBarFromEightAndTheSubMenu) {
  for (int n : {7, 8}) {
    v.categories.clear();
    v.categoryGroups.clear();
    for (int i = 0; i < n; ++i) {
      v.categories.push_back({i + 1, U"C" + std::u32string(1, char32_t(U'a' + i))});
      v.categoryGroups.push_back({{10, U"Uno"}, {11, U"Dos"}});
    }
    Draw();
    if (n == 7) {
      EXPECT_EQ(b.categoryScrollBar.w, 0);
    } else {
      At(b.categoryScrollBar, 165, 76, 18, 435, "bar");
    }
  }
  EXPECT_EQ(b.categoryRowsShown, 7) << "the eighth row runs past 512";
  // The pointer on row 2 opens its sub-menu beside it.
  hud.pointerX = 150 + 50;
  hud.pointerY = 96 + 76 + 57 * 2 + 10;
  Draw();
  EXPECT_EQ(scratch.subMenuCategory, 3);
  ASSERT_EQ(b.subMenuRows.size(), 2u);
  At(b.subMenuRows[1], 162, 76 + 114 + 39, 115, 39, "second sub-category");
  EXPECT_EQ(b.subMenuIds, (std::vector<int32_t>{10, 11}));
  // Moving right onto the popup keeps it; elsewhere it closes.
  hud.pointerX = 150 + 200;
  hud.pointerY = 96 + 76 + 114 + 50;
  Draw();
  EXPECT_EQ(b.subMenuCategory, 3);
  hud.pointerX = 150 + 600;
  Draw();
  EXPECT_EQ(scratch.subMenuCategory, -1);
  EXPECT_TRUE(b.subMenuRows.empty());
}

TEST_F(ItemMallArtDraw, HistoryTableWithItsHeader) {
  v.tab = 2;
  std::vector<r6test::TextRun> runs = Draw();
  EXPECT_TRUE(Has(runs, U"Fecha")) << "the header shows without rows";
  r6app::ItemMallView::Log log;
  log.date = U"01/05/2024";
  log.itemName = U"Capa";
  log.countText = U"1";
  log.price = U"1.500";
  v.history.assign(20, log);
  v.history[0].itemName = U"Gorro";
  v.history[0].countText = U"5";
  runs = Draw();
  EXPECT_EQ(b.historyRowsPerPage, 11) << "12 full lines with the header";
  EXPECT_TRUE(Has(runs, U"Gorrox5"));
  EXPECT_TRUE(Has(runs, U"Capa"));
  v.historyScroll = 1;
  EXPECT_FALSE(Has(Draw(), U"Fecha")) << "the header scrolls away";
}

TEST_F(ItemMallArtDraw, WheelSectorsAndMissingArt) {
  struct Case {
    float theta;
    int32_t sector;
  };
  for (const Case& c : {Case{0, 0}, Case{-72, 2}, Case{-20, 0}, Case{-20.5f, 1}, Case{-341, 0},
                        Case{-340.9f, 9}, Case{72, 8}, Case{-96, 3}, Case{-3600, 0}}) {
    EXPECT_EQ(r6app::WheelSector(c.theta), c.sector) << c.theta;
  }
  v.tab = 5;
  v.prizeText = U"x3 Regalo";
  v.prizeName = U"Regalo";
  v.prizeSlot.count = 3;
  const std::vector<r6test::TextRun> runs = Draw();
  At(b.spin, 440, 234, 115, 111, "spin");
  At(b.skipToggle, 29, 85, 18, 18, "skip");
  At(b.backToShop, 21, 486, 77, 28, "back");
  EXPECT_GT(b.rewardAccept.w, 0) << "the popup draws without its pictures";
  EXPECT_TRUE(Has(runs, U"x3Regalo"));
}

}  // namespace
