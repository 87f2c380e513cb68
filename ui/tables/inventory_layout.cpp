/*
 * Turns the server build's profile constants into one InventoryLayout; the bag and worn counts are
 * read first because later positions are computed from them.
 */
#include "ui/tables/inventory_layout.h"

#include <algorithm>

#include "net/profile.h"

namespace r6m {

InventoryLayout InventoryLayoutFrom(const r6net::Profile& profile) {
  InventoryLayout layout;
  layout.bagCells = profile.Const("c_ItemSlot_Count", 90);
  layout.openBagCells = -1;
  layout.offlineShops = profile.Const("SHOP_SUBHEADER_CG_BUTTON", -1) >= 0;
  layout.bagPages = std::clamp(profile.Const("c_Inventory_Page_Count", 2), 1, 4);
  layout.wornCells = profile.Const("c_Wear_Max", 32);
  layout.beltCell = layout.bagCells + 23;
  layout.costumeStart = profile.Const("c_Costume_Slot_Start", layout.bagCells + 19);
  layout.beltInventoryStart =
      profile.Const("c_Belt_Inventory_Slot_Start", layout.bagCells + layout.wornCells + 30);
  // Held to 0 ... 36 so that the count cannot pass the 36 entries of kBeltCellRule.
  layout.beltInventoryCells = std::clamp(profile.Const("c_Belt_Inventory_Slot_Count", 36), 0, 36);
  return layout;
}

}  // namespace r6m
