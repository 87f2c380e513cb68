/*
 * Gives windows access to the shared tables, reading the item table on the first lookup and
 * resetting tables when the language or the data changes. An empty table together with a cleared
 * `looked` flag is what makes the next lookup read the file.
 */
#include "ui/tables/game_tables.h"

#include <string_view>
#include <vector>

namespace r6m {

const ItemInfo* FindItemInfo(GameTables& tables, uint32_t vnum) {
  if (tables.itemTable.items.empty() && !tables.itemTableLooked && tables.load) {
    tables.itemTableLooked = true;
    const std::vector<uint8_t> bytes = tables.load("text/item_table.txt");
    ReadItemTable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                  tables.itemTable);
  }
  return FindItemInfo(tables.itemTable, vnum);
}

void RetryMissingTables(GameTables& tables) {
  tables.itemTableLooked = false;
  tables.gameStrings.looked = false;
}

void ForgetLanguageTables(GameTables& tables) {
  tables.gameStrings.table.clear();
  tables.itemDescriptions.table.clear();
  tables.skillTexts.table.clear();
  // Clearing alone is not enough: a successful read also leaves `looked` set, and the game strings
  // would then stay empty.
  RetryMissingTables(tables);
}

uint16_t SkillAtlas(GameTables& tables, const std::string& name, uint16_t& width,
                    uint16_t& height) {
  const SkillAtlasEntry& entry = FindSkillAtlas(tables.skillAtlases, tables.load, name);
  width = entry.width;
  height = entry.height;
  return entry.texture;
}

TooltipContext TooltipContextOf(GameTables& tables, int64_t now) {
  // Called only to get the item table read; the result is dropped.
  FindItemInfo(tables, 0);
  TooltipContext context;
  // The context points into `tables`, which must outlive it.
  context.strings = &tables.gameStrings;
  context.items = &tables.itemTable;
  context.descriptions = &tables.itemDescriptions;
  context.limits = &tables.itemLimits;
  context.skills = &tables.skillBook;
  context.now = now;
  return context;
}

}  // namespace r6m
