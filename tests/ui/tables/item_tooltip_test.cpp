// The item tooltip builder: the line lists of one item of every branch
// against a reviewed text (golden/tooltip_lines.txt), then the rules around
// price, name, description, look, limits, giving, binding and hints.
#include "ui/tables/item_tooltip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/look.h"
#include "tooltip_lines_text.h"
#include "tooltip_world.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/tooltip_sections.h"

namespace {

using r6m::TooltipLines;
using r6test::Describe;
using r6test::Item;
using r6test::TooltipWorld;
namespace colour = r6m::tooltip_colour;

const std::string kGolden = std::string(R6M_TEST_SOURCE_DIR) + "/golden/tooltip_lines.txt";

// Sets the global for one scope and puts the old value back at its end, also when a failed ASSERT
// leaves the test early. Guards may be nested: the inner one gives back the value of the outer
// one.
class DesktopPoint {
 public:
  // The old value is saved in the initializer list, before the body overwrites the global.
  explicit DesktopPoint(float value) : saved_(r6m::gDesktopPoint) { r6m::gDesktopPoint = value; }
  ~DesktopPoint() { r6m::gDesktopPoint = saved_; }

 private:
  float saved_;
};

TEST(ItemTooltipLines, EveryBranchMatchesTheReviewedLines) {
  DesktopPoint touch(0);
  TooltipWorld world;
  std::string all;
  for (const r6test::NamedItem& named : r6test::TooltipItems()) {
    r6m::TooltipContext context = world.Context();
    // A changed look belongs to a cell and not to the item, so each named item brings its own.
    context.cell = named.cell;
    float width = 0;
    // After the context come the player's level, the affect flags, whether the price is shown, and
    // where to store the card's width.
    const TooltipLines lines = world.Build(named.item, context, 50, 0, false, &width);
    all += "## " + named.name + " width " + std::to_string(int(width)) + "\n" + Describe(lines);
  }
  // Without the reviewed file the test writes one and still fails, so a text nobody has read
  // cannot pass. After an intended change, delete the file, run once to write it, read it, and run
  // again.
  if (!std::filesystem::exists(kGolden)) {
    std::ofstream(kGolden) << all;
    FAIL() << "wrote " << kGolden << ": review it and keep it";
  }
  std::ifstream in(kGolden);
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(all, expected.str());
}

}  // namespace

namespace {

// GoogleTest builds a new fixture for each test, so changes to the world's files, names or looks
// do not reach the next one. The touch guard keeps desktop hints out unless a test sets up its
// own.
class ItemTooltipRules : public testing::Test {
 protected:
  TooltipWorld world;
  DesktopPoint touch{0};

  // Level 50 is above the limit of 30 that item 11 has, so limits do not turn red in tests about
  // something else.
  TooltipLines Build(const r6net::InventoryItem& item, bool withPrice = false) {
    return world.Build(item, world.Context(), 50, 0, withPrice);
  }
  // Keeps only the texts, for comparing a whole card in one check, where a surplus or missing line
  // shows as well.
  static std::vector<std::u32string> Texts(const TooltipLines& lines) {
    std::vector<std::u32string> texts;
    for (const auto& line : lines) texts.push_back(line.text);
    return texts;
  }
};

// The line shows the price of the whole stack: three pieces of 27001 give 600.000 and two give
// 400.000, and the step between them also changes the colour from the middle one to gold. An item
// that cannot be sold gets its own text in the same first place.
TEST_F(ItemTooltipRules, TheSaleLineComesFirstAndItsColourFollowsTheTotal) {
  struct Case {
    uint32_t vnum, count;
    std::u32string text;
    uint32_t colour;
  };
  const Case cases[] = {
      {27001, 3, U"Precio de venta: 600.000 Yang", colour::kGold},  // 3,000,000 in all
      {27001, 2, U"Precio de venta: 400.000 Yang", colour::kPriceMid},
      {27001, 0, U"Precio de venta: 200.000 Yang", colour::kPriceMid},  // a count of 0 is 1
      {72723, 7, U"Precio de venta: 14 Yang", colour::kPriceLow},
      {99999, 5, U"Precio de venta: 0 Yang", colour::kPriceLow},  // no record, no price
      {85001, 1, U"No se puede vender", colour::kBad},            // ANTI_SELL: no price at all
  };
  for (const Case& c : cases) {
    r6net::InventoryItem item = Item(c.vnum);
    item.count = c.count;
    const TooltipLines lines = Build(item, true);
    // The checks below index the first two lines, so a shorter list has to end the test here.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, c.text) << c.vnum;
    EXPECT_EQ(lines[0].colour, c.colour) << c.vnum;
    EXPECT_EQ(lines[0].gapAbove, 0);
    EXPECT_EQ(lines[1].gapAbove, 5) << "the name stands 5 below the price";
  }
}

// A custom name replaces the table's name. For a polymorph item or a skill book, socket 0 holds
// the number of a monster or skill, whose name goes in front of the item's own; an unknown number
// leaves the item's name alone.
TEST_F(ItemTooltipRules, TheNameComesFromTheCustomNameMonsterOrSkill) {
  world.files["text/item_table.txt"] += "70104 mask 1 ITEM_POLYMORPH NONE NONE x 0\n";
  // world.items holds records already parsed, so the added line counts only once the text is read
  // again. The old table is dropped first to start from an empty one.
  world.items = {};
  r6m::ReadItemTable(world.files["text/item_table.txt"], world.items);
  world.names[70104] = U"M\u00e1scara";
  world.monsters[101] = U"Lobo";
  // Has to come before Build, which decodes the name's bytes: in this code page the byte F1 is
  // U+00F1.
  r6m::SetServerCodePage("es");
  r6net::InventoryItem custom = Item(11);
  custom.name = "Hoja \xF1";  // code page 1252
  EXPECT_EQ(Build(custom)[0].text, U"Hoja \u00f1");
  r6net::InventoryItem mask = Item(70104);
  mask.sockets[0] = 101;
  EXPECT_EQ(Build(mask)[0].text, U"Lobo M\u00e1scara");
  mask.sockets[0] = 102;  // no such monster
  EXPECT_EQ(Build(mask)[0].text, U"M\u00e1scara");
  r6net::InventoryItem book = Item(50300);
  book.sockets[0] = 8;  // no such skill
  EXPECT_EQ(Build(book)[0].text, U"Libro");
  book.vnum = 70037;
  book.sockets[0] = 7;
  EXPECT_EQ(Build(book)[0].text, U"Golpe triple Libro del olvido");
}

TEST_F(ItemTooltipRules, ALongDescriptionWidensTheCardFrom26Characters) {
  // The two descriptions stand on either side of the limit: 25 characters keep the width of 190,
  // 26 widen the card to 220. The text is the second tab field and the third is left empty.
  world.files["text/item_desc.txt"] =
      "11\t" + std::string(25, 'a') + "\t\n7010\t" + std::string(26, 'b') + "\t\n";
  float width = 0;
  world.Build(Item(11), world.Context(), 50, 0, false, &width);
  EXPECT_EQ(width, 190);
  world.Build(Item(7010), world.Context(), 50, 0, false, &width);
  EXPECT_EQ(width, 220);
}

TEST_F(ItemTooltipRules, PendingGapsAddUpUntilTheNextLine) {
  // An unknown limit word adds its gap but no line; the give ban takes both.
  world.files["text/item_limits.txt"] = "85001 SOMETHING_ELSE 5\n";
  r6net::InventoryItem sash = Item(85001);
  const TooltipLines lines = Build(sash);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, U"No se puede comerciar");
  // The gap of the unknown word is carried over and added to the ban's own. A builder that
  // overwrote the pending gap would give less than 10.
  EXPECT_EQ(lines.back().gapAbove, 10);
}

// Item 11 asks for level 30, so 29 turns the line red and 30 does not. The index 3 depends on the
// lines before it on this card and moves if one is added there.
TEST_F(ItemTooltipRules, TheLevelOverrideDecidesTheLimitColour) {
  r6m::TooltipContext context = world.Context();
  EXPECT_EQ(world.Build(Item(11), context, 29)[3].colour, colour::kBad);
  EXPECT_EQ(world.Build(Item(11), context, 30)[3].colour, colour::kNeutral);
  // An override of 10 fails the limit although 99 is passed as the level, so the override wins
  // over the argument.
  context.levelOverride = 10;
  EXPECT_EQ(world.Build(Item(11), context, 99)[3].colour, colour::kBad);
}

TEST_F(ItemTooltipRules, ATransmutedLookShowsOnlyForItsCellAndTransmutableItems) {
  // Looks for the heading of the look section. The context is made anew for each call, so a cell
  // does not stay set for the next one.
  auto hasLook = [&](uint32_t vnum, int32_t cell) {
    r6m::TooltipContext context = world.Context();
    context.cell = cell;
    for (const auto& line : world.Build(Item(vnum), context)) {
      if (line.text == U"[ Apariencia ]") return true;
    }
    return false;
  };
  // Cell 6 has an entry whose value is 0 and must count as having no look, just like cell 5 and
  // the cell -1.
  world.looks[6] = 0;  // a cleared look
  EXPECT_TRUE(hasLook(11, 4));
  EXPECT_FALSE(hasLook(11, -1));
  EXPECT_FALSE(hasLook(11, 5));
  EXPECT_FALSE(hasLook(11, 6));
  EXPECT_FALSE(hasLook(14420, 4));  // wrist armour is not transmutable
}

TEST_F(ItemTooltipRules, TimeLimitsFollowTheirWordOnTheServerClock) {
  struct Case {
    std::string limit;
    int32_t s0, s1;
    std::u32string last;
  };
  // The test world's fixed clock, cut to the 32 bits of a socket, so the remaining times do not
  // depend on when the test runs.
  const int32_t now = int32_t(r6test::kTooltipNow);
  // For REAL_TIME, socket 0 is the end time, and 0 stands for the full limit: 7200 seconds are 2
  // h. For REAL_TIME_FIRST_USE it is an end time only once socket 1 is set; before that it holds
  // the seconds left, 600 for 10 min, or 0 for the full limit. For TIMER_BASED_ON_WEAR it holds
  // the seconds left, and 0 reads as unused.
  const Case cases[] = {
      {"REAL_TIME 7200", 0, 0, U"Tiempo restante : 2 h "},
      {"REAL_TIME 7200", now + 60, 0, U"Tiempo restante : 1 min"},
      {"REAL_TIME 7200", now - 60, 0, U"Vitalidad +4"},  // run out: no line
      {"REAL_TIME_FIRST_USE 3600", now + 120, 1, U"Tiempo restante : 2 min"},
      {"REAL_TIME_FIRST_USE 3600", 0, 0, U"Tiempo restante : 1 h "},
      {"REAL_TIME_FIRST_USE 3600", 600, 0, U"Tiempo restante : 10 min"},
      {"TIMER_BASED_ON_WEAR 3600", 0, 0, U"Sin usar"},
      {"TIMER_BASED_ON_WEAR 3600", 180, 0, U"Tiempo restante : 3 min"},
  };
  for (const Case& c : cases) {
    // Each case has a world of its own, so a limits text read for one case cannot answer for the
    // next.
    TooltipWorld fresh;
    fresh.files["text/item_limits.txt"] = "18000 " + c.limit + "\n";
    r6net::InventoryItem belt = Item(18000);
    belt.sockets[0] = c.s0;
    belt.sockets[1] = c.s1;
    EXPECT_EQ(fresh.Build(belt).back().text, c.last) << c.limit << " " << c.s0;
  }
}

TEST_F(ItemTooltipRules, LevelablePetsSkipTheirLimitOnlyWhileGrowthPetsAreOn) {
  world.files["text/item_table.txt"] += "55701 pet 1 ITEM_PET PET_LEVELABLE NONE x 0\n";
  world.files["text/item_limits.txt"] = "55701 REAL_TIME 7200\n";
  world.items = {};
  r6m::ReadItemTable(world.files["text/item_table.txt"], world.items);
  r6m::TooltipContext context = world.Context();
  EXPECT_EQ(world.Build(Item(55701), context).back().text, U"Tiempo restante : 2 h ");
  // With this mode the limit line is gone and the name is the only line left.
  context.petMode = 2;
  EXPECT_EQ(world.Build(Item(55701), context).size(), 1u);
}

// A bind of 1 means bound without an end. Other values are compared with the server clock as the
// time of release, and one already past shows 0 min, not a negative time.
TEST_F(ItemTooltipRules, BindingShowsTheNoTradeLineOrTheTimeToFree) {
  r6net::InventoryItem item = Item(27001);
  item.bind = 1;
  EXPECT_EQ(Build(item).back().text, U"Vinculado: no se puede comerciar");
  item.bind = int32_t(r6test::kTooltipNow - 5);  // in the past: zero time
  EXPECT_EQ(Build(item).back().text, U"Se desvincula en 0 min");
  EXPECT_EQ(Build(item).back().colour, colour::kBad);
}

TEST_F(ItemTooltipRules, ThePreviewHintIsForDesktopsAndTheMallCardCutsIt) {
  world.previews.insert(11);
  EXPECT_EQ(Build(Item(11)).back().text, U" Guerrero Ninja Sura");  // touch: no hint
  // Overrides the fixture's touch setting until the end of this test, then hands 0 back.
  DesktopPoint desktop(1);
  r6m::TooltipContext context = world.Context();
  TooltipLines lines = world.Build(Item(11), context);
  EXPECT_EQ(lines.back().text, U"\uE731 + \uE732 o \uE733: vista previa");
  EXPECT_EQ(lines.back().colour, colour::kGood);
  EXPECT_EQ(lines.back().gapAbove, 5);
  // The mall card keeps only the last key of the hint. Item 7010 is not among the previews, so its
  // card ends with the class line even on a desktop.
  context.mallCard = 1;
  EXPECT_EQ(world.Build(Item(11), context).back().text, U"\uE733: vista previa");
  EXPECT_EQ(world.Build(Item(7010), context).back().text, U" Ninja Cham\u00e1n");  // no look
}

// 0x3 has bit 0 set and 0x2 does not, so the other flag alone must not bring the line out.
TEST_F(ItemTooltipRules, TheItemNumberLineNeedsTheFirstAffectFlag) {
  const TooltipLines lines = world.Build(Item(11), world.Context(), 50, 0x3);
  EXPECT_EQ(lines.back().text, U"[VNUM: 11]");
  EXPECT_EQ(lines.back().colour, colour::kStaff);
  EXPECT_NE(world.Build(Item(11), world.Context(), 50, 0x2).back().text, U"[VNUM: 11]");
}

// The sale line stays, with a price of 0, and the number itself stands where the name goes.
// Comparing the whole list shows that no line is added for limits, classes or bonuses.
TEST_F(ItemTooltipRules, ARecordlessItemShowsOnlyItsNameAndDescription) {
  const TooltipLines lines = Build(Item(99999), true);
  EXPECT_EQ(Texts(lines),
            (std::vector<std::u32string>{U"Precio de venta: 0 Yang", U"99999",
                                         U"Un objeto que no figura en la tabla", U"Raro"}));
}

TEST_F(ItemTooltipRules, UniqueTimersAndAutomaticPotionsAreComputedWide) {
  // A timer in minutes beyond 32 bits once multiplied by 60.
  world.files["text/item_table.txt"] += "71999 pass 1 ITEM_UNIQUE NONE NONE x 0 0 0 0\n";
  world.items = {};
  r6m::ReadItemTable(world.files["text/item_table.txt"], world.items);
  r6net::InventoryItem pass = Item(71999);
  // 2147483647 minutes are 128,849,018,820 seconds, too many for 32 bits. Divided by 1440 they
  // give 1491308 days and 127 minutes, that is 2 h 7 min.
  pass.sockets[2] = 2147483647;
  EXPECT_EQ(Build(pass).back().text, U"Tiempo restante : 1491308 d 2 h 7 min");
  pass.sockets[2] = 0;  // no timer and no value 0: no line
  EXPECT_EQ(Build(pass).size(), 1u);
  r6m::TooltipContext context = world.Context();
  // The timer socket follows the slot count but stops at index 7, so a count of 99 does not read
  // past the sockets. Socket 2 is 0 by now, so the 2 minutes can only come from socket 7.
  context.socketSlots = 99;  // the timer socket is at most the eighth
  pass.sockets[7] = 2;
  EXPECT_EQ(world.Build(pass, context).back().text, U"Tiempo restante : 2 min");

  r6net::InventoryItem potion = Item(72723);
  // Socket 1 is the amount used and socket 2 the total: 999 of 1000 leaves 0.1%. With a total of 0
  // taken as 1, a use of 5 leaves (1 - 5) / 1, or -400%, which is shown as it is.
  potion.sockets = {0, 999, 1000};
  EXPECT_EQ(Build(potion).back().text, U"Queda el 0.1%");
  potion.sockets = {0, 5, 0};  // no total: taken as 1
  EXPECT_EQ(Build(potion).back().text, U"Queda el -400.0%");
}

}  // namespace
