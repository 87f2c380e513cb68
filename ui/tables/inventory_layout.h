#pragma once
// Inventory cell counts and positions of the server build, from its protocol profile.

namespace r6net {
struct Profile;
}

namespace r6m {

// Defaults are the values before any profile was read.
struct InventoryLayout {
  int bagCells = 90;
  int openBagCells = -1;  // -1: every bag cell open
  bool offlineShops = false;
  int bagPages = 2;
  int wornCells = 32;
  int beltCell = 113;
  int costumeStart = 109;
  int beltInventoryStart = 246;
  int beltInventoryCells = 36;
};

InventoryLayout InventoryLayoutFrom(const r6net::Profile& profile);

}  // namespace r6m
