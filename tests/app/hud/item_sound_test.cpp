// Which sound an item makes, used or only moved.
#include "app/hud/item_sound.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/tables/game_tables.h"

namespace {

// Runs a table of item types, subtypes and the use flag through ItemSoundName, each row on its own
// item record, then asks once for a number without a record. A null expectation means silence,
// which is distinct from the fallback name "drop".
TEST(ItemSound, NameFollowsTypeSubtypeAndUse) {
  r6m::GameTables tables;
  struct Row {
    const char* type;
    const char* subtype;
    bool use;
    const char* sound;  // null: silent
  } rows[] = {
      {"ITEM_WEAPON", "WEAPON_BOW", true, "equip_bow"},
      {"ITEM_WEAPON", "WEAPON_ARROW", true, "drop"},
      {"ITEM_WEAPON", "WEAPON_SWORD", false, "equip_metal_weapon"},
      {"ITEM_ARMOR", "ARMOR_NECK", true, "equip_ring_amulet"},
      {"ITEM_ARMOR", "ARMOR_EAR", false, "equip_ring_amulet"},
      {"ITEM_ARMOR", "ARMOR_BODY", true, "equip_metal_armor"},
      {"ITEM_ARMOR", "ARMOR_SHIELD", true, "drop"},
      {"ITEM_USE", "USE_ABILITY_UP", true, "eat_potion"},
      {"ITEM_USE", "USE_POTION", true, nullptr},
      {"ITEM_USE", "USE_POTION", false, "drop"},
      {"ITEM_USE", "USE_TALISMAN", true, "potal_scroll"},
      {"ITEM_USE", "USE_TALISMAN", false, "drop"},
      {"ITEM_USE", "USE_CLEAN_SOCKET", true, "drop"},
      {"ITEM_MATERIAL", "", true, "drop"},
  };
  uint32_t vnum = 10;
  for (const Row& row : rows) {
    // The increment comes first, so the 14 rows take numbers 11 to 24 and none inherits fields set
    // by another.
    r6m::ItemInfo& info = tables.itemTable.items[++vnum];
    info.type = row.type;
    info.subtype = row.subtype;
    const char* got = r6m::ItemSoundName(tables, vnum, row.use);
    SCOPED_TRACE(std::string(row.type) + " " + row.subtype + (row.use ? " used" : " moved"));
    if (!row.sound) {
      EXPECT_EQ(got, nullptr);
    } else {
      // A null here ends the whole test, so later rows go unchecked.
      ASSERT_NE(got, nullptr);
      EXPECT_STREQ(got, row.sound);
    }
  }
  // 999999 lies far outside 11 to 24, so the lookup finds nothing.
  EXPECT_STREQ(r6m::ItemSoundName(tables, 999999, true), "drop");  // no record
}

}  // namespace
