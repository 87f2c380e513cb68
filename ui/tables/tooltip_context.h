#pragma once
// What an item tooltip reads besides the item: the tables, the name lookups
// and the application states it only reads. The owner fills it per call.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ui/tables/game_strings.h"
#include "ui/kit/tooltip_line.h"
#include "ui/tables/item_descriptions.h"
#include "ui/tables/item_rules.h"
#include "ui/tables/item_table.h"

namespace r6m {

class SkillBook;

struct TooltipContext {
  // Required.
  GameStrings* strings = nullptr;
  const ItemTable* items = nullptr;
  ItemDescriptions* descriptions = nullptr;
  ItemLimits* limits = nullptr;
  // Optional; what is missing finds nothing.
  const SkillBook* skills = nullptr;
  std::function<std::u32string(uint32_t vnum)> itemName;
  std::function<std::u32string(int32_t race)> monsterName;
  std::function<bool(const std::string& picture)> pictureLoads;
  std::function<bool(uint32_t vnum)> hasItemLook;
  // The growth-pet lines of the item.
  std::function<void(const r6net::InventoryItem& item, TooltipLines& lines)> petLines;

  int64_t now = 0;            // the server clock, seconds since 1970
  int32_t levelOverride = 0;  // used instead of the character's level when not 0
  int32_t petMode = 0;        // the growth-pet mode; 2 = on
  int32_t mallCard = 0;       // 1 while the item mall builds a card's tooltip
  const std::map<int32_t, uint32_t>* looks = nullptr;  // cell -> transmuted look
  int32_t cell = -1;        // the item's cell when it is one of the snapshot's items
  int32_t socketSlots = 3;  // the profile's ITEM_SOCKET_SLOT_MAX_NUM
};

}  // namespace r6m
