#pragma once
// The inventory window's view and hit boxes, as far as the input code reads
// them: whether it is open, the page shown, the selected cell, and the
// boxes its drawing lays out for the bag, worn, costume and belt cells.
#include <array>
#include <cstdint>
#include <utility>

#include "ui/kit/draw_types.h"

namespace r6app {

struct InventoryView {
  bool open = false;
  int32_t page = 0;  // bag page shown, from 0
  // The drawing shows two pages at once: its 90 boxes start at an even page.
  bool largeBag = false;
  bool costumeOpen = false;
  int32_t selected = -1;  // cell chosen by a first tap or click, −1 none
};

// Escape lets go of the item held on the pointer: true when one was held.
inline bool CancelPick(InventoryView& v) { return std::exchange(v.selected, -1) >= 0; }

// Boxes in backbuffer pixels, cleared by every drawing: one not drawn is empty.
struct InventoryButtons {
  std::array<r6m::Box, 90> cells;  // bag cells of the page shown
  std::array<r6m::Box, 16> wornBoxes;
  std::array<int32_t, 16> wornCells{};  // the inventory cell of each worn box
  std::array<r6m::Box, 13> costumeBoxes;
  std::array<int32_t, 13> costumeCells{};  // 0 or less: the box shows no cell
  std::array<r6m::Box, 36> beltBoxes;           // by belt index
};

// The inventory's requests: its item actions on the picked cell, and a gift box's wiki sheet.
inline constexpr char kRequestDropPicked[] = "DropPicked";
inline constexpr char kRequestSellItem[] = "SellItem";
inline constexpr char kRequestLinkInventoryItem[] = "LinkInventoryItem";
inline constexpr char kRequestSplitStack[] = "SplitStack";
inline constexpr char kRequestAuraGrowOrEvolve[] = "AuraGrowOrEvolve";
inline constexpr char kRequestOpenWikiSheet[] = "OpenWikiSheet";

}  // namespace r6app
