// The affect row: the list UpdateAffects builds from flags, timed affects,
// potions in the bag, the farm and horse words (order, texts, times), and
// DrawAffects on the recording renderer (boxes, missing pictures, tooltip).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/files/options_view.h"
#include "net/profile.h"
#include "tests/ui/hud/taskbar_art.h"
#include "tests/ui/kit/hud_fixture.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/hud/affects.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/hud.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace {

using r6m::AffectIcon;
using r6m::Box;
using Timed = r6net::World::TimedAffect;
using TimedMap = std::map<std::pair<uint32_t, int32_t>, Timed>;

// Runs UpdateAffects without drawing: a test fills timed, inventory and state, calls Update and
// reads the icons back. These members live for the whole test, so a loop over cases must clear or
// overwrite what the case before it left.
class Affects : public r6test::HudTest {
 protected:
  static constexpr double kNow = 10000;  // seconds on the end times' clock

  void SetUp() override {
    r6test::HudTest::SetUp();
    Create(600);
    // Only some keys get a translation. A key left out comes back as its own name, which is why
    // some tests expect texts such as TOOLTIP_AUTO_POTION_HP.
    auto& t = tables.gameStrings.table;
    t["LEFT_TIME"] = "Quedan";
    t["DAY"] = "d";
    t["HOUR"] = "h";
    t["MINUTE"] = "m";
    t["SKILL_SLOW"] = "Lento";
    t["TOOLTIP_MALL_EXPBONUS_STATIC"] = "Exp";
    t["TOOLTIP_MALL_ITEMBONUS"] = "Objetos x%.1f";
    t["TOOLTIP_MALL_EXPBONUS"] = "Exp +%d";
    t["TOOLTIP_AUTO_POTION_REST"] = "%.1f";
    r6m::ItemInfo potion;
    potion.icon = "potion_red";
    tables.itemTable.items[72731] = potion;
    // The mall rows find their apply points through these names, so 37 and 38 must match the
    // applyOn values the tests pass with type 510.
    profile.values["const POINT_MALL_EXPBONUS"] = 37;
    profile.values["const POINT_MALL_ITEMBONUS"] = 38;
  }

  // Adds a timed affect ending `left` seconds from now; left 0: no end.
  void Add(uint32_t type, int32_t applyOn, int32_t value, double left) {
    Timed a;
    a.type = type;
    a.applyOn = uint8_t(applyOn);
    a.value = uint32_t(value);
    // Seconds become milliseconds on the clock of kNow: left 90 stores 10090000, and left -5
    // stores 9995000, an end already past.
    a.untilMs = left == 0 ? 0 : int64_t((kNow + left) * 1000);
    // The pair is the key, so adding the same type and apply point again replaces the entry, and
    // the map is ordered by type and then apply point, not by the order of the calls.
    timed[{type, applyOn}] = a;
  }

  // Returns a copy of the list, so icons a test holds do not change with a later Update.
  std::vector<AffectIcon> Update(uint64_t flags = 0) {
    r6m::AffectInputs in;
    in.affectFlags = flags;
    in.timedAffects = &timed;
    in.inventory = &inventory;
    in.profile = &profile;
    in.tables = &tables;
    in.hud = &hud;
    in.now = kNow;
    r6m::UpdateAffects(state, options, in);
    return state.icons;
  }

  // The expected time suffix is built with SecondToDHM itself, so the tests pin which time is
  // shown and not how it is split into days, hours and minutes.
  std::u32string Left(double seconds) {
    return U" (Quedan : " + r6m::SecondToDHM(tables.gameStrings, seconds) + U")";
  }

  r6m::GameTables tables;
  r6net::Profile profile;
  TimedMap timed;
  std::map<int32_t, r6net::InventoryItem> inventory;
  r6m::AffectState state;
  r6app::OptionsView options;
};

// An affect without an end turns the option on with an empty text, 90 s shows the time left, 40
// days reads as FOREVER, and an end 5 s past turns the option off with an empty text.
TEST_F(Affects, PremiumPickupOnlyReachesTheOptionsView) {
  const struct {
    double left;  // 0 no end
    bool premium;
    bool forever;
  } cases[] = {
      {0, true, false},
      {90, true, false},
      {40 * 86400.0, true, true},
      {-5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    timed.clear();
    // The leftover text proves that an update clears premium_left in the cases that expect it
    // empty.
    options.premium_left = U"stale";
    Add(705, 0, 0, c.left);
    EXPECT_TRUE(Update().empty()) << "705 makes no icon";
    EXPECT_EQ(options.premium_pickup, c.premium);
    std::u32string want;
    if (c.forever) want = hud.Say("FOREVER");
    else if (c.premium && c.left != 0) want = r6m::SecondToDHM(tables.gameStrings, c.left);
    EXPECT_EQ(options.premium_left, want);
  }
}

// Ten entries give six icons: the two of type 500 merge, and 400, 507 and type 510 with apply
// point 99 give none. The row has its own order: 510 comes before 511 in the map, yet its icons
// stand last.
TEST_F(Affects, TimesLeftAndWhichDuplicateStays) {
  Add(500, 2, 0, 300);
  Add(500, 1, 0, -30);  // ended but still listed: the lower apply point stays
  Add(511, 0, 0, 600);
  Add(512, 0, 0, 600);
  Add(513, 0, 0, 0);
  Add(510, 37, 50, 120);  // mall exp bonus: value as is
  Add(510, 38, 50, 0);    // mall item bonus: value / 100 + 1
  Add(510, 99, 50, 60);   // no row matches its apply point
  Add(400, 0, 0, 60);     // below 500 and without a row
  Add(507, 0, 0, 60);     // no row
  const std::vector<AffectIcon> icons = Update();
  ASSERT_EQ(icons.size(), 6u);
  EXPECT_EQ(icons[0].picture, "skill/common/affect/exp_bonus");
  // Apply point 1 was added second but comes first in the map, so its time is the one shown, even
  // though it is negative.
  EXPECT_EQ(icons[0].text, U"Exp" + Left(-30));
  EXPECT_EQ(icons[1].text, U"TOOLTIP_APPLY_NO_DEATH_PENALTY") << "511 shows no time";
  EXPECT_EQ(icons[2].text, U"TOOLTIP_APPLY_SKILL_BOOK_BONUS");
  EXPECT_EQ(icons[3].text, U"TOOLTIP_APPLY_SKILL_BOOK_NO_DELAY");
  EXPECT_EQ(icons[4].text, U"Exp +50" + Left(120)) << "mall keys come after the types";
  EXPECT_EQ(icons[4].picture, "skill/common/affect/exp_bonus");
  // 50 / 100 + 1 = 1.5 goes through the %.1f of the text, and an affect without an end gets no
  // time suffix.
  EXPECT_EQ(icons[5].text, U"Objetos x1.5");
  EXPECT_EQ(icons[5].picture, "skill/common/affect/item_bonus");
}

TEST_F(Affects, PotionGaugeFollowsTheLastPotionInTheBag) {
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  const int32_t kMin = std::numeric_limits<int32_t>::min();
  // The rest is (total - used) / total in percent, kept within 0 and 100: 795 of 1000 leaves 20.5,
  // and 150 of 100 leaves 0. The pictures fit rest / 20 rounded up, but at least 1, so 20.0 is 01
  // while 20.5 is already 02. Without a potion the gauge is full.
  const struct {
    int32_t used, total;  // sockets 1 and 2 of an HP potion; total 0: no potion
    const char* picture;
    const char32_t* rest;
  } cases[] = {
      {0, 0, "pattern/auto_hpgauge/05", U"100.0"},
      {20, 100, "pattern/auto_hpgauge/04", U"80.0"},
      {80, 100, "pattern/auto_hpgauge/01", U"20.0"},
      {795, 1000, "pattern/auto_hpgauge/02", U"20.5"},
      {96, 100, "pattern/auto_hpgauge/01", U"4.0"},
      {5, 100, "pattern/auto_hpgauge/05", U"95.0"},
      {150, 100, "pattern/auto_hpgauge/01", U"0.0"},
      // The difference of two server int32s does not wrap.
      {kMin, kMax, "pattern/auto_hpgauge/05", U"100.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture + std::string(" ") + std::to_string(c.used));
    timed.clear();
    inventory.clear();
    Add(534, 0, 0, 0);
    Add(534, 5, 0, 0);  // a second one: still one icon
    // The map orders the bag by cell: 3 holds a full HP potion, 7 the one under test, 9 an SP
    // potion and 12 an HP potion not in use. The gauge has to pass over 12 and 9 and settle on 7,
    // not on the full one at 3.
    if (c.total) {
      r6net::InventoryItem full;  // an earlier full potion: the last one decides
      full.vnum = 72724;
      full.sockets = {1, 0, 10};
      inventory[3] = full;
      r6net::InventoryItem sp;  // another kind
      sp.vnum = 72727;
      sp.sockets = {1, 9, 10};
      inventory[9] = sp;
      r6net::InventoryItem off;  // socket 0 is 0: not in use
      off.vnum = 72725;
      off.sockets = {0, 9, 10};
      inventory[12] = off;
      r6net::InventoryItem item;
      item.vnum = 72723;
      item.sockets = {1, c.used, c.total};
      inventory[7] = item;
    }
    const std::vector<AffectIcon> icons = Update();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].picture, c.picture);
    EXPECT_EQ(icons[0].text, U"TOOLTIP_AUTO_POTION_HP - " + std::u32string(c.rest));
  }
  // Only the affects are cleared. The bag must keep the items of the last case, since the SP
  // potion in cell 9 has 9 of 10 used.
  timed.clear();
  Add(535, 0, 0, 0);
  // The SP gauge reads the SP potion left in the bag (10 %).
  EXPECT_EQ(Update()[0].picture, "pattern/auto_spgauge/01");
}

// The groups keep their order whatever the map says: type 510 sorts before 534, yet the mall bonus
// ends the row, after the gauges and the recovery items.
TEST_F(Affects, OrderFarmHorseFlagsTypesRecoveryMall) {
  state.multiFarmState = 0;
  state.horseLevel = 1;
  Add(510, 37, 10, 0);
  Add(852, 0, 0, 600);  // item 79051: not in the table
  Add(850, 0, 0, 600);  // item 72731
  Add(535, 0, 0, 0);
  Add(534, 0, 0, 0);
  Add(503, 0, 0, 0);
  // Bits 0, 4, 38 and 63 are set but only two flag pictures are expected, so a bit without a
  // picture adds nothing. The cast to 64 bits is needed because shifting a 32-bit int by 38 or 63
  // is undefined.
  const uint64_t flags = (uint64_t(1) << 4) | (uint64_t(1) << 38) | (uint64_t(1) << 63) | 1;
  std::vector<std::string> pictures;
  for (const AffectIcon& i : Update(flags)) pictures.push_back(i.picture);
  // Type 850 takes the icon of its item, potion_red. Type 852 has no item in the table and falls
  // back to the gold_premium picture.
  const std::vector<std::string> want = {
      "picture:ui/hud/farm_off",         "pattern/horsestate/00",
      "skill/common/affect/slow",        "skill/common/affect/powerfulstrike",
      "skill/common/affect/autoloot",    "pattern/auto_hpgauge/05",
      "pattern/auto_spgauge/05",         "item:potion_red",
      "skill/common/affect/gold_premium", "skill/common/affect/exp_bonus"};
  EXPECT_EQ(pictures, want);
  EXPECT_EQ(state.icons[2].text, U"Lento");
  EXPECT_EQ(state.icons[7].text, U"TOOLTIP_AUTO_ATTACK_SPEED_RECOVERY") << "no time shown";
  EXPECT_EQ(state.icons[8].text, U"TOOLTIP_AUTO_CRITICAL_RECOVERY");
  state.multiFarmState = 1;
  EXPECT_EQ(Update()[0].picture, "picture:ui/hud/farm_on");
  // Farm state -1 hides the farm icon and horse level 0 the horse icon. With no flags passed
  // either, type 503 moves to the front.
  state.multiFarmState = -1;
  state.horseLevel = 0;
  EXPECT_EQ(Update()[0].picture, "skill/common/affect/autoloot");
}

TEST_F(Affects, HorseGradeHealthAndPicture) {
  // Levels up to 10 are grade 1, up to 20 grade 2, and 21 and 99 are grade 3. The picture number
  // is health * 10 + substate in two digits, so health 2 with substate 1 gives 21, while health 0
  // or less gives 00 whatever the substate. The text limits health to 0 to 3, but the picture does
  // not: health 5 reads HORSE_HEALTH3 beside picture 52.
  const struct {
    int32_t level, health, substate;
    const char* picture;
    const char32_t* text;
  } cases[] = {
      {1, 0, 2, "pattern/horsestate/00", U"HORSE_LEVEL1, HORSE_HEALTH0"},
      {10, 1, 0, "pattern/horsestate/10", U"HORSE_LEVEL1, HORSE_HEALTH1"},
      {11, 2, 1, "pattern/horsestate/21", U"HORSE_LEVEL2, HORSE_HEALTH2"},
      {20, 3, 2, "pattern/horsestate/32", U"HORSE_LEVEL2, HORSE_HEALTH3"},
      {21, 5, 2, "pattern/horsestate/52", U"HORSE_LEVEL3, HORSE_HEALTH3"},
      {99, -4, 1, "pattern/horsestate/00", U"HORSE_LEVEL3, HORSE_HEALTH0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    state.horseLevel = c.level;
    state.horseHealth = c.health;
    state.horseSubstate = c.substate;
    const std::vector<AffectIcon> icons = Update();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].picture, c.picture);
    EXPECT_EQ(icons[0].text, c.text);
  }
}

// The server's word as it arrives: numbers past the picture's range make the
// largest (or smallest) picture number instead of a wrapped one.
TEST_F(Affects, HorseWordWithHugeNumbersSaturates) {
  // Each line holds level, health and substate. 214748364 * 10 + 7 is exactly the int32 maximum,
  // so 6 stays one below it and 8 stops at it. 1 * 10 - 2147483648 still fits and is kept as it
  // is.
  const struct {
    const char* line;
    const char* picture;
  } cases[] = {
      {"2147483647 2147483647 2147483647", "pattern/horsestate/2147483647"},
      {"5 214748365 0", "pattern/horsestate/2147483647"},
      {"5 1 -2147483648", "pattern/horsestate/-2147483638"},
      {"5 214748364 8", "pattern/horsestate/2147483647"},
      {"5 214748364 7", "pattern/horsestate/2147483647"},
      {"5 214748364 6", "pattern/horsestate/2147483646"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::istringstream in(c.line);
    r6m::AffectsCommand(state, "horse_state", in);
    const std::vector<AffectIcon> icons = Update();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].picture, c.picture);
  }
}

TEST_F(Affects, SelectionOutOfRangeIsDropped) {
  Add(503, 0, 0, 0);
  Add(502, 0, 0, 0);
  state.selected = 1;
  Update();
  EXPECT_EQ(state.selected, 1);
  // One icon is left, so index 1 now points past the end and the selection becomes -1.
  timed.erase({502, 0});
  Update();
  EXPECT_EQ(state.selected, -1);
}

// The drawing: one box per icon whether or not its picture exists.
class AffectsDraw : public r6test::HudTest {
 protected:
  // Each call refills boxes, so a test has to read them before it draws again.
  r6gfx::rec::Frame Draw(float height, int32_t style, const std::vector<AffectIcon>& icons,
                         int32_t highlighted) {
    r6m::DrawAffects(hud, 0, shaders, height, style, icons, highlighted, boxes);
    return EndFrame();
  }
  // The leftmost text vertex; infinity without text.
  float TextLeft(const r6gfx::rec::Frame& f) {
    // Starting from infinity lets a test tell a frame without a tooltip from one with text at some
    // position.
    float left = std::numeric_limits<float>::infinity();
    for (const r6gfx::rec::Draw& d : f.draws) {
      if (d.program.idx != shaders.textProgram.idx) continue;
      for (uint32_t v = 0; v < d.numVertices; ++v) {
        left = std::min(left, d.attribute(v, r6gfx::Attrib::Position, 0));
      }
    }
    return left;
  }
  std::vector<Box> boxes;
};

TEST_F(AffectsDraw, RowOriginByPanelAndOneBoxPerIcon) {
  files["ui/pc/sprites.txt"] =
      r6test::Text(r6test::SpriteSheet({{"skill/common/affect/slow", 32, 32}}));
  files["ui/client/taskbar.png"] = r6test::SolidPng(8, 8);
  files["icons/potion_red.png"] = r6test::SolidPng(4, 4);
  Create(540);
  const float s = hud.uiScale;
  const std::vector<AffectIcon> icons = {{"skill/common/affect/slow", U"a"},
                                         {"item:potion_red", U"b"},
                                         {"picture:ui/hud/missing", U"c"},
                                         {"skill/nothing", U"d"}};
  r6gfx::rec::Frame f = Draw(540, r6m::kPanelCentral, icons, -1);
  ASSERT_EQ(boxes.size(), 4u);
  // In units of uiScale the icons are 22.4 wide and start every 25, so 2.6 stays free between
  // them. A missing picture keeps its place, which keeps box and icon indices equal.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(r6test::BoxNear(boxes[i], Box{10 * s + 25 * s * float(i), 10 * s, 22.4f * s,
                                              22.4f * s}));
  }
  const std::vector<r6test::Quad> quads = r6test::QuadsOf(f, hud, shaders);
  ASSERT_EQ(quads.size(), 2u) << "missing pictures draw nothing";
  EXPECT_TRUE(r6test::BoxNear(quads[0].box, boxes[0]));
  EXPECT_EQ(quads[1].picture, "potion_red");
  EXPECT_TRUE(r6test::BoxNear(quads[1].box, boxes[1]));
  EXPECT_EQ(TextLeft(f), std::numeric_limits<float>::infinity());

  // The gauge panel with its frame picture: the row stands beside the frame.
  files["ui/hud/hp_frame.png"] = r6test::SolidPng(4, 4);
  Draw(540, r6m::kPanelGauge, icons, -1);
  // The corner scales with height / 402, about 1.343 here, which puts it near 397.6, 40.3. The
  // icon size still follows uiScale.
  EXPECT_TRUE(r6test::BoxNear(boxes[0], Box{296 * 540.f / 402, 30 * 540.f / 402, 22.4f * s,
                                            22.4f * s}));
  // An index of 0 into an empty list must draw no tooltip, and the boxes of the frame before must
  // go.
  Draw(540, r6m::kPanelCentral, {}, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(AffectsDraw, TooltipCentredUnderItsIconButKeptOffTheLeftEdge) {
  Create(540);
  const float s = hud.uiScale;
  const std::u32string longText(40, U'M');
  std::vector<AffectIcon> icons(8, AffectIcon{"skill/x", U"MM"});
  icons[0].text = longText;
  icons[7].text = longText;
  // The gauge panel without its frame picture keeps the fixed corner.
  Draw(540, r6m::kPanelGauge, icons, -1);
  // Here the corner scales with height / 1080 = 0.5, giving 9.5, 85.5.
  EXPECT_TRUE(r6test::BoxNear(boxes[0], Box{19 * 540.f / 1080, 171 * 540.f / 1080, 22.4f * s,
                                            22.4f * s}));
  // The first icon's centre lies at 10 + 11.2 = 21.2 units, so a text wider than 38.4 units would
  // start left of 2 and is held there.
  const float w = hud.Width(hud.clientFont, longText);
  ASSERT_GT(w, 30 * s);
  // Centred under the first icon it would leave the screen.
  EXPECT_NEAR(TextLeft(Draw(540, r6m::kPanelCentral, icons, 0)), 2 * s, 1.5f);
  const float centre = 10 * s + 25 * s * 7 + 11.2f * s;
  // The last icon's centre is at 196.2 units. The check applies only while the centred text starts
  // right of the 2 unit limit, which depends on the font's width.
  if (centre - w / 2 > 2 * s) {
    EXPECT_NEAR(TextLeft(Draw(540, r6m::kPanelCentral, icons, 7)), centre - w / 2, 1.5f);
  }
  const float shortW = hud.Width(hud.clientFont, U"MM");
  EXPECT_NEAR(TextLeft(Draw(540, r6m::kPanelCentral, icons, 3)),
              10 * s + 75 * s + 11.2f * s - shortW / 2, 1.5f);
  EXPECT_EQ(TextLeft(Draw(540, r6m::kPanelCentral, icons, 8)),
            std::numeric_limits<float>::infinity())
      << "one past the end shows nothing";
}

// x 7 lies in boxes 0 and 1, and the later one wins. The fourth box covers every point tested, but
// with three icons it is never considered, so x 2 gives 0 and x 30 gives none.
TEST(AffectPointer, TheLastBoxHoldingThePointerOverBothLists) {
  const std::vector<AffectIcon> icons(3);
  const std::vector<Box> boxes = {{0, 0, 10, 10}, {5, 0, 10, 10}, {40, 0, 10, 10}, {0, 0, 99, 99}};
  EXPECT_EQ(r6m::AffectUnderPointer(icons, boxes, 7, 5), 1);
  EXPECT_EQ(r6m::AffectUnderPointer(icons, boxes, 2, 5), 0);
  EXPECT_EQ(r6m::AffectUnderPointer(icons, boxes, 30, 5), -1) << "the fourth box has no icon";
  EXPECT_EQ(r6m::AffectUnderPointer(icons, {}, 2, 5), -1);
}

}  // namespace
