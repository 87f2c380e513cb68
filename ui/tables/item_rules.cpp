/*
 * Answers questions about an item from its number, its record and its sockets, without changing
 * the item. Aura sockets pack several values into one decimal number, which the aura functions
 * split by division and remainder; Booster is the shared step that finds the record behind a
 * booster word. Time limits come from a text file that the first FindItemLimit call loads into the
 * caller's table. The remaining checks read the type, subtype and flag words of the record or
 * compare item numbers.
 */
#include "ui/tables/item_rules.h"

#include <algorithm>
#include <charconv>

#include "base/text_lines.h"

namespace r6m {

namespace {

constexpr int32_t kBoosterBase = 49980;
// 300086400 splits into number 3, so record 49983, and end time 86400. The unit is 64-bit, so
// comparisons and remainders with the clock are done in 64 bits.
constexpr int64_t kWordUnit = 100000000;  // a booster word: number × 1e8 + end time

// A whole word as a decimal number of T, an optional '+' allowed.
template <class T>
bool ReadNumber(std::string_view word, T& out) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (!word.empty() && word.front() == '+') return false;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // The whole word must be consumed, so "12a" fails instead of reading as 12.
  return ec == std::errc() && ptr == end;
}

bool Has(const std::string& text, std::string_view word) {
  return text.find(word) != std::string::npos;
}

// The booster record of a booster word, null when the word names none.
const ItemInfo* Booster(const ItemTable& items, int32_t word) {
  if (word < kWordUnit) return nullptr;
  return FindItemInfo(items, uint32_t(kBoosterBase + word / kWordUnit));
}

}  // namespace

void ReadItemLimits(std::string_view text, std::map<uint32_t, ItemLimit>& table) {
  const std::vector<std::string_view> words = SplitWords(text, " \t\r\n\v\f");
  // A trailing group of fewer than three words is ignored.
  for (size_t i = 0; i + 2 < words.size(); i += 3) {
    uint32_t vnum = 0;
    int32_t value = 0;
    // Triples are counted by words, not by lines, so after a bad one there is no known place to
    // resume.
    if (!ReadNumber(words[i], vnum) || !ReadNumber(words[i + 2], value)) return;
    table[vnum] = ItemLimit{std::string(words[i + 1]), value};
  }
}

const ItemLimit* FindItemLimit(ItemLimits& limits, uint32_t vnum) {
  if (limits.table.empty()) {
    if (limits.load) {
      const std::vector<uint8_t> bytes = limits.load("text/item_limits.txt");
      ReadItemLimits(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                     limits.table);
    }
    // Written after the parse so that a missing file is not loaded again on the next call.
    limits.table[0] = ItemLimit{};
  }
  // Entry 0 is the marker and would otherwise be returned as a real limit.
  if (vnum == 0) return nullptr;
  auto it = limits.table.find(vnum);
  return it == limits.table.end() ? nullptr : &it->second;
}

bool IsAura(const ItemInfo* info) {
  return info && info->type == "ITEM_COSTUME" && info->subtype == "COSTUME_AURA";
}

int32_t AuraLevel(int32_t levelWord) {
  if (levelWord < 100100000) return 1;
  // 105000500 / 100000 is 1050, so level 50. The check above keeps the result at 1 or more.
  return std::min(levelWord / 100000 - 1000, 250);
}

double AuraDrain(const ItemTable& items, const r6net::InventoryItem& item, int64_t now) {
  const int32_t word = item.sockets[2];
  int32_t boost = 0;
  if (const ItemInfo* booster = Booster(items, word)) {
    // A non-zero values[2] marks a booster that does not run out. Otherwise both times are cut to
    // their last eight digits, since the word holds no more; this test must agree with the one in
    // AuraBoost.
    if (booster->values[2] != 0 || word % kWordUnit > now % kWordUnit) boost = booster->values[0];
  }
  return AuraLevel(item.sockets[1]) / 10.0 + boost;
}

uint32_t AuraShownVnum(const ItemTable& items, const r6net::InventoryItem& item) {
  const int32_t style = item.sockets[3];
  if (style >= 49000 && style <= 49030 && style % 10 == 0) {
    // Keeps the item's place within its group of ten: 49013 with style 49020 gives 12 % 10 + 1 =
    // 3, so 49023.
    const uint32_t candidate = uint32_t(style) + (item.vnum - 49001u) % 10 + 1;
    if (FindItemInfo(items, candidate)) return candidate;
  }
  return item.vnum;
}

std::pair<int32_t, int32_t> AuraBoost(const ItemTable& items, int32_t word, int64_t now) {
  const ItemInfo* booster = Booster(items, word);
  if (!booster) return {0, 0};
  if (booster->values[2] != 0) return {booster->values[0], -1};
  const int64_t remaining = word % kWordUnit - now % kWordUnit;
  // The booster has ended once no full second is left, which keeps -1 free to mean that it never
  // ends.
  if (remaining < 1) return {0, 0};
  return {booster->values[0], int32_t(remaining)};
}

bool IsAutoPotion(uint32_t vnum) {
  return (vnum >= 72723 && vnum <= 72732) || vnum == 76004 || vnum == 76005 || vnum == 76021 ||
         vnum == 76022 || vnum == 79012 || vnum == 79013 || (vnum >= 79051 && vnum <= 79062);
}

bool CannotGive(const ItemInfo* info, const r6net::InventoryItem& item, int32_t petMode) {
  // An item without a record is not reported as banned.
  if (!info || !Has(info->antiFlags, "ANTI_GIVE")) return false;
  const bool freshGrowthPet = petMode == 2 && info->type == "ITEM_PET" &&
                              info->subtype == "PET_LEVELABLE" && item.vnum >= 55701 &&
                              item.vnum <= 55799 && item.sockets[0] == 0 && item.sockets[7] >= 1;
  return !freshGrowthPet;
}

bool Transmutable(const ItemInfo* info) {
  if (!info) return false;
  const std::string& sub = info->subtype;
  if (info->type == "ITEM_WEAPON") return sub != "WEAPON_ARROW" && sub != "WEAPON_QUIVER";
  if (info->type == "ITEM_ARMOR") return sub == "ARMOR_BODY";
  if (info->type == "ITEM_COSTUME") {
    return sub == "COSTUME_BODY" || sub == "COSTUME_HAIR" || sub == "COSTUME_WEAPON";
  }
  return false;
}

bool IsGrowthPet(uint32_t vnum, const ItemInfo* info) {
  // The number range is tested first, so these pets are recognised even without a record.
  if (vnum >= 55701 && vnum <= 55799) return true;
  return info && info->type == "ITEM_PET" && info->subtype == "PET_LEVELABLE";
}

}  // namespace r6m
