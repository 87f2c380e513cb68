#include "ui/hud/target_info.h"

#include <algorithm>

#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace r6m {

namespace {

// The record's four numbers as the server sends them: vid, race, item, count.
uint32_t Field(const r6net::TargetDrop& drop, size_t index) {
  const uint8_t* b = drop.bytes.data() + 4 * index;
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

std::u32string Digits(uint32_t n) {
  const std::string text = std::to_string(n);
  return std::u32string(text.begin(), text.end());
}

}  // namespace

void FillTargetInfo(TargetBoardView& v, const r6net::Entity& target, const WindowContext& c,
                    const NameTags* names) {
  v.infoLines.clear();
  v.drops.clear();
  if (!c.snapshot) return;
  for (const r6net::TargetDrop& record : c.snapshot->targetDrops) {
    if (Field(record, 0) != target.vid || Field(record, 1) != target.race) continue;
    const uint32_t vnum = Field(record, 2);
    const int32_t count = int32_t(Field(record, 3));
    const bool seen = std::any_of(v.drops.begin(), v.drops.end(), [&](const auto& d) {
      return d.vnum == vnum && d.count == count;
    });
    if (seen) continue;
    TargetBoardView::Drop drop;
    drop.vnum = vnum;
    drop.count = count;
    drop.size = 1;
    if (const ItemInfo* info = c.tables ? FindItemInfo(*c.tables, vnum) : nullptr) {
      drop.icon = info->icon;
      drop.size = std::clamp(info->size, 1, 3);
    }
    if (names) drop.itemName = names->ItemName(vnum);
    if (drop.itemName.empty()) drop.itemName = Digits(vnum);
    v.drops.push_back(std::move(drop));
  }
}

}  // namespace r6m
