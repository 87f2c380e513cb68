#pragma once
// What the items folder keeps between frames: the inventory window's records,
// the cell the pointer found last, and the item windows' records the HUD
// frame reads. The one record the application holds for this folder.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "features/items/attr67.h"
#include "features/items/cube.h"
#include "features/items/cube_renewal.h"
#include "features/items/dragon_soul.h"
#include "features/items/dragon_soul_refine.h"
#include "features/items/exchange.h"
#include "features/items/inventory.h"
#include "features/items/inventory_sort.h"
#include "features/items/refine.h"
#include "features/items/safebox.h"
#include "features/items/sash.h"
#include "features/items/switchbot.h"
#include "net/world_trade_records.h"
#include "ui/kit/draw_types.h"

namespace r6m {
class NetworkClient;
struct HudState;
struct WindowContext;
}  // namespace r6m

namespace r6app {


// The inventory's item actions, in the order their labels are offered.
enum class ItemAction : uint8_t {
  kUse, kDrop, kSell, kSplit, kToChat, kToSecondSet, kAura, kDestroy, kCount
};

}  // namespace r6app

namespace r6app {

struct ItemsState {
  r6app::InventoryView inventory;
  r6app::InventoryButtons inventoryButtons;
  r6app::InventoryLook inventoryLook;
  r6app::SortState sort;  // the bag or special-storage sort
  r6app::BeltPouchView beltPouch;
  r6app::BeltPouchButtons beltPouchButtons;
  std::vector<int32_t> beltPouchCells;  // the inventory cell of each pouch slot
  std::map<int32_t, int32_t> seenHighlight;  // cell -> highlight value already hovered
  double lastSecondSetAsk = -1e9;           // monotonic seconds of the last "/change_equip_wa 0"
  r6m::Box cellHitBox;    // the box of the last cell DesktopCellAt found
  r6m::Box hoverCellBox;  // the hovered cell's box while it holds an item, else zero
  int32_t useOnTarget = -1;     // the bag cell the selected item would be used on
  // The inventory's four menu shortcuts; a switched-off one is emptied.
  std::array<std::string, 4> menuShortcuts = {"menu_storage", "menu_switchbot", "menu_safebox",
                                              "menu_wiki"};
  ExchangeWindow exchange;
  // The inventory tooltip, its action buttons and the picked stack; the
  // storage, trade, dragon-soul and switchbot windows' shares the press
  // stage reads.
  float tooltipWidth = 0;
  // When the inventory's selection was made by a press (a second press on
  // the cell within 0.4 s uses it), and how many of the selected stack the
  // next move carries (0: the whole stack).
  double selectTime = 0;
  int32_t pickCount = 0;
  // The second set's wear index whose card a press pinned, −1 none; the
  // card's take button sends it.
  int32_t equipChangeSlot = -1;
  // That card: a copy of the item as pressed, the box it stands beside and
  // its lines, rebuilt by each refresh while it shows.
  struct PinnedCard {
    bool shown = false;
    r6m::Box anchor;
    r6net::InventoryItem item;
    r6m::TooltipLines lines;
    float width = 190;
  } pinned;
  std::array<r6m::Box, 9> actions{};  // use, drop, sell, link, split, take, put, aura, destroy
  r6m::Box inventoryTooltip;
  SafeboxWindow safebox;  // both chests
  RefineWindow refine;
  r6app::CubeState cube;
  r6app::CubeRenewalState crafting;
  r6app::DragonSoulWindow dragonSoul;
  r6app::SoulRefineWindow soulRefine;
  SwitchbotState switchbot;
  // What the server's item words set.
  std::array<bool, 7> costumeHide{};  // by costume kind
  r6app::SashWindow sash;
  Attr67State attr67;
  bool secondEquipPage = false;
  // Storage cells unlocked, by storage kind 1..5; -1: all.
  std::array<int32_t, 5> openStorageCells{-1, -1, -1, -1, -1};
  std::map<int32_t, uint32_t> itemLooks;  // cell -> transmuted look, from "ItemLook"
  // The level item tooltips test against once the server tells the main
  // character's; 0: the entity's.
  int32_t levelOverride = 0;
};

// A stay in the world begins without the last one's transmuted looks.
inline void ClearItemLooks(ItemsState& items) { items.itemLooks.clear(); }

// The second set's card goes, and its wear index with it.
inline void UnpinCard(ItemsState& items) {
  items.pinned.shown = false;
  items.pinned.lines.clear();
  items.equipChangeSlot = -1;
}

// The item windows' tooltips a tooltip button closes.
enum class ItemTooltip : uint8_t { kInventory, kStorage, kExchange, kDragonSoul };
inline void CloseItemTooltip(ItemsState& items, ItemTooltip tip) {
  switch (tip) {
    case ItemTooltip::kInventory:
      items.inventory.selected = -1;
      UnpinCard(items);
      return;
    case ItemTooltip::kStorage: items.safebox.storage.cell = items.safebox.mall.cell = -1; return;
    case ItemTooltip::kExchange: items.exchange.view.hovered = -1; return;
    case ItemTooltip::kDragonSoul:
      items.dragonSoul.view.selectedPage = items.dragonSoul.view.selectedDeck = -1;
      return;
  }
}

// The window menu key `key` names closes when open: true when it did; false
// for a closed window or a key of another folder. The storage tells the
// server it closed.
bool CloseItemWindowByKey(ItemsState& items, const std::string& key, r6m::NetworkClient& network);

// The open windows that may take a used bag item: the trade and the
// sixth-and-seventh-bonus window.
ItemTakers WindowTakers(ItemsState& items, const r6m::WindowContext& c, r6m::HudState& hud);

}  // namespace r6app
