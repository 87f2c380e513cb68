#pragma once
// The inventory's use-on target: the bag cell under the desktop pointer that
// the selected item would be used on, which the inventory's drawing marks,
// and the rule whether one bag item can be used on another.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "features/items/inventory_window.h"

namespace r6m {
class NameTags;
struct GameTables;
struct ItemTable;
}

namespace r6app {

// What the rule reads: the inventory by cell, the item table, the items'
// display names and the number of bag cells.
struct UseOnItems {
  const std::map<int32_t, r6net::InventoryItem>* inventory = nullptr;
  const r6m::ItemTable* table = nullptr;
  std::function<std::u32string(uint32_t)> name;
  int32_t bagCells = 0;
};

// The rule over a bag, the tables (item table and bag cells) and the name
// tags' item names; it keeps pointers to all three.
UseOnItems UseOnRuleOf(const std::map<int32_t, r6net::InventoryItem>& inventory,
                       const r6m::GameTables& tables, const r6m::NameTags& names);

// Whether the bag item at `user` can be used on the bag item at `target`.
bool CanUseItemOn(const UseOnItems& items, int32_t user, int32_t target);

// The bag cell under the pointer the selected item can be used on; -1 none.
// `cellAt` is the cell a bag box shows, `canUse` whether the selected cell's
// item can be used on another cell.
int32_t UseOnTarget(const InventoryWindow& w, float px, float py,
                    const std::function<int32_t(int32_t)>& cellAt,
                    const std::function<bool(int32_t, int32_t)>& canUse);

// The frame's target: none off the desktop. `cellAt` gives the top cell of
// the item covering a bag cell.
void UpdateUseOnTarget(InventoryWindow& w, bool desktop, float px, float py,
                       const std::function<int32_t(int32_t)>& cellAt, const UseOnItems& rule);

}  // namespace r6app
