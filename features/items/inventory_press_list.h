#pragma once
// The inventory's press list, over its buttons record by member name (a
// template, so a test can hand it a bare record of the same members). Small
// controls come before the cells; nothing while the window is not drawn.
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6app {

template <class Buttons>
std::vector<const r6m::Box*> InventoryPressList(const Buttons& b) {
  std::vector<const r6m::Box*> list;
  if (!(b.panel.w > 0)) return list;
  const auto all = [&](const auto& boxes) {
    for (const r6m::Box& box : boxes) list.push_back(&box);
  };
  // The controls, unfiltered: an undrawn one keeps its index but takes nothing.
  list.insert(list.end(), {&b.close, &b.sell, &b.fold, &b.header});
  all(b.pageTabs);
  list.insert(list.end(), {&b.mall, &b.costume, &b.dragonSoul, &b.offlineShop, &b.costumeClose,
                           &b.moneyBox, &b.sellConfirm, &b.sellCancel, &b.sort, &b.secondSetTab,
                           &b.secondSetEquip, &b.beltToggle, &b.beltClose, &b.specialStorage});
  all(b.shortcutButtons);
  list.push_back(&b.closeButton);
  all(b.costumeHide);
  // The controls neither look draws.
  list.insert(list.end(), {&b.safebox, &b.gemShop, &b.pet});
  // The cells: belt, costume, bag, then worn.
  all(b.beltBoxes);
  all(b.costumeBoxes);
  all(b.cells);
  all(b.wornBoxes);
  return list;
}

}  // namespace r6app
