#pragma once
// Rules the tooltips and the item windows share: aura costumes (level,
// drain, booster, shown look), the time limits of "text/item_limits.txt",
// automatic potions, the give ban and which items can change their look.
// Frame thread only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "net/world_trade_records.h"
#include "ui/kit/asset_loader.h"
#include "ui/tables/item_table.h"

namespace r6m {

// A time-limit entry: "REAL_TIME", "REAL_TIME_FIRST_USE", "TIMER_BASED_ON_WEAR"
// or another word, with its value.
struct ItemLimit {
  std::string word;
  int32_t value = 0;
};

struct ItemLimits {
  AssetLoader load;                     // set by the owner
  std::map<uint32_t, ItemLimit> table;  // entry 0 marks the file as read
};

// Adds the "vnum word value" triples of `text`, later ones replacing earlier
// ones, up to the first triple that does not read in full.
void ReadItemLimits(std::string_view text, std::map<uint32_t, ItemLimit>& table);

// Reads the file on the first call (also when it is missing); null for 0
// and for numbers without an entry.
const ItemLimit* FindItemLimit(ItemLimits& limits, uint32_t vnum);

bool IsAura(const ItemInfo* info);
// The aura level of socket 1: 1 below 100100000, else at most 250.
int32_t AuraLevel(int32_t levelWord);
// Level / 10 plus the booster's drain while it runs, in percent; `now` is
// the server clock.
double AuraDrain(const ItemTable& items, const r6net::InventoryItem& item, int64_t now);
// The number whose look the aura shows: its style's family member when that
// has a record, else its own.
uint32_t AuraShownVnum(const ItemTable& items, const r6net::InventoryItem& item);
// {added drain in percent, seconds left or -1 for never}; {0, 0} without an
// active booster.
std::pair<int32_t, int32_t> AuraBoost(const ItemTable& items, int32_t word, int64_t now);

bool IsAutoPotion(uint32_t vnum);
// `petMode` 2 lets a fresh levelable pet be given despite "ANTI_GIVE".
bool CannotGive(const ItemInfo* info, const r6net::InventoryItem& item, int32_t petMode);
// A growth pet: numbered 55701 ... 55799, or a levelling pet by its record
// (null: unknown).
bool IsGrowthPet(uint32_t vnum, const ItemInfo* info);
bool Transmutable(const ItemInfo* info);

}  // namespace r6m
