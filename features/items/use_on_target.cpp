/*
 * Decides whether one bag item can be used on another, and finds the cell under the pointer where
 * that holds. UpdateUseOnTarget clears the window's target, then lets UseOnTarget turn the pointer
 * into a box, the box into a cell by way of the page and cellAt, and the cell into a yes or no
 * from CanUseItemOn. The rule it reads comes from UseOnRuleOf and owns none of its data, so the
 * inventory, the tables and the name tags must outlive it.
 */
#include "features/items/use_on_target.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ui/tables/game_tables.h"
#include "ui/tables/item_table.h"
#include "world/name_tags.h"

namespace r6app {

namespace {

bool OneOf(const std::string& word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool Equipment(const r6m::ItemInfo& target) {
  return OneOf(target.type, {"ITEM_WEAPON", "ITEM_ARMOR", "ITEM_BELT", "ITEM_RING",
                             "ITEM_COSTUME", "ITEM_UNIQUE"});
}

// A tuning item reaches "+8" at most: the number after the name's last "+".
bool TunableName(const std::u32string& name) {
  // "Sword+8" passes; "Sword+9", "Sword", "Sword+" and "Sword+7a" do not.
  const size_t plus = name.rfind(U'+');
  if (plus == std::u32string::npos || plus + 1 >= name.size()) return false;
  int64_t number = 0;
  for (size_t i = plus + 1; i < name.size(); ++i) {
    if (name[i] < U'0' || name[i] > U'9') return false;
    // Capped at 100 so that a long run of digits cannot overflow, while the capped number still
    // fails the test against 8.
    number = std::min<int64_t>(number * 10 + (name[i] - U'0'), 100);
  }
  return number <= 8;
}

template <typename Test>
bool AnyOfFirstSockets(const r6net::InventoryItem& item, Test test) {
  return test(item.sockets[0]) || test(item.sockets[1]) || test(item.sockets[2]);
}

}  // namespace

UseOnItems UseOnRuleOf(const std::map<int32_t, r6net::InventoryItem>& inventory,
                       const r6m::GameTables& tables, const r6m::NameTags& names) {
  UseOnItems rule;
  rule.inventory = &inventory;
  rule.table = &tables.itemTable;
  // Captures the name tags by reference and looks the name up on each call.
  rule.name = [&names](uint32_t vnum) { return names.ItemName(vnum); };
  rule.bagCells = tables.inventoryLayout.bagCells;
  return rule;
}

// The branches are ordered, and the first one that returns decides. A tuning item, for example,
// never reaches the flag or vnum tests further down, so moving a branch can change the answer for
// items that match several.
bool CanUseItemOn(const UseOnItems& items, int32_t user, int32_t target) {
  if (user == target || user < 0 || target < 0 || target >= items.bagCells) return false;
  if (!items.inventory || !items.table) return false;
  const auto u = items.inventory->find(user), t = items.inventory->find(target);
  if (u == items.inventory->end() || t == items.inventory->end()) return false;
  const r6net::InventoryItem& userItem = u->second;
  const r6net::InventoryItem& targetItem = t->second;
  if (userItem.vnum == 0 || targetItem.vnum == 0) return false;
  const r6m::ItemInfo* ui = r6m::FindItemInfo(*items.table, userItem.vnum);
  const r6m::ItemInfo* ti = r6m::FindItemInfo(*items.table, targetItem.vnum);
  if (!ui || !ti) return false;
  const bool equipment = Equipment(*ti);
  if (ui->subtype == "USE_TUNING") {
    return equipment && items.name && TunableName(items.name(targetItem.vnum));
  }
  if (ui->type == "ITEM_SARNU") {
    const bool fits = ti->type == "ITEM_WEAPON" ||
                      (ti->type == "ITEM_ARMOR" && ti->subtype == "ARMOR_BODY");
    // One of the first three sockets must hold exactly 1, whereas detachment below needs a value
    // above 2; sockets with 0, 1 or 2 give it nothing to work on.
    return fits && AnyOfFirstSockets(targetItem, [](int32_t v) { return v == 1; });
  }
  // A pet item with another target is not refused here but falls through to the remaining tests.
  if (ui->type == "ITEM_PET" && ti->type == "ITEM_PET" && ti->subtype == "PET_LEVELABLE") {
    return true;
  }
  if (ui->subtype == "USE_DETACHMENT") {
    return AnyOfFirstSockets(targetItem, [](int32_t v) { return v > 2; });
  }
  if (ui->type == "ITEM_TREASURE_KEY") {
    return ti->type == "ITEM_TREASURE_BOX" || ti->type == "ITEM_GIFTBOX";
  }
  // Read from the inventory item itself, not from its table entry, so two items of one vnum can
  // differ here.
  if (userItem.flags & 0x4000) return equipment;
  const uint32_t v = userItem.vnum;
  if ((v >= 6880 && v <= 6884) || v == 50263 || v == 50264 || v == 72325) return equipment;
  if (OneOf(ui->subtype, {"USE_CLEAN_SOCKET", "USE_CHANGE_ATTRIBUTE", "USE_ADD_ATTRIBUTE",
                          "USE_ADD_ATTRIBUTE2", "USE_ADD_ACCESSORY_SOCKET",
                          "USE_PUT_INTO_ACCESSORY_SOCKET", "USE_PUT_INTO_BELT_SOCKET",
                          "USE_PUT_INTO_RING_SOCKET", "USE_RESET_COSTUME_ATTR",
                          "USE_CHANGE_COSTUME_ATTR"})) {
    return equipment;
  }
  return false;
}

int32_t UseOnTarget(const InventoryWindow& w, float px, float py,
                    const std::function<int32_t(int32_t)>& cellAt,
                    const std::function<bool(int32_t, int32_t)>& canUse) {
  const r6app::InventoryView& v = w.view;
  if (!v.open || v.selected < 0) return -1;
  // The large bag shows two pages of 45 cells at once: page 3 gives 3 / 2 * 90 = 90, the start of
  // pages 2 and 3 together, while the small bag gives 3 * 45 = 135.
  const int32_t base = v.largeBag ? v.page / 2 * 90 : v.page * 45;
  const auto& cells = w.buttons.cells;
  for (size_t i = 0; i < cells.size(); ++i) {
    const r6m::Box& b = cells[i];
    // A box without width was not drawn and cannot be hit.
    if (b.w <= 0 || !r6m::BoxHolds(b, px, py)) continue;
    const int32_t cell = cellAt(base + int32_t(i));
    // The first box under the pointer settles it. A negative cell from cellAt is passed on, and
    // CanUseItemOn turns it down.
    return canUse(v.selected, cell) ? cell : -1;
  }
  return -1;
}

void UpdateUseOnTarget(InventoryWindow& w, bool desktop, float px, float py,
                       const std::function<int32_t(int32_t)>& cellAt, const UseOnItems& rule) {
  // Reset before the desktop test, so that no mark from an earlier frame remains.
  w.useOnTarget = -1;
  if (!desktop) return;
  w.useOnTarget = UseOnTarget(w, px, py, cellAt, [&rule](int32_t user, int32_t target) {
    return CanUseItemOn(rule, user, target);
  });
}

}  // namespace r6app
