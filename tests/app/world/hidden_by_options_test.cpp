// What the player's options keep off the screen: pets with the pets option
// off, the shop races beyond the shop range (measured from the player's own
// place), and whose equipment effects each effect level keeps.
#include <gtest/gtest.h>

#include "app/files/options_view.h"
#include "app/world/entity_pass.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace {

TEST(HiddenByOptions, PetsAndShopsByTheOptions) {
  struct Row {
    const char* what;
    int type, race;
    float distance;  // along x from the player
    bool pets;
    int shopRange;
    bool hidden;
  };
  const Row rows[] = {
      {"pet, pets off", 10, 34001, 10, false, 0, true},
      {"pet, pets on", 10, 34001, 10, true, 0, false},
      {"monster, pets off", 0, 101, 10, false, 0, false},
      {"shop at 3000, range 0", 1, 30005, 3000, true, 0, false},
      {"shop at 10500, range 0", 1, 30005, 10500, true, 0, true},
      {"shop at 3000, range 1", 1, 30005, 3000, true, 1, false},
      {"shop at 6500, range 1", 1, 30005, 6500, true, 1, true},
      {"shop at 3000, range 2", 1, 30005, 3000, true, 2, false},
      {"shop at 4500, range 2", 1, 30005, 4500, true, 2, true},
      {"shop at 3000, range 3", 1, 30005, 3000, true, 3, true},
      {"shop at 3000, range 4", 1, 30005, 3000, true, 4, true},
      {"shop at 1500, range 4", 1, 30005, 1500, true, 4, true},
      {"shop at 900, range 4", 1, 30005, 900, true, 4, false},
      {"range above 4 counts as 4", 1, 30000, 1500, true, 9, true},
      {"range below 0 counts as 0", 1, 30020, 9000, true, -3, false},
      {"shop at exactly the range", 1, 30020, 6000, true, 1, false},
      {"first race past the shops", 1, 30021, 20000, true, 4, false},
      {"race before the shops", 1, 29999, 20000, true, 4, false},
  };
  r6app::WorldFrame w;
  w.playerX = 51200;  // the entity's distance is from here, not from the origin
  w.playerY = -700;
  for (const Row& row : rows) {
    r6app::OptionsView options;
    options.pets = row.pets;
    options.shop_range = row.shopRange;
    r6net::Entity e;
    e.type = uint8_t(row.type);
    e.race = uint16_t(row.race);
    e.position = {w.playerX + row.distance, w.playerY, 0};
    EXPECT_EQ(r6app::HiddenByOptions(w, options, e), row.hidden) << row.what;
  }
}

TEST(HiddenByOptions, EffectLevelsKeepEquipmentEffectsFor) {
  struct Row {
    int level;
    bool monster, npc2, player, own;  // kept (not hidden) for kinds 0, 2, 6 and the own one
  };
  const Row rows[] = {
      {0, true, true, true, true},     {1, true, true, false, true},
      {2, false, false, true, true},   {3, false, false, false, true},
      {4, false, false, false, false}, {-1, true, true, true, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(!r6app::EquipmentEffectsHidden(row.level, 0, false), row.monster) << row.level;
    EXPECT_EQ(!r6app::EquipmentEffectsHidden(row.level, 2, false), row.npc2) << row.level;
    EXPECT_EQ(!r6app::EquipmentEffectsHidden(row.level, 6, false), row.player) << row.level;
    EXPECT_EQ(!r6app::EquipmentEffectsHidden(row.level, 6, true), row.own) << row.level;
    EXPECT_EQ(!r6app::EquipmentEffectsHidden(row.level, 1, false), row.level <= 0) << row.level;
  }
}

}  // namespace
