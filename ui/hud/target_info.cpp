#include "ui/hud/target_info.h"

#include <algorithm>

#include "ui/kit/c_numbers.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace r6m {

namespace {

constexpr uint32_t kFirstStone = 28030;
constexpr int kStoneKinds = 16;
constexpr double kStoneSeconds = 0.8;

// The record's four numbers as the server sends them: vid, race, item, count.
uint32_t Field(const r6net::TargetDrop& drop, size_t index) {
  const uint8_t* b = drop.bytes.data() + 4 * index;
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// Items shown as one cell: the refine levels of one weapon or armour, the
// stones of one kind, or the same item in the same count.
struct Group {
  std::vector<uint32_t> numbers;
  int32_t count = 0;
  bool equip = false, stone = false;
};

Group* FindGroup(std::vector<Group>& groups, uint32_t number, int32_t count, bool equip,
                 bool stone) {
  for (Group& g : groups) {
    const uint32_t first = g.numbers.front();
    if (stone ? g.stone && first / 1000 == number / 1000
              : equip ? g.equip && first / 10 == number / 10
                      : !g.equip && !g.stone && first == number && g.count == count) {
      return &g;
    }
  }
  return nullptr;
}

}  // namespace

void FillTargetInfo(TargetBoardView& v, const r6net::Entity& target, const WindowContext& c,
                    const NameTags* names) {
  v.infoLines.clear();
  v.drops.clear();
  if (!c.snapshot) return;
  const auto info = [&](uint32_t number) {
    return c.tables ? FindItemInfo(*c.tables, number) : nullptr;
  };
  std::vector<Group> groups;
  for (const r6net::TargetDrop& record : c.snapshot->targetDrops) {
    if (Field(record, 0) != target.vid || Field(record, 1) != target.race) continue;
    const uint32_t number = Field(record, 2);
    const int32_t count = int32_t(Field(record, 3));
    const ItemInfo* item = info(number);
    const bool equip = item && (item->type == "ITEM_WEAPON" || item->type == "ITEM_ARMOR");
    const bool stone = item && item->type == "ITEM_SARNU";
    if (Group* g = FindGroup(groups, number, count, equip, stone)) {
      if (std::find(g->numbers.begin(), g->numbers.end(), number) == g->numbers.end()) {
        g->numbers.push_back(number);
      }
    } else {
      groups.push_back({{number}, count, equip, stone});
    }
  }
  for (Group& g : groups) {
    std::sort(g.numbers.begin(), g.numbers.end());
    const uint32_t lowest = g.numbers.front(), highest = g.numbers.back();
    // The stone cell cycles through the kinds of stone on the frame clock.
    const uint32_t shown =
        g.stone ? kFirstStone + uint32_t(int64_t(c.now / kStoneSeconds) % kStoneKinds) : highest;
    TargetBoardView::Drop drop;
    drop.size = 1;
    if (const ItemInfo* item = info(shown)) {
      drop.icon = item->icon;
      drop.size = std::clamp(item->size, 1, 3);
    }
    std::u32string base = names ? names->ItemName(lowest) : std::u32string();
    if (base.empty()) base = NumberText(lowest);
    if (g.stone) {
      drop.itemName = GameString(c, "TARGET_INFO_STONE_NAME", 0) + U" +0/+4";
    } else if (g.numbers.size() > 1) {
      drop.itemName = base.substr(0, base.find(U'+')) + U"+" + NumberText(lowest % 10) + U" - +" +
                      NumberText(highest % 10);
    } else {
      drop.itemName = base;
    }
    drop.count = g.count;
    drop.vnum = lowest;
    v.drops.push_back(std::move(drop));
  }
}

}  // namespace r6m
