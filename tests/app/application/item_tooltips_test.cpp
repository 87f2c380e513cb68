// The application's item tooltip inputs: its tables, names, server clock and
// states reach the tables' builder, and its own files are read once.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app/application/application.h"
#include "app/application/item_tooltip_inputs.h"
#include "base/look.h"
#include "features/items/items_state.h"
#include "net/server_clock.h"
#include "net/world_records.h"
#include "net/world_trade_records.h"
#include "tests/app/application/app_test_support.h"
#include "ui/tables/item_tooltip.h"

namespace {

using r6test::AppWorld;

constexpr int64_t kNow = 1712345678;
// Stands in for the wall clock, so times counted from kNow come out as exact hours however long
// the test runs.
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
        "11 sword 1 ITEM_WEAPON WEAPON_SWORD NONE x 30 0 0 0 20 30 7\n";
    w.platform.packed["text/item_desc.txt"] = "11\tUna espada.\t\n";
    // With no end time set on the item itself, the 7200 seconds here become the expected "Queda :
    // 2h ".
    w.platform.packed["text/item_limits.txt"] = "11 REAL_TIME 7200\n";
  }
  // Undoes SetUp's replacement, so the fixed time does not outlast the test.
  void TearDown() override { r6net::SetWallClock(nullptr); }

  // Takes the level and affect flags from the entity and everything else from the application;
  // callers empty the lines themselves before building another tooltip.
  static void Tooltip(r6app::Application& app, const r6net::InventoryItem& item,
                      const r6net::Entity& player, std::vector<r6m::TooltipLine>& lines,
                      float& width) {
    r6m::ItemTooltip(r6app::ItemTooltipInputsOf(app), item, player.level, player.affectFlags,
                     lines, width, false);
  }
  // Counts exact matches in the platform's list of requested paths, so a second read of the same
  // file would give 2.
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
  // An absolute time in seconds: 3600 past the fixed clock gives "Se desvincula en 1h ".
  sword.bind = int32_t(kNow + 3600);
  r6net::Entity player;
  player.level = 20;
  player.affectFlags = 1;
  std::vector<r6m::TooltipLine> lines;
  float width = 190;
  Tooltip(app, sword, player, lines, width);
  std::vector<std::u32string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  // Stops the test before the fixed indexes and the ones counted back from the end could run
  // outside the list.
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[0], U"Espada");
  EXPECT_EQ(texts[1], U"Una espada.");
  EXPECT_EQ(texts[2], U"Nivel 30");
  EXPECT_EQ(lines[2].colour, 0xE57976u) << "the entity's level is below the limit";
  EXPECT_EQ(texts[texts.size() - 3], U"Queda : 2h ");
  EXPECT_EQ(texts[texts.size() - 2], U"Se desvincula en 1h ");
  EXPECT_EQ(texts.back(), U"[VNUM: 11]");

  // The override wins over the entity's level: the player stays at 20, but 40 meets the limit of
  // 30, so the same line changes colour.
  app.items.levelOverride = 40;
  lines.clear();
  Tooltip(app, sword, player, lines, width);
  EXPECT_EQ(lines[2].colour, 0xC2C2C2u);
  // Two tooltips have been built by now, so a count of 1 shows that the second reused what the
  // first had read.
  EXPECT_EQ(Asked("text/item_desc.txt"), 1);
  EXPECT_EQ(Asked("text/item_limits.txt"), 1);
  EXPECT_EQ(Asked("text/item_table.txt"), 1);
  const r6m::TooltipContext context = r6app::ItemTooltipInputsOf(app);
  ASSERT_TRUE(context.hasItemLook);
  EXPECT_TRUE(context.hasItemLook(11)) << "a sword is shown worn";
  EXPECT_FALSE(context.hasItemLook(12)) << "no record";
  // On the desktop the tooltip tells how to open the look preview.
  const float desktop = std::exchange(r6m::gDesktopPoint, 1.0f);
  lines.clear();
  Tooltip(app, sword, player, lines, width);
  // Put back before the check, so the global has its old value whether or not the check passes.
  r6m::gDesktopPoint = desktop;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const r6m::TooltipLine& l) { return l.text == U"Vista"; }));
}

}  // namespace
