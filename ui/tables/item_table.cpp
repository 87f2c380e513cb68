#include "ui/tables/item_table.h"

#include <charconv>
#include <limits>

#include "base/text_lines.h"
#include "ui/kit/c_numbers.h"

namespace r6m {

namespace {

// A number field reads only when the whole word is a decimal number of the
// field's type: an optional sign ('-' only for signed fields), digits, and a
// value in range.
template <class T>
bool ReadWord(std::string_view word, T& out) {
  const bool plus = !word.empty() && word.front() == '+';
  if (plus) word.remove_prefix(1);
  if (plus && !word.empty() && word.front() == '-') return false;
  // from_chars takes no '+' and, for unsigned types, no '-'.
  T value{};
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

// "NAME:value" pieces joined by commas; a piece without a colon is no bonus.
void ReadBonuses(std::string_view list, std::vector<std::pair<std::string, int32_t>>& out) {
  while (true) {
    const size_t comma = list.find(',');
    const std::string_view piece = list.substr(0, comma);
    if (const size_t colon = piece.find(':'); colon != std::string_view::npos) {
      const int64_t value = ReadLeadingInteger(piece.substr(colon + 1));
      constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
      constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
      out.emplace_back(std::string(piece.substr(0, colon)), int32_t(value < kLow    ? kLow
                                                                    : value > kHigh ? kHigh
                                                                                    : value));
    }
    if (comma == std::string_view::npos) return;
    list.remove_prefix(comma + 1);
  }
}

void ReadLine(std::string_view line, ItemTable& table) {
  const std::vector<std::string_view> words = SplitWords(line, " \t\r\v\f");
  size_t next = 0;
  auto text = [&](std::string& out) {
    if (next >= words.size()) return false;
    out = std::string(words[next++]);
    return true;
  };
  auto number = [&](auto& out) { return next < words.size() && ReadWord(words[next++], out); };

  uint32_t vnum = 0;
  ItemInfo info;
  std::string dropped;
  if (!(number(vnum) && text(info.icon) && number(info.size) && text(info.type) &&
        text(info.subtype) && text(info.flags) && text(dropped) && number(info.levelLimit))) {
    return;
  }
  // Optional fields: reading stops at the first that does not read.
  std::string bonusList;
  uint32_t last = 0;
  bool hasLast = false;
  [&] {
    for (int32_t& value : info.values) {
      if (!number(value)) return;
    }
    if (!number(info.priceA) || !number(info.price) || !text(info.antiFlags) || !text(bonusList)) {
      return;
    }
    ReadBonuses(bonusList, info.bonuses);
    if (!number(info.lastValue)) return;
    hasLast = number(last);
  }();
  if (hasLast && last > vnum) table.ranges[vnum] = last;
  table.items[vnum] = std::move(info);
}

}  // namespace

void ReadItemTable(std::string_view text, ItemTable& table) {
  ForEachLine(text, [&](std::string_view line) { ReadLine(line, table); });
}

const ItemInfo* FindItemInfo(const ItemTable& table, uint32_t vnum) {
  if (auto it = table.items.find(vnum); it != table.items.end()) return &it->second;
  auto range = table.ranges.upper_bound(vnum);
  if (range == table.ranges.begin()) return nullptr;
  --range;
  if (range->second < vnum) return nullptr;
  auto first = table.items.find(range->first);
  return first == table.items.end() ? nullptr : &first->second;
}

}  // namespace r6m
