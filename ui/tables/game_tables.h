#pragma once
// The game's tables as every window reads them: one record the application
// holds and hands to each window in its context.
#include <cstdint>
#include <string>

#include "ui/kit/asset_loader.h"
#include "ui/tables/game_strings.h"
#include "ui/tables/interface_sounds.h"
#include "ui/tables/inventory_layout.h"
#include "ui/tables/item_descriptions.h"
#include "ui/tables/item_rules.h"
#include "ui/tables/item_table.h"
#include "ui/tables/mob_details.h"
#include "ui/tables/mob_info.h"
#include "ui/tables/server_text.h"
#include "ui/tables/skill_book.h"
#include "ui/tables/skill_icons.h"
#include "ui/tables/skill_text.h"
#include "ui/tables/tooltip_context.h"
#include "ui/tables/wiki_strings.h"

namespace r6m {

struct GameTables {
  // The asset reader, for the tables read on first use.
  AssetLoader load;
  InterfaceSounds interfaceSounds;
  GameStrings gameStrings;
  ItemTable itemTable;
  bool itemTableLooked = false;  // looked for: a missing one not again every frame
  ItemDescriptions itemDescriptions;
  ItemLimits itemLimits;
  WikiStrings wikiStrings;
  ServerText serverTexts;
  SkillBook skillBook;
  SkillTexts skillTexts;  // the skill descriptions, read on first use
  SkillAtlases skillAtlases;  // until graphics stop
  InventoryLayout inventoryLayout;
  MobInfoTable mobInfo;  // monster levels and ranks, read on first use
  MobDetailsTable mobDetails;
};

// The item's record; "text/item_table.txt" is read on first use. Null when
// the item is unknown.
const ItemInfo* FindItemInfo(GameTables& tables, uint32_t vnum);
// The texture of "skills/<name>" and its size; kNoPicture with 0 x 0 when missing.
uint16_t SkillAtlas(GameTables& tables, const std::string& name, uint16_t& width, uint16_t& height);
// Lets a missing item table or game-string file be looked for once more, as
// after the data changed; tables already read stay.
void RetryMissingTables(GameTables& tables);
// After a change of language: the tables read in the language before (game
// strings, item descriptions, skill texts) are read again in the new one when
// next asked for, and missing files are looked for again.
void ForgetLanguageTables(GameTables& tables);
// An item tooltip's tables at server time `now` (seconds since 1970): the
// strings, the item table (read here while empty), descriptions, limits and
// skills. The caller adds the name lookups and the states it knows.
TooltipContext TooltipContextOf(GameTables& tables, int64_t now);

}  // namespace r6m
