/*
 * Builds the sections of an item's tooltip, each function appending its lines to the shared
 * TooltipState. A section asks for space by raising pendingGap, and the next AddLine or AddRow
 * uses it up and resets it to 0, so the order of the calls decides both the layout and where a gap
 * lands. Texts come from the context's game strings, which must be set; the socket sections also
 * need its item table. Bonus texts that come back empty get no line.
 */
#include "ui/tables/tooltip_sections.h"

#include <algorithm>
#include <limits>

#include "ui/tables/apply_table.h"
#include "ui/kit/c_numbers.h"
#include "ui/tables/game_text.h"

namespace r6m {

namespace {

using namespace tooltip_colour;

int32_t Saturate(int64_t n) {
  return int32_t(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

std::u32string Say(TooltipState& tip, const std::string& key, int n = 0) {
  return GameString(*tip.context.strings, key, n);
}

std::u32string ItemName(TooltipState& tip, uint32_t vnum) {
  // Without a name lookup the name is empty, but the line or row that asked for it still appears.
  return tip.context.itemName ? tip.context.itemName(vnum) : std::u32string();
}

bool Has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The name of a bonus kind the server sends as a number; null beyond the table.
const std::string* KindName(uint8_t kind) {
  const std::vector<BonusKind>& table = ApplyTable();
  return kind < table.size() ? &table[kind].name : nullptr;
}

// A socket row or jewel row: it stands 5 below the line before it.
TooltipLine& AddRow(TooltipState& tip, const char* kind) {
  // The row belongs to the growing list, so callers finish filling it before they add another.
  TooltipLine& row = tip.lines.emplace_back();
  row.socketKind = kind;
  row.colour = kNeutral;
  row.gapAbove = tip.pendingGap + 5;
  tip.pendingGap = 0;
  return row;
}

// The attack line of low..high: two numbers when they differ upward.
void AddRangeLine(TooltipState& tip, const char* key, int64_t low, int64_t high) {
  const std::string k = key;
  // 28 to 38 shows both numbers. Equal or reversed ends show only the low one, through the key
  // with "_ONE_ARG" added.
  if (low < high) {
    AddLine(tip, GameNumbers(*tip.context.strings, k, {double(low), double(high)}), kGood);
  } else {
    AddLine(tip, GameNumbers(*tip.context.strings, k + "_ONE_ARG", {double(low)}), kGood);
  }
}

}  // namespace

uint32_t ColourBySign(int64_t value) { return value > 0 ? kGood : value < 0 ? kBad : kNeutral; }

int32_t ScaleByPercent(int64_t value, double percent) {
  if (value == 0) return 0;
  // Adding a half before the cut rounds positive values: 15 at 10 percent is 1.5 and gives 2. A
  // positive value never falls below 1, so 3 at 10 percent gives 1.
  const int64_t y = TruncateToInt64(double(value) * percent / 100 + 0.5);
  if (value > 0 && y < 2) return 1;
  return Saturate(y);
}

void AddLine(TooltipState& tip, const std::u32string& text, uint32_t colour) {
  TooltipLine& line = tip.lines.emplace_back();
  // The first U+001F in a text parts the left text from the right one; the character itself is
  // dropped.
  const size_t split = text.find(U'\x1F');
  if (split == std::u32string::npos) {
    line.text = text;
  } else {
    line.text = text.substr(0, split);
    line.rightText = text.substr(split + 1);
  }
  line.colour = colour;
  line.gapAbove = tip.pendingGap;
  tip.pendingGap = 0;
}

void AddLevelLimit(TooltipState& tip, const ItemInfo& info, int32_t level) {
  if (info.levelLimit <= 0) return;
  tip.pendingGap += 5;
  // The line turns to the bad colour only while the level is below the limit.
  AddLine(tip, Say(tip, "TOOLTIP_ITEM_LIMIT_LEVEL", info.levelLimit),
          level < info.levelLimit ? kBad : kNeutral);
}

void AddAttack(TooltipState& tip, const ItemInfo& info) {
  // values[5] is added to both ends: 20 to 30 with 8 reads 28 to 38.
  const int64_t plus = info.values[5];
  AddRangeLine(tip, "TOOLTIP_ITEM_ATT_POWER", info.values[3] + plus, info.values[4] + plus);
}

void AddMagicAttack(TooltipState& tip, const ItemInfo& info) {
  const int64_t low = info.values[1], high = info.values[2], plus = info.values[5];
  // The base values are tested before the addition, so values[5] alone does not bring up the line.
  if (low <= 0 && high <= 0) return;
  AddRangeLine(tip, "TOOLTIP_ITEM_MAGIC_ATT_POWER", low + plus, high + plus);
}

void AddBonuses(TooltipState& tip, const ItemInfo& info, const r6net::InventoryItem& item) {
  for (const auto& [name, value] : info.bonuses) {
    // This name gets no line; the item's own random bonuses follow in the second loop.
    if (name == "APPLY_RANDOM") continue;
    const std::u32string text = AffectString(*tip.context.strings, name, value);
    if (!text.empty()) AddLine(tip, text, ColourBySign(value));
  }
  for (size_t i = 0; i < item.randomType.size(); ++i) {
    const int16_t value = item.randomValue[i];
    const std::string* name = KindName(item.randomType[i]);
    // An entry needs a kind, a value and a name in the apply table. Both arrays are read with the
    // same index, so randomValue must be at least as long as randomType.
    if (item.randomType[i] == 0 || value == 0 || !name) continue;
    const std::u32string text = AffectString(*tip.context.strings, *name, value);
    if (!text.empty()) AddLine(tip, text, kRandom);
  }
}

void AddAttributes(TooltipState& tip, const ItemInfo& info, const r6net::InventoryItem& item) {
  if (info.type == "ITEM_PET") return;
  for (size_t i = 0; i < 7; ++i) {
    const int16_t value = item.attrValue[i];
    const std::string* name = KindName(item.attrType[i]);
    if (item.attrType[i] == 0 || value == 0 || !name) continue;
    const std::u32string text = AffectString(*tip.context.strings, *name, value);
    // The first five attributes share one colour and the last two have another, unless the value
    // is negative.
    if (!text.empty()) AddLine(tip, text, value < 1 ? kBad : i < 5 ? kAttribute : kRareAttribute);
  }
  const std::string& type = info.type;
  const bool hinted = type == "ITEM_WEAPON" || type == "ITEM_COSTUME" || type == "ITEM_RING" ||
                      type == "ITEM_NEW_RINGS" ||
                      (type == "ITEM_ARMOR" && info.subtype != "ARMOR_PENDANT");
  if (!hinted) return;
  // The hint appears when the first five kinds are set and the sixth or seventh is still free.
  // Only kinds count here, so an attribute with value 0 fills its place although it has no line.
  const bool firstFive = std::all_of(item.attrType.begin(), item.attrType.begin() + 5,
                                     [](uint8_t kind) { return kind != 0; });
  if (firstFive && !(item.attrType[5] != 0 && item.attrType[6] != 0)) {
    AddLine(tip, Say(tip, "ATTR_6TH_7TH_POSSIBILITY"), kHint);
  }
}

void AddLookAndWearers(TooltipState& tip, uint32_t lookVnum, const ItemInfo* info) {
  if (lookVnum != 0) {
    tip.pendingGap += 5;
    AddLine(tip, U"[ " + Say(tip, "CHANGE_LOOK_TITLE") + U" ]", kRandom);
    AddLine(tip, ItemName(tip, lookVnum), kName);
  }
  tip.pendingGap += 5;
  AddLine(tip, Say(tip, "TOOLTIP_ITEM_WEARABLE_JOB"), kNeutral);
  static const char* const kClasses[][2] = {{"ANTI_MUSA", "TOOLTIP_WARRIOR"},
                                            {"ANTI_ASSASSIN", "TOOLTIP_ASSASSIN"},
                                            {"ANTI_VAEL", "TOOLTIP_VAEL"},
                                            {"ANTI_MUDANG", "TOOLTIP_SHAMAN"}};
  std::u32string classes;
  for (const auto& [anti, key] : kClasses) {
    // Each flag found removes one class; without item data all four are listed.
    if (info && Has(info->antiFlags, anti)) continue;
    classes += U" " + Say(tip, key);
  }
  AddLine(tip, classes, kNeutral);
  if (!info) return;
  // The flag excludes one sex, so the text names the other. "ANTI_MALE" does not occur inside
  // "ANTI_FEMALE", so the plain search keeps the two apart.
  if (Has(info->antiFlags, "ANTI_MALE")) AddLine(tip, Say(tip, "FOR_FEMALE"), kNeutral);
  if (Has(info->antiFlags, "ANTI_FEMALE")) AddLine(tip, Say(tip, "FOR_MALE"), kNeutral);
}

void AddSockets(TooltipState& tip, const r6net::InventoryItem& item) {
  const auto first = item.sockets.begin(), last = item.sockets.begin() + 5;
  // Values 1 and 2 are empty silver and gold sockets, and larger ones are the number of the stone
  // set in. With no stone among the first five the whole section is left out, so 1, 2, 0, 0, 0
  // shows nothing.
  if (std::none_of(first, last, [](int32_t s) { return s > 2; })) return;
  for (auto it = first; it != last; ++it) {
    const int32_t s = *it;
    if (s <= 0) continue;
    if (s <= 2) {
      AddRow(tip, s == 2 ? "gold" : "silver").text = Say(tip, "TOOLTIP_SOCKET_EMPTY");
      continue;
    }
    const ItemInfo* stone = FindItemInfo(*tip.context.items, uint32_t(s));
    // A stone the item table does not know gets no row at all.
    if (!stone) continue;
    TooltipLine& row =
        AddRow(tip, stone->subtype == "SARNU_GOLD" ? "gold" : "silver");
    row.socketIcon = stone->icon;
    row.text = ItemName(tip, uint32_t(s));
    // Only the stone's first bonus is shown.
    if (!stone->bonuses.empty()) {
      row.caption =
          AffectString(*tip.context.strings, stone->bonuses[0].first, stone->bonuses[0].second);
    }
  }
}

// Finds the stone that fits a jewel, or 0 when none does. `kind` picks the column of kRows and the
// origin below; the special rows are tried before the general rule.
uint32_t JewelStone(const ItemInfo& info, uint32_t vnum) {
  int kind = 3;
  if (info.type == "ITEM_NEW_RINGS") {
    kind = 4;
  } else if (info.subtype == "ARMOR_WRIST") {
    kind = 1;
  } else if (info.subtype == "ARMOR_NECK") {
    kind = 2;
  }
  struct Row {
    uint32_t stone;
    uint32_t base[4];  // wrist, neck, ear and other, new rings
  };
  static constexpr Row kRows[] = {
      {50634, {14420, 16220, 17220, 19220}}, {50635, {14500, 16500, 17500, 19500}},
      {50636, {14520, 16520, 17520, 19520}}, {50637, {14540, 16540, 17540, 19540}},
      {50638, {14560, 16560, 17560, 19560}}, {50639, {14570, 16570, 17570, 19570}},
  };
  // Ten numbers in a row share a stone, so the last digit is dropped: wrist jewel 14427 becomes
  // 14420 and takes stone 50634.
  const uint32_t tens = vnum - vnum % 10;
  for (const Row& row : kRows) {
    if (row.base[kind - 1] == tens) return row.stone;
  }
  if (vnum >= 16210 && vnum <= 16219) return 50625;
  static constexpr uint32_t kOrigin[4] = {14000, 16000, 17000, 19000};
  // Wrist jewel 14035 has offset 35 and takes stone 50626. A number below the origin wraps to a
  // huge offset and so also ends at 0.
  const uint32_t offset = vnum - kOrigin[kind - 1];
  // Only seventeen stones exist: beyond them no stone fits.
  return offset < 170 ? 50623 + offset / 10 : 0;
}

void AddJewelSockets(TooltipState& tip, const r6net::InventoryItem& item, const ItemInfo& info,
                     uint32_t stoneVnum) {
  // Here sockets[1] is the number of sockets, sockets[0] how many are filled and sockets[2] the
  // time left. No sockets means no rows.
  if (item.sockets[1] <= 0) return;
  const int total = std::clamp(item.sockets[1], 0, 3);
  const int filled = std::clamp(item.sockets[0], 0, 3);
  // Without a known stone the filled sockets are shown as empty ones.
  const ItemInfo* stone = stoneVnum != 0 ? FindItemInfo(*tip.context.items, stoneVnum) : nullptr;
  static constexpr int64_t kPercent[4] = {0, 10, 20, 40};
  const size_t bonusCount = std::min<size_t>(info.bonuses.size(), 3);
  for (int f = 0; f < total; ++f) {
    TooltipLine& row = AddRow(tip, "silver");
    if (f < filled && stone) {
      row.socketIcon = stone->icon;
      row.text = ItemName(tip, stoneVnum);
    } else {
      row.text = Say(tip, "TOOLTIP_SOCKET_EMPTY");
    }
    for (size_t b = 0; b < bonusCount; ++b) {
      const auto& [name, u] = info.bonuses[b];
      // kPercent is cumulative and each row shows only its own share: a bonus of 50 reaches 5, 10
      // and 20, so the rows read 5, 5 and 10. The minimums f and f + 1 make a small bonus still
      // grow by 1 a row: 3 reads 1, 1 and 1.
      const int64_t low = f == 0 ? 0 : std::max<int64_t>(u * kPercent[f] / 100, f);
      const int64_t high = std::max<int64_t>(u * kPercent[f + 1] / 100, f + 1);
      const std::u32string text = AffectString(*tip.context.strings, name, Saturate(high - low));
      if (text.empty()) continue;
      if (!row.caption.empty()) row.caption += U", ";
      row.caption += text;
    }
    // The time left stands only under the last filled socket: with two filled, under the second
    // row.
    if (f + 1 == filled && item.sockets[2] > 0) {
      row.extraLines.push_back(Say(tip, "LEFT_TIME") + U" : " +
                               SecondToDHM(*tip.context.strings, item.sockets[2]));
    }
  }
}

void AddAbsorbedAttack(TooltipState& tip, const ItemInfo& info, int32_t percent) {
  const int64_t plus = info.values[5];
  // values[5] is added before the scaling, and each end is rounded by itself: 20 to 30 with 10 at
  // 50 percent reads 15 to 20.
  AddRangeLine(tip, "TOOLTIP_ITEM_ATT_POWER", ScaleByPercent(info.values[3] + plus, percent),
               ScaleByPercent(info.values[4] + plus, percent));
}

void AddAbsorbedMagicAttack(TooltipState& tip, const ItemInfo& info, int32_t percent) {
  // Tests the unscaled values, because ScaleByPercent would raise a small positive sum to at least
  // 1.
  if (info.values[1] <= 0 && info.values[2] <= 0) return;
  const int64_t plus = info.values[5];
  AddRangeLine(tip, "TOOLTIP_ITEM_MAGIC_ATT_POWER", ScaleByPercent(info.values[1] + plus, percent),
               ScaleByPercent(info.values[2] + plus, percent));
}

}  // namespace r6m
