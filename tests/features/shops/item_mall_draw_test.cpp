// The item mall's kit look on the recording renderer, in the window's units
// (scale 1 at origin (4, 3) on a 989 x 534 phone screen): the frame's boxes,
// the desktop's centring and the phone's enlargement, the category column,
// the sub-category tabs, the cards three a row with their controls, the
// history rows and the roulette page with its wheel against Python.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "features/shops/item_mall.h"
#include "base/look.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/png_bytes.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"

namespace {

constexpr uint16_t kMallView = 2;

// The open mall with its catalogue loaded, drawn by a Hud made after the
// desktop point and the pictures under `folder` are set.
class ItemMallRig : public r6test::WindowRig {
 protected:
  void Open(float desktopPoint, const std::string& folder,
            std::initializer_list<const char*> pictures) {
    r6m::gDesktopPoint = desktopPoint;
    // A solid 4 x 4 picture is enough, as draws are found by path or texture and the boxes checked
    // here are in window units, not picture sizes.
    for (const char* name : pictures) files[folder + name + ".png"] = r6test::SolidPng(4, 4);
    Create(720);
    // Keeps the pointer off the window, so no row or sub-menu reacts until a test moves it.
    hud.pointerX = hud.pointerY = -1;
    v.open = true;
    v.loaded = true;
  }
  void TearDown() override {
    // The desktop point is a global that outlives the fixture; left set, it would change the scale
    // of later tests.
    r6m::gDesktopPoint = 0;
    WindowRig::TearDown();
  }
  // `n` cards that can be bought, numbered from 100, named "Objeto " and
  // the i-th character from `first` (cycling through `span` of them);
  // `fill` sets the rest of the i-th.
  template <class Fill>
  void Cards(size_t n, char32_t first, size_t span, Fill fill) {
    v.cards.clear();
    for (size_t i = 0; i < n; ++i) {
      r6app::ItemMallView::Card c;
      c.entryId = uint32_t(100 + i);
      // Names repeat after `span` cards: with U'0' and 10, card 12 is "Objeto 2" again.
      c.name = U"Objeto " + std::u32string(1, char32_t(first + i % span));
      c.canBuy = true;
      fill(c, i);
      v.cards.push_back(c);
    }
  }

  // Filled by hand in place of the shop's own logic; DrawItemMall reads v and writes the boxes it
  // laid out to b.
  r6app::ItemMallView v;
  r6app::ItemMallButtons b;
};

class ItemMallDraw : public ItemMallRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Open(0, "ui/hud/", {"win_cell", "wheel/wheel"});
    // Set after Create, so that one window unit is one pixel on the 989 x 534 screen.
    hud.uiScale = 1;
  }
  void Cards(size_t n) {
    ItemMallRig::Cards(n, U'0', 10, [](r6app::ItemMallView::Card& c, size_t i) {
      c.priceText = U"10 Coins";
      c.stackable = i % 2 == 0;
      c.count = 1;
    });
  }
  // The window exactly fits a 989 x 534 screen: scale 1, origin (4, 3).
  const r6gfx::rec::Frame& Draw(float w = 989, float h = 534) {
    // 981 + 8 and 528 + 6 make 989 x 534: the margins are 4 at each side and 3 above and below.
    r6gfx::setViewRect(kMallView, 0, 0, uint16_t(w), uint16_t(h));
    r6app::DrawItemMall(hud, kMallView, shaders, w, h, v, b);
    return EndFrame();
  }
  // Draws a fresh frame on each call, so b is up to date once it returns.
  std::vector<r6test::TextRun> Texts() { return r6test::TextsOf(Draw(), hud, shaders, kMallView); }
  static bool Has(const std::vector<r6test::TextRun>& runs, const std::u32string& t) {
    return r6test::FindText(runs, t) != nullptr;
  }
  // The run's right end in window units.
  float RightEnd(const r6test::TextRun& run) {
    // Measures at size 11 and takes off the origin's 4, so it holds only for text of that size at
    // scale 1.
    return run.x + hud.Width(11, run.text) - 4;
  }
  static void At(const r6m::Box& got, float u, float t, float w, float h, const char* what) {
    EXPECT_TRUE(r6test::BoxNear(got, r6m::Box{4 + u, 3 + t, w, h})) << what;
  }

};

TEST_F(ItemMallDraw, ClosedDrawsNothingAndClearsTheBoxes) {
  // Stale boxes as an earlier frame would leave them: a closed window must not keep any that a
  // press could still hit.
  b.close = {1, 1, 1, 1};
  b.cardBoxes.resize(3);
  v.open = false;
  Draw();
  EXPECT_EQ(b.close.w, 0);
  EXPECT_TRUE(b.cardBoxes.empty());
}

TEST_F(ItemMallDraw, FrameBoxesCentredOnTheDesktopAndGrownOnAPhone) {
  const std::vector<r6test::TextRun> texts = Texts();
  At(b.window, 0, 0, 981, 528, "window");
  At(b.close, 937, 8, 30, 30, "close");
  // The four tabs are 116 wide and 122 apart; the roulette's stands alone and ends at 965, where
  // the goods area ends too.
  At(b.homeTab, 212, 48, 116, 38, "home");
  At(b.popularTab, 334, 48, 116, 38, "popular");
  At(b.offersTab, 456, 48, 116, 38, "offers");
  At(b.purchasesTab, 578, 48, 116, 38, "purchases");
  At(b.rouletteTab, 835, 50, 130, 34, "roulette");
  EXPECT_EQ(b.searchField.w, 0) << "no search field in this look";
  for (const char32_t* t : {U"Itemshop", U"Inicio", U"Compras", U"Ruleta"}) {
    EXPECT_TRUE(Has(texts, t));
  }

  // A desktop never enlarges: scale 1, centred on 1280 x 720.
  r6m::gDesktopPoint = 1;
  // (1280 - 981) / 2 is 149.5, rounded to 150; (720 - 528) / 2 is 96.
  Draw(1280, 720);
  EXPECT_TRUE(r6test::BoxNear(b.window, r6m::Box{150, 96, 981, 528}));
  // A phone's window grows to the smaller ratio: (1280 - 8) / 981.
  r6m::gDesktopPoint = 0;
  Draw(1280, 720);
  // 1272 / 981 is about 1.297, less than 714 / 528 at about 1.352, so the width decides. The
  // height becomes about 684.6, and half of what is left, 17.7, rounds to 18.
  const float f = 1272.0f / 981;
  EXPECT_TRUE(r6test::BoxNear(b.window, r6m::Box{4, 18, 981 * f, 528 * f}));
  EXPECT_NEAR(b.close.x, 4 + 937 * f, 1e-3f);
  EXPECT_FLOAT_EQ(hud.uiScale, 1) << "the HUD's scale is put back";
}

TEST_F(ItemMallDraw, CardsThreeARowWithTheirControls) {
  Cards(14);
  v.cards[7].badge = 0;
  v.cards[7].stockText = U"Quedan 3";
  v.cards[7].stateText = U"Agotado";
  v.cards[8].timeText = U"1h 2m";
  v.cards[8].canBuy = false;
  // Fourteen cards make five rows; with one scrolled off and three shown, cards 3 to 11 are drawn.
  v.cardScroll = 1;
  const std::vector<r6test::TextRun> texts = Texts();
  At(b.goodsArea, 194, 112, 771, 392, "goods area");
  EXPECT_FLOAT_EQ(b.goodsRowHeight, 126);
  // 392 / 126 is about 3.1, and only full rows count.
  EXPECT_EQ(b.goodsRowsPerPage, 3);
  ASSERT_EQ(b.cardIndices.size(), 9u);
  EXPECT_EQ(b.cardIndices.front(), 3) << "the first card of the scrolled row";
  ASSERT_EQ(b.cardBoxes.size(), 9u);
  ASSERT_EQ(b.buyBoxes.size(), 9u);
  ASSERT_EQ(b.minusBoxes.size(), 9u);
  ASSERT_EQ(b.plusBoxes.size(), 9u);
  // Card 7 stands fifth on the page: the middle of the second row.
  const float w = (771.0f - 50) / 3, x = 202 + w + 8, y = 112 + 126;
  At(b.cardBoxes[4], x, y, w, 118, "card");
  At(b.buyBoxes[4], x + w - 82, y + 80, 72, 30, "buy");
  // A card that does not stack gets an empty box rather than none, so one index serves the card
  // and its controls in all the lists.
  for (size_t i = 0; i < 9; ++i) {
    const bool stackable = v.cards[size_t(b.cardIndices[i])].stackable;
    EXPECT_EQ(b.minusBoxes[i].w > 0, stackable) << i;
    EXPECT_EQ(b.plusBoxes[i].w > 0, stackable) << i;
  }
  At(b.minusBoxes[5], 202 + 2 * (w + 8) + 64, y + 84, 22, 22, "minus of card 8");
  At(b.plusBoxes[5], 202 + 2 * (w + 8) + 114, y + 84, 22, 22, "plus of card 8");
  // Cards 12 and 13 carry the names "Objeto 2" and "Objeto 3" again but lie below the page, so
  // these texts can only come from cards 2 and 3.
  EXPECT_TRUE(Has(texts, U"Objeto 3"));
  EXPECT_FALSE(Has(texts, U"Objeto 2")) << "scrolled away";
  EXPECT_TRUE(Has(texts, U"POPULAR"));
  const r6test::TextRun* stock = r6test::FindText(texts, U"Quedan 3");
  ASSERT_NE(stock, nullptr);
  EXPECT_NEAR(RightEnd(*stock), x + w - 10, 1.5f) << "right-aligned in the card";
  // The state text wins over the time text; a time text shows in yellow.
  ASSERT_NE(r6test::FindText(texts, U"Agotado"), nullptr);
  EXPECT_EQ(r6test::FindText(texts, U"Agotado")->colour, 0xFF7B7Bu);
  ASSERT_NE(r6test::FindText(texts, U"1h 2m"), nullptr);
  EXPECT_EQ(r6test::FindText(texts, U"1h 2m")->colour, 0xFFCF6Au);
  const auto greyBuy = std::count_if(texts.begin(), texts.end(), [](const auto& r) {
    return r.text == U"Comprar" && r.colour == 0xA8A8A8u;
  });
  EXPECT_EQ(greyBuy, 1) << "the card that cannot be bought";
}

TEST_F(ItemMallDraw, CategoryColumnAndSubCategoryTabs) {
  // Cata to Catk; scrolled by two, the eight rows show Catc to Catj. 408 / 46 is about 8.9, so a
  // ninth would not fit whole.
  for (int i = 0; i < 11; ++i) v.categories.push_back({i, U"Cat" + std::u32string(1, U'a' + i)});
  v.categoryScroll = 2;
  std::vector<r6test::TextRun> texts = Texts();
  EXPECT_EQ(b.categoryRowsShown, 8);
  ASSERT_EQ(b.categoryRows.size(), 8u);
  At(b.categoryRows[0], 16, 104, 160, 42, "first row");
  At(b.categoryRows[7], 16, 104 + 46 * 7, 160, 42, "last row");
  At(b.categoryArea, 16, 104, 160, 408, "category area");
  EXPECT_FLOAT_EQ(b.categoryRowHeight, 46);
  EXPECT_EQ(b.categoryScrollBar.w, 0) << "the kit look's bar is not dragged";
  EXPECT_TRUE(Has(texts, U"Catc"));
  EXPECT_FALSE(Has(texts, U"Catb"));
  EXPECT_FALSE(Has(texts, U"Catk"));
  EXPECT_TRUE(b.subTabBoxes.empty()) << "only the category tab has them";

  // Eight sub-tabs: six a line, 116 units apart; the grid moves below them.
  v.tab = 1;
  v.subTabs.clear();
  for (int j = 0; j < 8; ++j) v.subTabs.push_back({j - 1, U"S" + std::u32string(1, U'0' + j)});
  Draw();
  ASSERT_EQ(b.subTabBoxes.size(), 8u);
  At(b.subTabBoxes[0], 202, 112, 112, 30, "sub-tab 0");
  // Sub-tab 7 is the second of the second line: 202 + 116 across, 112 + 36 down.
  At(b.subTabBoxes[7], 202 + 116, 148, 112, 30, "sub-tab 7");
  // The tabs take 74 units: the top moves from 112 to 186, the height falls from 392 to 318, and
  // 318 / 126 leaves two full rows.
  At(b.goodsArea, 194, 186, 771, 318, "goods area below two lines");
  EXPECT_EQ(b.goodsRowsPerPage, 2);
  // A single sub-tab draws none.
  v.subTabs.resize(1);
  Draw();
  EXPECT_TRUE(b.subTabBoxes.empty());
  At(b.goodsArea, 194, 112, 771, 392, "goods area at the top");
}

TEST_F(ItemMallDraw, HistoryRowsAndTheStatusText) {
  v.tab = 2;
  r6app::ItemMallView::Log log;
  // This look prints rawDate as it stands and sets an x before countText.
  log.rawDate = U"2024-05-01 13:45:10";
  log.itemName = U"Capa";
  log.countText = U"2";
  log.priceText = U"1.500 Coins";
  v.history.assign(12, log);
  const std::vector<r6test::TextRun> texts = Texts();
  EXPECT_EQ(b.historyRowsPerPage, 9);
  At(b.historyArea, 16, 104, 949, 408, "history area");
  EXPECT_FLOAT_EQ(b.historyRowHeight, 40);
  // Twelve equal rows are more than a page, so counting the name counts the rows drawn.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& r) { return r.text == U"Capa"; }),
            9);
  EXPECT_TRUE(Has(texts, U"x2"));
  EXPECT_TRUE(Has(texts, U"1.500 Coins"));
  const r6test::TextRun* date = r6test::FindText(texts, U"2024-05-01 13:45:10");
  ASSERT_NE(date, nullptr);
  EXPECT_NEAR(RightEnd(*date), 933, 1.5f);
  EXPECT_TRUE(b.cardBoxes.empty());
  EXPECT_TRUE(b.categoryRows.empty());
  v.history.clear();
  v.statusText = U"No hay compras registradas";
  const std::vector<r6test::TextRun> after = Texts();
  const r6test::TextRun* status = r6test::FindText(after, v.statusText);
  ASSERT_NE(status, nullptr);
  // Centred on the content panel that starts at 16: x 490.5.
  EXPECT_NEAR(status->x - 4 + hud.Width(11, v.statusText) / 2, 490.5f, 1.5f);
}

// The oracle's fan for the wheel angle, window units: x y u v a point.
std::vector<float> PythonWheelFan(float theta) {
  const r6test::ProcessResult r = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/mall_oracle.py", {}, "wheel " + std::to_string(theta) + "\n");
  EXPECT_EQ(r.exitCode, 0);
  std::istringstream in(r.out);
  std::vector<float> out;
  // Stops at the first thing that is not a number, so a failed script gives a short list; the
  // caller must check the size before indexing.
  for (float f; in >> f;) out.push_back(f);
  return out;
}

TEST_F(ItemMallDraw, RouletteKitLookTurnsTheWheelUnderThePointer) {
  v.tab = 5;
  for (int k = 0; k < 10; ++k) {
    r6app::ItemMallView::Prize p;
    p.name = U"P" + std::u32string(1, U'0' + k);
    // Only prize 2 has a count above 1, so the text "3" found below is its own.
    p.slot.count = k == 2 ? 3 : 1;
    v.prizes.push_back(p);
  }
  // Ten prizes stand 36 degrees apart, so -72 turns prize 2 to the top.
  v.wheelAngle = -72;
  v.wheelHint = U"Pulsa GIRAR";
  const r6gfx::rec::Frame& frame = Draw();
  const std::vector<r6test::TextRun> texts = r6test::TextsOf(frame, hud, shaders, kMallView);
  At(b.payTicket, 30, 156, 300, 34, "ticket");
  At(b.payCoins, 30, 196, 300, 34, "coins");
  At(b.skipToggle, 30, 242, 300, 30, "skip");
  const float r = 194;
  // The button is a square round the wheel's centre (655.5, 314), its half side 0.26 of the
  // radius: about 50.4 units.
  At(b.spin, 655.5f - 0.26f * r, 314 - 0.26f * r, 0.52f * r, 0.52f * r, "spin");
  EXPECT_EQ(b.rewardAccept.w, 0) << "no prize named yet";
  EXPECT_TRUE(Has(texts, U"GIRAR"));
  EXPECT_TRUE(Has(texts, U"Pulsa GIRAR"));
  const r6test::TextRun* ticket = r6test::FindText(texts, U"Ficha de ruleta (tienes 0)");
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->colour, 0x9A8A78u) << "dim without tickets";
  EXPECT_TRUE(b.cardBoxes.empty());

  // The wheel's fan: centre, then the corners turned by the angle.
  const std::vector<float> want = PythonWheelFan(-72);
  // Six points of four numbers, checked first since the loop below indexes up to 23.
  ASSERT_EQ(want.size(), 24u);
  const r6gfx::rec::Draw* wheel = nullptr;
  const uint16_t picture = hud.Icon("ui/hud/wheel/wheel").texture;
  for (const r6gfx::rec::Draw& d : frame.draws) {
    // Draws without a texture are passed over; the picture's texture tells the wheel from the
    // cells and panels.
    if (d.texture(0) && d.texture(0)->texture.idx == picture) wheel = &d;
  }
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->numVertices, 12u);
  // Triangle i is (centre, point i + 1, point i + 2).
  const uint32_t vertexOf[6] = {0, 1, 2, 5, 8, 11};
  for (int p = 0; p < 6; ++p) {
    const uint32_t k = vertexOf[p];
    EXPECT_NEAR(wheel->attribute(k, r6gfx::Attrib::Position, 0) - 4, want[size_t(p) * 4], 1e-2f) << p;
    EXPECT_NEAR(wheel->attribute(k, r6gfx::Attrib::Position, 1) - 3, want[size_t(p) * 4 + 1], 1e-2f) << p;
    EXPECT_FLOAT_EQ(wheel->attribute(k, r6gfx::Attrib::TexCoord0, 0), want[size_t(p) * 4 + 2]) << p;
    EXPECT_FLOAT_EQ(wheel->attribute(k, r6gfx::Attrib::TexCoord0, 1), want[size_t(p) * 4 + 3]) << p;
  }
  // At -72 degrees prize 2 stands straight up under the pointer.
  const std::vector<r6test::Quad> cells =
      r6test::QuadsWith(r6test::QuadsOf(frame, hud, shaders), "ui/hud/win_cell");
  ASSERT_EQ(cells.size(), 90u) << "nine pieces a prize";
  // Prizes are drawn in order, so prize 2's first piece, its top left, is 2 * 9 = 18. The cell is
  // 40 wide and its centre lies 0.64 * 194, about 124.2, above the wheel's.
  EXPECT_NEAR(cells[18].box.x - 4, 655.5f - 20, 1e-3f);
  EXPECT_NEAR(cells[18].box.y - 3, 314 - 0.64f * r - 20, 1e-3f);
  const r6test::TextRun* count = r6test::FindText(texts, U"3");
  ASSERT_NE(count, nullptr);
  EXPECT_NEAR(RightEnd(*count), 655.5f + 18, 1.5f);

  // Busy: "..." on the button; a prize: the panel with its accept button.
  v.wheelBusy = true;
  v.tickets = 2;
  v.prizeText = U"Regalo x4";
  const std::vector<r6test::TextRun> after = Texts();
  EXPECT_TRUE(Has(after, U"..."));
  EXPECT_FALSE(Has(after, U"GIRAR"));
  EXPECT_TRUE(Has(after, U"Regalo x4"));
  At(b.rewardAccept, 130, 408, 100, 28, "accept");
  EXPECT_EQ(r6test::FindText(after, U"Ficha de ruleta (tienes 2)")->colour, 0xFFFFFFu);
}

}  // namespace

namespace {

// The art look over generated "ui/itemshop/" pictures on a 1280 x 720
// desktop at scale 1: its origin, the banner row, the clipping at 513 with
// texts only down to 496, the category bar from eight categories, the
// sub-menu popup, the history table and the wheel's sectors.
class ItemMallArtDraw : public ItemMallRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    // None of these pictures is for the reward popup, which the last test expects to draw all the
    // same.
    Open(1, "ui/itemshop/",
         {"bg", "close_0", "close_1", "item_box", "buy_0", "buy_1", "costume_banner_0",
          "category_selected", "category_no_selected", "submenu_selected", "submenu_selected2",
          "purch_img", "wheel/fortune", "wheel/single", "wheel/circle"});
  }
  void Cards(size_t n) {
    ItemMallRig::Cards(n, U'a', 26, [](r6app::ItemMallView::Card& c, size_t) { c.listPrice = 10; });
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

  // Kept in the fixture because the open sub-menu must last from one frame to the next.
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
  // 792 / 981 is about 0.807 and 494 / 528 about 0.936, so the width decides and x comes to 4.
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
  // The banner takes the first row, 122 tall with a gap of 10, so the cards start at 76 + 132 =
  // 208.
  At(b.cardBoxes[0], 200, 76 + 132, 250, 128, "first card");

  // Popular tab, 12 cards: the fourth row starts at 472 and shows 41 units.
  Cards(12);
  // Stackable, so that only the clipping can be why its minus box is empty.
  v.cards[9].stackable = true;
  v.tab = 3;
  const std::vector<r6test::TextRun> runs = Draw();
  EXPECT_EQ(b.homeBanner.w, 0);
  EXPECT_EQ(b.goodsRowsPerPage, 3);
  ASSERT_EQ(b.cardBoxes.size(), 12u);
  // Rows start at 76, 208, 340 and 472; 513 - 472 leaves 41 of the card's 128.
  At(b.cardBoxes[9], 200, 472, 250, 41, "clipped card");
  EXPECT_EQ(b.buyBoxes[9].w, 0) << "the buy button lies below 513";
  EXPECT_EQ(b.minusBoxes[9].w, 0);
  At(b.buyBoxes[8], 868, 340 + 82, 70, 27, "buy button");
  EXPECT_TRUE(Has(runs, U"Objeto j")) << "the name's top 487 is above 496";
  // A price may have a leading space or more text after it, so its start is compared. Three full
  // rows of three give nine; the fourth row's prices would start at 507, past 496.
  EXPECT_EQ(std::count_if(runs.begin(), runs.end(),
                          [](const auto& r) { return r.text.rfind(U" 10 Coins", 0) == 0 ||
                                                     r.text == U"10 Coins"; }),
            9)
      << "prices at 507 are cut";
}

TEST_F(ItemMallArtDraw, DiscountedPriceStruckAndLowered) {
  Cards(1);
  v.tab = 3;
  // 500 * 2 is the full price of 1.000, and 20 percent off gives 800. A stock of 0 is still
  // printed as an amount.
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
  // Eight comes last, so the checks after the loop work on eight categories.
  for (int n : {7, 8}) {
    v.categories.clear();
    v.categoryGroups.clear();
    for (int i = 0; i < n; ++i) {
      v.categories.push_back({i + 1, U"C" + std::u32string(1, char32_t(U'a' + i))});
      // Each category gets its group at the same index; ids start at 1, so row 2 is category 3.
      v.categoryGroups.push_back({{10, U"Uno"}, {11, U"Dos"}});
    }
    Draw();
    if (n == 7) {
      EXPECT_EQ(b.categoryScrollBar.w, 0);
    } else {
      At(b.categoryScrollBar, 165, 76, 18, 435, "bar");
    }
  }
  // Seven rows end at 76 + 7 * 57 = 475; an eighth would end at 532.
  EXPECT_EQ(b.categoryRowsShown, 7) << "the eighth row runs past 512";
  // The pointer on row 2 opens its sub-menu beside it.
  hud.pointerX = 150 + 50;
  // Ten units into row 2, which starts at 76 + 2 * 57 = 190.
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
  // Past the popup's right edge at 277, so the next draw closes it and writes -1.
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
  // A count of 5 is joined to the name, while a count of 1 leaves it bare.
  v.history[0].itemName = U"Gorro";
  v.history[0].countText = U"5";
  runs = Draw();
  EXPECT_EQ(b.historyRowsPerPage, 11) << "12 full lines with the header";
  EXPECT_TRUE(Has(runs, U"Gorrox5"));
  EXPECT_TRUE(Has(runs, U"Capa"));
  // The header is the first line of the scrolled list, so one step hides it.
  v.historyScroll = 1;
  EXPECT_FALSE(Has(Draw(), U"Fecha")) << "the header scrolls away";
}

TEST_F(ItemMallArtDraw, WheelSectorsAndMissingArt) {
  struct Case {
    float theta;
    int32_t sector;
  };
  // Ten sectors share the turn, and a negative angle moves up through them: -72 is two steps of
  // 36. Sector 0 reaches 20 degrees to one side and, from -341, 19 to the other. 72 is the same
  // place as -288, so sector 8, and -3600 is ten full turns.
  for (const Case& c : {Case{0, 0}, Case{-72, 2}, Case{-20, 0}, Case{-20.5f, 1}, Case{-341, 0},
                        Case{-340.9f, 9}, Case{72, 8}, Case{-96, 3}, Case{-3600, 0}}) {
    EXPECT_EQ(r6app::WheelSector(c.theta), c.sector) << c.theta;
  }
  v.tab = 5;
  // The popup's "x3Regalo" is put together from the slot's count and prizeName; the spaced
  // prizeText is not what it prints.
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
