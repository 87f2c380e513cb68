// Item rules: auras, the limit file, automatic potions, the give ban and
// transmutation, with the edge cases of their rules.
#include "ui/tables/item_rules.h"

#include <gtest/gtest.h>

#include "tooltip_world.h"

namespace {

using r6test::Item;
using r6test::kTooltipNow;

// Rows pass through the real table reader, so they must keep the column order of the item table
// file.
r6m::ItemTable RulesTable(const std::string& text) {
  r6m::ItemTable table;
  r6m::ReadItemTable(text, table);
  return table;
}

// Boosters 1 (runs out) and 2 (never runs out), and one aura look family.
const r6m::ItemTable kAuraTable = RulesTable(
    "49981 b1 1 ITEM_USE NONE NONE x 0 5 0 0\n"
    "49982 b2 1 ITEM_USE NONE NONE x 0 7 0 1\n"
    "49015 look 1 ITEM_COSTUME COSTUME_AURA NONE x 0\n"
    "49013 look 1 ITEM_COSTUME COSTUME_AURA NONE x 0\n");

// Packs a booster socket: the booster number in the hundred millions and the end time below it, so
// Word(1, 90) is 100000090. The product is computed in 32 bits, so the booster number must not
// exceed 21.
int32_t Word(int32_t booster, int64_t end) { return int32_t(booster * 100000000 + end); }

TEST(AuraRules, DrainIsLevelByTenPlusARunningBooster) {
  // A socket has room for only the last eight digits of the end time, so the clock is cut the same
  // way before the two are compared.
  const int64_t clock = kTooltipNow % 100000000;
  struct Case {
    int32_t level, booster;
    double drain;
  };
  // The level is what lies above 100000000 in steps of 100000, held to 1 through 250, and the
  // drain is a tenth of it. 112500000 is level 125 and drains 12.5; booster 1 adds the 5 from its
  // record for 17.5. 100099999 falls short of level 1 and still drains 0.1.
  const Case cases[] = {
      {100099999, 0, 0.1},
      {100100000, 0, 0.1},
      {112500000, 0, 12.5},
      {125000000, 0, 25},
      {150000000, 0, 25},  // level capped at 250
      {2147483647, 0, 25},
      {-5, 0, 0.1},
      {112500000, Word(1, clock + 1), 17.5},
      {112500000, Word(1, clock), 12.5},       // run out at the clock's second
      {112500000, Word(2, 0), 19.5},           // never runs out
      {112500000, Word(3, clock + 50), 12.5},  // no record for booster 3
      {112500000, 99999999, 12.5},
  };
  for (const Case& c : cases) {
    r6net::InventoryItem aura = Item(49001);
    aura.sockets[1] = c.level;
    aura.sockets[2] = c.booster;
    EXPECT_DOUBLE_EQ(r6m::AuraDrain(kAuraTable, aura, kTooltipNow), c.drain)
        << c.level << " " << c.booster;
  }
}

TEST(AuraRules, BoostGivesPercentAndSecondsLeft) {
  const int64_t clock = kTooltipNow % 100000000;
  using Boost = std::pair<int32_t, int32_t>;
  // The pair holds the booster's percent and the seconds left. -1 seconds means it never runs out,
  // and two zeros mean no booster is working.
  EXPECT_EQ(r6m::AuraBoost(kAuraTable, Word(1, clock + 90), kTooltipNow), (Boost{5, 90}));
  EXPECT_EQ(r6m::AuraBoost(kAuraTable, Word(1, clock), kTooltipNow), (Boost{0, 0}));
  EXPECT_EQ(r6m::AuraBoost(kAuraTable, 100000000, kTooltipNow), (Boost{0, 0}));  // end 0: out
  EXPECT_EQ(r6m::AuraBoost(kAuraTable, Word(2, 0), kTooltipNow), (Boost{7, -1}));
  EXPECT_EQ(r6m::AuraBoost(kAuraTable, 99999999, kTooltipNow), (Boost{0, 0}));
  EXPECT_EQ(r6m::AuraBoost(kAuraTable, -1, kTooltipNow), (Boost{0, 0}));
  // Booster 4 has no record in the table, so its word gives nothing whatever the end time.
  EXPECT_EQ(r6m::AuraBoost(kAuraTable, Word(4, 5), kTooltipNow), (Boost{0, 0}));
}

TEST(AuraRules, TheShownLookIsTheStyleFamilyMemberWhenItExists) {
  struct Case {
    uint32_t vnum;
    int32_t style;
    uint32_t shown;
  };
  // The look keeps the aura's place in its family of ten: 49005 is 4 past 49001, so style 49010
  // leads to 49010 + 4 + 1 = 49015. With style 49015 the result would be 49020, which has no
  // record, so the aura keeps its own number.
  const Case cases[] = {
      {49005, 49010, 49015}, {49015, 49010, 49015}, {49005, 49015, 49005},
      {49005, 49040, 49005}, {49006, 49010, 49006},  // 49016 has no record
      {7, 49010, 49013},  // below 49001 the difference wraps unsigned: 2^32 - 48994 ends in 2
  };
  for (const Case& c : cases) {
    r6net::InventoryItem aura = Item(c.vnum);
    aura.sockets[3] = c.style;
    EXPECT_EQ(r6m::AuraShownVnum(kAuraTable, aura), c.shown) << c.vnum << " " << c.style;
  }
  EXPECT_TRUE(r6m::IsAura(r6m::FindItemInfo(kAuraTable, 49015)));
  EXPECT_FALSE(r6m::IsAura(r6m::FindItemInfo(kAuraTable, 49981)));
  EXPECT_FALSE(r6m::IsAura(nullptr));
}

TEST(ItemLimits, TriplesAreReadOnceUpToTheFirstBrokenOne) {
  int reads = 0;
  // Triples are split at any white space, so one line may hold two of them and a line end means
  // nothing. A leading plus sign is accepted.
  std::string file =
      "10 REAL_TIME 60\n11\tTIMER_BASED_ON_WEAR -5 10 WORD +7\n"
      "12 X 1.5 13 Y 9\n";
  r6m::ItemLimits limits;
  limits.load = [&](const std::string& path) {
    ++reads;
    EXPECT_EQ(path, "text/item_limits.txt");
    return std::vector<uint8_t>(file.begin(), file.end());
  };
  // This first lookup loads the file; number 0 has no limit.
  EXPECT_EQ(r6m::FindItemLimit(limits, 0), nullptr);
  ASSERT_NE(r6m::FindItemLimit(limits, 10), nullptr);
  EXPECT_EQ(r6m::FindItemLimit(limits, 10)->word, "WORD");  // a later triple wins
  EXPECT_EQ(r6m::FindItemLimit(limits, 10)->value, 7);
  EXPECT_EQ(r6m::FindItemLimit(limits, 11)->value, -5);
  EXPECT_EQ(r6m::FindItemLimit(limits, 12), nullptr);  // "1.5" ends the reading
  // Triple 13 is well formed but comes after the broken one, so it is not reached.
  EXPECT_EQ(r6m::FindItemLimit(limits, 13), nullptr);
  EXPECT_EQ(reads, 1);

  r6m::ItemLimits missing;
  missing.load = [&](const std::string&) {
    ++reads;
    return std::vector<uint8_t>();
  };
  EXPECT_EQ(r6m::FindItemLimit(missing, 10), nullptr);
  EXPECT_EQ(r6m::FindItemLimit(missing, 0), nullptr);
  EXPECT_EQ(reads, 2) << "a missing file is asked for once";
  // One entry stays in the table although the file gave none, yet neither lookup above returns it
  // as a limit.
  EXPECT_EQ(missing.table.size(), 1u);
}

TEST(ItemLimits, NumbersOutOfRangeEndTheReading) {
  // Numbers must fit uint32_t and values int32_t. In the longer texts a valid triple for 5 follows
  // the broken one, so its absence shows that reading stops there and does not skip ahead.
  for (const char* text :
       {"4294967296 A 1 5 B 2", "-1 A 1 5 B 2", "1 A 2147483648 5 B 2", "1 A", "+-1 A 1 5 B 2"}) {
    std::map<uint32_t, r6m::ItemLimit> table;
    r6m::ReadItemLimits(text, table);
    EXPECT_EQ(table.count(5), 0u) << text;
  }
  std::map<uint32_t, r6m::ItemLimit> table;
  r6m::ReadItemLimits("4294967295 A -2147483648", table);
  // Both extremes are still accepted. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int literal.
  EXPECT_EQ(table[4294967295u].value, -2147483647 - 1);
}

TEST(ItemRules, AutomaticPotions) {
  for (uint32_t v :
       {72723u, 72732u, 76004u, 76005u, 76021u, 76022u, 79012u, 79013u, 79051u, 79062u}) {
    EXPECT_TRUE(r6m::IsAutoPotion(v)) << v;
  }
  // Most of these sit directly beside an accepted number, such as 72722 and 72733 around 72723 to
  // 72732, to catch a range that is off by one.
  for (uint32_t v : {72722u, 72733u, 76006u, 76020u, 79011u, 79050u, 79063u, 0u}) {
    EXPECT_FALSE(r6m::IsAutoPotion(v)) << v;
  }
}

TEST(ItemRules, GivingIsBannedByTheFlagSaveFreshGrowthPets) {
  const r6m::ItemTable table = RulesTable(
      "1 a 1 ITEM_PET PET_LEVELABLE NONE x 0 0 0 0 0 0 0 0 0 ANTI_SELL|ANTI_GIVE\n"
      "2 a 1 ITEM_PET PET_EGG NONE x 0 0 0 0 0 0 0 0 0 ANTI_GIVE\n"
      "3 a 1 ITEM_WEAPON WEAPON_SWORD NONE x 0 0 0 0 0 0 0 0 0 ANTI_SELL\n");
  // The record supplies the kind and the flags, while the item supplies the number and the
  // sockets, so each side can be varied alone.
  const r6m::ItemInfo* pet = r6m::FindItemInfo(table, 1);
  r6net::InventoryItem fresh = Item(55701);
  fresh.sockets[7] = 1;
  // The ban is lifted only in mode 2, for a levelable pet numbered between 55700 and 55800, with
  // socket 0 at zero and socket 7 set. Each case below breaks one of these conditions and the ban
  // returns.
  EXPECT_FALSE(r6m::CannotGive(pet, fresh, 2));
  EXPECT_TRUE(r6m::CannotGive(pet, fresh, 1));
  r6net::InventoryItem raised = fresh;
  raised.sockets[0] = 3;
  EXPECT_TRUE(r6m::CannotGive(pet, raised, 2));
  r6net::InventoryItem unborn = fresh;
  unborn.sockets[7] = 0;
  EXPECT_TRUE(r6m::CannotGive(pet, unborn, 2));
  for (uint32_t outside : {55700u, 55800u}) {
    r6net::InventoryItem other = fresh;
    other.vnum = outside;
    for (int mode : {0, 1, 2}) EXPECT_TRUE(r6m::CannotGive(pet, other, mode)) << outside;
  }
  EXPECT_TRUE(r6m::CannotGive(r6m::FindItemInfo(table, 2), fresh, 2));  // not levelable
  // Without ANTI_GIVE nothing is banned, whatever the mode or the sockets; an item with no record
  // counts as free to give too.
  EXPECT_FALSE(r6m::CannotGive(r6m::FindItemInfo(table, 3), fresh, 0));
  EXPECT_FALSE(r6m::CannotGive(nullptr, fresh, 0));
}

TEST(ItemRules, TransmutableKinds) {
  struct Case {
    const char* type;
    const char* subtype;
    bool transmutable;
  };
  const Case cases[] = {
      {"ITEM_WEAPON", "WEAPON_SWORD", true},   {"ITEM_WEAPON", "WEAPON_ARROW", false},
      {"ITEM_WEAPON", "WEAPON_QUIVER", false}, {"ITEM_ARMOR", "ARMOR_BODY", true},
      {"ITEM_ARMOR", "ARMOR_SHIELD", false},   {"ITEM_COSTUME", "COSTUME_BODY", true},
      {"ITEM_COSTUME", "COSTUME_HAIR", true},  {"ITEM_COSTUME", "COSTUME_WEAPON", true},
      {"ITEM_COSTUME", "COSTUME_AURA", false}, {"ITEM_RING", "NONE", false},
  };
  for (const Case& c : cases) {
    // The record is built by hand because the answer depends on type and subtype together:
    // ITEM_COSTUME passes with COSTUME_HAIR but not with COSTUME_AURA.
    r6m::ItemInfo info;
    info.type = c.type;
    info.subtype = c.subtype;
    EXPECT_EQ(r6m::Transmutable(&info), c.transmutable) << c.type << " " << c.subtype;
  }
  // An item with no record cannot be transmuted, so callers may pass a failed lookup straight in.
  EXPECT_FALSE(r6m::Transmutable(nullptr));
}

}  // namespace
