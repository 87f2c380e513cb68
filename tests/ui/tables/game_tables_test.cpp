// The item rules and texts over the game tables: the item table, the
// descriptions and the limits are read through their loaders on first use,
// once; the rules take the clock and the growth-pet mode they are given.
#include "ui/tables/game_tables.h"
#include "tests/support/counting_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr int64_t kNow = 1712345678;

class GameTablesItems : public testing::Test {
 protected:
  void SetUp() override {
    files["text/item_table.txt"] =
        "11 sword 1 ITEM_WEAPON WEAPON_SWORD NONE x 30 0 0 0 20 30 7\n"
        "55701 pet 1 ITEM_PET PET_LEVELABLE NONE x 0 0 0 0 0 0 0 0 0 ANTI_GIVE\n"
        "49001 aura 1 ITEM_COSTUME COSTUME_AURA NONE x 0\n"
        "49981 booster 1 ITEM_USE NONE NONE x 0 5 0 0\n";
    files["text/item_desc.txt"] = "11\tUna espada.\t\n";
    files["text/item_limits.txt"] = "11 REAL_TIME 7200\n";
    const auto load = r6test::CountingLoader(files, reads);
    tables.load = load;
    tables.itemDescriptions.load = load;
    tables.itemLimits.load = load;
    tables.gameStrings.load = load;
  }

  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  r6m::GameTables tables;
};

TEST_F(GameTablesItems, TheRulesUseTheClockAndTheGrowthPetMode) {
  // The tooltip's context reads the item table before any rule needs it.
  const r6m::TooltipContext context = r6m::TooltipContextOf(tables, kNow);
  EXPECT_EQ(context.items, &tables.itemTable);
  EXPECT_EQ(context.now, kNow);
  r6net::InventoryItem aura;
  aura.vnum = 49001;
  aura.sockets[1] = 112500000;
  aura.sockets[2] = int32_t(100000000 + kNow % 100000000 + 60);
  EXPECT_DOUBLE_EQ(r6m::AuraDrain(tables.itemTable, aura, kNow), 17.5);
  EXPECT_EQ(r6m::AuraBoost(tables.itemTable, aura.sockets[2], kNow),
            (std::pair<int32_t, int32_t>{5, 60}));
  EXPECT_EQ(r6m::AuraShownVnum(tables.itemTable, aura), 49001u);
  EXPECT_TRUE(r6m::IsAura(r6m::FindItemInfo(tables, 49001)));

  r6net::InventoryItem pet;
  pet.vnum = 55701;
  pet.sockets[7] = 1;
  const r6m::ItemInfo* info = r6m::FindItemInfo(tables, 55701);
  EXPECT_TRUE(r6m::CannotGive(info, pet, 0));
  EXPECT_FALSE(r6m::CannotGive(info, pet, 2));
  EXPECT_TRUE(r6m::Transmutable(r6m::FindItemInfo(tables, 11)));
  EXPECT_TRUE(r6m::IsAutoPotion(72723));

  ASSERT_NE(r6m::FindItemLimit(tables.itemLimits, 11), nullptr);
  EXPECT_EQ(r6m::FindItemLimit(tables.itemLimits, 11)->value, 7200);
  EXPECT_EQ(r6m::ItemDescription(tables.itemDescriptions, 11).first, U"Una espada.");
  EXPECT_EQ(r6m::SplitDescription(U"a|b").size(), 2u);
  for (const char* file : {"text/item_table.txt", "text/item_desc.txt", "text/item_limits.txt"}) {
    EXPECT_EQ(reads[file], 1) << file;
  }
}

// Every frame asks for items and game strings: a missing file is looked for
// once, again after the data changed, and a language's tables are read anew.
TEST_F(GameTablesItems, MissingTablesAreLookedForOncePerChange) {
  files.erase("text/item_table.txt");
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(r6m::FindItemInfo(tables, 11), nullptr);
    EXPECT_EQ(r6m::GameString(tables.gameStrings, "DAY", 0), U"DAY");
  }
  EXPECT_EQ(reads["text/item_table.txt"], 1);
  EXPECT_EQ(reads["ui/locale_game.txt"], 1);

  // The patch brings the item table.
  files["text/item_table.txt"] = "11 sword 1 ITEM_WEAPON WEAPON_SWORD NONE x 30\n";
  r6m::RetryMissingTables(tables);
  EXPECT_NE(r6m::FindItemInfo(tables, 11), nullptr);
  EXPECT_EQ(r6m::GameString(tables.gameStrings, "DAY", 0), U"DAY");
  r6m::RetryMissingTables(tables);  // read tables stay as they are
  EXPECT_NE(r6m::FindItemInfo(tables, 11), nullptr);
  EXPECT_EQ(reads["text/item_table.txt"], 2);
  EXPECT_EQ(reads["ui/locale_game.txt"], 2);

  // Another language: its game strings replace those read before.
  files["ui/locale_game.txt"] = "DAY\td\n";
  r6m::ForgetLanguageTables(tables);
  EXPECT_EQ(r6m::GameString(tables.gameStrings, "DAY", 0), U"d");
  files["ui/locale_game.txt"] = "DAY\tTag\n";
  EXPECT_EQ(r6m::GameString(tables.gameStrings, "DAY", 0), U"d") << "read once per language";
  r6m::ForgetLanguageTables(tables);
  EXPECT_EQ(r6m::GameString(tables.gameStrings, "DAY", 0), U"Tag");
  EXPECT_NE(r6m::FindItemInfo(tables, 11), nullptr);
  EXPECT_EQ(reads["text/item_table.txt"], 2);
}

}  // namespace
