// The application's item tooltip and item rules: its tables, names, server
// clock and states reach the kit's builder, and its own files are read once.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/application/application.h"
#include "net/server_clock.h"
#include "net/world_records.h"
#include "net/world_trade_records.h"
#include "tests/app/application/app_test_support.h"

namespace {

using r6test::AppWorld;

constexpr int64_t kNow = 1712345678;
int64_t FixedClock() { return kNow; }

class AppItemTooltips : public testing::Test {
 protected:
  void SetUp() override {
    r6net::SetWallClock(FixedClock);
    w.Build();
    w.platform.packed["ui/locale_game.txt"] =
        "TOOLTIP_ITEM_LIMIT_LEVEL\tNivel %d\nLEFT_TIME\tQueda\nHOUR\th\nMINUTE\tmin\n"
        "EXCHANGE_CANNOT_GIVE\tNo se da\nTOOLTIP_RENDER_TARGET\tVista\n";
    w.platform.packed["text/item_table.txt"] =
        "11 sword 1 ITEM_WEAPON WEAPON_SWORD NONE x 30 0 0 0 20 30 7\n"
        "55701 pet 1 ITEM_PET PET_LEVELABLE NONE x 0 0 0 0 0 0 0 0 0 ANTI_GIVE\n"
        "49001 aura 1 ITEM_COSTUME COSTUME_AURA NONE x 0\n"
        "49981 booster 1 ITEM_USE NONE NONE x 0 5 0 0\n";
    w.platform.packed["text/item_desc.txt"] = "11\tUna espada.\t\n";
    w.platform.packed["text/item_limits.txt"] = "11 REAL_TIME 7200\n";
  }
  void TearDown() override { r6net::SetWallClock(nullptr); }

  int Asked(const std::string& path) const {
    return int(std::count(w.platform.asked.begin(), w.platform.asked.end(), path));
  }

  AppWorld w;
};

TEST_F(AppItemTooltips, TheBuilderReadsTheApplicationsTablesNamesAndClock) {
  r6app::Application app(w.platform);
  app.nameTags.itemNames[11] = U"Espada";
  r6net::InventoryItem sword;
  sword.vnum = 11;
  sword.count = 1;
  sword.bind = int32_t(kNow + 3600);
  r6net::Entity player;
  player.level = 20;
  player.affectFlags = 1;
  std::vector<r6app::Application::TooltipLine> lines;
  float width = 190;
  app.ItemTooltip(sword, player, lines, width, false);
  std::vector<std::u32string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[0], U"Espada");
  EXPECT_EQ(texts[1], U"Una espada.");
  EXPECT_EQ(texts[2], U"Nivel 30");
  EXPECT_EQ(lines[2].colour, 0xE57976u) << "the entity's level is below the limit";
  EXPECT_EQ(texts[texts.size() - 3], U"Queda : 2h ");
  EXPECT_EQ(texts[texts.size() - 2], U"Se desvincula en 1h ");
  EXPECT_EQ(texts.back(), U"[VNUM: 11]");

  app.levelOverride = 40;
  lines.clear();
  app.ItemTooltip(sword, player, lines, width, false);
  EXPECT_EQ(lines[2].colour, 0xC2C2C2u);
  EXPECT_EQ(Asked("text/item_desc.txt"), 1);
  EXPECT_EQ(Asked("text/item_limits.txt"), 1);
  EXPECT_EQ(Asked("text/item_table.txt"), 1);
  EXPECT_FALSE(app.HasItemLook(11));
}

TEST_F(AppItemTooltips, TheRulesUseTheClockAndTheGrowthPetMode) {
  r6app::Application app(w.platform);
  r6net::InventoryItem aura;
  aura.vnum = 49001;
  aura.sockets[1] = 112500000;
  aura.sockets[2] = int32_t(100000000 + kNow % 100000000 + 60);
  EXPECT_DOUBLE_EQ(app.AuraDrain(aura), 17.5);
  EXPECT_EQ(app.AuraBoost(aura.sockets[2]), (std::pair<int32_t, int32_t>{5, 60}));
  EXPECT_EQ(app.AuraShownVnum(aura), 49001u);
  EXPECT_TRUE(app.IsAura(r6m::FindItemInfo(app.tables, 49001)));

  r6net::InventoryItem pet;
  pet.vnum = 55701;
  pet.sockets[7] = 1;
  const r6app::Application::ItemInfo* info = r6m::FindItemInfo(app.tables, 55701);
  EXPECT_TRUE(app.CannotGive(info, pet));
  app.growthPetMode = 2;
  EXPECT_FALSE(app.CannotGive(info, pet));
  EXPECT_TRUE(app.Transmutable(r6m::FindItemInfo(app.tables, 11)));
  EXPECT_TRUE(r6app::Application::IsAutoPotion(72723));

  ASSERT_NE(app.FindItemLimit(11), nullptr);
  EXPECT_EQ(app.FindItemLimit(11)->value, 7200);
  EXPECT_EQ(app.ItemDescription(11).first, U"Una espada.");
  EXPECT_EQ(r6app::Application::SplitDescription(U"a|b").size(), 2u);
}

}  // namespace
