// The gem shop: the server's words, locks, the countdown and its "/gem time",
// the purchase question and its answer after the offers changed, the
// presses, and the window's scale on the recording renderer.
#include "features/shops/gem_shop.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "base/look.h"
#include "tests/app/hud/window_rig.h"
#include "tests/features/shops/buy_question.h"
#include "ui/kit/translation.h"

namespace {

constexpr uint16_t kGemView = 2;

// Joins the shop's state, its inputs and the question box. Update fills gem.view from the offers
// and the snapshot, Draw turns gem.view into the boxes of gem.buttons, and Press is given one of
// those boxes, so a test must update and draw before it presses.
class GemShopTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    tables.itemTable.items[11].icon = "icon11";
    tables.itemTable.items[11].size = 2;
    in.player = &player;
    // One name for each vnum, so a swapped offer can only be told by its number, not by its text.
    in.itemName = [](uint32_t) { return std::u32string(U"Piedra"); };
    snapshot.gem = 100;
  }
  void Word(const std::string& word, const std::string& args = {}) {
    std::istringstream rest(args);
    r6app::GemShopCommand(gem, Context(), word, rest);
  }
  void Update() { r6app::UpdateGemShop(gem, Context(), in, now); }
  void Press(const r6m::Box& box) { r6app::PressGemShop(gem, h.question, Context(), in, box, now); }
  std::vector<std::u32string> Chat() {
    std::vector<std::u32string> lines;
    for (const auto& line : chatLog.lines) lines.push_back(line.second.text);
    return lines;
  }
  const r6gfx::rec::Frame& Draw(float w = 1280, float h = 720) {
    r6gfx::setViewRect(kGemView, 0, 0, uint16_t(w), uint16_t(h));
    r6app::DrawGemShop(hud, kGemView, shaders, w, h, gem.open, gem.view,
                       gem.selected, gem.buttons);
    return EndFrame();
  }

  r6app::GemShop gem;
  r6m::HudState h;
  r6app::GemShopInputs in;
  r6net::Entity player;
};

TEST(GemCountdown, TwoDigitsEach) {
  // 3725 is 1 * 3600 + 2 * 60 + 5; a time already past shows as zero.
  EXPECT_EQ(r6app::GemCountdown(3725), U"01:02:05");
  EXPECT_EQ(r6app::GemCountdown(0), U"00:00:00");
  EXPECT_EQ(r6app::GemCountdown(-40), U"00:00:00");
}

// Cells 0 to 8 are free, and cell i from 9 on opens once i - 8 slots are opened: cell 10 needs 2,
// so one slot leaves it shut, and cell 26 needs 18.
TEST(GemCellLocked, OpenedSlotsOpenCellsInTurn) {
  EXPECT_FALSE(r6app::GemCellLocked(8, 0));
  EXPECT_TRUE(r6app::GemCellLocked(9, 0));
  EXPECT_FALSE(r6app::GemCellLocked(9, 1));
  EXPECT_TRUE(r6app::GemCellLocked(10, 1));
  EXPECT_TRUE(r6app::GemCellLocked(26, 17));
  EXPECT_FALSE(r6app::GemCellLocked(26, 18));
}

TEST_F(GemShopTest, WordsFillTheOffers) {
  Word("GemOpen");
  EXPECT_EQ(Sent(), std::vector<std::string>{"/gem load"});
  Word("GemOpen");
  // Sent hands over the messages and empties its list, so this sees only what the second word
  // sent.
  EXPECT_TRUE(Sent().empty()) << "loaded once";
  // Fields end in #, entries in |: cell, vnum, count, price, bought. The middle entry lacks the
  // last field and is dropped, which leaves cells 0 and 10.
  Word("GemSetItemsWithString", "0#11#3#40#0#|1#11#1#5#|10#11#1#7#1#");
  ASSERT_EQ(gem.items.size(), 2u) << "an entry of four fields is skipped";
  EXPECT_EQ(gem.items[0].count, 3);
  EXPECT_TRUE(gem.items[10].bought);
  // A bought mark for a cell without an offer makes an entry with vnum 0; page 2 below shows it.
  Word("GemSetBuyedSlot", "20 1");
  EXPECT_TRUE(gem.items[20].bought);
  EXPECT_EQ(gem.items[20].vnum, 0u);
  Word("GemUpdateSlotCount", "1");
  Word("GemSetRefreshLeftTime", "3725");
  Update();
  const r6app::GemShopView& v = gem.view;
  EXPECT_EQ(v.countdown, U"01:02:05");
  EXPECT_EQ(v.balance, U"100");
  EXPECT_TRUE(v.cells[0].present);
  EXPECT_EQ(v.cells[0].slot.height, 2);
  EXPECT_EQ(v.cells[0].price, U"40");
  EXPECT_TRUE(v.status.empty());
  // A page has nine cells, so page 1 starts at cell 9; one opened slot frees it and leaves cell 10
  // locked, though its offer still shows.
  gem.view.page = 1;
  Update();
  EXPECT_FALSE(v.cells[0].locked) << "cell 9 opened by one slot";
  EXPECT_TRUE(v.cells[1].present && v.cells[1].locked);
  // Place 2 of page 2 is cell 18 + 2 = 20, the entry without an item and so without an icon.
  gem.view.page = 2;
  Update();
  EXPECT_TRUE(v.cells[2].present) << "a bought mark alone still shows";
  EXPECT_TRUE(v.cells[2].slot.icon.empty());
  Word("GemClear");
  Update();
  EXPECT_EQ(v.status, U"...");
  EXPECT_EQ(v.countdown, U"00:01:00");
  snapshot.gem = -1;
  Update();
  EXPECT_EQ(v.balance, U"0");
}

// The question's middle piece sits between the name and the price, where a
// lookup of the whole could not replace it.
TEST_F(GemShopTest, TheBuyQuestionIsTranslatedWhole) {
  gem.open = true;
  gem.items[2] = {11, 1, 40, false};
  // The balance must cover the price of 40, or the ask ends in a chat line and the box stays
  // closed.
  snapshot.gem = 100;
  r6test::ExpectBuyQuestions(h.question,
                             {{"en", U"Buy Piedra for 40 gems?"},
                              {"tr", U"Satın al: Piedra, fiyat: 40 taş?"},
                              {"pt", U"Comprar Piedra por 40 gemas?"},
                              {"es", U"¿Comprar Piedra por 40 gemas?"}},
                             [&] { r6app::AskGemBuy(gem, h.question, Context(), in, 2, now); });
}

TEST_F(GemShopTest, TimeIsAskedOnceAMinuteAfterLoading) {
  gem.open = true;
  // A refresh time already past makes the shop ask the server, but only once the offers are
  // loaded.
  gem.refreshTime = now - 1;
  Update();
  EXPECT_TRUE(Sent().empty()) << "not loaded";
  gem.loaded = true;
  Update();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/gem time"});
  // At exactly 60 seconds it is still too early; the half second after that is what lets the next
  // ask through.
  now += 60;
  Update();
  EXPECT_TRUE(Sent().empty());
  now += 0.5;
  Update();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/gem time"});
}

TEST_F(GemShopTest, BuyingAsksAndYesBuysOnlyTheNamedOffer) {
  gem.open = true;
  gem.items[2] = {11, 1, 40, false};
  gem.items[3] = {11, 1, 400, false};
  gem.items[4] = {11, 1, 4, true};
  gem.items[5] = {11, 1, 0, false};
  gem.items[12] = {11, 1, 1, false};  // locked
  // Three refusals: 400 is more than the 100 held, cell 4 is bought already, and cell 12 is
  // locked, which gives neither a question nor a chat line.
  r6app::AskGemBuy(gem, h.question, Context(), in, 3, now);
  r6app::AskGemBuy(gem, h.question, Context(), in, 4, now);
  r6app::AskGemBuy(gem, h.question, Context(), in, 12, now);
  EXPECT_FALSE(h.question.view.open);
  EXPECT_EQ(Chat(), (std::vector<std::u32string>{U"No tienes suficientes gemas.",
                                                  U"Ya compraste ese objeto."}));
  snapshot.gem = 0;
  r6app::AskGemBuy(gem, h.question, Context(), in, 5, now);
  ASSERT_TRUE(h.question.view.open) << "0 gems for a price of 0";
  EXPECT_EQ(h.question.view.text, U"¿Comprar Piedra por 0 gemas?");
  h.question.onYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/gem buy 5"});
  snapshot.gem = 100;
  // Renewed between question and answer: nothing.
  r6app::AskGemBuy(gem, h.question, Context(), in, 2, now);
  // The offer is compared again when the answer comes: vnum 12 now stands where 11 was asked
  // about, so yes sends nothing. The emptied list below covers an offer that is gone altogether.
  gem.items[2] = {12, 1, 40, false};
  h.question.onYes();
  r6app::AskGemBuy(gem, h.question, Context(), in, 2, now);
  gem.items.clear();
  h.question.onYes();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GemShopTest, PressesPagesLocksAndNoSelection) {
  gem.open = true;
  gem.items[8] = {11, 1, 1, false};
  gem.items[9] = {11, 1, 1, false};
  gem.items[15] = {11, 1, 1, false};
  Update();
  Draw();
  r6app::GemShop& g = gem;
  Press(g.buttons.previousPage);
  EXPECT_EQ(g.view.page, 0);
  Press(g.buttons.cells[8]);
  EXPECT_EQ(gem.selected, 8);
  Press(g.buttons.cells[8]);
  EXPECT_EQ(gem.selected, -1);
  // Three presses from page 0 end at 2, the last page.
  Press(g.buttons.nextPage);
  Press(g.buttons.nextPage);
  Press(g.buttons.nextPage);
  EXPECT_EQ(g.view.page, 2);
  Press(g.buttons.previousPage);
  EXPECT_EQ(g.view.page, 1);
  // Refills the cells for page 1, where place 6 is cell 9 + 6 = 15; with no slot opened it is
  // locked, so the press offers to open a slot rather than to buy.
  Update();
  Press(g.buttons.cells[6]);  // cell 15: locked
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/gem slot"});
  // The buy button with no selection would name the page before's last cell.
  g.tooltipActions = {r6m::Box{1, 1, 5, 5}};
  // On page 1, 9 + (-1) would be cell 8, which has an offer at price 1, so a missed check would
  // open a question here.
  gem.selected = -1;
  h.question.view.open = false;
  Press(g.tooltipActions[0]);
  EXPECT_FALSE(h.question.view.open);
  Press(g.buttons.renew);
  ASSERT_TRUE(h.question.view.open);
  h.question.onYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/gem refresh"});
  Press(g.buttons.close);
  EXPECT_FALSE(gem.open);
  // Drawing the closed window zeroes the boxes, so none is left to press.
  Draw();
  EXPECT_EQ(g.buttons.panel.w, 0);
  EXPECT_EQ(g.buttons.cells[0].w, 0);
}

// A desktop right press asks about the offer it lands on, though the last
// refresh saw the pointer over another; yes buys that offer.
TEST_F(GemShopTest, ARightPressAsksAboutTheOfferUnderIt) {
  gem.open = true;
  gem.items[1] = {11, 1, 5, false};
  gem.items[2] = {11, 1, 6, false};
  in.desktop = true;
  Update();
  Draw();
  const r6app::GemShopButtons& b = gem.buttons;
  const auto middle = [&b](int32_t place) {
    const r6m::Box& box = b.cells[size_t(place)];
    return std::array<float, 2>{box.x + box.w / 2, box.y + box.h / 2};
  };
  in.pointerX = middle(1)[0];
  in.pointerY = middle(1)[1];
  Update();
  ASSERT_EQ(gem.hovered, 1);
  // Empties the list, so each case sees only its own messages.
  Sent();
  struct Case {
    const char* what;
    std::array<float, 2> at;
    std::vector<std::string> bought;  // after yes; empty: no question
  };
  const std::vector<Case> cases = {
      {"the offer the press lands on, not the hovered one", middle(2), {"/gem buy 2"}},
      {"the hovered offer itself", middle(1), {"/gem buy 1"}},
      {"a place without an offer", middle(5), {}},
      {"beside the window", {b.panel.x - 5, b.panel.y + 5}, {}},
  };
  for (const Case& k : cases) {
    h.question.view.open = false;
    EXPECT_EQ(r6app::RightClickGemShop(gem, h.question, Context(), in, k.at[0], k.at[1]), !k.bought.empty())
        << k.what;
    EXPECT_EQ(h.question.view.open, !k.bought.empty()) << k.what;
    // Answered only when open, as onYes may still hold the answer of the case before.
    if (h.question.view.open) h.question.onYes();
    EXPECT_EQ(Sent(), k.bought) << k.what;
  }
  h.question.view.open = false;
  in.desktop = false;
  EXPECT_FALSE(r6app::RightClickGemShop(gem, h.question, Context(), in, middle(2)[0], middle(2)[1]))
      << "no right press on touch";
  EXPECT_FALSE(h.question.view.open);
}

TEST_F(GemShopTest, ScaleOnTouchAndDesktop) {
  gem.open = true;
  Update();
  const float b = hud.uiScale;
  Draw(1280, 720);
  // Height decides on touch: 8 units stay free and 272 are fitted, enlarged at most 1.75 times. At
  // b = 1, 712 / 272 is about 2.62, so the cap holds and the panel is 171 * 1.75 = 299.25 wide.
  const float touch = std::min((720 / b - 8) / 272, 1.75f) * b;
  EXPECT_NEAR(gem.buttons.panel.w, 171 * touch, 0.01);
  EXPECT_EQ(hud.uiScale, b) << "put back";
  r6m::gDesktopPoint = 1;
  Draw(1280, 720);
  const float c = std::min(std::min((720 / b - 8) / 272, 1.75f), 1.0f);
  // The desktop first holds the fit to at most 1, then grows it by up to 1.2058823, which takes
  // 272 to about 328. At b = 1 the panel is about 206.2 wide and stands at x = round(536.9) = 537.
  const float d = b * c * std::clamp((720 / (b * c) - 8) / 272, 1.0f, 1.2058823f);
  EXPECT_NEAR(gem.buttons.panel.w, 171 * d, 0.01);
  EXPECT_NEAR(gem.buttons.panel.x, std::max(std::round((1280 - 171 * d) / 2), 0.0f), 0.01);
}

}  // namespace
