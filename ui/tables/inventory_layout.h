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

// The worn belt's grade each belt-inventory cell needs, six cells a row as
// they are shown: better belts open more rows and columns.
inline constexpr int kBeltCellRule[36] = {
    1, 2, 4, 6, 8, 10,  3, 3, 4, 6, 8, 10,  5, 5, 5, 6, 8, 10,
    7, 7, 7, 7, 8, 10,  9, 9, 9, 9, 9, 10,  11, 11, 11, 11, 11, 11};

// Whether belt index `index` is open under a belt of `grade` (−1: no belt).
inline bool BeltCellOpen(int grade, int index) {
  return index >= 0 && index < 36 && grade >= kBeltCellRule[index];
}

}  // namespace r6m
