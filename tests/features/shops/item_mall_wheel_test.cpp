// The item mall's roulette: decor prizes from MT19937, the spin towards the
// server's prize in both looks, its ease and end, the request and its
// time-out, and the page's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "features/shops/item_mall.h"
#include "features/shops/shops_state.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"

namespace {

// The C++ standard fixes the 10000th output of a default-seeded mt19937, so discarding 9999 values
// and reading one checks the library generator first. DecorPrizes is then compared with a separate
// Python implementation rather than with std::mt19937, so the two results share no code.
TEST(ItemMallWheel, DecorPrizesFollowTheStandardGenerator) {
  std::mt19937 standard;
  standard.discard(9999);
  EXPECT_EQ(standard(), 4123659995u);
  // The seeds run from a small one to 4294967295, the largest that fits in 32 bits, where a signed
  // or narrowed seed would give another sequence.
  for (uint32_t seed : {1u, 1765432100u, 4294967295u}) {
    const r6test::ProcessResult oracle = r6test::RunPython(
        std::string(R6M_TEST_SOURCE_DIR) + "/mt19937_oracle.py", {std::to_string(seed), "10"});
    ASSERT_EQ(oracle.exitCode, 0);
    std::istringstream out(oracle.out);
    std::vector<std::pair<uint32_t, int32_t>> expected;
    // A raw 32-bit output becomes a prize through its remainder by 39, an index into
    // kWheelTrailer. An output of 40, for instance, picks entry 1. Reordering that table therefore
    // changes the prizes shown for a given seed.
    for (uint64_t n; out >> n;) expected.push_back(r6app::kWheelTrailer[n % 39]);
    // Short or unreadable output from the script would end the reading loop early, so the count is
    // checked before the lists are compared.
    ASSERT_EQ(expected.size(), 10u);
    EXPECT_EQ(r6app::DecorPrizes(seed), expected) << seed;
  }
}

// Drives the wheel through its free functions with the rig's clock. Time moves only when a test
// adds to now, which makes the ease and the time-outs exact. The mall starts open because a result
// that arrives while it is closed ends at once.
class ItemMallWheelTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    shops.mall.view.open = true;
    shops.mall.decorSeed = 7;
  }
  void Result(int prize, bool desktop) {
    r6app::WheelResult(shops.mall, Context(), prize, now, desktop);
  }
  void Tick() { r6app::TickWheel(shops.mall, Context(), now); }
  void Update() { r6app::UpdateItemMall(shops.mall, Context(), in, now); }
  void Press(const r6m::Box& box) { r6app::PressItemMall(shops.mall, shops.preview, h.question, h, Context(), box, now); }

  r6app::ShopsState shops;
  r6m::HudState h;
  r6app::ItemMallInputs in;
};

// Ten prizes lie 36 degrees apart. The touch look turns forward to 360 - 36 * prize and the
// desktop look backward to -36 * prize, both after five extra turns of 1800 degrees. Prize 3 gives
// 1800 + 252 = 2052 on touch and -1800 - 108 = -1908 on the desktop.
TEST_F(ItemMallWheelTest, SpinsFiveTurnsOntoThePrize) {
  struct Case {
    bool desktop;
    int prize;
    float target, end;
  };
  // Prizes outside 0 to 9 are clamped, not wrapped: 12 counts as 9 and stops at 360 - 324 = 36,
  // while -3 counts as 0. The end angle is the target without its whole turns and keeps its sign,
  // so the desktop stops at -108.
  for (const Case& c : {Case{false, 3, 2052, 252}, Case{true, 3, -1908, -108},
                        Case{false, 12, 1800 + 36, 36}, Case{false, -3, 1800, 0},
                        Case{true, 0, -1800, 0}}) {
    SCOPED_TRACE(std::to_string(c.prize) + (c.desktop ? " desktop" : " touch"));
    // A fresh mall puts the wheel back at angle 0. Without it the previous case's stop would shift
    // the next target, as the last part of this test shows.
    shops.mall = {};
    shops.mall.view.open = true;
    Result(c.prize, c.desktop);
    EXPECT_FLOAT_EQ(shops.mall.targetAngle, c.target);
    EXPECT_TRUE(shops.mall.spinning);
    now += 1;
    Tick();
    // The spin lasts five seconds with a cubic ease-out, so after one second the part covered is 1
    // - (1 - 1/5)^3 = 0.488.
    EXPECT_NEAR(shops.mall.angle, c.target * 0.488f, 0.01f) << "1 - 0.8^3 after one second";
    EXPECT_TRUE(Sent().empty());
    now += 4;
    Tick();
    EXPECT_FLOAT_EQ(shops.mall.angle, c.end);
    EXPECT_FALSE(shops.mall.spinning);
    EXPECT_TRUE(shops.mall.finished);
    // The server hears of the end once, when the wheel stops. Sent() hands over the commands since
    // its last call, so the empty check above does not hide an earlier one.
    EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop wheel done"});
  }
  // The next spin starts from where the last one stopped.
  Result(3, false);
  now += 5;
  Tick();
  EXPECT_FLOAT_EQ(shops.mall.angle, 252);
  Result(0, false);
  // From 252 the wheel needs 108 more degrees to reach prize 0 at 360, then the five turns: 2160
  // in all.
  EXPECT_FLOAT_EQ(shops.mall.targetAngle, 252 + 108 + 1800);
}

// The done command has to go out even when nobody watches the wheel turn, whether the animation is
// skipped, the mall is closed on arrival, or it closes midway.
TEST_F(ItemMallWheelTest, SkippedOrClosedSpinsEndInTheSameCall) {
  shops.mall.skipAnimation = true;
  Result(2, false);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop wheel done"});
  // The wheel still lands on its prize when the animation is skipped: 360 - 2 * 36 = 288.
  EXPECT_FLOAT_EQ(shops.mall.angle, 288);
  shops.mall.skipAnimation = false;
  shops.mall.view.open = false;
  Result(4, false);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop wheel done"});
  // Closing during a spin ends it at the next frame.
  shops.mall.view.open = true;
  Result(1, false);
  EXPECT_TRUE(Sent().empty());
  shops.mall.view.open = false;
  // A tenth of a second is far short of the five the spin takes, so it is the closed view that
  // ends it here.
  now += 0.1;
  Update();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop wheel done"});
}

TEST_F(ItemMallWheelTest, TheSpinBoxAsksOnceAndWaitsSixSeconds) {
  r6app::ItemMallButtons& b = shops.mall.buttons;
  // The boxes share one value, yet pressing them has different effects: a press is recognised by
  // the address of the box, not by its place. Press must be given the button's own box, not a
  // copy.
  b.spin = b.payTicket = b.payCoins = b.skipToggle = b.rewardAccept = {1, 1, 1, 1};
  // A prize left from an earlier spin, which the next request must clear.
  shops.mall.wheelGiftItem = 7;
  Press(b.payCoins);
  Press(b.spin);
  // The number in the command is the chosen payment, 1 for coins.
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop wheel start 1"});
  EXPECT_EQ(shops.mall.wheelGiftItem, 0u);
  Press(b.spin);
  Press(b.payTicket);
  EXPECT_TRUE(Sent().empty()) << "busy";
  EXPECT_EQ(shops.mall.payment, 1);
  Press(b.skipToggle);
  EXPECT_TRUE(shops.mall.skipAnimation) << "works while busy";
  Update();
  EXPECT_EQ(shops.mall.view.wheelHint, U"Girando...");
  // Exactly six seconds still counts as waiting; the request is given up just after that, and the
  // spin box works again.
  now += 6;
  Update();
  EXPECT_TRUE(shops.mall.waiting);
  now += 0.01;
  Update();
  EXPECT_FALSE(shops.mall.waiting);
  Press(b.spin);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/ishop wheel start 1"});
}

TEST_F(ItemMallWheelTest, PageTexts) {
  r6m::ItemInfo ticket;
  ticket.icon = "icon/ticket.tga";
  r6m::ItemInfo gift;
  gift.icon = "icon/gift.tga";
  gift.size = 7;
  // Item 56 and the decor prizes have no record here, so the page also has to cope with a null
  // one.
  in.itemInfo = [&](uint32_t vnum) -> const r6m::ItemInfo* {
    return vnum == r6app::kWheelTicket ? &ticket : vnum == 55 ? &gift : nullptr;
  };
  in.itemName = [](uint32_t vnum) { return vnum == 55 ? U"Regalo" : U""; };
  Update();
  // A reference, so the checks below see what the latest Update wrote.
  const r6app::ItemMallView& v = shops.mall.view;
  ASSERT_EQ(v.prizes.size(), 10u) << "decor prizes while the server sent none";
  EXPECT_EQ(v.prizes[0].slot.count, r6app::DecorPrizes(7)[0].second);
  EXPECT_EQ(v.wheelHint, U"No tienes fichas de ruleta");
  EXPECT_EQ(v.ticketSlot.icon, "icon/ticket.tga");
  // Tickets are summed over the inventory: 2 in cell 4 and 3 in cell 9 make 5.
  snapshot.inventory[4].vnum = r6app::kWheelTicket;
  snapshot.inventory[4].count = 2;
  snapshot.inventory[9].vnum = r6app::kWheelTicket;
  snapshot.inventory[9].count = 3;
  Update();
  EXPECT_EQ(v.tickets, 5);
  EXPECT_EQ(v.wheelHint, U"Pulsa GIRAR para probar suerte");
  // Paying with coins makes the hint look at the coins instead of the tickets; 9 are too few even
  // though 5 tickets are held.
  shops.mall.payment = 1;
  snapshot.itemShopCoins = 9;
  Update();
  EXPECT_EQ(v.wheelHint, U"Te faltan monedas");
  shops.mall.wheelItems = {{55, 3}, {56, 1}};
  shops.mall.wheelGiftItem = 55;
  shops.mall.wheelGiftCount = 4;
  Update();
  ASSERT_EQ(v.prizes.size(), 2u);
  EXPECT_EQ(v.prizes[0].name, U"Regalo");
  // Without a record the slot falls back to a height of one cell.
  EXPECT_EQ(v.prizes[1].slot.height, 1);
  EXPECT_EQ(v.prizeText, U"Regalo x4");
  // The record's size of 7 is cut to 3 cells, the tallest slot here.
  EXPECT_EQ(v.prizeSlot.height, 3);
  EXPECT_EQ(v.prizeSlot.count, 4);
  shops.mall.buttons.rewardAccept = {1, 1, 1, 1};
  Press(shops.mall.buttons.rewardAccept);
  Update();
  EXPECT_EQ(v.prizeText, U"");
}

}  // namespace
