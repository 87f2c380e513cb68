/*
 * Turns a desktop pointer position into an inventory cell and decides what using that cell does.
 * The hit test reads the boxes and cell numbers kept in the window's buttons, so it can only find
 * what the drawing has laid out. A right press finds its cell first, then tries the second set and
 * the gift box sheet, and otherwise uses the item. Using an item offers it to the windows that may
 * take it, in a fixed order, and only an item none of them takes reaches the server.
 */
#include "features/items/inventory_cells.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/hud/desktop_keys.h"
#include "app/hud/text_input.h"
#include "app/hud/item_cells.h"
#include "app/hud/item_sound.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "base/input_events.h"
#include "features/items/inventory.h"
#include "features/items/items_state.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

// The 45 boxes of one bag page are used; the large layout shows the pair of
// pages from the even one.
int BagBase(const r6app::InventoryView& v) {
  // The integer division drops the odd page: with the large bag, page 3 gives (3 / 2) * 90 = 90,
  // where page 2 starts. Without it page 3 starts at 135.
  return v.largeBag ? (v.page / 2) * 90 : v.page * 45;
}

const r6net::Entity* PlayerOf(const r6m::NetworkClient::Snapshot& s) {
  // The search needs the entities sorted by rising vid. It stops at the first vid not below the
  // player's, so the equality test below is what tells a missing player from a found one.
  auto it = std::lower_bound(s.entities.begin(), s.entities.end(), s.mainVid,
                             [](const r6net::Entity& e, uint32_t vid) { return e.vid < vid; });
  return it != s.entities.end() && it->vid == s.mainVid ? &*it : nullptr;
}

void Notice(const r6m::WindowContext& c, const std::string& key) {
  r6m::PushNotice(c, r6m::GameString(c, key, 0), r6m::kNoticeColour, c.now);
}

// The pet egg's name: at least two bytes and no blank, and the money for it.
void NamePet(const r6m::WindowContext& c, int32_t cell, const std::string& name) {
  // The length counts bytes, not letters. A blank would split the name into two words of the
  // command sent below.
  if (name.size() < 2 || name.find(' ') != std::string::npos) {
    return Notice(c, "INPUT_WINDOW_TEXT");
  }
  // Money is checked when the name is given, not when the dialog opens. Exactly 99999 is refused;
  // 100000 is the least that passes.
  if (!c.snapshot || c.snapshot->gold <= kPetNameMoney) return Notice(c, "SHOP_NOT_ENOUGH_MONEY");
  r6m::SendCommand(c, "/pet_egg " + std::to_string(cell) + " " + name);
}

}  // namespace

int DesktopCellAt(InventoryWindow& w, const r6m::WindowContext& c, float x, float y) {
  if (!c.touch || !c.touch->desktop || !w.view.open) return -1;
  if (c.windowWidth == 0 || c.windowHeight == 0) return -1;
  const r6m::PointScale scale{c.windowWidth, c.windowHeight, c.touch->width, c.touch->height};
  const r6m::TouchControls::Point p = r6m::ToBackbufferPoint({x, y}, scale);
  const r6app::InventoryButtons& b = w.buttons;
  // Every hit leaves its box here for DesktopHoverCell. A miss leaves the previous box in place,
  // so the box counts only after a result of 0 or more.
  const auto hit = [&](const r6m::Box& box, int cell) {
    w.cellHitBox = box;
    return cell;
  };
  for (int k = 0; k < 45; ++k) {
    if (!r6m::InCellBox(b.cells[k], p)) continue;
    int cell = BagBase(w.view) + k;
    if (c.tables && c.snapshot && cell >= 0 && cell < c.tables->inventoryLayout.bagCells) {
      // A lower cell of a tall item becomes the item's top cell, but the box recorded stays the
      // one under the pointer.
      cell = r6m::ItemCellAt(*c.tables, c.snapshot->inventory, cell);
    }
    return hit(b.cells[k], cell);
  }
  for (size_t k = 0; k < b.wornBoxes.size(); ++k) {
    if (r6m::InCellBox(b.wornBoxes[k], p)) return hit(b.wornBoxes[k], b.wornCells[k]);
  }
  const int beltStart = c.tables ? c.tables->inventoryLayout.beltInventoryStart
                                 : r6m::InventoryLayout{}.beltInventoryStart;
  for (size_t k = 0; k < b.beltBoxes.size(); ++k) {
    if (r6m::InCellBox(b.beltBoxes[k], p)) return hit(b.beltBoxes[k], beltStart + int(k));
  }
  // Costume boxes are tried last and only while their panel is open. Entries left at 0 are
  // skipped, since 0 would otherwise name the first bag cell.
  if (!w.view.costumeOpen) return -1;
  for (size_t k = 0; k < b.costumeBoxes.size(); ++k) {
    if (b.costumeCells[k] > 0 && r6m::InCellBox(b.costumeBoxes[k], p)) {
      return hit(b.costumeBoxes[k], b.costumeCells[k]);
    }
  }
  return -1;
}

bool CarriedGridItem(const std::map<int32_t, r6net::InventoryItem>& grid, int32_t cell,
                     const r6m::WindowContext& c, std::string& icon, int32_t& cells) {
  const auto item = grid.find(cell);
  if (item == grid.end() || item->second.vnum == 0 || !c.tables) return false;
  const r6m::ItemInfo* info = r6m::FindItemInfo(*c.tables, item->second.vnum);
  if (!info) return false;
  icon = info->icon;
  cells = std::clamp(info->size, 1, 3);
  return true;
}

bool CarriedBagItem(const InventoryWindow& w, const r6m::WindowContext& c, int32_t cellDragSource,
                    bool& ends, std::string& icon, int32_t& cells) {
  const InventoryView& bag = w.view;
  // Written on each call, while the icon and height change only when the picked cell yields a
  // known item.
  ends = bag.open && bag.selected >= 0 && cellDragSource < 0;
  return ends && c.snapshot && CarriedGridItem(c.snapshot->inventory, bag.selected, c, icon, cells);
}

int DesktopHoverCell(InventoryWindow& w, const r6m::WindowContext& c,
                     r6m::TouchControls::Point lastPointer, int32_t cellDragSource) {
  // Cleared before the early return, so a drag or a touch screen leaves no old hover box. An empty
  // cell is still returned below, only without a box.
  w.hoverCellBox = {};
  if (!c.touch || !c.touch->desktop || cellDragSource >= 0) return -1;
  const int cell = DesktopCellAt(w, c, lastPointer.x, lastPointer.y);
  if (cell >= 0 && c.snapshot && c.snapshot->inventory.count(cell)) {
    w.hoverCellBox = w.cellHitBox;
  }
  return cell;
}

void UseInventoryCell(const r6m::Typing& typing, const r6m::WindowContext& c,
                      const ItemTakers& takers, int32_t cell) {
  if (!c.snapshot) return;
  auto it = c.snapshot->inventory.find(cell);
  if (it == c.snapshot->inventory.end()) return;
  const r6net::InventoryItem item = it->second;
  const uint32_t n = item.vnum;
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, n) : nullptr;
  // False for an item without a table record: it skips the mount and egg cases but can still be
  // offered and used.
  const auto is = [info](const char* type, const char* sub) {
    return info && info->type == type && info->subtype == sub;
  };
  // A mount worn as a costume: the rider gets down first, then it is used.
  const r6net::Entity* player = PlayerOf(*c.snapshot);
  // There is no return here: the dismount request goes out first and the use carries on below.
  if (player && player->mount != 0 && is("ITEM_COSTUME", "COSTUME_MOUNT")) {
    r6m::Request(c, r6m::kRequestPrepareDismount);
  }
  // An empty hook counts as a closed window, so the command is sent. While the window is open the
  // item goes on to the offers below.
  if (n >= kBonusItemFirst && n <= kBonusItemLast &&
      !(takers.bonusWindowOpen && takers.bonusWindowOpen())) {
    r6m::SendCommand(c, "/attr67 speed " + std::to_string(cell));
    if (takers.markBonusRequest) takers.markBonusRequest();
    return;
  }
  // The first window to answer true ends the use, so this order decides when several would take
  // the item.
  for (const auto* take : {&takers.petOfficialTake, &takers.sashTake, &takers.attr67Take}) {
    if (*take && (*take)(cell)) return;
  }
  // The position is the cell with bit 16 set: cell 5 goes out as 65541.
  if (takers.soulRefineAdd && takers.soulRefineAdd(cell | 0x10000, n)) return;
  if (takers.offerToTrade && takers.offerToTrade(cell, item)) return;
  // Tested after the offers, so an egg a trade takes never opens the name dialog.
  if (is("ITEM_PET", "PET_EGG")) {
    // The name goes with the cell used, even when the egg moves meanwhile.
    const r6m::WindowContext later = c;
    const auto named = [later, cell](const std::string& name) { NamePet(later, cell, name); };
    r6m::OpenInput(typing, c, r6m::GameString(c, "NAME_PET_INPUT_TEXT", 0), true, named, U"", false,
                   0);
    return;
  }
  r6m::ItemSound(c, cell, true);
  if (c.network) c.network->UseItem(cell);
}

bool RightPressInventoryCell(InventoryWindow& w, const r6m::WindowContext& c,
                             const ItemTakers& takers, const r6m::Typing& typing,
                             const r6m::DesktopKeys& keys, float x, float y) {
  if (!c.tables || !c.snapshot) return false;
  const int cell = DesktopCellAt(w, c, x, y);
  if (cell < 0) return false;
  const int32_t bag = c.tables->inventoryLayout.bagCells;
  // With the second set shown its worn cells are its own: a press takes its item off.
  const bool secondSet = w.view.secondSet;
  // The 34 worn cells follow the bag, while the second set counts from 0: with 180 bag cells, cell
  // 185 is its entry 5.
  if (secondSet && cell >= bag && cell < bag + 34) {
    const auto worn = c.snapshot->changeEquipItems.find(cell - bag);
    if (worn != c.snapshot->changeEquipItems.end() && worn->second.vnum != 0) {
      r6m::UiSound(c, "click");
      r6m::SendCommand(c, "/change_equip_take " + std::to_string(cell - bag));
      return true;
    }
    // An empty cell of the second set hides the first set's item there.
    if (!w.view.slots.count(cell)) return false;
  }
  const auto it = c.snapshot->inventory.find(cell);
  if (it == c.snapshot->inventory.end() || it->second.vnum == 0) return false;
  const r6m::ItemInfo* info = r6m::FindItemInfo(*c.tables, it->second.vnum);
  // Comes before the second set and the plain use, so Control on a gift box opens its sheet
  // without using it.
  if (keys.held[size_t(r6m::KeyEvent::Physical::Control)] && info &&
      info->type == "ITEM_GIFTBOX") {
    r6m::UiSound(c, "click");
    r6m::Request(c, kRequestOpenWikiSheet, std::to_string(it->second.vnum));
    return true;
  }
  // A bag item the second set can wear goes there while it shows.
  if (secondSet && cell < bag && r6m::EquipPageHolds(info)) {
    r6m::UiSound(c, "click");
    r6m::SendCommand(c, "/change_equip_put " + std::to_string(cell));
    return true;
  }
  UseInventoryCell(typing, c, takers, cell);
  return true;
}

}  // namespace r6app
