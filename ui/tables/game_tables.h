#pragma once
// The game's tables as every window reads them: one record the application
// holds and hands to each window in its context.
#include "ui/tables/game_strings.h"
#include "ui/tables/interface_sounds.h"
#include "ui/tables/inventory_layout.h"
#include "ui/tables/item_descriptions.h"
#include "ui/tables/item_rules.h"
#include "ui/tables/item_table.h"
#include "ui/tables/server_text.h"
#include "ui/tables/skill_book.h"
#include "ui/tables/skill_icons.h"
#include "ui/tables/wiki_strings.h"

namespace r6m {

struct GameTables {
  InterfaceSounds interfaceSounds;
  GameStrings gameStrings;
  ItemTable itemTable;
  ItemDescriptions itemDescriptions;
  ItemLimits itemLimits;
  WikiStrings wikiStrings;
  ServerText serverTexts;
  SkillBook skillBook;
  SkillAtlases skillAtlases;  // until graphics stop
  InventoryLayout inventoryLayout;
};

}  // namespace r6m
