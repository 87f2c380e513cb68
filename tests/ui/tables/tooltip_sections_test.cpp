// The sections of an item tooltip on their own: the line adder and the
// pending gap, sockets, jewel stones and captions, absorbed attack scaling,
// attributes and wearers.
#include "ui/tables/tooltip_sections.h"

#include <gtest/gtest.h>

#include <limits>

#include "tooltip_world.h"

namespace {

using r6m::TooltipLines;
using r6test::Item;
namespace colour = r6m::tooltip_colour;

// The order of the members matters: context is built from world, and tip from context and lines,
// and members are initialised as declared. Lines added through tip land in lines, which a test
// clears between steps.
class Sections : public testing::Test {
 protected:
  r6test::TooltipWorld world;
  r6m::TooltipContext context = world.Context();
  TooltipLines lines;
  r6m::TooltipState tip{context, lines};

  // The pointer is dereferenced unchecked, so ask only for numbers the world's item table holds.
  const r6m::ItemInfo& Info(uint32_t vnum) { return *r6m::FindItemInfo(world.items, vnum); }
};

// Only the first separator splits; later ones stay in the right text. The pending gap of 10 goes
// to the first line and is reset, so the second stands at 0. An empty text still makes a line.
TEST_F(Sections, AddLineSplitsAtTheFirstUnitSeparatorAndTakesThePendingGap) {
  tip.pendingGap = 10;
  // The literal is broken after \x1F because the d of "derecha" is a hex digit and would be read
  // as part of the escape.
  r6m::AddLine(tip,
               U"izquierda\x1F"
               U"derecha\x1F"
               U"m\u00e1s",
               0x123456);
  r6m::AddLine(tip, U"final\x1F", 0x654321);
  r6m::AddLine(tip, U"", 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, U"izquierda");
  EXPECT_EQ(lines[0].rightText,
            U"derecha\x1F"
            U"m\u00e1s");
  EXPECT_EQ(lines[0].colour, 0x123456u);
  EXPECT_EQ(lines[0].rightColour, 0xFFFF95u);
  EXPECT_EQ(lines[0].gapAbove, 10);
  EXPECT_EQ(lines[1].text, U"final");
  EXPECT_EQ(lines[1].rightText, U"");
  EXPECT_EQ(lines[1].gapAbove, 0);
  EXPECT_EQ(tip.pendingGap, 0);
}

TEST_F(Sections, SocketRowsAppearOnlyWithAStoneAndStand5Below) {
  r6net::InventoryItem item = Item(11);
  // 1 and 2 are empty sockets and 0 is no socket, so this item holds no stone.
  item.sockets = {1, 2, 2, 1, 0};
  r6m::AddSockets(tip, item);
  EXPECT_TRUE(lines.empty()) << "empty sockets alone show nothing";

  // The 2 now shows as a free socket because stone 28441 is present. Each row adds 5 to the
  // pending gap: the first gets 5+5 = 10, the second 5.
  item.sockets = {2, 0, 999, 28441, -1};  // 999 has no record: dropped
  tip.pendingGap = 5;
  r6m::AddSockets(tip, item);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].socketKind, "gold");
  EXPECT_EQ(lines[0].text, U"Hueco libre");
  EXPECT_EQ(lines[0].socketIcon, "");
  EXPECT_EQ(lines[0].gapAbove, 10);
  EXPECT_EQ(lines[1].socketKind, "gold");
  EXPECT_EQ(lines[1].socketIcon, "stone_human");
  EXPECT_EQ(lines[1].text, U"Piedra humana");
  EXPECT_EQ(lines[1].caption, U"Fuerte contra humanos +8%");
  EXPECT_EQ(lines[1].gapAbove, 5);
  EXPECT_EQ(lines[1].colour, colour::kNeutral);
}

// Ten neighbouring numbers share a stone: 14420 and 14429 both give 50634. Low offsets count up
// from 50623, so 14030, 30 above the first wrist number, gives 50626, and 14169 gives 50639; 14170
// gives none. 13999 is one below the range, where an unsigned subtraction would wrap, and must
// give 0.
TEST(JewelStone, TableRowsRangesAndOffsets) {
  auto jewel = [](const char* type, const char* subtype) {
    r6m::ItemInfo info;
    info.type = type;
    info.subtype = subtype;
    return info;
  };
  const r6m::ItemInfo wrist = jewel("ITEM_ARMOR", "ARMOR_WRIST");
  const r6m::ItemInfo neck = jewel("ITEM_ARMOR", "ARMOR_NECK");
  const r6m::ItemInfo ear = jewel("ITEM_ARMOR", "ARMOR_EAR");
  const r6m::ItemInfo rings = jewel("ITEM_NEW_RINGS", "ARMOR_WRIST");  // the type decides
  struct Case {
    const r6m::ItemInfo* info;
    uint32_t vnum, stone;
  };
  const Case cases[] = {
      {&wrist, 14420, 50634}, {&wrist, 14429, 50634}, {&wrist, 14030, 50626},
      {&wrist, 14000, 50623}, {&wrist, 14169, 50639}, {&wrist, 14170, 0},
      {&wrist, 14509, 50635}, {&wrist, 13999, 0},     {&wrist, 16215, 50625},
      {&neck, 16220, 50634},  {&neck, 16210, 50625},  {&neck, 16219, 50625},
      {&neck, 16570, 50639},  {&neck, 16000, 50623},  {&ear, 17540, 50637},
      {&ear, 17005, 50623},   {&ear, 16215, 50625},   {&rings, 19560, 50638},
      {&rings, 14420, 0},     {&rings, 19169, 50639}, {&wrist, 4294967295u, 0},
      {&wrist, 14340, 0},  // offsets 340 to 509 fold onto stones that do not exist
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r6m::JewelStone(*c.info, c.vnum), c.stone) << c.info->subtype << " " << c.vnum;
  }
}

// The sockets hold the filled count, the slot count and the seconds left: 600 prints as 10 min.
// The first two slots give 10% of each bonus and the third 20%, with at least 1: 100 gives 10 or
// 20, while 5 and 3 give 1 throughout.
TEST_F(Sections, JewelRowsFillCaptionAndTimeByTheirRules) {
  r6m::ItemInfo info = Info(14420);  // bonuses 100, 5, 3 and a fourth that is not used
  r6net::InventoryItem item = Item(14420);
  item.sockets = {2, 7, 600};  // seven slots clamp to three, two filled
  r6m::AddJewelSockets(tip, item, info, 50634);
  ASSERT_EQ(lines.size(), 3u);
  const char32_t* captions[] = {U"PV m\u00e1ximos +10, Fuerza 1, Destreza 1",
                                U"PV m\u00e1ximos +10, Fuerza 1, Destreza 1",
                                U"PV m\u00e1ximos +20, Fuerza 1, Destreza 1"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i].socketKind, "silver");
    EXPECT_EQ(lines[i].caption, captions[i]) << i;
    EXPECT_EQ(lines[i].text, i < 2 ? U"Rub\u00ed" : U"Hueco libre") << i;
    EXPECT_EQ(lines[i].extraLines.size(), i == 1 ? 1u : 0u)
        << "the time stands under the last filled";
  }
  EXPECT_EQ(lines[1].extraLines[0], U"Tiempo restante : 10 min");

  lines.clear();
  // More filled than slots still gives two rows. Without a stone record they read as free, but
  // keep their captions.
  item.sockets = {3, 2, 0};
  r6m::AddJewelSockets(tip, item, info, 12345);  // a stone without a record
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, U"Hueco libre");
  EXPECT_FALSE(lines[0].caption.empty());
  EXPECT_TRUE(lines[0].extraLines.empty());

  lines.clear();
  // No slots means no rows, whatever the filled count and time say.
  item.sockets = {1, 0, 600};
  r6m::AddJewelSockets(tip, item, info, 50634);
  EXPECT_TRUE(lines.empty());
}

// 2147483647 gives 214748364 at 10% and 429496729 at 20%, cut down. Multiplying before dividing
// would overflow 32 bits, so the sum needs a wider type. The lowest negative value ends at the
// floor of 1.
TEST_F(Sections, JewelCaptionsOfExtremeBonusesStayInRange) {
  r6m::ItemInfo info;
  info.bonuses = {{"APPLY_MAX_HP", std::numeric_limits<int32_t>::max()},
                  {"APPLY_STR", std::numeric_limits<int32_t>::min()}};
  r6net::InventoryItem item = Item(1);
  item.sockets = {0, 3};
  r6m::AddJewelSockets(tip, item, info, 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].caption, U"PV m\u00e1ximos +214748364, Fuerza 1");
  EXPECT_EQ(lines[2].caption, U"PV m\u00e1ximos +429496729, Fuerza 1");
}

// Adds a half and then cuts towards zero: 30 at 25% is 7.5 and gives 8, -10 at 25% is -2.5 and
// gives -2, and -3 at 25% is -0.75 and gives 0. A positive value never drops below 1, even at 0%,
// while 0 stays 0. Results outside 32 bits stop at the limits.
TEST(ScaleByPercent, HalfUpWithAFloorOfOneForPositiveValues) {
  struct Case {
    int64_t value;
    double percent;
    int32_t scaled;
  };
  const Case cases[] = {
      {0, 50, 0},
      {1, 5, 1},
      {1, 0, 1},
      {30, 25, 8},
      {20, 25, 5},
      {-3, 25, 0},
      {-10, 25, -2},
      {-10, 35, -3},
      {400, 25, 100},
      {1000, 17.5, 175},
      {4294967294LL, 100, 2147483647},
      {-4294967294LL, 100, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r6m::ScaleByPercent(c.value, c.percent), c.scaled) << c.value << " " << c.percent;
  }
}

TEST_F(Sections, AbsorbedAttackScalesEachSumBeforeComparing) {
  r6m::ItemInfo weapon;
  weapon.values = {0, 0, 0, 1, 1, 0};
  r6m::AddAbsorbedAttack(tip, weapon, 5);
  r6m::AddAbsorbedMagicAttack(tip, weapon, 5);  // no magic values: no line
  // The last value is added to both ends of each range before scaling. Magic is 10+1 and 13+1, and
  // 20% of 11 and 14 is 2.2 and 2.8, shown as 2 - 3.
  weapon.values = {0, 10, 13, 3, 5, 1};
  r6m::AddAbsorbedAttack(tip, weapon, 20);  // 4 and 6 scale to 1 and 1: one number
  r6m::AddAbsorbedMagicAttack(tip, weapon, 20);
  std::vector<std::u32string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::u32string>{U"Valor de ataque 1", U"Valor de ataque 1",
                                                U"Ataque m\u00e1gico 2 - 3"}));
}

// The first five slots are ordinary and the last two rare. A negative value takes the bad colour,
// here slot 2 with -1. A slot needs both a kind and a value, so kind 0 with 9 and kind 6 with 0
// are skipped.
TEST_F(Sections, AttributesSkipPetsAndUnknownKindsAndColourBySlot) {
  r6net::InventoryItem item = Item(11);
  item.attrType = {1, 200, 5, 0, 6, 7, 3};
  item.attrValue = {10, 10, -1, 9, 0, 2, 3};
  r6m::AddAttributes(tip, Info(11), item);
  ASSERT_EQ(lines.size(), 4u);  // 200 is beyond the table; slots 3 and 4 are empty
  EXPECT_EQ(lines[0].colour, colour::kAttribute);
  EXPECT_EQ(lines[1].colour, colour::kBad);
  EXPECT_EQ(lines[2].colour, colour::kRareAttribute);
  EXPECT_EQ(lines[3].colour, colour::kRareAttribute);

  lines.clear();
  // Fills the five ordinary slots and leaves the rare ones empty; the same item is used for the
  // pet below.
  item.attrType = {1, 2, 3, 4, 5, 0, 0};
  r6m::ItemInfo pendant = Info(12010);
  pendant.subtype = "ARMOR_PENDANT";
  r6m::AddAttributes(tip, pendant, item);
  EXPECT_NE(lines.back().colour, colour::kHint) << "pendants get no hint";
  lines.clear();
  r6m::ItemInfo pet = Info(11);
  pet.type = "ITEM_PET";
  r6m::AddAttributes(tip, pet, item);
  EXPECT_TRUE(lines.empty());
}

// Fixed bonuses come first, then the random ones. A value or kind of 0 gives no line. The random
// -1 keeps the random colour, unlike a negative attribute, which turns to the bad one.
TEST_F(Sections, BonusesSkipTheRandomMarkerAndRandomKindsBeyondTheTable) {
  r6m::ItemInfo info;
  info.bonuses = {{"APPLY_RANDOM", 3}, {"APPLY_STR", 0}, {"APPLY_DEX", 2}};
  r6net::InventoryItem item = Item(1);
  item.randomType = {142, 6, 0, 5};
  item.randomValue = {5, -1, 4, 0};
  r6m::AddBonuses(tip, info, item);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, U"Destreza 2");
  EXPECT_EQ(lines[0].colour, colour::kGood);
  EXPECT_EQ(lines[1].text, U"Destreza -1");
  EXPECT_EQ(lines[1].colour, colour::kRandom);
}

// Each class name is written with a space before it, so barring the four classes leaves an empty
// text and not a missing line. Barring women adds the men-only line after it.
TEST_F(Sections, TheClassLineIsAddedEvenWhenEveryClassIsBarred) {
  r6m::ItemInfo info;
  info.antiFlags = "ANTI_MUSA|ANTI_ASSASSIN|ANTI_VAEL|ANTI_MUDANG|ANTI_FEMALE";
  r6m::AddLookAndWearers(tip, 0, &info);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].gapAbove, 5);
  EXPECT_EQ(lines[1].text, U"");
  EXPECT_EQ(lines[2].text, U"S\u00f3lo hombres");
  lines.clear();
  r6m::AddLookAndWearers(tip, 0, nullptr);  // no record: every class
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].text, U" Guerrero Ninja Sura Cham\u00e1n");
}

}  // namespace
