// The inventory window's refresh from the frame's snapshot, its sale price
// and cell boxes, its presses, and the hidden belt pouch beside it.
#include "features/items/inventory.h"

#include <algorithm>
#include <string>

#include "app/files/settings.h"
#include "app/hud/command_args.h"
#include "app/hud/item_cells.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/world/picking.h"
#include "features/items/inventory_press_list.h"
#include "features/items/items_state.h"
#include "net/world_records.h"
#include "ui/kit/hud.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/item_rules.h"

namespace r6app {

namespace {

// Rebuilds the inventory view from the snapshot and keeps, in the window's state, what must last
// between refreshes: the highlights already seen, the pinned card and the flags the server's
// commands set. InventoryCommand writes those flags, and a later UpdateInventoryView acts on them.
// The refresh runs in a fixed order: sale marks, slots, selection, belt, second set, then
// tooltips, as the second set overwrites slots the earlier steps filled. A cell whose entry has
// vnum 0 counts as empty throughout.
constexpr uint32_t kRefused = 0xFFC8C8;
constexpr double kSecondSetAskSeconds = 20;

// Items whose first socket tells they are switched on.
bool SwitchedItem(uint32_t v) {
  return (v >= 72723 && v <= 72732) || v == 76004 || v == 76005 || v == 76021 || v == 76022 ||
         v == 79012 || v == 79013 || (v >= 79051 && v <= 79062);
}

// Fills icon, height and count; the active, danger and changed-look marks stay at their defaults
// for the caller to set.
InventoryView::Slot SlotOf(const r6m::ItemInfo& info, const r6net::InventoryItem& item) {
  InventoryView::Slot slot;
  slot.icon = info.icon;
  slot.height = std::clamp(info.size, 1, 3);
  slot.count = int32_t(item.count);
  return slot;
}

bool Holds(const std::map<int32_t, r6net::InventoryItem>& inventory, int32_t cell) {
  const auto it = inventory.find(cell);
  return it != inventory.end() && it->second.vnum != 0;
}

// Wear indices whose first-set item hides even where the second set is empty.
bool AlwaysReplaced(int i) {
  return (i >= 0 && i <= 6) || i == 9 || i == 10 || i == 23 || i == 28 || i == 29;
}

// Must run after the slots are filled from the inventory, since it replaces the worn ones, found
// at bag + wear index. The next refresh writes the first set back before this runs again, so
// leaving the second set needs no undo.
void SecondSet(InventoryWindow& w, const r6m::WindowContext& c, const InventoryInputs& in,
               const r6m::GameTables& tables) {
  InventoryView& v = w.view;
  // Asks again after more than 20 seconds for as long as the flag stays unset; the ChangeEquipPage
  // command in InventoryCommand sets it.
  if (!w.secondEquipPage && in.clock - w.lastSecondSetAsk > kSecondSetAskSeconds) {
    r6m::SendCommand(c, "/change_equip_wa 0");
    w.lastSecondSetAsk = in.clock;
  }
  v.secondSetAvailable = w.secondEquipPage;
  if (v.secondSet && !w.secondEquipPage) {
    v.secondSet = false;
  } else if (v.secondSet) {
    // A trade switches the view back to the first set, whose slots are already in place.
    v.secondSet = !v.trading;
    if (v.trading) return;
    const int bag = tables.inventoryLayout.bagCells;
    const auto& second = c.snapshot->changeEquipItems;
    for (int i = 0; i <= 33; ++i) {
      const auto it = second.find(i);
      const bool held = it != second.end() && it->second.vnum != 0;
      // At an index outside the fixed list, the first-set item stays visible unless the second set
      // holds something there. A second-set item without a record still hides the first one and
      // leaves the cell empty.
      if (AlwaysReplaced(i) || held) v.slots.erase(bag + i);
      if (!held) continue;
      if (const r6m::ItemInfo* info = r6m::FindItemInfo(tables.itemTable, it->second.vnum)) {
        v.slots[bag + i] = SlotOf(*info, it->second);
      }
    }
    // The selection refers to the first set's item, which is no longer the one shown in that cell.
    if (v.selected >= bag) v.selected = -1;
  }
}

}  // namespace

uint64_t SellPrice(const r6m::ItemTable& table, const r6net::InventoryItem& item) {
  const r6m::ItemInfo* info = r6m::FindItemInfo(table, item.vnum);
  if (!info) return 0;
  const uint64_t n = item.count < 2 ? 1 : item.count;
  const uint64_t p = info->price;
  uint64_t value;
  // With this flag the price is the number of pieces per gold: 200 pieces at 10 make 20. A price
  // of 0 would divide by zero, so the count itself is taken.
  if (info->flags.find("COUNT_PER_1GOLD") != std::string::npos) {
    value = p == 0 ? n : n / p;
  } else {
    value = p * n;
  }
  const uint64_t q = value / 5;
  // A fifth of the value, less 3 percent, in whole numbers: 5 pieces at 1000 give 5000, then 1000,
  // then 970. The deduction is rounded down, so a fifth of 20 loses nothing.
  return q - (3 * q) / 100;
}

r6m::Box ItemCellBox(const r6m::Box* boxes, int count, int index, int height) {
  if (!boxes || index < 0 || index >= count || !(boxes[index].w > 0)) return {};
  r6m::Box box = boxes[index];
  // Rows have 5 cells: index 7 with height 3 ends at 17. If that box is out of range, not drawn or
  // not lower on the screen, the result stays one cell high.
  const int j = index + 5 * (std::clamp(height, 1, 3) - 1);
  if (j < count && boxes[j].w > 0 && boxes[j].y > box.y) box.h = boxes[j].y + boxes[j].h - box.y;
  return box;
}

// Gives -1 for no belt, an unknown item or one of another type; the callers close the belt on that
// value.
int32_t BeltGrade(const r6m::ItemTable& table, const r6m::InventoryLayout& layout,
                  const std::map<int32_t, r6net::InventoryItem>& inventory) {
  const auto it = inventory.find(layout.beltCell);
  if (it == inventory.end() || it->second.vnum == 0) return -1;
  const r6m::ItemInfo* info = r6m::FindItemInfo(table, it->second.vnum);
  return info && info->type == "ITEM_BELT" ? info->values[0] : -1;
}

std::u32string InventoryMoneyText(const r6m::WindowContext& c, int64_t amount) {
  if (!c.tables) return {};
  return r6m::MoneyText(c.tables->gameStrings, std::max<int64_t>(amount, 0));
}

// Closed, it lets go of its picked cell as its close box does.
void CloseInventory(InventoryWindow& w) {
  w.view.open = false;
  CancelPick(w.view);
}

void ToggleInventory(InventoryWindow& w) {
  w.view.open = !w.view.open;
  if (!w.view.open) CancelPick(w.view);
}

// Closed, the window drops its sale marks and pinned card but keeps its slots. Open without a
// snapshot or tables, it keeps what the last refresh left.
void UpdateInventoryView(InventoryWindow& w, const r6m::WindowContext& c,
                         const InventoryInputs& in, const r6net::Entity& /*player*/) {
  InventoryView& v = w.view;
  v.shortcuts = w.menuShortcuts;
  v.costumeHidden = w.costumeHide;
  if (!v.open) {
    v.selling = false;
    v.marked.clear();
    UnpinCard(w);
    return;
  }
  if (!c.snapshot || !c.tables) return;
  const r6m::GameTables& tables = *c.tables;
  const auto& inventory = c.snapshot->inventory;
  v.docked = in.shopOpen || in.cubeOpen || in.sashOpen || in.craftingOpen || in.attr67Open ||
             in.dragonSoulOpen || in.tradeOpen || in.specialStorageOpen;
  const bool foldSetting = in.foldSetting || in.shopBuilderOpen;
  // Selling keeps the bag unfolded; otherwise a running trade uses its own setting in place of the
  // general one.
  v.folded = !v.selling && (in.tradeOpen ? in.foldTradeSetting : foldSetting);
  if (v.selling && in.tradeOpen) {
    v.selling = false;
    v.marked.clear();
  } else {
    uint64_t sum = 0;
    for (auto it = v.marked.begin(); it != v.marked.end();) {
      const auto item = inventory.find(it->first);
      // A mark remembers the vnum it was set on, so a cell that now holds a different item loses
      // its mark and is not sold by mistake.
      if (item != inventory.end() && item->second.vnum == it->second && it->second != 0) {
        sum += SellPrice(tables.itemTable, item->second);
        ++it;
      } else {
        it = v.marked.erase(it);
      }
    }
    // The sum is unsigned while the money text takes a signed amount, so it is capped before the
    // cast.
    v.sellTotal = U"+ " + InventoryMoneyText(c, int64_t(std::min<uint64_t>(sum, INT64_MAX)));
  }
  v.trading = in.tradeOpen;
  // Cells whose item went or has no record lose their slot; the others are
  // written over in place, so a steady bag allocates nothing.
  for (auto it = v.slots.begin(); it != v.slots.end();) {
    const auto item = inventory.find(it->first);
    const bool kept = item != inventory.end() && item->second.vnum != 0 &&
                      r6m::FindItemInfo(tables.itemTable, item->second.vnum) != nullptr;
    it = kept ? std::next(it) : v.slots.erase(it);
  }
  for (const auto& [cell, item] : inventory) {
    if (item.vnum == 0) continue;
    const r6m::ItemInfo* info = r6m::FindItemInfo(tables.itemTable, item.vnum);
    if (!info) continue;
    InventoryView::Slot slot = SlotOf(*info, item);
    // A cell not seen before gets 0 here. An item with highlight 5 glows until the end of this
    // refresh stores 5 for its cell; a later 6 makes it glow again.
    int32_t& seen = w.seenHighlight[cell];
    slot.active = (SwitchedItem(item.vnum) && item.sockets[0] != 0) ||
                  (cell == in.summonedPetCell && r6m::IsGrowthPet(item.vnum, info)) ||
                  (item.highlight != 0 && item.highlight != seen);
    if (in.itemLooks) {
      const auto look = in.itemLooks->find(cell);
      slot.changedLook =
          look != in.itemLooks->end() && look->second != 0 && r6m::Transmutable(info);
    }
    slot.danger = std::find(in.consumedCells.begin(), in.consumedCells.end(), cell) !=
                  in.consumedCells.end();
    v.slots[cell] = std::move(slot);
  }
  // The selection goes once its cell is empty, before the second set and the tooltip use it.
  if (v.selected >= 0 && !Holds(inventory, v.selected)) v.selected = -1;
  v.beltGrade = BeltGrade(tables.itemTable, tables.inventoryLayout, inventory);
  if (v.beltGrade == -1) v.beltOpen = false;
  SecondSet(w, c, in, tables);
  // The pinned card lives while the second set shows.
  if (w.pinned.shown && !v.secondSet) UnpinCard(w);
  PinnedCard& pinned = w.pinned;
  if (pinned.shown) {
    // The card is described anew on each refresh from the item it stored, whatever its cell holds
    // now.
    pinned.lines.clear();
    pinned.width = 190;
    if (in.tooltip) in.tooltip(pinned.item, pinned.lines, pinned.width);
  }
  if (!in.pinnedTooltipOpen && in.pinnedTooltipCell) *in.pinnedTooltipCell = -1;
  v.money = InventoryMoneyText(c, c.snapshot->gold);
  // Cleared ahead of the return below, so an empty cell shows no lines from the last one.
  v.tooltip.clear();
  v.tooltipWidth = 190;
  // On the desktop the pointer chooses the tooltip's cell, elsewhere the selection does.
  const int32_t cell = in.desktop ? (in.hoverCell ? in.hoverCell() : -1) : v.selected;
  const auto hovered = inventory.find(cell);
  if (cell < 0 || hovered == inventory.end() || hovered->second.vnum == 0) return;
  if (hovered->second.highlight != 0) {
    // Comes after the slots are built, so the glow ends with the next refresh.
    w.seenHighlight[cell] = hovered->second.highlight;
  }
  if (in.tooltip) in.tooltip(hovered->second, v.tooltip, v.tooltipWidth);
}

// Without tables or a snapshot the grade falls to -1 and the belt closes. The pouch's slots and
// cells are emptied on every call.
void UpdateBeltPouch(InventoryWindow& w, const r6m::WindowContext& c) {
  InventoryView& v = w.view;
  v.beltGrade = c.tables && c.snapshot ? BeltGrade(c.tables->itemTable, c.tables->inventoryLayout,
                                                   c.snapshot->inventory)
                                       : -1;
  if (v.beltGrade == -1) v.beltOpen = false;
  w.pouch.shown = w.pouch.open = false;
  w.pouch.slots.clear();
  w.pouchCells.clear();
}

void DrawBeltPouch(r6m::Hud& /*hud*/, uint16_t /*view*/, const r6m::HudShaders& /*shaders*/,
                   float /*screenWidth*/, float /*screenHeight*/, const BeltPouchView& pouch,
                   BeltPouchButtons& buttons) {
  buttons.button = buttons.panel = {};
  buttons.cells.clear();
  // The pouch stays hidden (the refresh never shows it), so it has no look.
  (void)pouch;
}

void PressBeltPouch(InventoryWindow& /*w*/, const r6m::Box& /*box*/) {}

std::vector<const r6m::Box*> InventoryPressBoxes(const InventoryWindow& w) {
  std::vector<const r6m::Box*> boxes = InventoryPressList(w.buttons);
  // An empty list also leaves out the menu buttons, so they take no presses on their own.
  if (boxes.empty()) return boxes;
  for (const r6m::Box& button : w.look.menuButtons) boxes.push_back(&button);
  return boxes;
}

// Each word reads its own arguments from the stream, so the order of the reads is the order in the
// command. Unknown words are ignored.
void InventoryCommand(InventoryWindow& w, const r6m::WindowContext& c, const std::string& word,
                      std::istream& in) {
  if (word == "COSTUME_HIDE_CLEAR") {
    w.costumeHide.fill(false);
  } else if (word == "COSTUME_HIDE_LIST") {
    const int slot = r6m::ReadArg(in, -1);
    const int value = r6m::ReadArg(in, 0);
    // The range check guards the seven flags; the fallback of -1 for the slot fails it and changes
    // nothing.
    if (slot >= 0 && slot < 7) w.costumeHide[size_t(slot)] = value != 0;
  } else if (word == "ItemDestroy") {
    if (r6m::ReadArg(in, 0) == 0) {
      r6m::UiSound(c, "drop");
    } else {
      r6m::PushNotice(c, U"Ese objeto no se puede destruir ahora.", kRefused, c.now);
    }
  } else if (word == "sCantDestroyItemDialog") {
    r6m::PushNotice(c, U"Ese objeto no se puede destruir.", kRefused, c.now);
  } else if (word == "ChangeEquipPage") {
    w.secondEquipPage = r6m::ReadArg(in, 0) > 0;
  }
}

// A negative x means no item is being dragged; HideDraggedItem sets exactly that.
bool DraggedItemShown(const InventoryView& v) { return v.dragPoint[0] >= 0; }

void HideDraggedItem(InventoryView& v) { v.dragPoint = {-1, -1}; }

// Lends pointers and copies nothing: the view and the question box must live as long as w uses
// them, and a write through pickedCell changes the bag's own selection.
void LendDropWindows(PickWindows& w, InventoryView& v, r6m::QuestionBox& question) {
  w.pickedCell = &v.selected;
  w.question = &question;
}

}  // namespace r6app
