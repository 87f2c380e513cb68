#pragma once
// The static data of every item number: "text/item_table.txt" read into an
// ordered map, plus ranges of numbers that share the record of their first.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace r6m {

// One line of the item table.
struct ItemInfo {
  std::string icon;        // picture name of the item's icon
  std::string type;        // kind word, e.g. "ITEM_WEAPON"
  std::string subtype;     // sub-kind word, e.g. "WEAPON_FAN"
  std::string flags;       // flag words, e.g. "COUNT_PER_1GOLD"
  int32_t size = 0;        // height in inventory cells
  int32_t levelLimit = 0;  // 0 or less: none
  std::array<int32_t, 6> values{};
  uint32_t priceA = 0;
  uint32_t price = 0;     // per piece
  std::string antiFlags;  // restriction words run together; test by substring
  std::vector<std::pair<std::string, int32_t>> bonuses;  // in file order
  int32_t lastValue = 0;
};

struct ItemTable {
  std::map<uint32_t, ItemInfo> items;
  // First item number -> last item number of numbers sharing its record.
  std::map<uint32_t, uint32_t> ranges;
};

// Adds the lines of an item table to `table`: white-space separated fields,
// the first eight required, the rest optional up to the first that does not
// read. A later line of the same number replaces the earlier record.
void ReadItemTable(std::string_view text, ItemTable& table);

// The record of an item number, else that of the nearest range at or below
// it when the range reaches it, else null. At most three map searches.
const ItemInfo* FindItemInfo(const ItemTable& table, uint32_t vnum);

}  // namespace r6m
